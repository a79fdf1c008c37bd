#include "core/login.h"

#include "care/lostrule.h"
#include "care/mrtx.h"
#include "care/reminderrules.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/passwords.h"
#include "core/rights.h"
#include "core/session.h"
#include "core/splash.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TLoginForm* loginForm = nullptr;

namespace {

const QString kAllDepartments = QStringLiteral("所有部门");

void addColumn(QComboBox* box, Dataset* ds, const QString& sql) {
    ds->close();
    ds->setSql(sql);
    ds->open();
    for (ds->first(); !ds->eof(); ds->next()) box->addItem(ds->value(0).toString());
    ds->close();
}

// The window manager may not have maximised the window yet when the login
// goes on; the launch columns must be centred for the maximised width.
void settleMaximised(QWidget* window) {
    QCoreApplication::processEvents();
    if (QScreen* screen = window->screen()) {
        const QRect avail = screen->availableGeometry();
        if (window->width() < avail.width() * 9 / 10) window->resize(avail.width(), avail.height());
    }
    if (QLayout* l = window->layout()) l->activate();
    QCoreApplication::processEvents();
}

}  // namespace

PasswordCheck CheckOperatorPassword(TmervantaDMForm* dm, const QString& name, const QString& typed) {
    Dataset* q = dm->ADOQ_ygxmxx;
    q->close();
    q->setParam(QStringLiteral("ygxm"), name);
    q->open();
    q->first();
    if (q->eof()) return PasswordCheck::NoSuchOperator;
    return verifyPassword(typed, q->asString(QStringLiteral("密码"))) ? PasswordCheck::Accepted
                                                                     : PasswordCheck::WrongPassword;
}

void FillOperatorNames(QComboBox* names, const QString& department) {
    TmervantaDMForm* dm = mervantaDMForm;
    names->clear();
    if (department == kAllDepartments) {
        addColumn(names, dm->ADODS_list, QStringLiteral("select [员工姓名] from [员工信息]"));
    } else {
        Dataset* q = dm->ADOQ_change;
        q->close();
        q->setSql(QStringLiteral("select [员工姓名] from [员工信息] where [所属部门]=:ssbm"));
        q->setParam(QStringLiteral("ssbm"), department);
        q->open();
        for (q->first(); !q->eof(); q->next()) names->addItem(q->value(0).toString());
        q->close();
    }
    names->setCurrentIndex(names->count() > 0 ? 0 : -1);
}

void FillOperatorLists(QComboBox* departments, QComboBox* names) {
    departments->clear();
    departments->addItem(kAllDepartments);
    addColumn(departments, mervantaDMForm->ADODS_list, QStringLiteral("select [名称] from [公司部门]"));
    departments->setCurrentIndex(0);
    FillOperatorNames(names, kAllDepartments);
}

TLoginForm::TLoginForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("loginForm"));
    setWindowTitle(QStringLiteral("Qelvo客户管理系统"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    Label1 = new QLabel(QStringLiteral("所属部门："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    Label2 = new QLabel(QStringLiteral("用户名称："), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    Label3 = new QLabel(QStringLiteral("用户密码："), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEchoMode(QLineEdit::Password);
    Label4 = new QLabel(QStringLiteral("提示：系统管理员为“超级用户”，其密码在首次启动时设定。"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setStyleSheet(QStringLiteral("color: gray;"));
    BitBtn1 = new QPushButton(QStringLiteral("登录"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    for (QWidget* w : {static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(ComboBox2),
                       static_cast<QWidget*>(Edit1)})
        w->setMinimumWidth(180);

    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(ComboBox1, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(ComboBox2, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(Edit1, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(Label4);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Only the operator's own choices count as a change, as in the lists'
    // events; filling them from code does not refill anything.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    FormCreate();
}

TLoginForm::~TLoginForm() {
    if (loginForm == this) loginForm = nullptr;
}

void TLoginForm::FormCreate() {
    FillOperatorLists(ComboBox1, ComboBox2);
    Edit1->clear();
    // Nobody is logged in yet, so no right is granted to anyone.
    CurrentOperator.clear();
    setCurrentOperator(QString());
}

void TLoginForm::ComboBox1Change() { FillOperatorNames(ComboBox2, ComboBox1->currentText()); }

void TLoginForm::ComboBox2Click() { Edit1->setFocus(); }

void TLoginForm::BitBtn1Click() {
    TmervantaDMForm* dm = mervantaDMForm;
    const QString name = ComboBox2->currentText();
    switch (CheckOperatorPassword(dm, name, Edit1->text())) {
    case PasswordCheck::NoSuchOperator:
        dialogs::error(QStringLiteral("查无此人！"));
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setFocus();
        return;
    case PasswordCheck::WrongPassword:
        dialogs::error(QStringLiteral("您输入的密码不对，不能登录！"));
        Edit1->clear();
        Edit1->setFocus();
        return;
    case PasswordCheck::Accepted:
        break;
    }
    Edit1->clear();
    CurrentOperator = name;
    setCurrentOperator(name);

    if (splashForm) {
        splashForm->hide();
        delete splashForm;
        splashForm = nullptr;
    }
    hide();

    Dataset* yhxx = dm->ADODS_yhxx;
    yhxx->close();
    yhxx->open();
    yhxx->first();
    const QString company = yhxx->asString(QStringLiteral("公司名称"));
    yhxx->close();
    if (mainForm) {
        mainForm->setWindowTitle(QStringLiteral("Qelvo客户管理系统6.4版     用户名称：") + company);
        mainForm->StatusPanel2->setText(QStringLiteral(" 本软件使用单位：") + company);
        mainForm->StatusPanel1->setText(QStringLiteral(" 操作人员：") + CurrentOperator);
        mainForm->showMaximized();
    }

    yhxx->open();
    yhxx->first();
    const bool lostSwitch = yhxx->asBool(QStringLiteral("流失状态"));
    const int lostDays = int(yhxx->asInteger(QStringLiteral("流失天数")));
    const bool dailySwitch = yhxx->asBool(QStringLiteral("每日提醒"));
    yhxx->close();

    const QDate today = appclock::today();
    if (lostSwitch) ApplyLostCustomerRule(dm, lostDays, today);
    if (dailySwitch && RebuildTodayReminders(dm, today) && mrtxForm) {
        mrtxForm->Prepare();
        dialogs::showModal(mrtxForm);
    }

    if (mainForm) {
        settleMaximised(mainForm);
        mainForm->LaunchButtonColumns();
    }
}

void TLoginForm::BitBtn2Click() {
    mervantaDMForm->disconnectDatabase();
    close();
}

void TLoginForm::FormClose() {
    if (mervantaDMForm) mervantaDMForm->disconnectDatabase();
}

void TLoginForm::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
    emit closed();
}
