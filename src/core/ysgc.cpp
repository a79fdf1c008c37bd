/*
 * Puts up one shared borderless note while a long step keeps the interface thread busy. A
 * ProgressShown guard shows it through the global ysgcForm, and the guard's destructor hides it,
 * on an early return or an exception as well as at a normal end. With ysgcForm null the guard does
 * nothing, so the step runs without a note.
 */
#include "core/ysgc.h"

#include "platform/dialogs.h"
#include "platform/forms.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

TysgcForm* ysgcForm = nullptr;

TysgcForm::TysgcForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("ysgcForm"));
    setModal(false);
    resize(320, 90);

    Panel1 = named(new QLabel(this), "Panel1");
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setAutoFillBackground(true);
    Panel1->setStyleSheet(QStringLiteral("QLabel { color: rgb(0,128,0); background-color: rgb(204,255,204); "
                                         "font-size: 12pt; }"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
}

void TysgcForm::ShowProgress(const QString& caption, const QString& text) {
    setWindowTitle(caption);
    Panel1->setText(text);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    dialogs::showModeless(this);
    // The caller's long step keeps the event loop from running, so the note is painted here at
    // once instead of at a later paint event.
    repaint();
    // Only painting may happen meanwhile: no click can start anything else.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TysgcForm::HideProgress() { hide(); }

ProgressShown::ProgressShown(const QString& caption, const QString& text) {
    if (ysgcForm) ysgcForm->ShowProgress(caption, text);
}

ProgressShown::~ProgressShown() {
    if (ysgcForm) ysgcForm->HideProgress();
}
