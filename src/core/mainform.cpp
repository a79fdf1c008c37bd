/*
 * Builds the main window in code: menu bar, toolbar, navigation strip, four pages with launch
 * buttons, and status bar. Every way to start a function ends in the same NxxClick launcher: menu
 * items call it directly, launch buttons find it by name through kLaunches and menuLaunchers, and
 * two toolbar buttons forward to it. Object names tie these together, so launcherControls can
 * enable or disable all controls of one launcher at once. Clicks on the strip select the page from
 * the same bands that were painted. Leaving goes through FormClose, which asks, backs up and
 * closes the login window.
 */
#include "core/mainform.h"

#include <QEvent>
#include <QTimer>

#include "core/autobackup.h"
#include "core/login.h"
#include "core/mervantadm.h"
#include "platform/appsettings.h"
#include "platform/dialogs.h"
#include "platform/forms.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHash>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTabBar>
#include <QUrl>
#include <QVBoxLayout>

TmainForm* mainForm = nullptr;

namespace {

constexpr int kStripWidth = 186;
constexpr int kStripHeight = 442;
constexpr int kLaunchWidth = 162;
constexpr int kLaunchHeight = 50;
// Indexed by Launch::row. Rows are 100 pixels apart and buttons 50 high, which leaves a gap of 50
// between them.
const int kRowTops[] = {56, 156, 256, 356};
// Design positions of the two columns; the login centres them for the
// maximised width.
constexpr int kDesignLeft = 40;
// 40 + 2 * 162 = 364, so the gap between the columns is one button wide, the same proportion
// LaunchButtonColumns keeps later.
constexpr int kDesignRight = kDesignLeft + 2 * kLaunchWidth;

// Vertical extent of each band of the navigation picture, page 0 to 3.
struct Band {
    int top, bottom;
};
// Used by stripPicture to paint and by Image5MouseDown to find the page, so a band moved here
// moves in both. Both ends are included: the first is 94 - 51 + 1 = 44 pixels high.
const Band kBands[] = {{51, 94}, {131, 174}, {211, 254}, {291, 334}};
const char* const kBandNames[] = {"客户信息", "客户管理", "统计分析", "系统设置"};

// A round badge with one character, the picture of a button.
QIcon glyphIcon(const QString& glyph, const QColor& colour, int size) {
    QPixmap pm(size, size);
    // A new pixmap has undefined contents; the corners outside the circle would otherwise show
    // them.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size);
    g.setColorAt(0, colour.lighter(140));
    g.setColorAt(1, colour.darker(120));
    p.setBrush(g);
    p.setPen(QPen(colour.darker(150), 1));
    // Inset by one pixel so the outline is not cut off at the edge of the pixmap.
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    QFont f(QStringLiteral("宋体"));
    // Integer arithmetic: a 32-pixel badge gets a 17-pixel character (352 / 20), a 36-pixel one
    // gets 19 (396 / 20).
    f.setPixelSize(size * 11 / 20);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph);
    return QIcon(pm);
}

// Gives a button its badge when the button is first shown: most buttons of
// the main window stand on pages nobody has opened yet, and drawing a badge
// costs more than making its button.
class BadgeOnShow : public QObject {
public:
    // The button is the parent, so a filter whose button is never shown is deleted together with
    // it.
    BadgeOnShow(QToolButton* button, const QString& glyph, const QColor& colour, int size)
        : QObject(button), m_button(button), m_glyph(glyph), m_colour(colour), m_size(size) {
        button->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            // Removed at once so that a later show does not draw the badge again. The object is
            // still inside its own event handler here, which is why it is deleted later and not
            // directly.
            m_button->removeEventFilter(this);
            m_button->setIcon(glyphIcon(m_glyph, m_colour, m_size));
            deleteLater();
        }
        // The event is only watched; returning true would keep the show event from the button.
        return false;
    }

private:
    QToolButton* m_button;
    QString m_glyph;
    QColor m_colour;
    int m_size;
};

