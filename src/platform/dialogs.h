#pragma once
#include <QString>
#include <functional>

class QDialog;
class QWidget;

// Every message box, modal window, file dialog and preview goes through
// here, so that a test can answer it instead of a person.
namespace dialogs {

enum class Icon { Error, Warning, Question, Information };
enum class Buttons { Ok, OkCancel };
enum Result { Ok = 1, Cancel = 2 };

// Title "提示信息"; buttons "确定" / "取消". Returns Ok or Cancel.
int message(const QString& text, Icon icon, Buttons buttons = Buttons::Ok, QWidget* parent = nullptr);
inline void error(const QString& text) { message(text, Icon::Error); }
inline void warning(const QString& text) { message(text, Icon::Warning); }
inline void information(const QString& text) { message(text, Icon::Information); }
inline bool confirm(const QString& text) { return message(text, Icon::Question, Buttons::OkCancel) == Ok; }

// Shows a window modally; returns its result code (QDialog::Accepted/Rejected).
int showModal(QDialog* dialog);

QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter);
QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter);
QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir);

// Shows a modeless window (the print preview); a test may take it instead.
void showModeless(QWidget* window);

// Test hooks; an empty function removes the hook.
using MessageHook = std::function<int(const QString& text, Icon icon, Buttons buttons)>;
using ModalHook = std::function<int(QDialog* dialog)>;
using FileHook = std::function<QString(const QString& caption, const QString& dir, const QString& filter)>;
using ModelessHook = std::function<void(QWidget* window)>;
void setMessageHook(MessageHook hook);
void setModalHook(ModalHook hook);
void setFileHook(FileHook hook);
void setModelessHook(ModelessHook hook);

}  // namespace dialogs
