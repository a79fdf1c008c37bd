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

// Loads Qt's own Chinese translation (qtbase_zh_CN from Qt's translations
// folder) into the application, so that Qt's dialogs, context menus and the
// calendar speak Chinese. False when it is not installed; the program then
// goes on in Qt's English.
bool loadQtTranslation();

// The input-method name an edit or memo is given at start-up, kept on the
// control as the dynamic property "inputMethodName".
void applyInputMethodName(QWidget* control, const QString& name);
QString inputMethodName(QWidget* control);
