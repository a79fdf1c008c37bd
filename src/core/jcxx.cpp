/*
 * Writes one name into a lookup list, either as a new row or over the current one. The single
 * instance is reused, so the caller sets ListKind, AddMode and the text of Edit1 before each
 * showing. BitBtn1Click then checks the name, posts it and accepts.
 */
#include "core/jcxx.h"

#include "core/lookuplists.h"
#include "core/mervantadm.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/keys.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TjcxxForm* jcxxForm = nullptr;

TjcxxForm::TjcxxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("jcxxForm"));
    setWindowTitle(QStringLiteral("参数设置"));

    GroupBox1 = named(new QGroupBox(this), "GroupBox1");
    Label1 = named(new QLabel(QStringLiteral("名称："), GroupBox1), "Label1");
    Edit1 = named(new QLineEdit(GroupBox1), "Edit1");
    GroupBox1->setLayout(fieldRow(Label1, Edit1));

    BitBtn1 = button(QStringLiteral("确定"), "BitBtn1", this);
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2", this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));
    resize(300, 130);

    installEnterNavigation(this);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    FormCreate();
}

void TjcxxForm::FormCreate() {
    AddMode = false;
    ListKind = 0;
}

void TjcxxForm::BitBtn1Click() {
    const QString name = Edit1->text().trimmed();
    if (name.isEmpty()) {
        dialogs::error(QStringLiteral("参数名称不能为空！"));
        Edit1->setFocus();
        return;
    }
    // A ListKind without a dataset, such as the initial 0, ends here with nothing written and the
    // dialog still open.
    Dataset* list = lookuplists::dataset(mervantaDMForm, ListKind);
    if (!list) return;
    // A rename edits whichever row is current in the dataset, so the caller has to have it
    // positioned there.
    if (AddMode) list->append();
    else list->edit();
    // The name is written by position: index 1 is the second field of the chosen list.
    list->setField(1, name);
    list->post();
    accept();
}

void TjcxxForm::BitBtn2Click() { reject(); }
