#pragma once
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

// Enter moves the focus to the next control of the window, as Tab does,
// except while a memo (QPlainTextEdit, QTextEdit) has the focus.
void installEnterNavigation(QWidget* window);

// Key filters of the number edits: Whole takes the digits and backspace,
// Amount also the point (a second point is let through; the save checks
// the text). Other printable keys are swallowed; editing keys pass.
enum class NumberKind { Whole, Amount };
// When the edit is left empty and defaultWhenEmpty is not null, the edit
// becomes that text and then afterDefault runs.
void installNumberFilter(QLineEdit* edit, NumberKind kind, const QString& defaultWhenEmpty = QString(),
                         std::function<void()> afterDefault = {});