// The navigation strip with band 'lit' highlighted.
QPixmap stripPicture(int lit) {
    QPixmap pm(kStripWidth, kStripHeight);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, kStripWidth, 0);
    bg.setColorAt(0, QColor(214, 228, 245));
    bg.setColorAt(1, QColor(188, 208, 236));
    // Covers the whole pixmap, whose contents are undefined until then.
    p.fillRect(pm.rect(), bg);

    QFont head(QStringLiteral("宋体"));
    head.setPixelSize(14);
    head.setBold(true);
    p.setFont(head);
    p.setPen(QColor(30, 60, 120));
    p.drawText(QRect(0, 12, kStripWidth, 24), Qt::AlignCenter, QStringLiteral("功能导航"));

    QFont label(QStringLiteral("宋体"));
    label.setPixelSize(15);
    label.setBold(true);
    for (int i = 0; i < 4; ++i) {
        // The horizontal extent, 10 to 176, is written out again in Image5MouseDown; change both
        // together, or clicks will not match the picture.
        const QRectF r(10, kBands[i].top, 166, kBands[i].bottom - kBands[i].top + 1);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        // Exactly one band is lit for 0 to 3; any other number would paint all four as unlit.
        if (i == lit) {
            g.setColorAt(0, QColor(255, 214, 120));
            g.setColorAt(1, QColor(240, 160, 40));
        } else {
            g.setColorAt(0, QColor(250, 252, 255));
            g.setColorAt(1, QColor(200, 216, 240));
        }
        QPainterPath path;
        path.addRoundedRect(r, 6, 6);
        p.fillPath(path, g);
        p.setPen(QPen(i == lit ? QColor(190, 110, 20) : QColor(120, 150, 200), 1));
        p.drawPath(path);
        p.setFont(label);
        p.setPen(i == lit ? QColor(120, 40, 0) : QColor(30, 60, 120));
        p.drawText(r, Qt::AlignCenter, QString::fromUtf8(kBandNames[i]));
    }
    return pm;
}

QPixmap logoPicture() {
    // The toolbar buttons stand over the logo, so it carries no text of its
    // own: a soft light from the left edge.
    QPixmap pm(228, 81);
    // The gradient is half transparent and is blended over what is there, so the pixmap must start
    // out clear.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 228, 0);
    g.setColorAt(0, QColor(255, 255, 255, 45));
    g.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(pm.rect(), g);
    return pm;
}

QPixmap footerPicture() {
    QPixmap pm(kStripWidth, 120);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, 120);
    // Starts in the colour of the strip's right edge and ends in the background colour of Panel20,
    // so the panel continues the picture without a seam when the footer is taller than 120 pixels.
    g.setColorAt(0, QColor(188, 208, 236));
    g.setColorAt(1, QColor(120, 150, 200));
    p.fillRect(pm.rect(), g);
    return pm;
}

// Launch buttons: the menu item each forwards to, its page (1..3), its
// row and whether it stands in the right column.
struct Launch {
    const char* button;
    const char* item;
    const char* caption;
    int page, row;
    bool right;
};
// Not sorted by button number at the end: SpeedButton63 and SpeedButton64 stand before
// SpeedButton62. Two entries with the same page, row and side would cover each other. Each item
// named here needs an entry in menuLaunchers and an action of that name in the menu.
const Launch kLaunches[] = {
    {"SpeedButton43", "N7", "客户资料管理", 1, 0, false},  {"SpeedButton44", "N8", "客户联系管理", 1, 0, true},
    {"SpeedButton45", "N9", "客户跟进管理", 1, 1, false},  {"SpeedButton46", "N10", "客户提醒管理", 1, 1, true},
    {"SpeedButton47", "N11", "客户事件管理", 1, 2, false}, {"SpeedButton48", "N12", "销售回款管理", 1, 2, true},
    {"SpeedButton49", "N13", "流失客户管理", 1, 3, false}, {"SpeedButton50", "N14", "文档合同管理", 1, 3, true},
    {"SpeedButton51", "N15", "工作日程管理", 2, 0, false}, {"SpeedButton52", "N16", "客户阶段管理", 2, 0, true},
    {"SpeedButton53", "N17", "业务员业务统计", 2, 1, false}, {"SpeedButton54", "N18", "销售单据审核", 2, 1, true},
    {"SpeedButton55", "N19", "客户统计分析", 2, 2, false}, {"SpeedButton56", "N20", "商品销售分析", 2, 2, true},
    {"SpeedButton57", "N21", "商品销售详细", 2, 3, false}, {"SpeedButton58", "N22", "利润贡献分析", 2, 3, true},
    {"SpeedButton59", "N24", "基础资料", 3, 0, false},     {"SpeedButton60", "N25", "商品管理", 3, 0, true},
    {"SpeedButton61", "N26", "员工信息", 3, 1, false},     {"SpeedButton63", "N41", "岗位证书", 3, 1, true},
    {"SpeedButton64", "N42", "工程信息", 3, 2, false},     {"SpeedButton62", "N23", "系统设置", 3, 2, true},
};

