#include "platform/keys.h"

#include "platform/dialogs.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QValidator>
#include <QWidget>

namespace {

// Reaches the protected focus chain step of QWidget through a member
// pointer, the one lawful way to call it from outside.
struct FocusAccess : QWidget {
    static bool next(QWidget* window, bool forward = true) {
        bool (QWidget::*step)(bool) = &FocusAccess::focusNextPrevChild;
        return (window->*step)(forward);
    }
};

// The application object, which need not be a QApplication (a program
// without windows, a test of the rules).
QCoreApplication* app() { return QCoreApplication::instance(); }

// An edit tied to its search button by searchOnEnter.
const char* const kSearchButton = "searchButton";

QAbstractButton* searchButtonOf(QObject* obj) {
    return obj ? qobject_cast<QAbstractButton*>(obj->property(kSearchButton).value<QObject*>()) : nullptr;
}

bool isMemo(QWidget* w, QWidget* window) {
    for (; w && w != window; w = w->parentWidget())
        if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) return true;
    return false;
}

bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isKey(const QEvent* event, int key) {
    return event->type() == QEvent::KeyPress && static_cast<const QKeyEvent*>(event)->key() == key;
}

// A memo that takes typing, where Tab would otherwise type a tab.
bool isEditableMemo(QObject* obj) {
    if (auto* e = qobject_cast<QPlainTextEdit*>(obj)) return !e->isReadOnly();
    if (auto* e = qobject_cast<QTextEdit*>(obj)) return !e->isReadOnly();
    return false;
}

// Tab and Shift+Tab in a memo move the focus as from any other edit;
// Ctrl+Tab types the tab.
bool memoTab(QObject* obj, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !isEditableMemo(obj)) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
    auto* memo = static_cast<QWidget*>(obj);
    if (key->modifiers() & Qt::ControlModifier) {
        if (auto* e = qobject_cast<QPlainTextEdit*>(memo)) e->insertPlainText(QStringLiteral("\t"));
        else static_cast<QTextEdit*>(memo)->insertPlainText(QStringLiteral("\t"));
        return true;
    }
    const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
    FocusAccess::next(memo->window(), forward);
    return true;
}

// The push or tool button that has the focus and receives the key. An
// auto-default push button presses itself on Enter; it counts only when
// 'withAutoDefault' (a window whose Enter navigation swallows the key).
QAbstractButton* focusedButton(QObject* obj, bool withAutoDefault) {
    auto* w = qobject_cast<QWidget*>(obj);
    if (!w || !w->hasFocus()) return nullptr;
    if (auto* push = qobject_cast<QPushButton*>(w)) return withAutoDefault || !push->autoDefault() ? push : nullptr;
    return qobject_cast<QToolButton*>(w);
}

// Presses the button once for a pressed key, not for a held key's repeats.
bool press(QAbstractButton* b, const QEvent* event) {
    if (!static_cast<const QKeyEvent*>(event)->isAutoRepeat() && b->isEnabled()) b->click();
    return true;
}

bool isInput(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return !e->isReadOnly();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) return !s->isReadOnly();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return !e->isReadOnly();
    if (auto* e = qobject_cast<QTextEdit*>(w)) return !e->isReadOnly();
    return qobject_cast<QComboBox*>(w) != nullptr;
}

// The program's own windows, not Qt's dialogs (message boxes, file and
// print dialogs), which place their focus themselves.
bool isProgramWindow(QObject* obj) {
    auto* w = qobject_cast<QWidget*>(obj);
    if (!w || !w->isWindow() || (!qobject_cast<QDialog*>(w) && !qobject_cast<QMainWindow*>(w))) return false;
    return !QLatin1String(w->metaObject()->className()).startsWith(QLatin1Char('Q'));
}

// The look every window shares where the platform's style differs: a
// drop-down list opens as a list of about ten rows that scrolls (not as a
// menu as tall as its items), and password boxes show "*".
class ConventionStyle : public QProxyStyle {
public:
    explicit ConventionStyle(const QString& base) : QProxyStyle(base) { setObjectName(QStringLiteral("ConventionStyle")); }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        if (hint == SH_LineEdit_PasswordCharacter) return '*';
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

class WindowConventions : public QObject {
public:
    WindowConventions() : QObject(app()) {
        setObjectName(QStringLiteral("WindowConventions"));
        app()->installEventFilter(this);
    }

