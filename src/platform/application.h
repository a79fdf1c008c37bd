#pragma once
#include <QApplication>
#include <QString>

class QWidget;

// The application object. A handler that throws (a DbError of the data
// layer or any std::exception) stops there; the message is shown in an
// error box and the program goes on. Running out of memory or of threads
// gets a Chinese sentence, the library's words going to standard error.
class QelvoApplication : public QApplication {
    Q_OBJECT
public:
    QelvoApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Makes zh_CN the default locale and loads Qt's own Chinese translation
// (qtbase_zh_CN from Qt's translations folder) into the application, so
// that Qt's dialogs, context menus, calendars and file types speak Chinese
// whatever the machine's language. False when the translation is not
// installed; Qt's texts then stay English, its locale still Chinese.
bool useChineseLanguage();

// The input-method name an edit or memo is given at start-up, kept on the
// control as the dynamic property "inputMethodName".
void applyInputMethodName(QWidget* control, const QString& name);
QString inputMethodName(QWidget* control);