// Toolbar buttons that forward to a menu item's launcher.
const QHash<QString, QString>& toolbarForwards() {
    // Used only to find the buttons that are enabled and disabled with an item. The click itself
    // is wired to SpeedButton36Click and SpeedButton39Click, so a new forward needs both a pair
    // here and a handler.
    static const QHash<QString, QString> map = {
        {QStringLiteral("SpeedButton36"), QStringLiteral("N15")},
        {QStringLiteral("SpeedButton39"), QStringLiteral("N23")},
    };
    return map;
}

using Launcher = void (TmainForm::*)();
const QHash<QString, Launcher>& menuLaunchers() {
    // Launch buttons look their handler up here when clicked. A name that is absent would yield a
    // null member pointer, and calling that is undefined behaviour.
    static const QHash<QString, Launcher> map = {
        {QStringLiteral("N7"), &TmainForm::N7Click},   {QStringLiteral("N8"), &TmainForm::N8Click},
        {QStringLiteral("N9"), &TmainForm::N9Click},   {QStringLiteral("N10"), &TmainForm::N10Click},
        {QStringLiteral("N11"), &TmainForm::N11Click}, {QStringLiteral("N12"), &TmainForm::N12Click},
        {QStringLiteral("N13"), &TmainForm::N13Click}, {QStringLiteral("N14"), &TmainForm::N14Click},
        {QStringLiteral("N15"), &TmainForm::N15Click}, {QStringLiteral("N16"), &TmainForm::N16Click},
        {QStringLiteral("N17"), &TmainForm::N17Click}, {QStringLiteral("N18"), &TmainForm::N18Click},
        {QStringLiteral("N19"), &TmainForm::N19Click}, {QStringLiteral("N20"), &TmainForm::N20Click},
        {QStringLiteral("N21"), &TmainForm::N21Click}, {QStringLiteral("N22"), &TmainForm::N22Click},
        {QStringLiteral("N23"), &TmainForm::N23Click}, {QStringLiteral("N24"), &TmainForm::N24Click},
        {QStringLiteral("N25"), &TmainForm::N25Click}, {QStringLiteral("N26"), &TmainForm::N26Click},
        {QStringLiteral("N41"), &TmainForm::N41Click}, {QStringLiteral("N42"), &TmainForm::N42Click},
    };
    return map;
}

// The page area with its 2-pixel light blue border. The border is painted
// here rather than by a style sheet: a sheet on this panel would restyle
// every control of every page below it, which made the main window slow to
// build.
class BorderedPanel : public QFrame {
public:
    // The widget's own margins keep the layout inside the border, even though that layout sets its
    // margins to 0.
    explicit BorderedPanel(QWidget* parent) : QFrame(parent) { setContentsMargins(kWidth, kWidth, kWidth, kWidth); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QColor c(0x9c, 0xc3, 0xec);
        const int w = width(), h = height();
        p.fillRect(0, 0, w, kWidth, c);
        p.fillRect(0, h - kWidth, w, kWidth, c);
        p.fillRect(0, 0, kWidth, h, c);
        p.fillRect(w - kWidth, 0, kWidth, h, c);
    }

private:
    static constexpr int kWidth = 2;
};

}  // namespace

