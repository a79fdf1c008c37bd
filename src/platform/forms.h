#pragma once
// The steps the windows take to build their controls, written once: naming
// a control after its member, rows of labels and fields, the row of buttons
// at the bottom right, and filling a drop-down list from a query.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QString>
#include <QStyle>
#include <QToolButton>
#include <QAbstractButton>
#include <QVariantMap>
#include <Qt>
#include <initializer_list>
#include <utility>

class Dataset;
class DateEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// A dialog whose title bar has the close box only (no help or size boxes).
inline constexpr Qt::WindowFlags kCloseOnlyDialog =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// Gives a control the name of the member that holds it, so that tests and
// the input-method table find it by that name.
template <class W>
W* named(W* w, const char* objectName) {
    w->setObjectName(QString::fromLatin1(objectName));
    return w;
}

// A named push button that is never an auto-default button: Enter either
// moves through the controls or presses the one button made the default.
QPushButton* button(const QString& text, const char* objectName, QWidget* parent = nullptr);

// A named push button made its window's default, the one Enter presses.
QPushButton* defaultButton(const QString& text, const char* objectName, QWidget* parent = nullptr);

// A named tool button of a window's button bar: raised at rest, with the
// standard picture beside its text where the command has one ("添加",
// "修改", "删除", "打印", "导出", "查询", "退出"), its text alone otherwise.
QToolButton* toolButton(const QString& text, const char* objectName, QWidget* parent = nullptr);

// A picture of the application's style (or of the desktop theme, when
// 'themeIcon' names one there), read once per run: reading one from its
// files costs more than making the control that shows it.
QIcon styleIcon(QStyle::StandardPixmap pixmap, const QString& themeIcon = QString());

// Shows a label's text in a named colour ("blue", "red", ...), bold when
// asked, as the designs mark their value labels. Done with the palette and
// the font: a style sheet would give each label a style of its own, which
// costs more than the label.
void colourText(QLabel* label, const QString& colour, bool bold = false);

// A named edit that shows what is typed as bullets.
QLineEdit* passwordEdit(const char* objectName, QWidget* parent = nullptr);

// The buttons at the bottom of a window, pushed to the right by a stretch.
QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons);

// Controls in a row from the left, then a stretch (a list's top panel).
QHBoxLayout* toolRow(std::initializer_list<QWidget*> buttons);

// Connects each button's click to its handler on the window.
template <class Window>
void connectClicks(Window* window, std::initializer_list<std::pair<QAbstractButton*, void (Window::*)()>> handlers) {
    for (const auto& [b, handler] : handlers)
        QObject::connect(b, &QAbstractButton::clicked, window, [window, h = handler] { (window->*h)(); });
}

// A label and its field taking the spare width, then any widgets after it.
QHBoxLayout* fieldRow(QWidget* label, QWidget* field, std::initializer_list<QWidget*> after = {});

// Labels in the first column, their fields in the second, one row each.
QGridLayout* fieldGrid(std::initializer_list<std::pair<QWidget*, QWidget*>> rows);

// Appends the first column of every row 'sql' selects to a drop-down list,
// through a scratch dataset that is closed again afterwards.
void addQueryColumn(QComboBox* box, Dataset* scratch, const QString& sql, const QVariantMap& params = {});

// One button of a list window's tool bar: the member that holds it, its
// text (UTF-8), its objectName and the window's handler of its click.
template <class Window>
struct ToolBarButton {
    QToolButton*& member;
    const char* text;
    const char* objectName;
    void (Window::*handler)();
};
// The tool bar of a list window: makes each button as a child of 'parent'
// into its member, connects its click to its handler on 'window', and
// returns the buttons in a row from the left, then a stretch.
template <class Window>
QHBoxLayout* listToolBar(Window* window, QWidget* parent, std::initializer_list<ToolBarButton<Window>> buttons) {
    auto* row = new QHBoxLayout;
    for (const ToolBarButton<Window>& b : buttons) {
        b.member = toolButton(QString::fromUtf8(b.text), b.objectName, parent);
        QObject::connect(b.member, &QAbstractButton::clicked, window, [window, h = b.handler] { (window->*h)(); });
        row->addWidget(b.member);
    }
    row->addStretch(1);
    return row;
}

// The search box and the two date edits of a list window's search row, in
// that order, made as children of 'parent' into their members and named.
void dateSearchControls(QWidget* parent, QLineEdit*& box, const char* boxName, DateEdit*& from, const char* fromName,
                        DateEdit*& to, const char* toName);
// An unnamed label of a row, such as a search row's captions.
QLabel* caption(const QString& text, QWidget* parent);
// The date-range-plus-search row of a list window: the controls from the
// left; 'stretched' (its search box) takes the spare width, or, when none
// is given, a stretch ends the row.
QHBoxLayout* searchRow(std::initializer_list<QWidget*> controls, QWidget* stretched = nullptr);
