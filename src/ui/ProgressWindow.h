#pragma once
// The calculation progress window "CALCULATE": the running status line on blue, the progress
// bar, "&Cancel", "&Stop Iteration" with the iteration's text, and the pick list with "&Enter".
// Its buttons act only on the cancel word, which the running calculation reads after each yield.

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "workspace/Workspace.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;

namespace tolvane::ui {

class ProgressWindow : public QWidget {
    Q_OBJECT
  public:
    explicit ProgressWindow(Cancel& cancelWord, QWidget* parent = nullptr);

    void SetCaption(const QString& text);
    void SetValue(int percent);
    void ShowIteration(bool shown, const QString& text);
    void ShowStopIteration(bool shown);
    void ShowBar(bool shown);
    void ShowCancel(bool shown);

    // Offers items (sorted) and waits, the rest of the program going on, until one is taken
    // with a double click, Enter or "&Enter", or the cancel word is set. Returns the index into
    // items.
    std::optional<size_t> Pick(const QString& caption, const std::vector<std::string>& items);

    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* StopButton() const { return stop_; }
    QPushButton* EnterButton() const { return enter_; }
    QListWidget* List() const { return list_; }
    QString Caption() const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Take(QListWidgetItem* item);

    Cancel& cancelWord_;
    QGroupBox* frame_;
    QProgressBar* bar_;
    QPushButton* cancel_;
    QPushButton* stop_;
    QPushButton* enter_;
    QLabel* iteration_;
    QListWidget* list_;
    std::optional<size_t> picked_;
    bool picking_ = false;
};

}  // namespace tolvane::ui