TmainForm::TmainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("mainForm"));
    setWindowTitle(QStringLiteral("Qelvo客户管理系统"));
    // Child widgets inherit this font unless they set their own, as the launch buttons do.
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    setFont(font);

    // Main menu -----------------------------------------------------------
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // The menu and its entry on the bar get different names, for example N1 and N1Menu, so a
    // search by name finds the one that is meant.
    auto group = [this](const char* name, const char* caption) {
        QMenu* m = MainMenu1->addMenu(QString::fromUtf8(caption));
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Menu"));
        return m;
    };
    // The object name is what launcherControls searches for, so it must equal the launcher name
    // and be unique in the window.
    auto item = [this](QMenu* m, const char* name, const char* caption, void (TmainForm::*handler)()) {
        QAction* a = m->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return a;
    };
    N1 = group("N1", "客户管理");
    N7 = item(N1, "N7", "客户资料管理", &TmainForm::N7Click);
    N8 = item(N1, "N8", "客户联系管理", &TmainForm::N8Click);
    N9 = item(N1, "N9", "客户跟进管理", &TmainForm::N9Click);
    N10 = item(N1, "N10", "客户提醒管理", &TmainForm::N10Click);
    N11 = item(N1, "N11", "客户事件管理", &TmainForm::N11Click);
    N12 = item(N1, "N12", "销售回款管理", &TmainForm::N12Click);
    N13 = item(N1, "N13", "流失客户管理", &TmainForm::N13Click);
    N14 = item(N1, "N14", "文档合同管理", &TmainForm::N14Click);
    N2 = group("N2", "统计管理");
    N15 = item(N2, "N15", "工作日程管理", &TmainForm::N15Click);
    N16 = item(N2, "N16", "客户阶段管理", &TmainForm::N16Click);
    N17 = item(N2, "N17", "业务员业务统计", &TmainForm::N17Click);
    N18 = item(N2, "N18", "销售单据审核", &TmainForm::N18Click);
    N19 = item(N2, "N19", "客户统计分析", &TmainForm::N19Click);
    N20 = item(N2, "N20", "商品销售分析", &TmainForm::N20Click);
    N21 = item(N2, "N21", "商品销售详细", &TmainForm::N21Click);
    N22 = item(N2, "N22", "利润贡献分析", &TmainForm::N22Click);
    N3 = group("N3", "系统设置");
    N24 = item(N3, "N24", "基础资料", &TmainForm::N24Click);
    N25 = item(N3, "N25", "商品管理", &TmainForm::N25Click);
    N26 = item(N3, "N26", "员工信息", &TmainForm::N26Click);
    N41 = item(N3, "N41", "岗位证书", &TmainForm::N41Click);
    N42 = item(N3, "N42", "工程信息", &TmainForm::N42Click);
    N23 = item(N3, "N23", "系统设置", &TmainForm::N23Click);
    N4 = group("N4", "系统维护");
    N27 = item(N4, "N27", "操作权限", &TmainForm::N27Click);
    N28 = item(N4, "N28", "数据备份", &TmainForm::N28Click);
    N29 = item(N4, "N29", "数据恢复", &TmainForm::N29Click);
    N30 = item(N4, "N30", "数据压缩", &TmainForm::N30Click);
    N31 = item(N4, "N31", "数据清理", &TmainForm::N31Click);
    N5 = group("N5", "帮助");
    N32 = item(N5, "N32", "版权信息", &TmainForm::N32Click);
    N34 = item(N5, "N34", "系统介绍", &TmainForm::N34Click);
    // An item on the bar itself, not a group.
    N6 = MainMenu1->addAction(QStringLiteral("设置输入法"));
    N6->setObjectName(QStringLiteral("N6"));
    connect(N6, &QAction::triggered, this, [this] { N6Click(); });

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("mainClient"));
    setCentralWidget(central);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Toolbar strip -------------------------------------------------------
    Panel2 = new QFrame(central);
    // The style sheet below selects by this name; with another name neither the background nor the
    // button colours would apply.
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(81);
    Panel2->setStyleSheet(QStringLiteral(
        "#Panel2 { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #1f4e8c, stop:0.5 #3a78c2, "
        "stop:1 #9cc3ec); }"
        // The label stays white on a darkened box when the mouse is over it.
        "#Panel2 QToolButton { color: white; border: 1px solid transparent; border-radius: 3px; }"
        "#Panel2 QToolButton:hover { background: rgba(0, 0, 0, 110); border-color: rgba(255, 255, 255, 120); }"
        "#Panel2 QToolButton:pressed { background: rgba(0, 0, 0, 150); }"));
    // Made before the buttons: later siblings lie on top, so the logo stays behind them.
    auto* logo = new QLabel(Panel2);
    logo->setObjectName(QStringLiteral("mainLogo"));
    logo->setGeometry(0, 0, 228, 81);
    logo->setPixmap(logoPicture());
    // Buttons are placed by hand: each starts 86 pixels after the one before (16, 102, 188), which
    // leaves 16 between buttons 70 wide.
    auto tool = [this](const char* name, const char* caption, int left, const QString& glyph, const QColor& c,
                       void (TmainForm::*handler)()) {
        auto* b = new QToolButton(Panel2);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromUtf8(caption));
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // Not a leak: the filter belongs to the button and removes itself after the first show.
        new BadgeOnShow(b, glyph, c, 32);
        b->setIconSize(QSize(32, 32));
        b->setGeometry(left, 10, 70, 62);
        connect(b, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
        return b;
    };
    SpeedButton35 = tool("SpeedButton35", "添加客户", 16, QStringLiteral("客"), QColor(60, 160, 80),
                         &TmainForm::SpeedButton35Click);
    SpeedButton36 = tool("SpeedButton36", "工作日程", 102, QStringLiteral("程"), QColor(220, 140, 40),
                         &TmainForm::SpeedButton36Click);
    SpeedButton37 = tool("SpeedButton37", "综合查询", 188, QStringLiteral("查"), QColor(40, 140, 200),
                         &TmainForm::SpeedButton37Click);
    SpeedButton38 = tool("SpeedButton38", "软件帮助", 274, QStringLiteral("助"), QColor(120, 90, 200),
                         &TmainForm::SpeedButton38Click);
    SpeedButton39 = tool("SpeedButton39", "系统设置", 360, QStringLiteral("设"), QColor(100, 120, 140),
                         &TmainForm::SpeedButton39Click);
    SpeedButton40 = tool("SpeedButton40", "更改密码", 446, QStringLiteral("密"), QColor(200, 160, 30),
                         &TmainForm::SpeedButton40Click);
    SpeedButton41 = tool("SpeedButton41", "换班登录", 532, QStringLiteral("换"), QColor(40, 170, 160),
                         &TmainForm::SpeedButton41Click);
    SpeedButton42 = tool("SpeedButton42", "退出系统", 618, QStringLiteral("退"), QColor(200, 60, 50),
                         &TmainForm::SpeedButton42Click);
    outer->addWidget(Panel2);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    outer->addLayout(body, 1);

    // Navigation strip ----------------------------------------------------
    Panel20 = new QFrame(central);
    Panel20->setObjectName(QStringLiteral("Panel20"));
    Panel20->setFixedWidth(kStripWidth);
    // A child widget does not paint its palette background unless this is on.
    Panel20->setAutoFillBackground(true);
    QPalette stripPal = Panel20->palette();
    stripPal.setColor(QPalette::Window, QColor(120, 150, 200));
    Panel20->setPalette(stripPal);
    auto* strip = new QVBoxLayout(Panel20);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    Image5 = new QLabel(Panel20);
    Image5->setObjectName(QStringLiteral("Image5"));
    Image5->setFixedSize(kStripWidth, kStripHeight);
    Image5->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so presses are caught in eventFilter.
    Image5->installEventFilter(this);
    strip->addWidget(Image5);
    // These four labels stay hidden and outside the layout. They only hold the strip pictures, one
    // per lit band, which Image5 copies when the page changes.
    QLabel** bands[] = {&Image11, &Image12, &Image13, &Image14};
    for (int i = 0; i < 4; ++i) {
        QLabel* l = new QLabel(Panel20);
        l->setObjectName(QStringLiteral("Image%1").arg(11 + i));
        l->setFixedSize(kStripWidth, kStripHeight);
        l->setPixmap(stripPicture(i));
        l->hide();
        *bands[i] = l;
    }
    // The first band is lit, matching page 0 selected further down.
    Image5->setPixmap(Image11->pixmap());
    auto* footer = new QLabel(Panel20);
    footer->setObjectName(QStringLiteral("navFooter"));
    footer->setPixmap(footerPicture());
    footer->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Cut at the bottom rather than making the window taller than a small
    // screen: a window manager would then keep it off the screen's foot.
    footer->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    strip->addWidget(footer, 1);
    Label43 = new QLabel(QStringLiteral("管理软件  Qelvo更专业"), Panel20);
    Label43->setObjectName(QStringLiteral("Label43"));
    Label43->setAlignment(Qt::AlignCenter);
    colourText(Label43, QStringLiteral("silver"));
    strip->addWidget(Label43);
    strip->addSpacing(8);
    body->addWidget(Panel20);

    // Page area -----------------------------------------------------------
    Panel16 = new BorderedPanel(central);
    Panel16->setObjectName(QStringLiteral("Panel16"));
    auto* pageArea = new QVBoxLayout(Panel16);
    pageArea->setContentsMargins(0, 0, 0, 0);
    PageControl2 = new QTabWidget(Panel16);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    // Pages are changed through the navigation strip alone, so the tabs themselves are not shown.
    PageControl2->tabBar()->hide();
    PageControl2->setDocumentMode(true);
    // The order of the calls below sets the page numbers, which must follow kBands and the page
    // field of kLaunches. addTab takes ownership of the widget.
    auto sheet = [this](const char* name, const char* title) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(name));
        PageControl2->addTab(w, QString::fromUtf8(title));
        return w;
    };
    TabSheet10 = sheet("TabSheet10", "客户信息");
    TabSheet11 = sheet("TabSheet11", "客户管理");
    TabSheet12 = sheet("TabSheet12", "统计分析");
    TabSheet13 = sheet("TabSheet13", "系统设置");
    PageControl2->setCurrentIndex(0);
    pageArea->addWidget(PageControl2);
    BuildCustomerPage();  // its own subsystem builds it
    BuildCustomerTabButtons();
    body->addWidget(Panel16, 1);

    // Launch buttons, placed by row and column on their pages.
    QWidget* pages[] = {nullptr, TabSheet11, TabSheet12, TabSheet13};
    // Index 0 is a placeholder here and in 'pages': the customer page has no launch buttons, so
    // entries use pages 1 to 3.
    const QColor pageColours[] = {QColor(), QColor(60, 140, 210), QColor(230, 130, 40), QColor(90, 160, 90)};
    for (const Launch& l : kLaunches) {
        auto* b = new QToolButton(pages[l.page]);
        const QString name = QString::fromLatin1(l.button);
        b->setObjectName(name);
        b->setText(QString::fromUtf8(l.caption));
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // The badge shows the first character of the caption, so the text has to be set before
        // this line.
        new BadgeOnShow(b, b->text().left(1), pageColours[l.page], 36);
        b->setIconSize(QSize(36, 36));
        QFont bf = b->font();
        bf.setPixelSize(14);
        bf.setBold(true);
        b->setFont(bf);
        // Placed without a layout so that LaunchButtonColumns can move it later. SpeedButton46,
        // row 1 on the right, starts at (364, 156).
        b->setGeometry(l.right ? kDesignRight : kDesignLeft, kRowTops[l.row], kLaunchWidth, kLaunchHeight);
        // Copied into the lambda, because the loop variable is gone by the time of a click.
        const QString target = QString::fromLatin1(l.item);
        // Forwarding only: the launcher does the rights check.
        connect(b, &QToolButton::clicked, this, [this, target] { (this->*menuLaunchers().value(target))(); });
    }
    QToolButton** launchMembers[] = {
        &SpeedButton43, &SpeedButton44, &SpeedButton45, &SpeedButton46, &SpeedButton47, &SpeedButton48,
        &SpeedButton49, &SpeedButton50, &SpeedButton51, &SpeedButton52, &SpeedButton53, &SpeedButton54,
        &SpeedButton55, &SpeedButton56, &SpeedButton57, &SpeedButton58, &SpeedButton59, &SpeedButton60,
        &SpeedButton61, &SpeedButton62, &SpeedButton63, &SpeedButton64};
    // Assigned by name and not by position, since kLaunches has another order. The 22 members run
    // from SpeedButton43 to SpeedButton64; a name missing from the table would leave its member
    // null, and LaunchButtonColumns uses them all unchecked.
    for (int i = 0; i < 22; ++i)
        *launchMembers[i] = findChild<QToolButton*>(QStringLiteral("SpeedButton%1").arg(43 + i));

    // Status bar ----------------------------------------------------------
    StatusBar1 = statusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    auto panel = [this](const char* name, const QString& text, int width) {
        auto* l = new QLabel(text, StatusBar1);
        l->setObjectName(QString::fromLatin1(name));
        l->setFixedWidth(width);
        StatusBar1->addWidget(l);
        return l;
    };
    StatusPanel0 = panel("StatusPanel0", QStringLiteral(" Qelvo客户管理系统 6.4版"), 400);
    StatusPanel1 = panel("StatusPanel1", QStringLiteral(" 操作人员："), 160);
    StatusPanel2 = panel("StatusPanel2", QStringLiteral(" 用户名称："), 300);

    // The size outside the maximised state, which the window is given below.
    resize(1024, 700);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowState(Qt::WindowMaximized);

    // Runs last, when the controls made above exist and their members are set.
    FormCreate();
}

