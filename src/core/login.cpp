/*
 * Fills the department and name lists, checks the typed password and hands the program over to the
 * main window. An accepted login records the operator, removes the splash, hides this window,
 * shows the main window with the company name, runs the login jobs and last centres the launch
 * buttons. The data module must exist before the window is built, because the constructor already
 * queries it. Closing the window disconnects the database and emits closed(), even when the login
 * is long past.
 */
#include "core/login.h"

#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/passwords.h"
#include "core/rights.h"
#include "core/session.h"
#include "core/splash.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/forms.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

TLoginForm* loginForm = nullptr;

namespace {

// Both the first entry of the department list and the value FillOperatorNames compares with, so
// the two must share this constant.
const QString kAllDepartments = QStringLiteral("所有部门");

// The window manager may not have maximised the window yet when the login
// goes on; the launch columns must be centred for the maximised width.
void settleMaximised(QWidget* window) {
    // Lets resize events already waiting arrive before the width is measured.
    QCoreApplication::processEvents();
    if (QScreen* screen = window->screen()) {
        const QRect avail = screen->availableGeometry();
        // A window narrower than nine tenths of the screen counts as not yet maximised: with 1920
        // available the limit is 1728, so a width of 1024 is enlarged.
        if (window->width() < avail.width() * 9 / 10) window->resize(avail.width(), avail.height());
    }
    // Lays the children out now, so the panel has its final width when the columns are computed
    // from it.
    if (QLayout* l = window->layout()) l->activate();
    QCoreApplication::processEvents();
}

}  // namespace

PasswordCheck CheckOperatorPassword(TmervantaDMForm* dm, const QString& name, const QString& typed) {
    Dataset* q = dm->ADOQ_ygxmxx;
    // The dataset is shared and may still be open for another name; it is closed, given the new
    // name and opened again. It stays open on return, and only its first row is checked.
    q->close();
    q->setParam(QStringLiteral("ygxm"), name);
    q->open();
    q->first();
    if (q->eof()) return PasswordCheck::NoSuchOperator;
    return verifyPassword(typed, q->asString(QStringLiteral("密码"))) ? PasswordCheck::Accepted
                                                                     : PasswordCheck::WrongPassword;
}

QGridLayout* OperatorRows(QWidget* window, QLabel*& label1, QComboBox*& departments, QLabel*& label2,
                          QComboBox*& names, QLabel*& label3, QLineEdit*& password) {
    label1 = named(new QLabel(QStringLiteral("所属部门："), window), "Label1");
    departments = named(new QComboBox(window), "ComboBox1");
    label2 = named(new QLabel(QStringLiteral("用户名称："), window), "Label2");
    names = named(new QComboBox(window), "ComboBox2");
    label3 = named(new QLabel(QStringLiteral("用户密码："), window), "Label3");
    password = passwordEdit("Edit1", window);
    for (QWidget* w : std::initializer_list<QWidget*>{departments, names, password}) w->setMinimumWidth(180);
    return fieldGrid({{label1, departments}, {label2, names}, {label3, password}});
}

bool AcceptOperatorPassword(const QString& name, QLineEdit* password, QComboBox* unknownName,
                            const QString& wrongPassword) {
    switch (CheckOperatorPassword(mervantaDMForm, name, password->text())) {
    case PasswordCheck::NoSuchOperator:
        dialogs::error(QStringLiteral("查无此人！"));
        unknownName->setCurrentIndex(-1);
        unknownName->setFocus();
        return false;
    case PasswordCheck::WrongPassword:
        dialogs::error(wrongPassword);
        password->clear();
        password->setFocus();
        return false;
    case PasswordCheck::Accepted:
        break;
    }
    // The login window lives on hidden after a login, so the password must not stay in its box.
    password->clear();
    return true;
}

