#pragma once
#include <QList>
#include <QPair>
#include <QString>

// The program's entry: splash, database, windows, input method, message
// loop with the login window; the return value is the process's exit code.
int RunProgram(int argc, char** argv);

// Creates every window once, in the system's order (the login window
// first); DestroyWindows deletes them again at exit.
void CreateWindows();
void DestroyWindows();

// The text controls that take the input-method setting, as pairs of the
// window's and the control's objectName, in their order.
QList<QPair<QString, QString>> InputMethodControls();

// Gives every listed control that exists the input-method name; windows
// not built (or not created) are skipped.
void ApplyInputMethod(const QString& name);
