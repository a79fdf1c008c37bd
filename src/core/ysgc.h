#pragma once
#include <QDialog>

class QLabel;

// The borderless progress note shown, modeless, while the database is
// compacted or cleared. The function that shows it sets its caption and text.
class TysgcForm : public QDialog {
    Q_OBJECT
public:
    explicit TysgcForm(QWidget* parent = nullptr);

    QLabel* Panel1;

    // Sets caption and text, shows the window in the screen's centre and
    // lets it paint before the caller goes on with its long step.
    void ShowProgress(const QString& caption, const QString& text);
    void HideProgress();
};

extern TysgcForm* ysgcForm;

// Shows ysgcForm for the lifetime of the guard, so that it is hidden again
// however the step ends.
class ProgressShown {
public:
    ProgressShown(const QString& caption, const QString& text);
    ~ProgressShown();
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;
};
