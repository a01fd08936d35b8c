#pragma once
// The File menu commands New, Open, Save, Backup and Delete of the Worksheet, Variables and
// Equations windows. They ask the user through the Ui port and tell the windows what changed
// through the session's events.

#include "files/FileSession.h"

namespace tolvane {

void WorkNew(FileSession& s);
void WorkLoad(FileSession& s);
void WorkSave(FileSession& s);
void WorkBackup(FileSession& s);
void WorkErase(FileSession& s);

void VarNew(FileSession& s);
void VarLoad(FileSession& s);
void VarSave(FileSession& s);
// The library's Save as a Worksheet save makes it first: false when the library could not be
// written (the user has been told), so that no Worksheet is written over a library that does
// not hold its variables. Cancelling the library's dialog is no failure.
bool VarSaveBeforeWorksheet(FileSession& s);
void VarBackup(FileSession& s);
void VarErase(FileSession& s);

void EqNew(FileSession& s);
void EqLoad(FileSession& s);
void EqSave(FileSession& s);
void EqBackup(FileSession& s);
void EqErase(FileSession& s);

}  // namespace tolvane
