#pragma once
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

// Enter moves the focus to the next control of the window, as Tab does,
// except while a memo (QPlainTextEdit, QTextEdit) has the focus; on a
// focused push or tool button Enter presses that button.
void installEnterNavigation(QWidget* window);

// The keyboard conventions every window of the program follows, installed
// once on the application: Enter on a focused push or tool button presses
// it, and each time one of the program's windows is shown the focus goes to
// its first input control (the window's own show handler may then move it).
// The application's style gets drop-down lists of about ten rows that
// scroll and password boxes that show "*".
// Calling it again does nothing.
void installWindowConventions();

// The first visible, enabled, editable input control of 'window' in tab
// order (an edit, memo, drop-down list, spin or date edit), or null.
QWidget* firstInputControl(QWidget* window);

// Key filters of the number edits: Whole takes the digits and backspace,
// Amount also the point (a second point is let through; the save checks
// the text). Other printable keys are swallowed; editing keys pass.
// Pasted or dropped text is held to the same characters: a text holding
// any other character is refused whole.
enum class NumberKind { Whole, Amount };
// When the edit is left empty and defaultWhenEmpty is not null, the edit
// becomes that text and then afterDefault runs.
void installNumberFilter(QLineEdit* edit, NumberKind kind, const QString& defaultWhenEmpty = QString(),
                         std::function<void()> afterDefault = {});
