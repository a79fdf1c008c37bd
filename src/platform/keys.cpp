#include "platform/keys.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>

namespace {

// Reaches the protected focus chain step of QWidget through a member
// pointer, the one lawful way to call it from outside.
struct FocusAccess : QWidget {
    static bool next(QWidget* window) {
        bool (QWidget::*step)(bool) = &FocusAccess::focusNextPrevChild;
        return (window->*step)(true);
    }
};

bool isMemo(QWidget* w, QWidget* window) {
    for (; w && w != window; w = w->parentWidget())
        if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) return true;
    return false;
}

// Sits on the application so that it sees a key before the control that
// has the focus, whichever control of the window that is.
class EnterNavigation : public QObject {
public:
    explicit EnterNavigation(QWidget* window) : QObject(window), m_window(window) {
        setObjectName(QStringLiteral("EnterNavigation"));
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* obj, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !m_window) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        auto* w = qobject_cast<QWidget*>(obj);
        // Popups (combo lists, calendars) are windows of their own and keep Enter.
        if (!w || w->window() != m_window) return false;
        if (isMemo(w, m_window)) return false;
        FocusAccess::next(m_window);
        return true;
    }

private:
    QPointer<QWidget> m_window;
};

class NumberFilter : public QObject {
public:
    NumberFilter(QLineEdit* edit, NumberKind kind, const QString& fallback, std::function<void()> after)
        : QObject(edit), m_edit(edit), m_kind(kind), m_default(fallback), m_after(std::move(after)) {
        // Composed input would bypass the key filter.
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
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
            const bool digit = ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
            const bool point = m_kind == NumberKind::Amount && ch == QLatin1Char('.');
            if (!digit && !point) return true;
        }
        return false;
    }

    QLineEdit* m_edit;
    NumberKind m_kind;
    QString m_default;
    std::function<void()> m_after;
};

}  // namespace

void installEnterNavigation(QWidget* window) {
    if (!window || window->findChild<QObject*>(QStringLiteral("EnterNavigation"), Qt::FindDirectChildrenOnly)) return;
    new EnterNavigation(window);
}

void installNumberFilter(QLineEdit* edit, NumberKind kind, const QString& defaultWhenEmpty,
                         std::function<void()> afterDefault) {
    if (!edit) return;
    new NumberFilter(edit, kind, defaultWhenEmpty, std::move(afterDefault));
}
