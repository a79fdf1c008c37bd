#pragma once
#include <QString>
#include <functional>

// Switches the desktop's input method when a control that carries an
// input-method name (applyInputMethodName) gets the focus. A control
// without a name leaves the current input method alone.
namespace inputmethod {

// Installs the application-wide focus hook; call once after the
// application object exists.
void install();

// Asks the input-method framework to switch to 'name'. Fcitx5 is asked
// over the session bus; when it is not running nothing happens.
void switchTo(const QString& name);

// Tests: receives the names instead of the desktop (empty removes it).
using Switcher = std::function<void(const QString& name)>;
void setSwitcher(Switcher switcher);

}  // namespace inputmethod
