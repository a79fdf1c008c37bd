// Staff records: the editor's checks and saves, the rights rows of a new
// member, passwords kept or replaced, the built-in operator's row, the
// deletions, the list's search and export, and the printed list.
#include "core/mainform.h"
#include "core/mavopreview.h"
#include "core/mervantadm.h"
#include "core/passwords.h"
#include "core/session.h"
#include "core/staffrules.h"
#include "core/xzywy.h"
#include "core/ygxx.h"
#include "core/ygxxreport.h"
#include "core/ygxxs.h"
#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/grid.h"
#include "platform/report.h"
#include "support/answers.h"
#include "support/fixture.h"
#include "support/pdftext.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

// Must match the name in the built-in row 0000 exactly: selectRow() looks it up, and superUserRow
// pairs it with that number.
const QString kSuper = QStringLiteral("超级用户");

}  // namespace

// Covers staff records from the editor to the printed list. init() signs in the built-in operator,
// creates the four windows involved and installs a hook that turns modal windows away. Tests work
// either through the windows, usually by addThroughEditor() and selectRow(), or by calling
// AddEmployee, ModifyEmployee and DeleteCurrentEmployee directly to show that the rules hold
// without a window. The list, the editor, the deletion and the report share the dataset
// ADODS_ygxx, so its current row and its filter decide what they act on. Rights rows hang on the
// member's name, not on the number.
class TestYgxx : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    TygxxForm* list = nullptr;
    TygxxsForm* editor = nullptr;
    TxzywyForm* picker = nullptr;
    TygxxreportForm* report = nullptr;

    int staffCount() { return fx->scalar(QStringLiteral("select count(*) from [员工信息]")).toInt(); }
    // The name is bound as a parameter, so one with a quote, such as O'Neil, needs no escaping.
    int rightsOf(const QString& name) {
        return fx->scalar(QStringLiteral("select count(*) from [工作人员操作权限] where [操作人员]=:n"),
                          {{QStringLiteral("n"), name}})
            .toInt();
    }
    // A member who does not exist gives a null value, just as a stored NULL does. Checks for
    // absence therefore ask for 员工姓名, which a saved member has to have.
    QVariant column(const QString& number, const QString& col) {
        return fx->scalar(QStringLiteral("select [") + col + QStringLiteral("] from [员工信息] where [员工编号]=:b"),
                          {{QStringLiteral("b"), number}});
    }

    // Adds a member of staff through the editor as the list's "添加" does.
    void addThroughEditor(const QString& number, const QString& name, const QString& password = QString(),
                          const QString& department = QString()) {
        // The list is opened first because a save in the editor reloads it. The password goes into
        // both boxes so that the confirmation matches, and without a department the preselected
        // first one is kept.
        list->OpenList();
        editor->PrepareAdd(1);
        editor->Edit1->setText(number);
        editor->Edit2->setText(name);
        editor->Edit3->setText(password);
        editor->Edit4->setText(password);
        if (!department.isEmpty()) editor->ComboBox2->setCurrentText(department);
        editor->BitBtn1->click();
    }

    // Also makes the row current, and that is the row the list's modify and delete buttons act on.
    bool selectRow(const QString& name) {
        return mervantaDMForm->ADODS_ygxx->locate(QStringLiteral("员工姓名"), name);
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        setCurrentOperator(kSuper);
        list = fx->makeWindow(ygxxForm);
        editor = fx->makeWindow(ygxxsForm);
        picker = fx->makeWindow(xzywyForm);
        report = fx->makeWindow(ygxxreportForm);
        // The list opens the editor as a modal window; without an answer from this hook the test
        // would wait there for a user.
        rejectModals();
    }

    void cleanup() { fx.reset(); }

    void launcherChecksRight() {
        // This member is inserted by SQL, not through the editor, and so has no rights rows at
        // all.
        fx->exec(QStringLiteral("insert into [员工信息] ([员工编号],[员工姓名]) values ('E09','李四')"));
        int shown = 0;
        dialogs::setModalHook([&](QDialog* d) {
            ++shown;
            if (d == list) {
                // Opened laid out, search box empty, the password column hidden.
                const int pw = list->DBGrid1->columnByName(QStringLiteral("密码"));
                // The checks run while the list is open, and in a lambda of their own because a
                // failing test macro returns without a value, which the int-returning hook cannot
                // do.
                [&] {
                    QVERIFY(mervantaDMForm->ADODS_ygxx->active());
                    QVERIFY(pw >= 0);
                    QVERIFY(list->DBGrid1->isColumnHidden(pw));
                    QCOMPARE(list->DBGrid1->specifiedWidth(list->DBGrid1->columnByName(QStringLiteral("备注"))), 200);
                    QVERIFY(list->Edit1->text().isEmpty());
                }();
            }
            return int(QDialog::Rejected);
        });
        // An old search text that the launcher must clear before the list appears.
        list->Edit1->setText(QStringLiteral("old"));
        TmainForm main;
        mainForm = &main;
        setCurrentOperator(QStringLiteral("李四"));
        mainForm->N26Click();
        QCOMPARE(shown, 0);
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("对不起，您无权进行员工信息操作！")});

        setCurrentOperator(kSuper);
        mainForm->N26Click();
        // The global must not keep pointing at main, which ends with this function.
        mainForm = nullptr;
        QCOMPARE(shown, 1);
    }

    // focus is the object name of the edit to which the refusal must send the user.
    void saveChecks_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("number blank") << "  " << "张三" << "" << "" << "员工编号不能为空！" << "Edit1";
        QTest::newRow("name blank") << "E01" << " " << "" << "" << "员工姓名不能为空！" << "Edit2";
        QTest::newRow("passwords differ") << "E01" << "张三" << "abc" << "abd" << "密码与确认密码不一致！"
                                          << "Edit3";
        QTest::newRow("number taken") << "0000" << "张三" << "" << "" << "重复的员工编号！" << "Edit1";
        // Trimmed to e05, it equals the existing E05 apart from case, and numbers are compared
        // without case.
        QTest::newRow("number taken, other case") << " e05 " << "张三" << "" << "" << "重复的员工编号！" << "Edit1";
        QTest::newRow("name taken") << "E01" << "超级用户" << "" << "" << "重复的员工姓名！" << "Edit2";
        QTest::newRow("name taken, other case") << "E01" << "wang" << "" << "" << "重复的员工姓名！" << "Edit2";
    }

    void saveChecks() {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // The member with whom the two "other case" rows collide; inserted before the counts below
        // are taken.
        fx->exec(QStringLiteral("insert into [员工信息] ([员工编号],[员工姓名]) values ('E05','Wang')"));
        const int before = staffCount();
        const int rightsBefore = fx->scalar(QStringLiteral("select count(*) from [工作人员操作权限]")).toInt();

        editor->PrepareAdd(1);
        // Shown and activated because the focus is compared later, and no widget has it in an
        // inactive window.
        editor->show();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        editor->Edit1->setText(number);
        editor->Edit2->setText(name);
        editor->Edit3->setText(password);
        editor->Edit4->setText(confirm);
        // Puts the focus somewhere else first, so that finding it in the edit afterwards is the
        // work of the refusal.
        editor->BitBtn1->setFocus();
        editor->BitBtn1->click();

        QCOMPARE(fx->takeMessages(), QStringList{message});
        // The test for null turns a missing focus into an empty name, which fails the comparison
        // instead of crashing.
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
        QCOMPARE(staffCount(), before);
        // A refused member must not leave rights rows behind either.
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [工作人员操作权限]")).toInt(), rightsBefore);
        QVERIFY(editor->isVisible());  // a refusal keeps the editor open
        editor->hide();
    }

    // With an empty catalogue the member must still be saved, just without rights rows.
    void addStoresRowAndFalseRights_data() {
        QTest::addColumn<bool>("emptyCatalogue");
        QTest::newRow("shipped catalogue") << false;
        QTest::newRow("empty catalogue") << true;
    }

    void addStoresRowAndFalseRights() {
        QFETCH(bool, emptyCatalogue);
        if (emptyCatalogue) fx->exec(QStringLiteral("delete from [操作权限集合表]"));
        const int catalogue = fx->scalar(QStringLiteral("select count(*) from [操作权限集合表]")).toInt();
        // Makes sure the starting point is as the row says; otherwise the comparisons with
        // catalogue below would prove little.
        QCOMPARE(catalogue, emptyCatalogue ? 0 : 55);

        list->OpenList();
        editor->PrepareAdd(1);
        QCOMPARE(editor->windowTitle(), QStringLiteral("添加员工信息"));
        QCOMPARE(editor->ComboBox1->currentText(), QStringLiteral("男"));
        QCOMPARE(editor->ComboBox4->currentText(), QStringLiteral("正常"));
        QCOMPARE(editor->ComboBox2->currentIndex(), 0);  // the first department
        QCOMPARE(editor->DateEdit1->text(), QStringLiteral("2026-12-21"));
        editor->Edit1->setText(QStringLiteral(" E01 "));
        editor->Edit2->setText(QStringLiteral(" 张三 "));
        editor->ComboBox1->setCurrentText(QStringLiteral("女"));
        // Password and confirmation differ in their blanks alone. The save succeeds because both
        // are trimmed before they are compared.
        editor->Edit3->setText(QStringLiteral(" pw1 "));
        editor->Edit4->setText(QStringLiteral("pw1"));
        editor->DateEdit1->setText(QStringLiteral("1990-05-06"));
        editor->Edit7->setText(QStringLiteral(" 13800000000 "));
        // The trailing blank is trimmed, while the line break inside the text must survive.
        editor->Memo1->setPlainText(QStringLiteral("备注\n第二行 "));
        editor->BitBtn1->click();

        QVERIFY(fx->takeMessages().isEmpty());
        QCOMPARE(editor->result(), int(QDialog::Accepted));
        QCOMPARE(column(QStringLiteral("E01"), QStringLiteral("员工姓名")).toString(), QStringLiteral("张三"));
        QCOMPARE(column(QStringLiteral("E01"), QStringLiteral("性别")).toString(), QStringLiteral("女"));
        // A date is stored with a time of midnight.
        QCOMPARE(column(QStringLiteral("E01"), QStringLiteral("出生日期")).toString(), QStringLiteral("1990-05-06 00:00:00"));
        QCOMPARE(column(QStringLiteral("E01"), QStringLiteral("手机")).toString(), QStringLiteral("13800000000"));
        QCOMPARE(column(QStringLiteral("E01"), QStringLiteral("备注")).toString(), QStringLiteral("备注\n第二行"));
        QCOMPARE(column(QStringLiteral("E01"), QStringLiteral("员工状态")).toString(), QStringLiteral("正常"));
        // The password is kept as a hash of the trimmed text only.
        const QString stored = column(QStringLiteral("E01"), QStringLiteral("密码")).toString();
        QVERIFY(!stored.contains(QStringLiteral("pw1")));
        QVERIFY(verifyPassword(QStringLiteral("pw1"), stored));

        // One false row per catalogue row, with the catalogue's texts.
        QCOMPARE(rightsOf(QStringLiteral("张三")), catalogue);
        // The join takes both function name and category, and the right must be 0. Reaching the
        // full catalogue count means the texts were copied unchanged and nothing was granted.
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [工作人员操作权限] r join [操作权限集合表] c "
                                           "on r.[系统功能名称]=c.[系统功能名称] and r.[系统功能类别]=c.[系统功能类别] "
                                           "where r.[操作人员]='张三' and r.[操作权限]=0"))
                     .toInt(),
                 catalogue);

        // The list was reloaded and shows the new member.
        QVERIFY(selectRow(QStringLiteral("张三")));
    }

    void addEmptyPasswordAndDate() {
        list->OpenList();
        editor->PrepareAdd(1);
        editor->Edit1->setText(QStringLiteral("E02"));
        editor->Edit2->setText(QStringLiteral("李四"));
        // Two blanks here and nothing in the confirmation box: trimmed, both are empty and
        // therefore match.
        editor->Edit3->setText(QStringLiteral("  "));
        editor->DateEdit1->clear();
        editor->BitBtn1->click();
        QVERIFY(fx->takeMessages().isEmpty());
        QVERIFY(column(QStringLiteral("E02"), QStringLiteral("出生日期")).isNull());
        // An empty password: an empty box lets the member in, nothing else does.
        const QString stored = column(QStringLiteral("E02"), QStringLiteral("密码")).toString();
        QVERIFY(verifyPassword(QString(), stored));
        // verifyPassword takes the text as it is and does not trim, so a single blank is not the
        // empty password.
        QVERIFY(!verifyPassword(QStringLiteral(" "), stored));
    }

    // Nine rights rows go in before the failure. Without a common transaction, the staff row and
    // those nine would stay behind, and the member would have an incomplete set of rights.
    void addIsOneTransaction() {
        // The 10th rights row fails: neither the member nor any of its rows remain.
        fx->failWrites(QStringLiteral("insert"), QStringLiteral("工作人员操作权限"), 9);
        EmployeeInput in;
        in.number = QStringLiteral("E03");
        in.name = QStringLiteral("王五");
        // A database failure arrives as an exception, unlike a refused input, which is a
        // StaffResult.
        QVERIFY_THROWS_EXCEPTION(DbError, AddEmployee(mervantaDMForm, in));
        QVERIFY(column(QStringLiteral("E03"), QStringLiteral("员工姓名")).isNull());
        QCOMPARE(rightsOf(QStringLiteral("王五")), 0);
    }

    void birthDateMustBeADate() {
        EmployeeInput in;
        in.number = QStringLiteral("E04");
        in.name = QStringLiteral("钱七");
        // Well formed, but February has no 30th day. The date must be refused rather than moved to
        // March or stored as NULL.
        in.birthDate = QStringLiteral("1990-02-30");
        QCOMPARE(AddEmployee(mervantaDMForm, in), StaffResult::InvalidBirthDate);
        QVERIFY(column(QStringLiteral("E04"), QStringLiteral("员工姓名")).isNull());
        QCOMPARE(rightsOf(QStringLiteral("钱七")), 0);
    }

    void modifyPassword_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("valid");  // the password that verifies afterwards
        QTest::newRow("empty boxes keep it") << "" << "" << "old-pw";
        // Two blanks and one blank both trim to nothing, so they match and mean that no new
        // password was typed.
        QTest::newRow("blank boxes keep it") << "  " << " " << "old-pw";
        QTest::newRow("typed one replaces it") << " new-pw" << "new-pw " << "new-pw";
    }

    void modifyPassword() {
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(QString, valid);
        // A department other than the preselected first one, so that seeing it in the editor
        // proves it was read from the row.
        addThroughEditor(QStringLiteral("E01"), QStringLiteral("张三"), QStringLiteral("old-pw"),
                         QStringLiteral("客服部"));
        // Switches one right on. If saving rebuilt the rights rows as adding does, they would be 0
        // again and the count at the end would not be 1.
        fx->exec(QStringLiteral("update [工作人员操作权限] set [操作权限]=1 where [系统功能名称]='员工信息'"));

        QVERIFY(selectRow(QStringLiteral("张三")));
        // The hook from init() turns the modal editor away at once, but the form stays filled in,
        // so the test can go on to edit and save it.
        list->SpeedButton2Click();
        QCOMPARE(editor->windowTitle(), QStringLiteral("修改员工信息"));
        QVERIFY(!editor->AddMode);
        QCOMPARE(editor->CallerCode, 1);
        // Number and name are locked when modifying; the number finds the row, and the rights rows
        // refer to the name.
        QVERIFY(!editor->Edit1->isEnabled() && !editor->Edit2->isEnabled());
        QVERIFY(editor->Edit3->text().isEmpty() && editor->Edit4->text().isEmpty());  // never shown
        QCOMPARE(editor->ComboBox2->currentText(), QStringLiteral("客服部"));
        QCOMPARE(editor->DateEdit1->text(), QStringLiteral("2026-12-21"));

        editor->Edit3->setText(password);
        editor->Edit4->setText(confirm);
        editor->Edit8->setText(QStringLiteral("010-1234"));
        editor->DateEdit1->clear();
        editor->BitBtn1->click();
        QVERIFY(fx->takeMessages().isEmpty());

        const QString stored = column(QStringLiteral("E01"), QStringLiteral("密码")).toString();
        QVERIFY(verifyPassword(valid, stored));
        // The other password must fail as well, which rules out a stored value that accepts both.
        QVERIFY(!verifyPassword(valid == QStringLiteral("old-pw") ? QStringLiteral("new-pw") : QStringLiteral("old-pw"),
                                stored));
        QCOMPARE(column(QStringLiteral("E01"), QStringLiteral("住宅电话")).toString(), QStringLiteral("010-1234"));
        QVERIFY(column(QStringLiteral("E01"), QStringLiteral("出生日期")).isNull());
        // The rights rows are not touched.
        QCOMPARE(rightsOf(QStringLiteral("张三")), 55);
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [工作人员操作权限] where [操作权限]=1")).toInt(), 1);
    }

    void modifyUnknownDepartment() {
        // A department that the combo box does not offer, and no birth date: the editor has to
        // cope with both.
        fx->exec(QStringLiteral("insert into [员工信息] ([员工编号],[员工姓名],[所属部门],[出生日期]) "
                                "values ('E07','赵六','已撤销部门',NULL)"));
        list->OpenList();
        QVERIFY(selectRow(QStringLiteral("赵六")));
        QVERIFY(editor->PrepareModify());
        // -1 means nothing selected. The editor must not fall back to the first department, which
        // would move the member there on saving.
        QCOMPARE(editor->ComboBox2->currentIndex(), -1);
        QVERIFY(editor->DateEdit1->text().isEmpty());
        editor->BitBtn1->click();
        // The save writes what the combo box shows, so the unlisted name gives way to an empty
        // text.
        QCOMPARE(column(QStringLiteral("E07"), QStringLiteral("所属部门")).toString(), QString());
        QVERIFY(column(QStringLiteral("E07"), QStringLiteral("出生日期")).isNull());
    }

    void superUserRow() {
        fx->exec(QStringLiteral("insert into [员工信息] ([员工编号],[员工姓名]) values ('E09','李四')"));
        // Kept to show later that the refused change left the stored password alone.
        const QString before = column(QStringLiteral("0000"), QStringLiteral("密码")).toString();
        list->OpenList();

        // Someone else is refused before the editor opens, and at the save.
        setCurrentOperator(QStringLiteral("李四"));
        int shown = 0;
        rejectModals(&shown);
        QVERIFY(selectRow(kSuper));
        list->SpeedButton2Click();
        QCOMPARE(shown, 0);
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("只有超级用户本人才能修改超级用户的信息！")});

        EmployeeInput in;
        in.number = QStringLiteral("0000");
        in.name = kSuper;
        in.password = in.confirm = QStringLiteral("taken-over");
        // Calls the rule without the editor, passing the operator's name. The save must refuse on
        // its own and not rely on the list having kept the editor shut.
        QCOMPARE(ModifyEmployee(mervantaDMForm, in, QStringLiteral("李四")), StaffResult::SuperUserProtected);
        QCOMPARE(column(QStringLiteral("0000"), QStringLiteral("密码")).toString(), before);

        // The built-in operator may change its own row, its password for one.
        setCurrentOperator(kSuper);
        list->SpeedButton2Click();
        // The hook still counts: 0 after the refused attempt, 1 now that the built-in operator
        // opens its own row.
        QCOMPARE(shown, 1);
        editor->Edit3->setText(QStringLiteral("new-super"));
        editor->Edit4->setText(QStringLiteral("new-super"));
        editor->BitBtn1->click();
        QVERIFY(fx->takeMessages().isEmpty());
        QVERIFY(verifyPassword(QStringLiteral("new-super"), column(QStringLiteral("0000"), QStringLiteral("密码")).toString()));
    }

    void deletion_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("deleted");
        // The button asks first, and the answer decides. For the built-in operator the message is
        // a refusal, so even an Ok deletes nothing.
        QTest::newRow("confirmed") << "张三" << int(dialogs::Ok) << QStringList{"删除后将不能恢复，确定删除吗？"} << true;
        QTest::newRow("cancelled") << "张三" << int(dialogs::Cancel) << QStringList{"删除后将不能恢复，确定删除吗？"}
                                   << false;
        QTest::newRow("built-in operator") << "超级用户" << int(dialogs::Ok)
                                           << QStringList{"超级用户是系统保留名称，不能删除！"} << false;
    }

    void deletion() {
        QFETCH(QString, name);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        QFETCH(bool, deleted);
        addThroughEditor(QStringLiteral("E01"), QStringLiteral("张三"));
        addThroughEditor(QStringLiteral("E02"), QStringLiteral("李四"));
        // Gives the built-in operator one rights row, so that a deletion refused for the member
        // but carried out on its rights would be noticed.
        fx->exec(QStringLiteral("insert into [工作人员操作权限] ([操作人员],[系统功能名称],[操作权限]) values ('超级用户','x',1)"));
        const int staff = staffCount();

        QStringList shown;
        // Set after the two members are added, so that shown holds just what the deletion brings
        // up.
        answerMessages(answer, &shown);
        QVERIFY(selectRow(name));
        list->SpeedButton3Click();

        QCOMPARE(shown, messages);
        QCOMPARE(staffCount(), deleted ? staff - 1 : staff);
        // The list on screen must agree with the table, whether or not a row was deleted.
        QCOMPARE(mervantaDMForm->ADODS_ygxx->recordCount(), staffCount());
        // Confirmed leaves 0 rows, cancelled leaves the 55 of 张三, and the built-in operator keeps
        // the one inserted above.
        QCOMPARE(rightsOf(name), deleted ? 0 : (name == kSuper ? 1 : 55));
        QCOMPARE(rightsOf(QStringLiteral("李四")), 55);  // the others keep theirs
    }

    // Without an open list there is no current member: both buttons must do nothing, without a
    // message, and the rule itself answers NotFound.
    void deleteOnClosedList() {
        mervantaDMForm->ADODS_ygxx->close();
        list->SpeedButton3Click();
        list->SpeedButton2Click();
        QVERIFY(fx->takeMessages().isEmpty());
        QCOMPARE(DeleteCurrentEmployee(mervantaDMForm), StaffResult::NotFound);
    }

    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("empty shows all") << "  " << QStringList{"超级用户", "张三", "O'Neil", "李四"};
        // Matches E01, E02 and E03 without regard to case; the built-in 0000 drops out.
        QTest::newRow("number") << "e0" << QStringList{"张三", "O'Neil", "李四"};
        // Unlike the salesman picker, this search also looks at the department.
        QTest::newRow("department") << "客服" << QStringList{"李四"};
        QTest::newRow("quote literally") << "o'n" << QStringList{"O'Neil"};
        // Taken as a wildcard, % would match everybody; as plain text it occurs in no record.
        QTest::newRow("wildcards literally") << "%" << QStringList{};
    }

    void search() {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        addThroughEditor(QStringLiteral("E01"), QStringLiteral("张三"));
        addThroughEditor(QStringLiteral("E02"), QStringLiteral("O'Neil"));
        addThroughEditor(QStringLiteral("E03"), QStringLiteral("李四"), QString(), QStringLiteral("客服部"));
        list->Edit1->setText(text);
        QVERIFY(!mervantaDMForm->ADODS_ygxx->filtered());  // only the button searches
        list->SpeedButton9->click();
        Dataset* ds = mervantaDMForm->ADODS_ygxx;
        QStringList seen;
        for (ds->first(); !ds->eof(); ds->next()) seen << ds->asString(QStringLiteral("员工姓名"));
        QCOMPARE(seen, names);

        // The filter stays on when a save reloads the list, and leaving switches it off.
        if (!text.trimmed().isEmpty()) {
            // The helper opens the list again and saves, so the filter has to survive both.
            addThroughEditor(QStringLiteral("E04"), QStringLiteral("钱七"));
            QVERIFY(ds->filtered());
        }
        list->SpeedButton8->click();
        QVERIFY(!ds->active());
        QVERIFY(!ds->filtered());
    }

    void exportLeavesPasswordOut() {
        addThroughEditor(QStringLiteral("E01"), QStringLiteral("张三"), QStringLiteral("secret"));
        const QString path = fx->folder() + QStringLiteral("/staff.csv");
        // Answers the save dialog with a path in the fixture's folder.
        dialogs::setFileHook([&](const QString&, const QString&, const QString&) { return path; });
        list->SpeedButton6->click();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QVERIFY(text.contains(QStringLiteral("张三")));
        QVERIFY(text.contains(QStringLiteral("员工编号")));
        // The first check looks for the column heading, the second for the text of a stored hash,
        // in case the column were exported under another name.
        QVERIFY(!text.contains(QStringLiteral("密码")));
        QVERIFY(!text.contains(QStringLiteral("pbkdf2")));
    }

    void printedList() {
        addThroughEditor(QStringLiteral("E01"), QStringLiteral("张三"), QString(), QStringLiteral("客服部"));
        addThroughEditor(QStringLiteral("E02"), QStringLiteral("李四"));
        // The helper does not fill in these two columns, so they are set directly; the list must
        // then be reopened to load them.
        fx->exec(QStringLiteral("update [员工信息] set [手机]='13912345678',[家庭住址]='北京路8号' where [员工编号]='E01'"));
        list->OpenList();
        list->Edit1->setText(QStringLiteral("客服"));
        list->SpeedButton9Click();

        // Over the filtered list, in the printed columns.
        const auto doc = report->snapshot();
        // The report takes its rows from the filtered list, so E02 without the searched department
        // is left out.
        QCOMPARE(doc->rowCount(), 1);
        // The fifth text is compared with itself: it holds its place in the row, but its content
        // is left open.
        QCOMPARE(doc->rowTexts(0), (QStringList{"E01", "张三", "男", "客服部", doc->rowTexts(0).value(4),
                                               "", "13912345678", "北京路8号"}));

        // The print button opens a preview of its own.
        QPointer<QWidget> preview;
        // The preview is not modal, so the click returns while it is still open; the hook catches
        // the window for the checks.
        dialogs::setModelessHook([&](QWidget* w) { preview = w; });
        list->SpeedButton4->click();
        QVERIFY(qobject_cast<TMavoPreview*>(preview.data()));
        QCOMPARE(static_cast<TMavoPreview*>(preview.data())->document()->rowCount(), 1);
        // The preview is a separate window, and the test removes it itself so that it does not
        // stay open over the PDF part.
        delete preview.data();

        const QString pdf = fx->folder() + QStringLiteral("/staff.pdf");
        QVERIFY(report->printToPdf(pdf));
        QVERIFY(QFile(pdf).size() > 0);
        // Reading the text needs an external tool. The file's existence and size are checked
        // before this, so that much is tested without it.
        if (!havePdfToText()) QSKIP("pdftotext is missing");
        const QString text = pdfText(pdf);
        for (const QString& s : {QStringLiteral("员工信息"), QStringLiteral("员工编号"), QStringLiteral("手机号码"),
                                 QStringLiteral("家庭住址"), QStringLiteral("张三"), QStringLiteral("13912345678"),
                                 QStringLiteral("北京路8号")})
            QVERIFY2(pdfHas(text, s), qPrintable(s));
        // The filter must hold in the printed file as well as in the snapshot.
        QVERIFY(!pdfHas(text, QStringLiteral("李四")));
    }
};

QTEST_MAIN(TestYgxx)
#include "tst_ygxx.moc"
