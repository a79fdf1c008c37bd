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

// Keeps the splash behind 'front' (the login window) for as long as both
// are shown: 'front' becomes transient for the splash, so the window
// manager never stacks the splash above it, and a click on the splash does
// not activate it.
void KeepSplashBehind(QWidget* front);

// The picture it shows: the title on a gradient, 500 x 228.
QPixmap SplashPicture();
