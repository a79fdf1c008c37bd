/*
 * Shows message boxes, modal dialogs, file choosers and modeless windows, each through a
 * replaceable hook. A call first tests the hook of its kind and, when one is set, hands the
 * request over and opens no Qt window itself. Otherwise it runs the Qt widget, and boxes and
 * choosers get their owner from ownerOr(). The hooks are process-wide state, so a hook stays in
 * force for all later calls until it is replaced.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace dialogs {

namespace {

// Returned by reference so that the setter can assign through it; being a local static, it is
// built on first use and tests false until set.
MessageHook& messageHook() {
    static MessageHook hook;
    return hook;
}
ModalHook& modalHook() {
    static ModalHook hook;
    return hook;
}
FileHook& fileHook() {
    static FileHook hook;
    return hook;
}
ModelessHook& modelessHook() {
    static ModelessHook hook;
    return hook;
}

QMessageBox::Icon boxIcon(Icon icon) {
    switch (icon) {
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Question: return QMessageBox::Question;
    // Leaves the switch for the return below, which also serves a value outside the enum.
    case Icon::Information: break;
    }
    return QMessageBox::Information;
}

// A box without an explicit parent belongs to the modal window in front,
// so that it stays above it.
QWidget* ownerOr(QWidget* parent) {
    if (parent) return parent;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    // May be null when no window of the application has the focus; the box then has no parent.
    return QApplication::activeWindow();
}

}  // namespace

int message(const QString& text, Icon icon, Buttons buttons, QWidget* parent) {
    // Any answer of the hook other than Ok counts as Cancel.
    if (messageHook()) return messageHook()(text, icon, buttons) == Ok ? Ok : Cancel;

    QMessageBox box(boxIcon(icon), QStringLiteral("提示信息"), text, QMessageBox::NoButton, ownerOr(parent));
    QPushButton* ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    if (buttons == Buttons::OkCancel) {
        QPushButton* cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
    } else {
        // Esc or the close button counts as a click on the escape button, so a box with OK alone
        // returns Ok however it is closed, while an OkCancel box returns Cancel.
        box.setEscapeButton(ok);
    }
    // A box sizes itself to its text; a short text would cut its title off.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + 200;
        // A spacer of no height in a new last row, spanning all columns, forces the width: a title
        // 60 pixels wide gives at least 260.
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    box.exec();
    // Closing a question box any other way than with OK must not go on.
    return box.clickedButton() == ok ? Ok : Cancel;
}

int showModal(QDialog* dialog) {
    if (!dialog) return QDialog::Rejected;
    if (modalHook()) return modalHook()(dialog);
    return dialog->exec();
}

QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) {
    if (fileHook()) return fileHook()(caption, dir, filter);
    return QFileDialog::getOpenFileName(ownerOr(parent), caption, dir, filter);
}

QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) {
    if (fileHook()) return fileHook()(caption, dir, filter);
    return QFileDialog::getSaveFileName(ownerOr(parent), caption, dir, filter);
}

QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir) {
    // Shares the hook of the file choosers, with an empty filter as there is none to pass.
    if (fileHook()) return fileHook()(caption, dir, QString());
    return QFileDialog::getExistingDirectory(ownerOr(parent), caption, dir);
}

void showModeless(QWidget* window) {
    if (!window) return;
    if (modelessHook()) {
        modelessHook()(window);
        return;
    }
    window->show();
    // show() alone would not bring forward a window that is already visible behind others.
    window->raise();
    window->activateWindow();
}

void setMessageHook(MessageHook hook) { messageHook() = std::move(hook); }
void setModalHook(ModalHook hook) { modalHook() = std::move(hook); }
void setFileHook(FileHook hook) { fileHook() = std::move(hook); }
void setModelessHook(ModelessHook hook) { modelessHook() = std::move(hook); }

}  // namespace dialogs