void FillOperatorNames(QComboBox* names, const QString& department) {
    TmervantaDMForm* dm = mervantaDMForm;
    names->clear();
    // The department goes in as a parameter, so a quote in its name cannot break the statement.
    if (department == kAllDepartments)
        addQueryColumn(names, dm->ADODS_list, QStringLiteral("select [员工姓名] from [员工信息]"));
    else
        addQueryColumn(names, dm->ADOQ_change, QStringLiteral("select [员工姓名] from [员工信息] where [所属部门]=:ssbm"),
                       {{QStringLiteral("ssbm"), department}});
    // A department without employees leaves no choice (-1), and showEvent then does not move the
    // focus to the password.
    names->setCurrentIndex(names->count() > 0 ? 0 : -1);
}

void FillOperatorLists(QComboBox* departments, QComboBox* names) {
    departments->clear();
    departments->addItem(kAllDepartments);
    addQueryColumn(departments, mervantaDMForm->ADODS_list, QStringLiteral("select [名称] from [公司部门]"));
    departments->setCurrentIndex(0);
    // Selecting an entry from code does not emit activated, so the names have to be filled here
    // explicitly.
    FillOperatorNames(names, kAllDepartments);
}

TLoginForm::TLoginForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("loginForm"));
    setWindowTitle(QStringLiteral("Qelvo客户管理系统"));
    setWindowFlags(kCloseOnlyDialog);

    QGridLayout* rows = OperatorRows(this, Label1, ComboBox1, Label2, ComboBox2, Label3, Edit1);
    Label4 = named(new QLabel(QStringLiteral("提示：系统管理员为“超级用户”，其密码在首次启动时设定。"), this), "Label4");
    colourText(Label4, QStringLiteral("gray"));
    BitBtn1 = defaultButton(QStringLiteral("登录"), "BitBtn1", this);
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2", this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addWidget(Label4);
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Only the operator's own choices count as a change, as in the lists'
    // events; filling them from code does not refill anything.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    // Comes last because it fills the boxes made above.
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
    // Every window exists before anyone gets in.
    if (WindowsReady && !WindowsReady()) return;
    TmervantaDMForm* dm = mervantaDMForm;
    const QString name = ComboBox2->currentText();
    // A refusal returns before anything has changed: no operator is set and the splash and this
    // window stay.
    if (!AcceptOperatorPassword(name, Edit1, ComboBox1, QStringLiteral("您输入的密码不对，不能登录！"))) return;
    CurrentOperator = name;
    setCurrentOperator(name);

    if (splashForm) {
        splashForm->hide();
        delete splashForm;
        splashForm = nullptr;
    }
    hide();

    Dataset* yhxx = dm->ADODS_yhxx;
    // Closed first so that opening reads the row afresh, even if it was left open elsewhere.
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
    LoginSettings settings;
    settings.lostSwitch = yhxx->asBool(QStringLiteral("流失状态"));
    settings.lostDays = int(yhxx->asInteger(QStringLiteral("流失天数")));
    settings.dailySwitch = yhxx->asBool(QStringLiteral("每日提醒"));
    // Closed before the jobs start; they get the values through 'settings' and not from the open
    // row.
    yhxx->close();

    // Read once, so every job works with the same day even if midnight passes between them.
    settings.today = appclock::today();
    for (const auto& job : LoginJobs) job(settings);

    if (mainForm) {
        // The size must be settled first, as LaunchButtonColumns measures the page panel only
        // once.
        settleMaximised(mainForm);
        mainForm->LaunchButtonColumns();
    }
}

void TLoginForm::BitBtn2Click() {
    // close() leads to closeEvent and FormClose, which disconnects again, so the call has to bear
    // repeating.
    mervantaDMForm->disconnectDatabase();
    close();
}

void TLoginForm::FormClose() {
    if (mervantaDMForm) mervantaDMForm->disconnectDatabase();
}

void TLoginForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // With the tab reason the line edit also selects its text, so typing replaces what is there.
    if (ComboBox2->currentIndex() >= 0) Edit1->setFocus(Qt::TabFocusReason);
}

void TLoginForm::closeEvent(QCloseEvent* event) {
    // The database is disconnected before closed() is emitted, since the receivers end the
    // program.
    FormClose();
    event->accept();
    emit closed();
}