TmainForm::~TmainForm() {
    // Lets the tests of mainForm elsewhere see that the window is gone, without clearing a pointer
    // to another instance.
    if (mainForm == this) mainForm = nullptr;
}

// Collects the control of that name, then the launch and toolbar buttons that forward to it. N15
// gives the menu action, SpeedButton51 and SpeedButton36; N27 gives its action alone; an unknown
// name gives an empty list.
QList<QObject*> TmainForm::launcherControls(const QString& launcher) const {
    QList<QObject*> out;
    if (QObject* own = findChild<QObject*>(launcher)) out << own;
    for (const Launch& l : kLaunches)
        if (launcher == QLatin1String(l.item))
            if (QObject* b = findChild<QObject*>(QString::fromLatin1(l.button))) out << b;
    for (auto it = toolbarForwards().cbegin(); it != toolbarForwards().cend(); ++it)
        if (it.value() == launcher)
            if (QObject* b = findChild<QObject*>(it.key())) out << b;
    return out;
}

// The buttons have click connections of their own, so disabling the menu action alone would leave
// them usable.
void TmainForm::setLauncherEnabled(const QString& objectName, bool on) {
    for (QObject* o : launcherControls(objectName)) {
        if (auto* a = qobject_cast<QAction*>(o))
            a->setEnabled(on);
        else if (auto* w = qobject_cast<QWidget*>(o))
            w->setEnabled(on);
    }
}

