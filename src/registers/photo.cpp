#include "registers/photo.h"

#include "platform/forms.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWindow>

TphotoForm* photoForm = nullptr;

TphotoForm::TphotoForm(QWidget* parent) : QDialog(parent, kCloseOnlyDialog) {
    setObjectName(QStringLiteral("photoForm"));
    setWindowTitle(QStringLiteral("查看图片"));
    setSizeGripEnabled(false);
    Image1 = named(new QLabel(this), "Image1");
    Image1->setScaledContents(true);
    Image1->setMinimumSize(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image1);
    resize(400, 300);
}

void TphotoForm::setOuterGeometry(const QRect& outer) {
    // The frame is what the platform reports for the native window; where it
    // is not known yet, the outer size is taken for the inner one.
    winId();
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    QRect inner = outer.marginsRemoved(frame);
    inner.setSize(inner.size().expandedTo(QSize(1, 1)));
    setGeometry(inner);
}
