/*
 * Builds a small fixed-size dialog with a read-only text about the program, and defines the main
 * window's handler that opens it. One instance, held in xtjsForm, serves every opening.
 */
#include "core/xtjs.h"

#include "core/mainform.h"
#include "platform/dialogs.h"
#include "platform/forms.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TxtjsForm* xtjsForm = nullptr;

TxtjsForm::TxtjsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("xtjsForm"));
    setWindowTitle(QStringLiteral("软件简介"));
    setWindowFlags(kCloseOnlyDialog);
    setFixedSize(314, 272);

    Label1 = named(new QLabel(QStringLiteral("Qelvo客户管理系统介绍"), this), "Label1");
    QFont title(QStringLiteral("宋体"));
    // If the named font is not installed, Qt picks another serif font.
    title.setStyleHint(QFont::Serif);
    title.setPixelSize(20);
    title.setBold(true);
    Label1->setFont(title);
    Label1->setAlignment(Qt::AlignCenter);
    colourText(Label1, QStringLiteral("red"));

    Memo1 = named(new QPlainTextEdit(this), "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #ffffe1; }"));
    Memo1->setPlainText(QStringLiteral(
        "Qelvo客户管理系统是一套面向中小企业的客户关系管理软件。\n\n"
        "它集中管理客户资料、联系人、联系记录与回访、客户跟进、客户事件和提醒，"
        "记录合同文档、工作日程、商品进退货、销售与回款，"
        "并提供客户统计分析、商品销售分析、利润贡献分析和业务员业绩统计，"
        "帮助企业留住老客户、发展新客户，提高销售与服务水平。"));

    BitBtn1 = named(new QPushButton(QStringLiteral("关闭"), this), "BitBtn1");
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    // The stretch factor gives the text all the height that the title and the button row leave
    // over.
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttonRow({BitBtn1}));
}

TxtjsForm::~TxtjsForm() {
    // Clears the global only if it still points to this object, so destroying another instance
    // leaves it intact.
    if (xtjsForm == this) xtjsForm = nullptr;
}

void TxtjsForm::BitBtn1Click() { close(); }

// The dialog must already exist, since the handler does not create it.
void TmainForm::N34Click() { dialogs::showModal(xtjsForm); }
