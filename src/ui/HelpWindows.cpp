/*
 * Owns the data-entry help and terms windows and builds the Help menu of each record window. Each
 * menu item, the F1 shortcut and the activation filter capture the window's kind and its column
 * callback, then call the entry help's controller, which keeps the wanted state for each kind. The
 * column callback runs when the command runs, so it gives the grid's column at that moment. A new
 * About window is made on each call and deletes itself on close. Place reads saved rectangles from
 * the workspace prefs, so it must run after they are loaded.
 */
#include "ui/HelpWindows.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

#include "app/WindowLayout.h"
#include "ui/AboutWindow.h"
#include "ui/EntryHelpWindow.h"
#include "ui/ScreenUnits.h"
#include "ui/SystemInfoDialog.h"
#include "ui/TermsWindow.h"
#include "ui/WindowPlacement.h"

namespace tolvane::ui {

namespace {

// These numbers pick each window's rectangle for PlaceWindow, SavedPlaceUsed and
// DefaultWindowRect.
constexpr int EntryHelpRect = 1;
constexpr int TermsRect = 8;

// A record window that becomes active has the help follow its grid again.
class ActivationFilter : public QObject {
  public:
    ActivationFilter(QObject* parent, std::function<void()> activated)
        : QObject(parent), activated_(std::move(activated)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) activated_();
        // Returns the base filter's answer, so the activation still reaches the window; this
        // filter only watches.
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> activated_;
};

QAction* AddItem(QMenu* menu, const char* name, const QString& caption,
                 std::function<void()> command) {
    QAction* a = menu->addAction(caption);
    // The object name lets tests and the screenshot code find the action with findChild.
    a->setObjectName(name);
    QObject::connect(a, &QAction::triggered, std::move(command));
    return a;
}

}  // namespace

HelpWindows::HelpWindows(Workspace& ws)
    : ws_(ws),
      entry_(std::make_unique<EntryHelpWindow>(ws)),
      terms_(std::make_unique<TermsWindow>()) {}

HelpWindows::~HelpWindows() = default;

void HelpWindows::Place() {
    // The entry help always goes through PlaceWindow; only the terms window has a separate
    // first-run placement.
    PlaceWindow(*entry_, ws_.Prefs, EntryHelpRect);
    if (SavedPlaceUsed(ws_.Prefs, TermsRect)) {
        PlaceWindow(*terms_, ws_.Prefs, TermsRect);
        return;
    }
    // No saved place: the designed size, in the middle of the screen.
    const WindowRect design = DefaultWindowRect(TermsRect);
    terms_->resize(Pixels(design.Width), Pixels(design.Height));
    if (QScreen* s = QGuiApplication::primaryScreen())
        terms_->move(s->availableGeometry().center() - terms_->rect().center());
}

void HelpWindows::AddMenu(QMainWindow& window, std::string_view kind, std::function<int()> column) {
    // Copied because the lambdas below outlive the string_view's characters.
    const std::string k(kind);
    QMenu* m = window.menuBar()->addMenu("&Help");
    m->setObjectName(QString::fromStdString(k) + "Help");
    const std::string entryName = k + "Entry";  // WorkEntry, VarEntry, EqEntry
    QAction* entry = AddItem(m, entryName.c_str(), "&Data Entry Help Window",
                             [this, k, column] { entry_->Controller().Toggle(k, column()); });
    entry->setCheckable(true);
    // The check mark may have changed elsewhere (the help window closed, another window).
    QObject::connect(m, &QMenu::aboutToShow,
                     [this, k, entry] { entry->setChecked(entry_->Controller().Wanted(k)); });
    m->addSeparator();
    AddItem(m, "MathTerms", "&Math Terms Window", [this] { ShowTerms("MathTerms"); });
    AddItem(m, "StatusTerms", "&Status Terms Window", [this] { ShowTerms("StatusTerms"); });
    m->addSeparator();
    // Only the Worksheet's menu gets Manual, and a null manual callback makes the item do nothing.
    if (kind == "Work") {
        AddItem(m, "Manual", "M&anual", [this] {
            if (manual) manual();
        });
        m->addSeparator();
    }
    // The window is captured by reference; the action lives in the window's own menu bar, so the
    // window outlives it.
    AddItem(m, "HelpAbout", "A&bout Tolvane", [this, &window] { ShowAbout(&window); });

    // F1 shows the help at once, whatever the check mark said.
    auto* f1 = new QAction(&window);
    f1->setObjectName("HelpF1");
    f1->setShortcut(QKeySequence(Qt::Key_F1));
    // A window shortcut works only while this window is active, so each record window's F1 shows
    // help for its own kind.
    f1->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(f1, &QAction::triggered,
                     [this, k, column] { entry_->Controller().Show(k, column()); });
    window.addAction(f1);

    // Parented to the window, so the filter is deleted with it.
    window.installEventFilter(new ActivationFilter(
        &window, [this, k, column] { entry_->Controller().Activated(k, column()); }));
}

void HelpWindows::WindowOpened(std::string_view kind, int col) {
    // Nothing is shown when the entry help is not wanted for this kind.
    if (entry_->Controller().Wanted(kind)) entry_->Controller().Show(kind, col);
}

void HelpWindows::ShowTerms(std::string_view help) {
    terms_->HelpMessage(help);
    // show alone leaves a minimized window minimized, so it is restored first.
    if (terms_->isMinimized()) terms_->showNormal();
    terms_->show();
    terms_->raise();
}

QWidget* HelpWindows::ShowAbout(QWidget* parent) {
    auto* about = new AboutWindow(parent);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->setModal(true);
    // Using about as the connection's context drops the connection when about is deleted; the
    // dialog is parented to about, so it closes with it, and Gather reads the workspace at click
    // time.
    QObject::connect(about, &AboutWindow::systemInfoWanted, about, [this, about] {
        auto* info = new SystemInfoDialog(SystemInfoDialog::Gather(ws_), about);
        info->setAttribute(Qt::WA_DeleteOnClose);
        info->setModal(true);
        info->show();
    });
    about->show();
    return about;
}

}  // namespace tolvane::ui