    bool eventFilter(QObject* obj, QEvent* event) override {
        if (memoTab(obj, event)) return true;
        if (isEnter(event)) {
            // A push button that is not auto-default ignores Enter and a tool
            // button never takes it; every dialog must be completable from
            // the keyboard.
            QAbstractButton* b = focusedButton(obj, false);
            return b && press(b, event);
        }
        // The Show event comes before the window's own show handler, which
        // may then put the focus elsewhere.
        if (event->type() == QEvent::Show && isProgramWindow(obj)) {
            auto* window = static_cast<QWidget*>(obj);
            if (QWidget* first = firstInputControl(window)) {
                first->setFocus(Qt::TabFocusReason);
                // Its text selected, as a Tab into it selects it: what is
                // typed first replaces the value shown (the window is not
                // active yet, so the focus arrives without selecting).
                if (auto* e = qobject_cast<QLineEdit*>(first)) e->selectAll();
                else if (auto* s = qobject_cast<QAbstractSpinBox*>(first)) s->selectAll();
                else if (auto* c = qobject_cast<QComboBox*>(first); c && c->lineEdit()) c->lineEdit()->selectAll();
            }
        }
        return false;
    }
};

// A window navigates with Enter while it holds a child of this name.
const QString& kEnterNavigation() {
    static const QString name = QStringLiteral("EnterNavigation");
    return name;
}

// Sits on the application so that it sees a key before the control that
// has the focus, whichever control of the window that is. One serves all
// windows: every event of the program passes each filter on the
// application, and a filter for each window made every event cost a
// hundred calls.
class EnterNavigation : public QObject {
public:
    EnterNavigation() : QObject(app()) {
        setObjectName(QStringLiteral("EnterNavigator"));
        app()->installEventFilter(this);
    }

    bool eventFilter(QObject* obj, QEvent* event) override {
        if (!isEnter(event)) return false;
        auto* w = qobject_cast<QWidget*>(obj);
        if (!w) return false;
        // Popups (combo lists, calendars) are windows of their own and keep Enter.
        QWidget* window = w->window();
        if (!window->findChild<QObject*>(kEnterNavigation(), Qt::FindDirectChildrenOnly)) return false;
        if (QAbstractButton* b = focusedButton(w, true)) return press(b, event);
        if (isMemo(w, window)) return false;
        if (searchButtonOf(w)) return false;  // the search box presses its button
        // Qt shows the focus frame only after a real Tab key; Enter stands
        // for Tab here, so the control it moves to shows it as well.
        window->setAttribute(Qt::WA_KeyboardFocusChange);
        FocusAccess::next(window);
        return true;
    }
};

// The characters a number edit holds; one rule for typed keys and for
// pasted or dropped text.
bool numberChar(QChar ch, NumberKind kind) {
    return (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || (kind == NumberKind::Amount && ch == QLatin1Char('.'));
}

// Pasting (Ctrl+V, Shift+Insert, the context menu) and dropping insert text
// without a key press; the edit refuses a change that would leave a
// character the keys could not type. Text set from code is not checked.
class NumberValidator : public QValidator {
public:
    NumberValidator(NumberKind kind, QObject* parent) : QValidator(parent), m_kind(kind) {}
    State validate(QString& input, int&) const override {
        for (const QChar ch : input)
            if (!numberChar(ch, m_kind)) return Invalid;
        return Acceptable;
    }

private:
    NumberKind m_kind;
};

class NumberFilter : public QObject {
public:
    NumberFilter(QLineEdit* edit, NumberKind kind, const QString& fallback, std::function<void()> after)
        : QObject(edit), m_edit(edit), m_kind(kind), m_default(fallback), m_after(std::move(after)) {
        // Composed input would bypass the key filter.
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
        edit->setValidator(new NumberValidator(kind, edit));
        edit->installEventFilter(this);
    }

    bool eventFilter(QObject* obj, QEvent* event) override {
        if (obj != m_edit) return false;
        if (event->type() == QEvent::KeyPress) return refuses(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Only leaving the edit for another control counts, not a
            // switch to another program or an opening popup.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !m_default.isNull() &&
                m_edit->text().isEmpty()) {
                m_edit->setText(m_default);
                if (m_after) m_after();
            }
        }
        return false;
    }

private:
    bool refuses(const QKeyEvent* key) const {
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        const QString text = key->text();
        if (text.isEmpty()) return false;  // arrows, Home, End, Delete, F-keys
        for (const QChar ch : text) {
            if (ch.unicode() < 0x20 || ch.unicode() == 0x7f) continue;  // backspace, Tab, Enter, Escape
            if (!numberChar(ch, m_kind)) return true;
        }
        return false;
    }

    QLineEdit* m_edit;
    NumberKind m_kind;
    QString m_default;
    std::function<void()> m_after;
};

// Enter in a search box presses its search button.
class SearchOnEnter : public QObject {
public:
    SearchOnEnter(QLineEdit* edit, QAbstractButton* button) : QObject(edit) {
        edit->setProperty(kSearchButton, QVariant::fromValue<QObject*>(button));
        edit->installEventFilter(this);
    }
    bool eventFilter(QObject* obj, QEvent* event) override {
        if (!isEnter(event)) return false;
        QAbstractButton* b = searchButtonOf(obj);
        return b && press(b, event);
    }
};

// What Escape and the close box do in one window: a pick list that shows
// is closed first; then work that closing would lose is asked about.
class EscapeRules : public QObject {
public:
    explicit EscapeRules(QWidget* window) : QObject(window), m_window(window) {
        setObjectName(QStringLiteral("EscapeRules"));
        window->installEventFilter(this);
    }

