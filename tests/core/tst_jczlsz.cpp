// The lookup-list window with its value dialog, and the input-method window.
#include "core/jcxx.h"
#include "core/jczlsz.h"
#include "core/lookuplists.h"
#include "core/mainform.h"
#include "core/session.h"
#include "core/mervantadm.h"
#include "core/srf.h"
#include "platform/appsettings.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "support/answers.h"
#include "support/fixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

// Tests the window that edits ten lookup lists, its value dialog, and the input-method window.
// Prepare takes a caller code: 1 offers the ten lists, 2 to 7 show one list for an editor and
// later refill that editor's combo box. Dialogs are answered by hooks, which must be installed
// before the button that opens them is pressed. Effects are checked in the list's dataset, its
// table and, for the input method, the settings file.
class TestJczlsz : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;

    // The table name is joined into the SQL because identifiers cannot be bound as parameters, so
    // pass only fixed names from the tests.
    int rows(const QString& table) {
        return fx->scalar(QStringLiteral("select count(*) from [") + table + QStringLiteral("]")).toInt();
    }
    // Kinds are numbered from 1 up to and including kCount, not from 0.
    bool anyListOpen() {
        for (int k = 1; k <= lookuplists::kCount; ++k)
            if (lookuplists::dataset(fx->dm, k)->active()) return true;
        return false;
    }
    // Answers the value dialog when it is shown: types 'text', then presses "确定".
    void typeValue(const QString& text, QString* seen = nullptr, QString* title = nullptr) {
        // The hook runs after this method has returned and stays until another replaces it, so the
        // strings behind seen and title must live as long as the hook may be called. A dialog of
        // another type is rejected.
        dialogs::setModalHook([text, seen, title](QDialog* d) {
            auto* dlg = qobject_cast<TjcxxForm*>(d);
            if (!dlg) return int(QDialog::Rejected);
            // Read before the text is overwritten, to capture what the dialog was opened with.
            if (seen) *seen = dlg->Edit1->text();
            if (title) *title = dlg->GroupBox1->title();
            dlg->Edit1->setText(text);
            QTest::mouseClick(dlg->BitBtn1, Qt::LeftButton);
            return dlg->result();
        });
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        fx->makeWindow(jczlszForm);
        fx->makeWindow(jcxxForm);
    }
    void cleanup() { fx.reset(); }

    // Both forms are checked in their untouched state, before a Prepare call changes the caller
    // code or the list kind.
    void created() {
        QCOMPARE(jczlszForm->CallerCode, 0);
        QCOMPARE(jcxxForm->ListKind, 0);
        QVERIFY(!jcxxForm->AddMode);
        QTreeWidgetItem* root = jczlszForm->TreeView1->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("基础信息"));
        QCOMPARE(root->childCount(), 10);
    }

    // Node label and list name are separate columns because they differ by more than a suffix:
    // kind 6 is 员工职务类型 in the tree but 职务类型 on the panel and the dialog.
    void kinds_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QString>("table");
        QTest::newRow("1") << 1 << "客户来源设置" << "客户来源" << "ADODS_khly" << "客户来源";
        QTest::newRow("2") << 2 << "客户类型设置" << "客户类型" << "ADODS_khlx" << "客户类型";
        QTest::newRow("3") << 3 << "行业类别设置" << "行业类别" << "ADODS_hylb" << "行业类别";
        QTest::newRow("4") << 4 << "客户阶段设置" << "客户阶段" << "ADODS_khjd" << "客户阶段";
        QTest::newRow("5") << 5 << "公司部门设置" << "公司部门" << "ADODS_gsbm" << "公司部门";
        QTest::newRow("6") << 6 << "员工职务类型" << "职务类型" << "ADODS_zwlx" << "职务类型";
        QTest::newRow("7") << 7 << "客户级别设置" << "客户级别" << "ADODS_khjb" << "客户级别";
        QTest::newRow("8") << 8 << "客户事件类型" << "事件类型" << "ADODS_sjlx" << "事件类型";
        QTest::newRow("9") << 9 << "商品型号设置" << "商品型号" << "ADODS_spxh" << "商品型号";
        QTest::newRow("10") << 10 << "商品单位设置" << "商品单位" << "ADODS_spdw" << "商品单位";
    }
    void kinds() {
        QFETCH(int, kind);
        QFETCH(QString, node);
        QFETCH(QString, list);
        QFETCH(QString, dataset);
        QFETCH(QString, table);
        // Caller 1 is needed here, since other codes hide the nodes of the other lists.
        jczlszForm->Prepare(1);
        QTreeWidgetItem* item = jczlszForm->node(kind);
        QCOMPARE(item->text(0), node);
        QVERIFY(!item->isHidden());
        jczlszForm->TreeView1->setCurrentItem(item);
        jczlszForm->TreeView1Click();
        // Comparing object names lets the data rows name the expected dataset as plain text.
        QCOMPARE(jczlszForm->DS_csxx->objectName(), dataset);
        QCOMPARE(jczlszForm->DBGrid1->dataset(), jczlszForm->DS_csxx);
        QCOMPARE(jczlszForm->Panel4->text(), list);
        QVERIFY(jczlszForm->DBGrid1->isColumnHidden(0));
        QCOMPARE(jczlszForm->DBGrid1->specifiedWidth(1), 200);
        QCOMPARE(jczlszForm->DS_csxx->recordCount(), rows(table));

        // A value added here lands in that list's table, with the list's name on the dialog.
        QString title;
        // The blanks around the value must be gone in the table, where 新值 is expected.
        typeValue(QStringLiteral("  新值  "), nullptr, &title);
        jczlszForm->BitBtn1Click();
        QCOMPARE(title, list);
        QCOMPARE(jcxxForm->ListKind, kind);
        // The highest 编号 is the row added last, so this finds the new value without knowing its
        // number.
        QCOMPARE(fx->scalar(QStringLiteral("select [名称] from [") + table + QStringLiteral("] order by [编号] desc limit 1"))
                     .toString(),
                 QStringLiteral("新值"));
    }

    void launchers() {
        fx->makeWindow(mainForm);
        fx->makeWindow(srfForm);
        QList<QDialog*> shown;
        // Records dialogs in the order shown. The refused first click adds none, so srfForm comes
        // at index 0 and jczlszForm at index 1.
        dialogs::setModalHook([&shown](QDialog* d) {
            shown << d;
            return int(QDialog::Rejected);
        });
        setCurrentOperator(QStringLiteral("张三"));  // no rights rows at all
        mainForm->N24Click();
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("对不起，您无权进行基础资料操作！")});
        mainForm->N6Click();  // the input method needs no right
        QCOMPARE(shown, QList<QDialog*>{srfForm});
        setCurrentOperator(QStringLiteral("超级用户"));
        mainForm->N24Click();
        // value(1) gives a null pointer if the second dialog never appeared, so the check fails
        // cleanly where an index access would not.
        QCOMPARE(shown.value(1), jczlszForm);
        QCOMPARE(jczlszForm->CallerCode, 1);
    }

    void menuOpeningShowsEveryList() {
        jczlszForm->Prepare(1);
        QCOMPARE(jczlszForm->CallerCode, 1);
        for (int k = 1; k <= 10; ++k) QVERIFY(lookuplists::dataset(fx->dm, k)->active());
        for (int k = 1; k <= 10; ++k) QVERIFY(!jczlszForm->node(k)->isHidden());
        // The first list is preselected, so the grid and the panel are filled before a click.
        QCOMPARE(jczlszForm->TreeView1->currentItem(), jczlszForm->node(1));
        QCOMPARE(jczlszForm->DS_csxx, fx->dm->ADODS_khly);
        QCOMPARE(jczlszForm->Panel4->text(), QStringLiteral("客户来源"));

        // The root changes nothing.
        jczlszForm->TreeView1->setCurrentItem(jczlszForm->TreeView1->topLevelItem(0));
        jczlszForm->TreeView1Click();
        QCOMPARE(jczlszForm->DS_csxx, fx->dm->ADODS_khly);
        QCOMPARE(jczlszForm->Panel4->text(), QStringLiteral("客户来源"));
    }

    // Caller codes are not list kinds: caller 2 opens kind 9, caller 4 opens kind 2. Mixing up the
    // two numbers would open the wrong list.
    void editorOpeningShowsOnlyItsList_data() {
        QTest::addColumn<int>("caller");
        QTest::addColumn<int>("kind");
        QTest::newRow("product models") << 2 << 9;
        QTest::newRow("product units") << 3 << 10;
        QTest::newRow("customer types") << 4 << 2;
        QTest::newRow("customer stages") << 5 << 4;
        QTest::newRow("customer levels") << 6 << 7;
        QTest::newRow("event types") << 7 << 8;
    }
    void editorOpeningShowsOnlyItsList() {
        QFETCH(int, caller);
        QFETCH(int, kind);
        jczlszForm->Prepare(caller);
        QCOMPARE(jczlszForm->CallerCode, caller);
        QCOMPARE(jczlszForm->DS_csxx, lookuplists::dataset(fx->dm, kind));
        QCOMPARE(jczlszForm->Panel4->text(), lookuplists::listName(kind));
        // Exactly one node stays visible, the one whose number equals the expected kind.
        for (int k = 1; k <= 10; ++k) QCOMPARE(jczlszForm->node(k)->isHidden(), k != kind);
        // Another list cannot be reached.
        const int other = kind == 1 ? 2 : 1;
        // Makes a hidden node current from code, so the click handler itself has to refuse the
        // switch.
        jczlszForm->TreeView1->setCurrentItem(jczlszForm->node(other));
        jczlszForm->TreeView1Click();
        QCOMPARE(jczlszForm->DS_csxx, lookuplists::dataset(fx->dm, kind));

        // The menu opening afterwards offers every list again.
        jczlszForm->Prepare(1);
        // Hidden nodes must come back, as the same window instance serves both kinds of opening.
        for (int k = 1; k <= 10; ++k) QVERIFY(!jczlszForm->node(k)->isHidden());
    }

    // Runs the life of one list in sequence; the counts below are relative to the number of rows
    // at the start.
    void addModifyDelete() {
        // The customer holds the source as its own text, which later shows whether a rename
        // reaches existing customers.
        fx->exec(QStringLiteral("insert into [客户信息] ([客户编号],[客户名称],[客户来源]) values ('KH1','甲','电话营销')"));
        jczlszForm->Prepare(1);
        Dataset* list = fx->dm->ADODS_khly;
        const int before = list->recordCount();

        // Empty value: refused, nothing written, the dialog stays open.
        int result = -1;
        // Presses OK on a blank value and notes the result before cancelling. The outer variable
        // starts at -1, so a 0 afterwards also proves that the hook ran.
        dialogs::setModalHook([&result](QDialog* d) {
            auto* dlg = static_cast<TjcxxForm*>(d);
            dlg->Edit1->setText(QStringLiteral("   "));
            dlg->BitBtn1Click();
            result = dlg->result();
            dlg->BitBtn2Click();
            return dlg->result();
        });
        jczlszForm->BitBtn1Click();
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("参数名称不能为空！")});
        QCOMPARE(result, 0);
        QCOMPARE(rows(QStringLiteral("客户来源")), before);

        // Adding the same value twice gives two rows, shown at once.
        typeValue(QStringLiteral("展会"));
        // One add makes two rows of 展会, because the fixture's list already contains that value.
        jczlszForm->BitBtn1Click();
        QVERIFY(jcxxForm->AddMode);
        QCOMPARE(list->recordCount(), before + 1);
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [客户来源] where [名称]='展会'")).toInt(), 2);

        // Cancel writes nothing.
        dialogs::setModalHook([](QDialog* d) {
            auto* dlg = static_cast<TjcxxForm*>(d);
            dlg->Edit1->setText(QStringLiteral("不要"));
            QTest::mouseClick(dlg->BitBtn2, Qt::LeftButton);
            return dlg->result();
        });
        jczlszForm->BitBtn1Click();
        // Still one more than at the start, which is the 展会 added above.
        QCOMPARE(rows(QStringLiteral("客户来源")), before + 1);

        // Modify renames the current row only; the customer keeps its text.
        QVERIFY(list->locate(QStringLiteral("名称"), QStringLiteral("电话营销")));
        // Taken before the rename, because afterwards the old name no longer finds the row.
        const qlonglong id = list->asInteger(QStringLiteral("编号"));
        QString seen;
        typeValue(QStringLiteral(" 电话销售 "), &seen);
        jczlszForm->DBGrid1DblClick();
        QVERIFY(!jcxxForm->AddMode);
        // The dialog must open with the current value, not empty as when adding.
        QCOMPARE(seen, QStringLiteral("电话营销"));
        QCOMPARE(fx->scalar(QStringLiteral("select [名称] from [客户来源] where [编号]=:id"), {{QStringLiteral("id"), id}})
                     .toString(),
                 QStringLiteral("电话销售"));
        // The list was refreshed and its current row is still the renamed one, which the delete
        // below relies on.
        QCOMPARE(list->asString(QStringLiteral("名称")), QStringLiteral("电话销售"));
        QCOMPARE(rows(QStringLiteral("客户来源")), before + 1);
        QCOMPARE(fx->scalar(QStringLiteral("select [客户来源] from [客户信息]")).toString(), QStringLiteral("电话营销"));

        // Delete asks; Cancel keeps the row, OK deletes it.
        answerMessages(dialogs::Cancel);
        jczlszForm->BitBtn3Click();
        QCOMPARE(rows(QStringLiteral("客户来源")), before + 1);
        QStringList asked;
        answerMessages(dialogs::Ok, &asked);
        QTest::mouseClick(jczlszForm->BitBtn3, Qt::LeftButton);
        QCOMPARE(asked, QStringList{QStringLiteral("删除后将不能恢复，确定删除吗？")});
        // Looked up by number, so another row with the same name could not hide a wrong delete.
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [客户来源] where [编号]=:id"), {{QStringLiteral("id"), id}})
                     .toInt(),
                 0);
        // One row added and one deleted brings the list back to its starting count.
        QCOMPARE(list->recordCount(), before);
    }

    void emptyListModifyAndDeleteDoNothing() {
        // Caller 6 opens the customer levels, so the table is emptied before Prepare loads it.
        fx->exec(QStringLiteral("delete from [客户级别]"));
        jczlszForm->Prepare(6);
        int modals = 0;
        rejectModals(&modals);
        QStringList asked;
        answerMessages(dialogs::Ok, &asked);
        jczlszForm->BitBtn2Click();
        jczlszForm->BitBtn3Click();
        // No dialog and no question: both handlers must stop before asking when there is no
        // current row.
        QCOMPARE(modals, 0);
        QVERIFY(asked.isEmpty());
    }

    void leavingClosesTheLists() {
        jczlszForm->Prepare(1);
        QSignalSpy closed(jczlszForm, &QDialog::finished);
        QTest::mouseClick(jczlszForm->BitBtn4, Qt::LeftButton);
        // A single finished signal shows that the exit button does not close the dialog twice.
        QCOMPARE(closed.count(), 1);
        QVERIFY(!anyListOpen());
        jczlszForm->Prepare(4);
        jczlszForm->reject();  // the title bar's close box
        QVERIFY(!anyListOpen());
    }

    // Each caller code stands for one combo box in one window. Callers 2 and 3 share spxxForm, and
    // 4 to 6 share khxxForm, so the window name alone does not identify the target.
    void refillOfACallersCombo_data() {
        QTest::addColumn<int>("caller");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("combo");
        QTest::newRow("product models") << 2 << "spxxForm" << "ComboBox1";
        QTest::newRow("product units") << 3 << "spxxForm" << "ComboBox2";
        QTest::newRow("customer types") << 4 << "khxxForm" << "ComboBox1";
        QTest::newRow("customer stages") << 5 << "khxxForm" << "ComboBox2";
        QTest::newRow("customer levels") << 6 << "khxxForm" << "ComboBox4";
        QTest::newRow("event types") << 7 << "khsjForm" << "ComboBox1";
    }
    void refillOfACallersCombo() {
        QFETCH(int, caller);
        QFETCH(QString, window);
        QFETCH(QString, combo);
        // A stand-in for the editor's single instance with its combo box.
        QDialog editor;
        // No pointer is handed over, so the object names are what ties this dialog and its box to
        // the caller code.
        editor.setObjectName(window);
        // Owned by the dialog, which lives on the stack and takes the box with it when the test
        // ends.
        auto* box = new QComboBox(&editor);
        box->setObjectName(combo);
        const auto items = [box] {
            QStringList texts;
            for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
            return texts;
        };
        // Selects the second entry on purpose, so a later index of 0 proves that the refill chose
        // the first value.
        const auto fill = [box] {
            box->clear();
            box->addItems({QStringLiteral("旧值"), QStringLiteral("另一个")});
            box->setCurrentIndex(1);
        };
        fill();

        // The title bar's close box leaves the editor's box as it was.
        jczlszForm->Prepare(caller);
        // Closing this way differs from the exit button: the lists are closed, but neither the
        // entries nor the selection of the box may change.
        jczlszForm->reject();
        QCOMPARE(items(), (QStringList{QStringLiteral("旧值"), QStringLiteral("另一个")}));
        QCOMPARE(box->currentIndex(), 1);

        // "退出" puts the current list in, first value selected.
        jczlszForm->Prepare(caller);
        typeValue(QStringLiteral("新值"));
        jczlszForm->BitBtn1Click();
        Dataset* list = jczlszForm->DS_csxx;
        QStringList expected;
        // The expected entries are collected before the exit button is pressed, since leaving
        // closes the dataset.
        for (list->first(); !list->eof(); list->next()) expected << list->asString(QStringLiteral("名称"));
        QCOMPARE(expected.last(), QStringLiteral("新值"));
        QTest::mouseClick(jczlszForm->BitBtn4, Qt::LeftButton);
        QCOMPARE(items(), expected);
        QCOMPARE(box->currentIndex(), 0);
        QVERIFY(!anyListOpen());

        // The menu's opening refills nothing.
        fill();
        // The box with matching names still exists, so its unchanged entries show that the exit
        // button looks at the caller code.
        jczlszForm->Prepare(1);
        jczlszForm->BitBtn4Click();
        QCOMPARE(items(), (QStringList{QStringLiteral("旧值"), QStringLiteral("另一个")}));
    }

    void inputMethodWindow() {
        // A local window is enough here, as the test needs only its controls and the settings
        // file.
        TsrfForm srf;
        QCOMPARE(srf.windowTitle(), QStringLiteral("设置输入法"));
        QCOMPARE(srf.ComboBox1->currentText(), QString());  // not preset to the stored value
        QVERIFY(srf.BitBtn1->isDefault());
        // A missing key gives an invalid value, which lets the test tell never stored from stored
        // as empty.
        const auto stored = [] {
            QSettings ini(appsettings::iniPath(), QSettings::IniFormat);
            return ini.value(QStringLiteral("mervanta/Input"));
        };
        // Works for an editable box and for a fixed list: the name is typed into the first and
        // added as a selected entry to the second.
        const auto choose = [&srf](const QString& name) {
            if (srf.ComboBox1->isEditable()) {
                srf.ComboBox1->setEditText(name);
            } else {
                srf.ComboBox1->addItem(name);
                srf.ComboBox1->setCurrentIndex(srf.ComboBox1->count() - 1);
            }
        };
        choose(QStringLiteral("  pinyin  "));
        // Cancel comes first, while the key is still absent, so an invalid value proves that
        // nothing was written.
        QTest::mouseClick(srf.BitBtn2, Qt::LeftButton);
        QVERIFY(!stored().isValid());

        QTest::mouseClick(srf.BitBtn1, Qt::LeftButton);
        // The chosen text had blanks on both sides and must be stored without them.
        QCOMPARE(stored().toString(), QStringLiteral("pinyin"));
        QCOMPARE(srf.result(), int(QDialog::Accepted));

        // Index -1 clears the selection; an editable box also needs its text emptied.
        srf.ComboBox1->setCurrentIndex(-1);
        if (srf.ComboBox1->isEditable()) srf.ComboBox1->setEditText(QString());
        srf.BitBtn1Click();
        // An empty choice is written as an empty string and replaces pinyin; the key is not
        // removed.
        QVERIFY(stored().isValid());
        QCOMPARE(stored().toString(), QString());
    }
};

QTEST_MAIN(TestJczlsz)
#include "tst_jczlsz.moc"
