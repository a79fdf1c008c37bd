/*
 * Installs lambdas as the hooks of the dialogs layer, so that a test's prepared answer comes back
 * where a user would have clicked.
 */
#include "support/answers.h"

#include "platform/dialogs.h"

#include <QDialog>

void answerMessages(int result, QStringList* texts) {
    dialogs::setMessageHook([result, texts](const QString& text, dialogs::Icon, dialogs::Buttons) {
        if (texts) *texts << text;
        return result;
    });
}

void answerQuestions(int result, QStringList* texts) {
    dialogs::setMessageHook([result, texts](const QString& text, dialogs::Icon icon, dialogs::Buttons buttons) {
        *texts << text;
        const bool question = icon == dialogs::Icon::Question && buttons == dialogs::Buttons::OkCancel;
        return question ? result : int(dialogs::Cancel);
    });
}

void rejectModals(int* count, const QDialog* only) {
    dialogs::setModalHook([count, only](QDialog* d) {
        if (count && (!only || d == only)) ++*count;
        return int(QDialog::Rejected);
    });
}

void actInModals(ModalActions* act, int* count) {
    dialogs::setModalHook([act, count](QDialog* d) {
        if (count) ++*count;
        // Rejected is set before the action runs, so a button the action presses can overwrite it,
        // and a window without an entry in 'act' returns it unchanged.
        d->setResult(QDialog::Rejected);
        auto it = act->find(d);
        if (it != act->end()) it->second();
        return d->result();
    });
}

void clearDialogHooks() {
    dialogs::setMessageHook({});
    dialogs::setModalHook({});
    dialogs::setFileHook({});
    dialogs::setModelessHook({});
}