// Goes through the menu item's launcher so that its rights check applies here too.
void TmainForm::SpeedButton36Click() { N15Click(); }

void TmainForm::SpeedButton39Click() { N23Click(); }

void TmainForm::SpeedButton38Click() {
    // Looked up in the program folder, so the current working directory does not matter.
    const QString help = QDir(appsettings::programFolder()).filePath(QStringLiteral("readme.htm"));
    if (!QFile::exists(help)) {
        dialogs::error(QStringLiteral("操作手册不存在！"));
        return;
    }
    // A failure of the desktop to open it is not reported.
    QDesktopServices::openUrl(QUrl::fromLocalFile(help));
}

void TmainForm::SpeedButton42Click() {
    // FormClose has set m_leaving by the time close() runs, so closeEvent accepts without asking a
    // second time. After a refusal nothing happens.
    if (FormClose()) close();
}

// Takes coordinates relative to Image5, which shows the strip picture unscaled. A press at y = 140
// selects page 1; one at y = 110 falls between two bands and changes nothing.
void TmainForm::Image5MouseDown(int x, int y) {
    if (x < 10 || x > 176) return;
    int page = -1;
    for (int i = 0; i < 4; ++i)
        if (y >= kBands[i].top && y <= kBands[i].bottom) page = i;
    if (page < 0) return;
    QLabel* pictures[] = {Image11, Image12, Image13, Image14};
    // Picture and page are changed together, so the lit band stays the open page.
    Image5->setPixmap(pictures[page]->pixmap());
    PageControl2->setCurrentIndex(page);
}

