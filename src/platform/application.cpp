#include "platform/application.h"

#include "platform/dberror.h"
#include "platform/dialogs.h"

#include <QDebug>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QVariant>
#include <QWidget>
#include <exception>
#include <new>
#include <system_error>

QelvoApplication::QelvoApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QelvoApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError& e) {
        dialogs::message(e.message(), dialogs::Icon::Error);
    } catch (const std::bad_alloc& e) {
        qWarning().noquote() << QString::fromUtf8(e.what());
        dialogs::message(QStringLiteral("内存不足，操作没有完成。请关闭其他程序后再试。"), dialogs::Icon::Error);
    } catch (const std::system_error& e) {
        // A thread that could not be started, say.
        qWarning().noquote() << QString::fromUtf8(e.what());
        dialogs::message(QStringLiteral("系统资源不足，操作没有完成。请关闭其他程序后再试。"), dialogs::Icon::Error);
    } catch (const std::exception& e) {
        dialogs::message(QString::fromUtf8(e.what()), dialogs::Icon::Error);
    }
    return false;
}

bool useChineseLanguage() {
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    // Every locale made afterwards (calendars, dates, the file dialog's
    // types and columns) is Chinese, whatever the machine's language.
    QLocale::setDefault(chinese);
    if (!qApp) return false;
    auto* translator = new QTranslator(qApp);
    if (!translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void applyInputMethodName(QWidget* control, const QString& name) {
    if (control) control->setProperty("inputMethodName", name);
}

QString inputMethodName(QWidget* control) {
    return control ? control->property("inputMethodName").toString() : QString();
}
