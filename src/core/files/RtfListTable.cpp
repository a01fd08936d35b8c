/*
 * Collects list definitions while the reader walks the tables. BeginList clears the levels, each
 * BeginLevel adds one, LevelFormat sets the newest level's format, and EndList files the levels
 * under the \listid. OverrideOf then Override map an \ls number to a list id. Kind follows that
 * map, or uses the \ls directly when it has no entry, and turns the level's format into a list
 * kind.
 */
#include "files/RtfListTable.h"

namespace tolvane {

namespace {

// A hostile file cannot make the tables grow without bound.
constexpr size_t MaxLists = 1024;
constexpr size_t MaxLevels = 9;

constexpr int BulletFormat = 23;
constexpr int NoLabelFormat = 255;

}  // namespace

void RtfListTable::BeginList() {
    levelFormats_.clear();
}

void RtfListTable::BeginLevel() {
    // Levels past the ninth are dropped, so Kind only answers for levels 0..8.
    if (levelFormats_.size() < MaxLevels) levelFormats_.push_back(0);
}

void RtfListTable::LevelFormat(int numberFormat) {
    // A \levelnfc before any \listlevel is ignored.
    if (!levelFormats_.empty()) levelFormats_.back() = numberFormat;
}

void RtfListTable::EndList(int listId) {
    // Once MaxLists ids are stored, a new id is ignored; an id already present is still replaced.
    if (lists_.size() < MaxLists || lists_.contains(listId)) lists_[listId] = levelFormats_;
}

void RtfListTable::Override(int ls) {
    if (overrides_.size() < MaxLists || overrides_.contains(ls)) overrides_[ls] = overriddenId_;
}

std::optional<RtfListKind> RtfListTable::Kind(int ls, int level) const {
    auto over = overrides_.find(ls);
    // Files without an override table name the list by its id.
    auto list = lists_.find(over != overrides_.end() ? over->second : ls);
    if (list == lists_.end() || level < 0 || static_cast<size_t>(level) >= list->second.size())
        return std::nullopt;
    // Any format other than BulletFormat and NoLabelFormat counts as numbered.
    switch (list->second[level]) {
        case BulletFormat:
            return RtfListKind::Bullet;
        case NoLabelFormat:
            return RtfListKind::None;
        default:
            return RtfListKind::Numbered;
    }
}

}  // namespace tolvane