void TmainForm::LaunchButtonColumns() {
    // All launch buttons have the same fixed width, so one stands for all. With a panel of 1000
    // and buttons of 162, left is (1000 - 486) / 2 = 257 and right is 257 + 324 = 581; margins of
    // 257 remain on both sides and one button width between the columns.
    const int w = SpeedButton43->width();
    const int p = Panel16->width();
    const int left = (p - 3 * w) / 2;  // integer division truncates towards zero
    const int right = left + 2 * w;
    // The split must agree with the 'right' flag in kLaunches. The last three do not alternate by
    // number: 64 is on the left, 62 and 63 on the right.
    QToolButton* leftColumn[] = {SpeedButton43, SpeedButton45, SpeedButton47, SpeedButton49,
                                 SpeedButton51, SpeedButton53, SpeedButton55, SpeedButton57,
                                 SpeedButton59, SpeedButton61, SpeedButton64};
    QToolButton* rightColumn[] = {SpeedButton44, SpeedButton46, SpeedButton48, SpeedButton50,
                                  SpeedButton52, SpeedButton54, SpeedButton56, SpeedButton58,
                                  SpeedButton60, SpeedButton62, SpeedButton63};
    // Only x changes; the rows keep the heights given at construction.
    for (QToolButton* b : leftColumn) b->move(left, b->y());
    for (QToolButton* b : rightColumn) b->move(right, b->y());
}

