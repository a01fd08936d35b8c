#pragma once
// The pictures of the Results and Graph windows for review: a record driven by five variables,
// one of them logarithmic, with both limits set; its graphs over a linear and over the
// logarithmic variable; a record with a single graph; a record without graphs.

#include <QString>
#include <QStringList>

namespace tolvane {
class Ui;
}

namespace tolvane::ui {

void WriteResultsScreenshots(const QString& folder, Ui& ui, QStringList& written);

}  // namespace tolvane::ui
