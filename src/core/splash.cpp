/*
 * Draws the start-up picture in code and shows it in a borderless window centred on the primary
 * screen. SplashPicture paints the pixmap that the constructor puts into a label filling the
 * window. KeepSplashBehind then ties another window to the splash so that the two stack in the
 * right order.
 */
#include "core/splash.h"
#include "platform/forms.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

TsplashForm* splashForm = nullptr;

namespace {
constexpr int kWidth = 500;
constexpr int kHeight = 228;
}  // namespace

QPixmap SplashPicture() {
    // A new pixmap has undefined content, so the gradient fill below must cover all of it before
    // anything else is drawn. Pixmaps also need a running QGuiApplication.
    QPixmap pm(kWidth, kHeight);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, kWidth, kHeight);
    g.setColorAt(0, QColor(22, 62, 120));
    g.setColorAt(0.55, QColor(58, 120, 194));
    g.setColorAt(1, QColor(170, 206, 240));
    p.fillRect(pm.rect(), g);

    p.setPen(QPen(QColor(255, 255, 255, 50), 18));
    p.drawEllipse(QPoint(430, 40), 120, 120);
    p.setPen(QPen(QColor(255, 255, 255, 35), 10));
    p.drawEllipse(QPoint(60, 210), 90, 90);

    QFont title(QStringLiteral("宋体"));
    title.setPixelSize(34);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0, 0, 0, 90));
    // The shadow: the same title in translucent black, two pixels right and down, drawn first so
    // that the white text lies on top.
    p.drawText(QRect(2, 62, kWidth, 60), Qt::AlignCenter, QStringLiteral("Qelvo客户管理系统"));
    p.setPen(Qt::white);
    p.drawText(QRect(0, 60, kWidth, 60), Qt::AlignCenter, QStringLiteral("Qelvo客户管理系统"));

    QFont sub(QStringLiteral("宋体"));
    sub.setPixelSize(14);
    p.setFont(sub);
    p.setPen(QColor(235, 242, 255));
    p.drawText(QRect(0, 130, kWidth, 24), Qt::AlignCenter, QStringLiteral("6.4版"));
    // The box is 16 pixels narrower than the picture, so the right-aligned text ends at x = 484.
    p.drawText(QRect(0, 190, kWidth - 16, 24), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("正在启动，请稍候……"));
    p.setPen(QPen(QColor(255, 255, 255, 160), 1));
    // A one-pixel outline reaches one pixel past the rectangle's size, so without the adjustment
    // its right and bottom edges would fall outside the picture.
    p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    return pm;
}

TsplashForm::TsplashForm(QWidget* parent)
    // A plain borderless window: the login window must come in front of it.
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("splashForm"));
    setFixedSize(kWidth, kHeight);
    Image1 = named(new QLabel(this), "Image1");
    Image1->setGeometry(0, 0, kWidth, kHeight);
    Image1->setPixmap(SplashPicture());
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        // On a 1920 x 1080 area at the origin the centre is (959, 539), which puts the window at
        // (709, 425).
        move(r.center() - QPoint(kWidth / 2, kHeight / 2));
    }
}

void KeepSplashBehind(QWidget* front) {
    if (!splashForm || !front) return;
    // windowHandle() may be null until winId() has created the native window, and the relation
    // would then not be set.
    splashForm->winId();  // both need their native windows for the relation
    front->winId();
    if (QWindow* w = front->windowHandle()) w->setTransientParent(splashForm->windowHandle());
}

TsplashForm::~TsplashForm() {
    if (splashForm == this) splashForm = nullptr;
}
