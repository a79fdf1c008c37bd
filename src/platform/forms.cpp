/*
 * Makes the named controls, captions and box or grid layouts that windows are put together from,
 * and fills drop-down lists from queries. The control makers pass each new widget through named()
 * and return it to the caller, while the row and grid makers return layouts without a parent,
 * which the caller has to place in a window or another layout. A tool button looks its text up in
 * a small table of commands, and the picture found there comes through styleIcon, whose cache is
 * shared by all callers.
 */
#include "platform/forms.h"

#include "platform/dataset.h"
#include "platform/edits.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace {

// The pictures read so far; they go with the application.
class StyleIcons : public QObject {
public:
    using QObject::QObject;
    QIcon get(QStyle::StandardPixmap pixmap, const QString& themeIcon) {
        // The key joins both arguments, so one standard picture asked for under two theme names is
        // kept twice, each with its own result.
        const QString key = QString::number(int(pixmap)) + QLatin1Char('/') + themeIcon;
        auto it = m_icons.constFind(key);
        if (it != m_icons.constEnd()) return *it;
        const QIcon fallback = QApplication::style()->standardIcon(pixmap);
        // fromTheme gives the fallback when the theme has no such icon, so the choice made on the
        // first request stays for later ones.
        return *m_icons.insert(key, themeIcon.isEmpty() ? fallback : QIcon::fromTheme(themeIcon, fallback));
    }

private:
    QHash<QString, QIcon> m_icons;
};

}  // namespace

QIcon styleIcon(QStyle::StandardPixmap pixmap, const QString& themeIcon) {
    // The cache is a child of qApp and is deleted with it. The QPointer then turns null by itself,
    // where a plain static pointer would be left dangling.
    static QPointer<StyleIcons> icons;
    if (!icons) icons = new StyleIcons(qApp);
    return icons->get(pixmap, themeIcon);
}

QPushButton* button(const QString& text, const char* objectName, QWidget* parent) {
    auto* b = named(new QPushButton(text, parent), objectName);
    // Qt turns auto-default on for push buttons inside a dialog, so it has to be switched off
    // here.
    b->setAutoDefault(false);
    return b;
}

QPushButton* defaultButton(const QString& text, const char* objectName, QWidget* parent) {
    auto* b = named(new QPushButton(text, parent), objectName);
    b->setDefault(true);
    return b;
}

namespace {

// The standard picture of a command that has one, by the button's text.
QIcon commandIcon(const QString& text) {
    struct Command {
        const char* text;
        QStyle::StandardPixmap pixmap;
        const char* theme;
    };
    static const Command kCommands[] = {
        {"添加", QStyle::SP_FileDialogNewFolder, "list-add"},
        {"修改", QStyle::SP_FileDialogDetailedView, "document-edit"},
        {"编辑", QStyle::SP_FileDialogDetailedView, "document-edit"},
        {"删除", QStyle::SP_TrashIcon, "edit-delete"},
        {"打印", QStyle::SP_FileIcon, "document-print"},
        {"导出", QStyle::SP_DialogSaveButton, "document-save-as"},
        {"查询", QStyle::SP_FileDialogContentsView, "edit-find"},
        {"高级查询", QStyle::SP_FileDialogContentsView, "edit-find"},
        {"退出", QStyle::SP_DialogCloseButton, "window-close"},
    };
    // The whole text must match: "查询" finds its picture, but a longer caption such as "查询全部" falls
    // through to the null icon.
    for (const Command& c : kCommands)
        if (text == QString::fromUtf8(c.text)) return styleIcon(c.pixmap, QString::fromLatin1(c.theme));
    return {};
}

}  // namespace

QToolButton* toolButton(const QString& text, const char* objectName, QWidget* parent) {
    auto* b = named(new QToolButton(parent), objectName);
    b->setText(text);
    // A raised face at rest, so that a newcomer sees a button, not a word.
    b->setAutoRaise(false);
    const QIcon icon = commandIcon(text);
    if (icon.isNull()) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    } else {
        b->setIcon(icon);
        b->setIconSize(QSize(16, 16));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    return b;
}

void colourText(QLabel* label, const QString& colour, bool bold) {
    QPalette p = label->palette();
    // WindowText is the role a label draws its text with; the rest of the palette stays as it was.
    p.setColor(QPalette::WindowText, QColor(colour));
    label->setPalette(p);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
}

QLineEdit* passwordEdit(const char* objectName, QWidget* parent) {
    auto* e = named(new QLineEdit(parent), objectName);
    e->setEchoMode(QLineEdit::Password);
    return e;
}

QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QWidget* b : buttons) row->addWidget(b);
    return row;
}

QHBoxLayout* toolRow(std::initializer_list<QWidget*> buttons) {
    auto* row = new QHBoxLayout;
    for (QWidget* b : buttons) row->addWidget(b);
    row->addStretch(1);
    return row;
}

QHBoxLayout* fieldRow(QWidget* label, QWidget* field, std::initializer_list<QWidget*> after) {
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(field, 1);
    for (QWidget* w : after) row->addWidget(w);
    return row;
}

QGridLayout* fieldGrid(std::initializer_list<std::pair<QWidget*, QWidget*>> rows) {
    auto* grid = new QGridLayout;
    int r = 0;
    for (const auto& [label, field] : rows) {
        grid->addWidget(label, r, 0);
        grid->addWidget(field, r, 1);
        ++r;
    }
    return grid;
}

void addQueryColumn(QComboBox* box, Dataset* scratch, const QString& sql, const QVariantMap& params) {
    // The scratch dataset loses whatever query it held. The box is not cleared first, so entries
    // already there stay and a second call adds the rows again.
    scratch->close();
    scratch->setSql(sql);
    for (auto p = params.cbegin(); p != params.cend(); ++p) scratch->setParam(p.key(), p.value());
    scratch->open();
    for (scratch->first(); !scratch->eof(); scratch->next()) box->addItem(scratch->value(0).toString());
    scratch->close();
}

void dateSearchControls(QWidget* parent, QLineEdit*& box, const char* boxName, DateEdit*& from, const char* fromName,
                        DateEdit*& to, const char* toName) {
    // The three pointers are references to the caller's members. The order of creation also sets
    // the default tab order: box, from, to.
    box = named(new QLineEdit(parent), boxName);
    from = named(new DateEdit(parent), fromName);
    to = named(new DateEdit(parent), toName);
}

QLabel* caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

QHBoxLayout* searchRow(std::initializer_list<QWidget*> controls, QWidget* stretched) {
    auto* row = new QHBoxLayout;
    // Only the control equal to 'stretched' gets factor 1. A 'stretched' that is not among the
    // controls leaves the row with neither a wide control nor a closing stretch.
    for (QWidget* w : controls) row->addWidget(w, w == stretched ? 1 : 0);
    if (!stretched) row->addStretch(1);
    return row;
}
