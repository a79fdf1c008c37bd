#pragma once
#include <QString>
#include <functional>

class QAbstractButton;
class QDialog;
class QLineEdit;
class QWidget;

// Enter moves the focus to the next control of the window, as Tab does,
// except while a memo (QPlainTextEdit, QTextEdit) has the focus; on a
// focused push or tool button Enter presses that button.
void installEnterNavigation(QWidget* window);

// The keyboard conventions every window of the program follows, installed
// once on the application: Enter on a focused push or tool button presses
// it; Tab and Shift+Tab leave a memo for the next (previous) control, as
// from any other edit, and Ctrl+Tab types a tab there; each time one of the program's windows is shown the focus goes to
// its first input control, its text selected (the window's own show handler may then move it).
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

// Enter in the search box runs the search: it presses 'button' (the "查询"
// beside the box) instead of moving on.
void searchOnEnter(QLineEdit* edit, QAbstractButton* button);

// A pick list shown over a window's fields: Escape while it shows presses
// its 'cancel' button instead of closing the window.
void cancelOnEscape(QWidget* panel, QAbstractButton* cancel);

// Escape and the close box of 'window' ask "是否放弃未保存的内容？" first
// while 'unsaved' says there is work that closing would lose; Cancel keeps
// the window open.
void askBeforeDiscard(QDialog* window, std::function<bool()> unsaved);
