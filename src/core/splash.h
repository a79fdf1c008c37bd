#pragma once
#include <QWidget>

class QLabel;

// The borderless window shown while the program loads; the login frees it.
class TsplashForm : public QWidget {
    Q_OBJECT
public:
    explicit TsplashForm(QWidget* parent = nullptr);
    ~TsplashForm() override;

    QLabel* Image1;
};

extern TsplashForm* splashForm;

// The picture it shows: the title on a gradient, 500 x 228.
QPixmap SplashPicture();
