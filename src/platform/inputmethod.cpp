#include "platform/inputmethod.h"

#include "platform/application.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QWidget>

namespace inputmethod {

namespace {

Switcher& switcher() {
    static Switcher s;
    return s;
}

// The name of the focused control, or of the control it is part of
// (a memo's viewport, a spin box's line edit), within its window.
QString nameFor(QWidget* w) {
    for (QWidget* c = w; c; c = c->parentWidget()) {
        const QString name = inputMethodName(c);
        if (!name.isEmpty()) return name;
        if (c->isWindow()) break;
    }
    return QString();
}

void focusChanged(QWidget*, QWidget* now) {
    if (!now) return;
    const QString name = nameFor(now);
    if (name.isEmpty()) return;
    if (switcher())
        switcher()(name);
    else
        switchTo(name);
}

}  // namespace

void install() {
    static QApplication* installedOn = nullptr;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || app == installedOn) return;
    installedOn = app;
    QObject::connect(app, &QApplication::focusChanged, app, &focusChanged);
}

void switchTo(const QString& name) {
    static const QString service = QStringLiteral("org.fcitx.Fcitx5");
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/controller"),
                                                       QStringLiteral("org.fcitx.Fcitx.Controller1"),
                                                       QStringLiteral("SetCurrentIM"));
    call << name;
    call.setAutoStartService(false);  // never start a framework the desktop does not run
    // Fire and forget, without asking first whether the service runs: the
    // focus change must never wait on the bus. Without Fcitx5 the call
    // simply goes unanswered.
    bus.send(call);
}

void setSwitcher(Switcher s) { switcher() = std::move(s); }

}  // namespace inputmethod
