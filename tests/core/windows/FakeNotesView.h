#pragma once
// A notes box for tests. Like a real rich-text box it reports every change of its contents,
// the program's own loads included, to whoever listens.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "windows/NotesView.h"

namespace tolvane::test {

class FakeNotesView : public NotesView {
  public:
    RtfDocument box;
    std::string caption;
    bool shown = false;
    bool checked = false;
    RtfFormat selection;
    std::vector<RtfFormat> presets;       // what the font dialog was opened with
    std::optional<RtfFormat> fontAnswer;  // nothing: the dialog is cancelled
    std::function<void()> onChange;

    // The user types: the box's text becomes text.
    void Type(const std::string& text) {
        box = {};
        box.Paragraphs.push_back({});
        box.Paragraphs.back().Append(text, selection);
        if (onChange) onChange();
    }
    std::string Text() const { return box.PlainText(); }

    void SetNote(const RtfDocument& note) override {
        box = note;
        if (onChange) onChange();
    }
    RtfDocument Note() const override { return box; }
    void SetCaption(std::string_view text) override { caption = text; }
    void SetShown(bool on) override { shown = on; }
    void SetMenuChecked(bool on) override { checked = on; }
    RtfFormat SelectionFormat() const override { return selection; }
    std::optional<RtfFormat> AskFont(const RtfFormat& preset) override {
        presets.push_back(preset);
        return fontAnswer;
    }
    void FormatSelection(const RtfFormat& format) override {
        selection = format;
        for (RtfParagraph& p : box.Paragraphs)
            for (RtfRun& r : p.Runs) r.Format = format;
    }
};

}  // namespace tolvane::test
