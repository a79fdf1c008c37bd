#pragma once
#include <QStringList>
#include <functional>
#include <map>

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

// Every modal window is answered by the action a test put for it in 'act'
// (it starts as Rejected; an action may press the window's buttons);
// 'count', when given, counts the showings.
using ModalActions = std::map<QDialog*, std::function<void()>>;
void actInModals(ModalActions* act, int* count = nullptr);

// Removes the message, modal, file and modeless hooks.
void clearDialogHooks();