bool TmainForm::FormClose() {
    if (!dialogs::confirm(QStringLiteral("您确定退出本系统吗？"))) return false;
    // Must come before the login window is closed, because closing that disconnects the database.
    AutoBackup(mervantaDMForm);
    // Set only after the question was confirmed; closeEvent reads it to let the window go.
    m_leaving = true;
    // The login window is the one whose closing ends the program.
    if (loginForm) loginForm->close();
    return true;
}

void TmainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    // A window with none of these states is in its normal size, which is undone below: the window
    // is kept maximised unless it is minimised or full screen.
    const auto sized = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;
    // Deferred to the event loop so that the current state change is finished first. A hidden
    // window is left alone, since showMaximized would bring it up.
    if (isVisible() && !(windowState() & sized))
        QTimer::singleShot(0, this, [this, sized] {
            // Tested again because the state may have changed before the timer fires. With 'this'
            // as context the call is dropped if the window has been destroyed.
            if (isVisible() && !(windowState() & sized)) showMaximized();
        });
}

void TmainForm::closeEvent(QCloseEvent* event) {
    // The close box arrives here directly and still has to ask; a close that follows a confirmed
    // FormClose passes at once.
    if (m_leaving || FormClose())
        event->accept();
    else
        event->ignore();
}

bool TmainForm::eventFilter(QObject* watched, QEvent* event) {
    // Any mouse button counts, not only the left one.
    if (watched == Image5 && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        Image5MouseDown(at.x(), at.y());
        // The press is used up here, even when it hit no band; all other events take the usual
        // way.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
