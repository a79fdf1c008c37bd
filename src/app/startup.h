#pragma once
#include <QList>
#include <QPair>
#include <QString>

// The program's entry: splash, database, windows, input method, message
// loop with the login window; the return value is the process's exit code.
int RunProgram(int argc, char** argv);

// Creates every window once, in the system's order (the login window
// first); DestroyWindows deletes them again at exit (also when only some
// were made).
void CreateWindows();
void DestroyWindows();

// How the program starts: the login window is made alone, so that it shows
// at once; the other windows follow in the same order right after its first
// paint, then the controls get the input-method setting (FinishStartup).
void StartWithLoginWindow();
// Makes what start-up has not made yet; nothing once done. False after a
// database error, which it has shown and which ends the program. The login
// calls it before it lets anyone in, so every window exists by then.
bool FinishStartup();

// The text controls that take the input-method setting, as pairs of the
// window's and the control's objectName, in their order.
QList<QPair<QString, QString>> InputMethodControls();

// Gives every listed control that exists the input-method name; windows
// not built (or not created) are skipped.
void ApplyInputMethod(const QString& name);
