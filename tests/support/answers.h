#pragma once
#include <QStringList>

class QDialog;

// Hooks that answer the program's dialogs the way most tests want; each
// replaces the hook of its kind until the next one or clearDialogHooks().
// What they note goes to the caller's variables, which must outlive the hook.

// Every message box is answered with 'result' (dialogs::Ok or Cancel); its
// text is noted in 'texts' when given.
void answerMessages(int result, QStringList* texts = nullptr);

// An OK/Cancel question is answered with 'result', any other box with
// Cancel; every text is noted in 'texts'.
void answerQuestions(int result, QStringList* texts);

// Every modal window is rejected without being shown; 'count', when given,
// counts the showings (of 'only' alone when that is given).
void rejectModals(int* count = nullptr, const QDialog* only = nullptr);

// Removes the message, modal, file and modeless hooks.
void clearDialogHooks();
