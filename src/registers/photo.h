#pragma once
#include <QDialog>

class QLabel;
class QRect;

// "查看图片": one certificate picture, stretched to the window; sizeable,
// closed by its close box. The certificate editor sizes and places it.
class TphotoForm : public QDialog {
    Q_OBJECT
public:
    explicit TphotoForm(QWidget* parent = nullptr);

    QLabel* Image1;

    // Gives the window the outer (frame) geometry 'outer'.
    void setOuterGeometry(const QRect& outer);
};

extern TphotoForm* photoForm;