    static EscapeRules* of(QWidget* window) {
        auto* rules = window->findChild<EscapeRules*>(QStringLiteral("EscapeRules"), Qt::FindDirectChildrenOnly);
        return rules ? rules : new EscapeRules(window);
    }

    QList<QPair<QPointer<QWidget>, QPointer<QAbstractButton>>> panels;
    std::function<bool()> unsaved;

    bool eventFilter(QObject* obj, QEvent* event) override {
        if (obj != m_window) return false;
        if (isKey(event, Qt::Key_Escape)) {
            for (const auto& [panel, cancel] : panels)
                if (panel && cancel && panel->isVisible()) return press(cancel, event);
            return keepsWindow();
        }
        if (event->type() == QEvent::Close && m_window->isVisible() && keepsWindow()) {
            event->ignore();
            return true;
        }
        return false;
    }

private:
    bool keepsWindow() const {
        return unsaved && unsaved() && !dialogs::confirm(QStringLiteral("是否放弃未保存的内容？"));
    }

    QWidget* m_window;
};

// Joins a pick list to the rules of its window when it first shows: only
// then is it surely placed in that window.
class PanelEscape : public QObject {
public:
    PanelEscape(QWidget* panel, QAbstractButton* cancel) : QObject(panel), m_panel(panel), m_cancel(cancel) {
        panel->installEventFilter(this);
    }
    bool eventFilter(QObject* obj, QEvent* event) override {
        if (obj == m_panel && event->type() == QEvent::Show) {
            EscapeRules::of(m_panel->window())->panels.append({m_panel, m_cancel});
            m_panel->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* m_panel;
    QPointer<QAbstractButton> m_cancel;
};

}  // namespace

void searchOnEnter(QLineEdit* edit, QAbstractButton* button) {
    if (edit && button) new SearchOnEnter(edit, button);
}

void cancelOnEscape(QWidget* panel, QAbstractButton* cancel) {
    if (panel && cancel) new PanelEscape(panel, cancel);
}

void askBeforeDiscard(QDialog* window, std::function<bool()> unsaved) {
    if (window) EscapeRules::of(window)->unsaved = std::move(unsaved);
}

void installEnterNavigation(QWidget* window) {
    if (!window || window->findChild<QObject*>(kEnterNavigation(), Qt::FindDirectChildrenOnly)) return;
    if (!app()->findChild<QObject*>(QStringLiteral("EnterNavigator"), Qt::FindDirectChildrenOnly)) new EnterNavigation;
    (new QObject(window))->setObjectName(kEnterNavigation());
}

void installWindowConventions() {
    if (!app() || app()->findChild<QObject*>(QStringLiteral("WindowConventions"), Qt::FindDirectChildrenOnly)) return;
    new WindowConventions;
    if (auto* gui = qobject_cast<QApplication*>(app())) gui->setStyle(new ConventionStyle(gui->style()->name()));
}

QWidget* firstInputControl(QWidget* window) {
    if (!window) return nullptr;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (w->window() != window || !w->isVisibleTo(window) || !w->isEnabled()) continue;
        if (!(w->focusPolicy() & Qt::TabFocus)) continue;
        // The line edit inside a spin box or an editable drop-down list
        // stands for its owner.
        QWidget* owner = w->parentWidget();
        if (owner && (qobject_cast<QAbstractSpinBox*>(owner) || qobject_cast<QComboBox*>(owner)) && isInput(owner))
            return owner;
        if (isInput(w)) return w;
    }
    return nullptr;
}

void installNumberFilter(QLineEdit* edit, NumberKind kind, const QString& defaultWhenEmpty,
                         std::function<void()> afterDefault) {
    if (!edit) return;
    new NumberFilter(edit, kind, defaultWhenEmpty, std::move(afterDefault));
}
