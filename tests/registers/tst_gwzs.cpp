// Certificate register: the launcher, the editor's checks and round trip,
// the picture slots through the file hook, the viewer, the search, the
// deletion and the print.
#include "core/mainform.h"
#include "core/mavopreview.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "app/startup.h"
#include "platform/application.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/report.h"
#include "registers/gwzs.h"
#include "registers/gwzsreport.h"
#include "registers/gwzss.h"
#include "registers/photo.h"
#include "registers/pictures.h"
#include "support/answers.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/pdftext.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

// Drives the certificate windows in a fixture that is rebuilt for each test function and data row,
// and checks both what the widgets show and what the table [岗位证书] holds afterwards. Rows go in by
// SQL through addRow(), the forms are worked by clicks or by calling their handlers, and row() or
// holders() reads the outcome. File choices, modal dialogs and messages are answered by hooks
// instead of a user, so a hook has to be in place before the action that opens a dialog. The
// dataset ADODS_gwzs carries the list's current row and search; after an insert by SQL it needs
// OpenList() before the new row can be located.
class TestGwzs : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // Declared after fx, so member destruction takes the main form down before the fixture, the
    // same order cleanup() uses.
    std::unique_ptr<TmainForm> main;
    // These four are plain pointers that this class does not delete. cleanup() leaves them as they
    // are and init() overwrites them for the next test.
    TgwzsForm* list = nullptr;
    TgwzssForm* editor = nullptr;
    TphotoForm* viewer = nullptr;
    TgwzsreportForm* report = nullptr;
    // Also receives a marker text when the dialog's filter lacks *.jpg, so comparing this list
    // with the expected folders, or with an empty list, catches a wrong filter too.
    QStringList asked;  // folders the picture dialog was opened in
    QString answer;     // what the picture dialog returns

    // Writes a plain blue picture into the fixture's folder and returns its path. The format is
    // passed on explicitly because the name need not end in a usable suffix: roundTrip() saves one
    // that ends in a blank.
    QString picture(const QString& name, const QSize& size = QSize(300, 200), const char* format = "PNG") {
        const QString file = fx->folder() + QLatin1Char('/') + name;
        QImage img(size, QImage::Format_RGB32);
        // A QImage made from a size and a format has uninitialised pixels, so it is filled before
        // saving.
        img.fill(Qt::blue);
        if (!img.save(file, format)) qFatal("cannot write a test picture");
        return file;
    }

    // Sets the answer for the picture dialogs that follow, until the next call. The hook reads the
    // member at the time the dialog opens, and an empty string stands for a cancelled dialog.
    void pickFile(const QString& file) {
        answer = file;
        dialogs::setFileHook([this](const QString&, const QString& dir, const QString& filter) {
            asked << dir;
            if (!filter.contains(QStringLiteral("*.jpg"))) asked << QStringLiteral("no jpeg in the filter");
            return answer;
        });
    }

    // Inserts one row from column names and values and returns the largest 编号, which is the new
    // row's as long as the keys rise. Two columns give "([a],[b]) values (:p0,:p1)"; columns left
    // out of the map are left out of the statement.
    qlonglong addRow(const QVariantMap& columns) {
        QStringList names, params;
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            names << QLatin1Char('[') + it.key() + QLatin1Char(']');
            // The size is read before the append, so the first placeholder is :p0.
            params << QStringLiteral(":p%1").arg(params.size());
        }
        QVariantMap bound;
        int i = 0;
        // Range-for over a QMap yields its values in key order, the order in which the names were
        // collected above, so p0 belongs to the first name.
        for (const QVariant& v : columns) bound.insert(QStringLiteral("p%1").arg(i++), v);
        fx->exec(QStringLiteral("insert into [岗位证书] (%1) values (%2)").arg(names.join(QLatin1Char(',')), params.join(QLatin1Char(','))),
                 bound);
        return fx->scalar(QStringLiteral("select max([编号]) from [岗位证书]")).toLongLong();
    }

    // Reads the table directly instead of through ADODS_gwzs, so the result is what was stored,
    // whatever search the list has on.
    QVariantMap row(qlonglong id) {
        return fx->record(QStringLiteral("select * from [岗位证书] where [编号]=:b"), {{QStringLiteral("b"), id}});
    }

    // Walks the list's own dataset, so the names come back in list order and under the current
    // search. It ends past the last row; a test that needs a current row has to locate one again.
    QStringList holders() {
        Dataset* ds = mervantaDMForm->ADODS_gwzs;
        QStringList names;
        for (ds->first(); !ds->eof(); ds->next()) names << ds->asString(QStringLiteral("持证人姓名"));
        return names;
    }

    // Opens the editor on the row of 'id' as "修改" does.
    void modify(qlonglong id) {
        // Re-reads the list first, since rows added by SQL are not in an already open dataset.
        list->OpenList();
        // The click below works on the dataset's current row, so the cursor has to stand on id; if
        // it cannot, the helper returns before the click.
        QVERIFY(mervantaDMForm->ADODS_gwzs->locate(QStringLiteral("编号"), id));
        list->SpeedButton2Click();
    }

private slots:
    // The fixture comes first because the windows are made by it and the main form is built on its
    // environment. The modal hook is installed last, so a test that expects a dialog replaces it
    // with its own.
    void init() {
        fx = std::make_unique<AppFixture>();
        // This operator passes the permission check; launcher() shows that an ordinary employee is
        // refused.
        setCurrentOperator(QStringLiteral("超级用户"));
        list = fx->makeWindow(gwzsForm);
        editor = fx->makeWindow(gwzssForm);
        viewer = fx->makeWindow(photoForm);
        report = fx->makeWindow(gwzsreportForm);
        main = std::make_unique<TmainForm>();
        mainForm = main.get();
        asked.clear();
        rejectModals();
    }

    // The global pointer is cleared before the form it points to is destroyed, and the fixture
    // goes last because the form was built while it existed.
    void cleanup() {
        mainForm = nullptr;
        main.reset();
        fx.reset();
    }

    // Tries the launcher twice: through the menu handler as an employee without the right, which
    // gives a message and no window, then through the button as the super user, which opens the
    // list.
    void launcher() {
        addRow({{"机构名称", "甲单位"}, {"持证人姓名", "张三"}});
        fx->exec(QStringLiteral("insert into [员工信息] ([员工编号],[员工姓名]) values ('E09','李四')"));
        int shown = 0;
        dialogs::setModalHook([&](QDialog* d) {
            ++shown;
            // A failing QCOMPARE leaves with a bare return, which would not compile in the outer
            // lambda because that one returns int. The checks therefore sit in a void lambda that
            // is called on the spot.
            [&] {
                QCOMPARE(d, static_cast<QDialog*>(list));
                QCOMPARE(mervantaDMForm->ADODS_gwzs->recordCount(), 1);
                QVERIFY(list->Edit1->text().isEmpty());
                QVERIFY(list->DBGrid1->isColumnHidden(0));
                QCOMPARE(list->DBGrid1->specifiedWidth(5), 130);
                for (int col = 13; col <= 19; ++col) QVERIFY(list->DBGrid1->isColumnHidden(col));
            }();
            return int(QDialog::Rejected);
        });
        // Text left over from earlier use; the hook's check for an empty Edit1 proves that opening
        // the list clears it.
        list->Edit1->setText(QStringLiteral("old"));
        setCurrentOperator(QStringLiteral("李四"));
        main->N41Click();
        QCOMPARE(shown, 0);
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("对不起，您无权进行岗位证书操作！")});
        setCurrentOperator(QStringLiteral("超级用户"));
        main->SpeedButton63->click();
        QCOMPARE(shown, 1);
    }

    // The bad values are blanks, not empty strings, so a check that does not trim would let them
    // through. The other field is valid in both rows, which leaves a single message to expect.
    void saveChecks_data() {
        QTest::addColumn<QString>("organisation");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("organisation blank") << "  " << "张三" << "机构名称不能为空！" << "Edit1";
        QTest::newRow("holder blank") << "甲单位" << " " << "持证人姓名不能为空！" << "Edit3";
    }

    void saveChecks() {
        QFETCH(QString, organisation);
        QFETCH(QString, holder);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        editor->PrepareAdd();
        editor->show();
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // focus checks below depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(editor));
        // Starting on the second page makes the return to page 0 visible; the field that gets the
        // focus is there.
        editor->PageControl1->setCurrentIndex(1);
        editor->Edit1->setText(organisation);
        editor->Edit3->setText(holder);
        editor->BitBtn1->click();
        QCOMPARE(fx->takeMessages(), QStringList{message});
        QCOMPARE(editor->PageControl1->currentIndex(), 0);
        // Without a focus widget the comparison gets an empty name and fails with a readable
        // message instead of dereferencing null.
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
        // A refused save writes no row and leaves the editor open with what was typed.
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [岗位证书]")).toInt(), 0);
        QVERIFY(editor->isVisible());
        // Enter moves on, except in the remark.
        editor->Edit11->setFocus();
        QTest::keyClick(editor->Edit11, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), editor->Memo1);
        QTest::keyClick(editor->Memo1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), editor->Memo1);
        editor->hide();
    }

    // Adds a certificate through the windows, compares the stored row, then opens the same row
    // again, changes it and compares once more. The second half depends on the row and files left
    // by the first.
    void roundTrip() {
        // A file whose name ends in a blank: paths are stored as held.
        const QString first = picture(QStringLiteral("证书一.png "));
        const QString fourth = picture(QStringLiteral("证书四.jpg"), QSize(120, 90), "JPEG");
        list->OpenList();
        // The hook from init() answers the editor's modal showing at once, so the click returns
        // with the editor prepared and the fields can be filled in from here.
        list->SpeedButton1Click();
        QCOMPARE(editor->AddMode, 1);
        QCOMPARE(editor->RecordId, 0);
        QCOMPARE(editor->ComboBox1->currentText(), QStringLiteral("男"));
        // The text 123 marks a slot without a picture, both in the editor and in the table;
        // clearing a slot puts it back.
        for (int slot = 1; slot <= 6; ++slot) QCOMPARE(editor->photoPath(slot), QStringLiteral("123"));

        QLineEdit* edits[] = {editor->Edit1, editor->Edit2, editor->Edit3, editor->Edit4, editor->Edit5, editor->Edit6,
                              editor->Edit7, editor->Edit8, editor->Edit9, editor->Edit10, editor->Edit11};
        // Blanks on both sides of each text, while the expected row below has none: the save trims
        // the fields. The loop bound comes from edits, so this array must have at least as many
        // entries, in the same order.
        const char* texts[] = {" 甲单位 ", " 王经理 ", " 张三 ", " 110101199001011234 ", " 本科 ", " 13900000000 ",
                               " 电工证 ", " DG-001 ", " 三年 ", " 劳动局 ", " 已缴 "};
        for (size_t i = 0; i < std::size(edits); ++i) edits[i]->setText(QString::fromUtf8(texts[i]));
        editor->ComboBox1->setCurrentIndex(1);
        // Trimming takes the outer blanks only; the line break inside the remark has to survive.
        editor->Memo1->setPlainText(QStringLiteral(" 备注\n第二行 "));
        // The answer is changed before each choice, because the hook keeps returning the latest
        // one.
        pickFile(first);
        editor->N1->trigger();
        pickFile(fourth);
        editor->MenuItem7->trigger();
        pickFile(first);
        editor->MenuItem4->trigger();  // slot 3, cleared again below
        editor->MenuItem6->trigger();
        editor->BitBtn1->click();
        QVERIFY(fx->takeMessages().isEmpty());
        // The earlier showing was answered by the rejecting hook, so an accepted result comes from
        // this click on the save button.
        QCOMPARE(editor->result(), int(QDialog::Accepted));

        const qlonglong id = fx->scalar(QStringLiteral("select max([编号]) from [岗位证书]")).toLongLong();
        QVariantMap r = row(id);
        // 图片1 is compared with its trailing blank, unlike the trimmed text fields: without it the
        // path would name a different file. 图片3 is back at 123 although a picture was chosen for
        // it before the clearing.
        const QVariantMap expected = {
            {"机构名称", "甲单位"}, {"负责人姓名", "王经理"}, {"持证人姓名", "张三"}, {"性别", "女"},
            {"身份证号", "110101199001011234"}, {"学历", "本科"}, {"联系方式", "13900000000"},
            {"岗位证书名称", "电工证"}, {"证书编号", "DG-001"}, {"证书有效期", "三年"}, {"发证机关", "劳动局"},
            {"养老保险", "已缴"}, {"备注", "备注\n第二行"}, {"图片1", first}, {"图片2", "123"}, {"图片3", "123"},
            {"图片4", fourth}, {"图片5", "123"}, {"图片6", "123"},
        };
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QVERIFY2(r.value(it.key()) == it.value(), qPrintable(it.key() + QStringLiteral(": ") + r.value(it.key()).toString()));
        QCOMPARE(holders(), QStringList{QStringLiteral("张三")});  // the list was re-read

        // Changing it loads every field and the pictures whose files exist.
        modify(id);
        QCOMPARE(editor->AddMode, 0);
        QCOMPARE(editor->RecordId, id);
        QCOMPARE(editor->Edit10->text(), QStringLiteral("劳动局"));
        QCOMPARE(editor->ComboBox1->currentText(), QStringLiteral("女"));
        QCOMPARE(editor->PhotoPath1, first);
        QVERIFY(!editor->Image1->pixmap().isNull());
        // The file is 300 x 200, but the slot holds a pixmap of exactly the slot's size; the full
        // picture is left to the viewer.
        QCOMPARE(editor->Image1->pixmap().size(), TgwzssForm::slotSize());
        QVERIFY(!editor->Image4->pixmap().isNull());
        QVERIFY(editor->Image2->pixmap().isNull());
        // The trailing blank checks that the update trims as the insert did.
        editor->Edit5->setText(QStringLiteral("硕士 "));
        editor->N3Click();  // clear slot 1; its file stays
        editor->BitBtn1->click();
        r = row(id);
        QCOMPARE(r.value(QStringLiteral("学历")).toString(), QStringLiteral("硕士"));
        QCOMPARE(r.value(QStringLiteral("图片1")).toString(), QStringLiteral("123"));
        QCOMPARE(r.value(QStringLiteral("图片4")).toString(), fourth);
        QCOMPARE(r.value(QStringLiteral("性别")).toString(), QStringLiteral("女"));
        QVERIFY(QFile::exists(first));
        // Still one row: with AddMode 0 the save updates the record instead of adding a second
        // one.
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [岗位证书]")).toInt(), 1);
    }

    // Checks which unusual stored values are kept and which are normalised: an unknown sex and a
    // path to a vanished file survive a save, while NULL and empty paths become 123.
    void storedOddities() {
        // Sex neither 男 nor 女, a NULL and an empty path, a path whose file has gone.
        const QString gone = fx->folder() + QStringLiteral("/moved.png");
        const qlonglong id = addRow({{"机构名称", "甲单位"}, {"持证人姓名", "张三"}, {"性别", "未知"},
                                     {"图片1", QVariant()}, {"图片2", ""}, {"图片3", gone}, {"图片4", "123"}});
        modify(id);
        QCOMPARE(editor->ComboBox1->currentText(), QStringLiteral("未知"));
        // The two fixed items plus the stored 未知, added so that saving does not change the sex to
        // something else.
        QCOMPARE(editor->ComboBox1->count(), 3);
        QCOMPARE(editor->PhotoPath1, QStringLiteral("123"));
        QCOMPARE(editor->PhotoPath3, gone);
        QVERIFY(editor->Image3->pixmap().isNull());

        // The missing file: double click and enlarge do nothing.
        int modals = 0;
        rejectModals(&modals);
        // No answer is needed here; the hook is installed so that an opened dialog would leave an
        // entry in asked.
        pickFile(QString());
        // Double click chooses on an empty slot and enlarges on a set one. Slot 3 has a path but
        // no picture, so neither may happen.
        editor->Image3DblClick();
        editor->MenuItem5Click();
        QCOMPARE(modals, 0);
        QVERIFY(asked.isEmpty());

        editor->BitBtn1Click();
        const QVariantMap r = row(id);
        QCOMPARE(r.value(QStringLiteral("性别")).toString(), QStringLiteral("未知"));
        // 图片5 and 图片6 were left out of the insert and end up as 123 as well.
        for (const char* col : {"图片1", "图片2", "图片4", "图片5", "图片6"})
            QCOMPARE(r.value(QString::fromUtf8(col)).toString(), QStringLiteral("123"));
        QCOMPARE(r.value(QStringLiteral("图片3")).toString(), gone);

        // The next certificate starts with the two items again.
        editor->PrepareAdd();
        // The item 未知 that the previous record added is gone again.
        QCOMPARE(editor->ComboBox1->count(), 2);
        QCOMPARE(editor->ComboBox1->currentText(), QStringLiteral("男"));
    }

    void guardedSlots() {
        // Paths a restored or edited database may hold: each slot stays
        // empty and keeps its path, and nothing waits on the file.
        const QString folder = fx->folder() + QStringLiteral("/folder.jpg");
        // A folder with a picture's name: it exists, so a test for existence alone would let it
        // through.
        QVERIFY(QDir().mkpath(folder));
        const QString fifo = fx->folder() + QStringLiteral("/fifo.jpg");
        // Opening a fifo for reading blocks until someone writes to it, so the load has to look at
        // the kind of file before opening it; otherwise this test would hang.
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        const QString wide = fx->folder() + QStringLiteral("/wide.ppm");
        // The header announces 20000 x 10 pixels of three bytes, 600000 bytes in all, but only 30
        // follow.
        writeFile(wide, QByteArray("P6\n20000 10\n255\n") + QByteArray(30, '\0'));
        const QString text = fx->folder() + QStringLiteral("/text.png");
        writeFile(text, QByteArray("not a picture"));
        const QString good = picture(QStringLiteral("good.png"));
        // /dev/zero has no end, so reading it whole would not finish. The good picture sits in the
        // last slot to show that loading goes on after five refusals.
        const QStringList paths = {folder, fifo, wide, text, QStringLiteral("/dev/zero"), good};
        QVariantMap columns{{QStringLiteral("机构名称"), QStringLiteral("甲单位")}, {QStringLiteral("持证人姓名"), QStringLiteral("张三")}};
        // Slots count from 1 and the list from 0, so paths[0] goes to 图片1.
        for (int i = 0; i < 6; ++i) columns.insert(QStringLiteral("图片%1").arg(i + 1), paths[i]);
        const qlonglong id = addRow(columns);
        modify(id);
        for (int slot = 1; slot <= 5; ++slot) {
            QVERIFY2(editor->image(slot)->pixmap().isNull(), qPrintable(paths[slot - 1]));
            QCOMPARE(editor->photoPath(slot), paths[slot - 1]);
        }
        QVERIFY(!editor->Image6->pixmap().isNull());

        // Enlarging or double-clicking them shows nothing; the save keeps the paths.
        int modals = 0;
        rejectModals(&modals);
        pickFile(QString());
        // One call for each of slots 1 to 5: three through the menu handlers and two through a
        // double click.
        editor->N2Click();
        editor->MenuItem2Click();
        editor->Image3DblClick();
        editor->MenuItem8Click();
        editor->Image5DblClick();
        QCOMPARE(modals, 0);
        QVERIFY(asked.isEmpty());
        editor->BitBtn1Click();
        const QVariantMap r = row(id);
        for (int i = 0; i < 6; ++i) QCOMPARE(r.value(QStringLiteral("图片%1").arg(i + 1)).toString(), paths[i]);
    }

    // One call sets the input method by name; it has to reach the list's search field as well as
    // the editor's line edits and remark.
    void inputMethodNames() {
        ApplyInputMethod(QStringLiteral("pinyin"));
        QCOMPARE(inputMethodName(list->Edit1), QStringLiteral("pinyin"));
        // The casts give the braced list a single element type; a QLineEdit pointer and a
        // QPlainTextEdit pointer would not deduce one.
        for (QWidget* w : {static_cast<QWidget*>(editor->Edit1), static_cast<QWidget*>(editor->Edit11),
                           static_cast<QWidget*>(editor->Memo1)})
            QCOMPARE(inputMethodName(w), QStringLiteral("pinyin"));
    }

    // Takes slot 2 through choosing, cancelling, a refused file, enlarging and clearing, each step
    // starting from the state the one before left. The last loop then runs the choose action of
    // all six slots.
    void slotOperations() {
        const QString good = picture(QStringLiteral("good.png"));
        const QString other = picture(QStringLiteral("other.png"), QSize(40, 30));
        // The name ends in .jpg and would pass the dialog's filter, so the refusal has to come
        // from the content.
        const QString text = fx->folder() + QStringLiteral("/notes.jpg");
        writeFile(text, QByteArray("not a picture"));
        editor->PrepareAdd();
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);

        // Double click on an empty slot chooses; the dialog starts in the documents folder.
        pickFile(good);
        editor->Image2DblClick();
        QCOMPARE(asked, QStringList{documents});
        QCOMPARE(editor->PhotoPath2, good);
        QVERIFY(!editor->Image2->pixmap().isNull());

        // A cancelled dialog changes nothing.
        pickFile(QString());
        editor->MenuItem1Click();
        QCOMPARE(editor->PhotoPath2, good);

        // A file that is not a picture: a warning, and the slot keeps its picture.
        const qint64 before = editor->Image2->pixmap().cacheKey();
        pickFile(text);
        editor->MenuItem1Click();
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("所选文件不是可以显示的图片！")});
        QCOMPARE(editor->PhotoPath2, good);
        QCOMPARE(editor->Image2->pixmap().cacheKey(), before);

        // Double click on a set slot enlarges it: no dialog, the viewer shows.
        asked.clear();
        QPixmap shown;
        int modals = 0;
        dialogs::setModalHook([&](QDialog* d) {
            ++modals;
            // Copied while the viewer is showing, since its label is empty again once the handler
            // has returned.
            if (d == viewer) shown = viewer->Image1->pixmap();
            return int(QDialog::Rejected);
        });
        editor->Image2DblClick();
        QVERIFY(asked.isEmpty());
        QCOMPARE(modals, 1);
        QCOMPARE(shown.size(), QSize(300, 200));  // the full picture
        QVERIFY(viewer->Image1->pixmap().isNull());  // not kept after closing

        // Clearing empties the slot; choosing again works for every slot.
        editor->MenuItem3Click();
        QCOMPARE(editor->PhotoPath2, QStringLiteral("123"));
        QVERIFY(editor->Image2->pixmap().isNull());
        QVERIFY(QFile::exists(good));
        // In slot order, so that slot n uses entry n - 1.
        QAction* choose[] = {editor->N1, editor->MenuItem1, editor->MenuItem4, editor->MenuItem7, editor->MenuItem10,
                             editor->MenuItem13};
        pickFile(other);
        for (int slot = 1; slot <= 6; ++slot) {
            choose[slot - 1]->trigger();
            QCOMPARE(editor->photoPath(slot), other);
            QVERIFY(!editor->image(slot)->pixmap().isNull());
        }
    }

    // The slot's menu opens when the right button is released, and a left release leaves it
    // closed.
    void popupOnRightRelease() {
        editor->PrepareAdd();
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        // The picture slots are on the second page, which has to be in front for Image5 to be
        // visible.
        editor->PageControl1->setCurrentIndex(1);
        QTest::mouseRelease(editor->Image5, Qt::LeftButton);
        QVERIFY(!editor->PopupMenu5->isVisible());
        QTest::mouseRelease(editor->Image5, Qt::RightButton);
        // Polls for a while, because the menu may appear only after events have been processed.
        QTRY_VERIFY(editor->PopupMenu5->isVisible());
        QCOMPARE(editor->PopupMenu5->actions().size(), 3);
        QCOMPARE(editor->PopupMenu5->actions().at(1)->text(), QStringLiteral("放大照片"));
        editor->PopupMenu5->hide();
        editor->hide();
    }

    void viewerPlacement() {
        const QString file = picture(QStringLiteral("v.png"), QSize(300, 200));
        editor->PrepareAdd();
        pickFile(file);
        editor->N1Click();
        // The rule reads the main window's outer size, its frame included.
        main->resize(QSize(1024, 768) - (main->frameGeometry().size() - main->size()));
        // resize() takes the size without the frame, so the frame was subtracted beforehand; this
        // confirms that the outer size came out as intended.
        QCOMPARE(main->frameGeometry().size(), QSize(1024, 768));
        QRect placed;
        dialogs::setModalHook([&](QDialog* d) {
            if (d == viewer) placed = viewer->frameGeometry();
            return int(QDialog::Rejected);
        });
        // Shown twice, so that the place must not depend on where the first showing left the
        // window.
        for (int showing = 0; showing < 2; ++showing) {
            // Reset, so that a showing that does not reach the hook fails instead of passing on
            // the old value.
            placed = QRect();
            editor->N2Click();
            // The 300 x 200 picture is centred in 1024 x 768: (1024 - 300) / 2 = 362 and (768 -
            // 200) / 2 = 284.
            QCOMPARE(placed, QRect(362, 284, 300, 200));
        }
    }

    void cancelDiscardsPictures() {
        const QString kept = picture(QStringLiteral("kept.png"));
        const QString chosen = picture(QStringLiteral("chosen.png"));
        const qlonglong id = addRow({{"机构名称", "甲单位"}, {"持证人姓名", "张三"}, {"图片1", kept}});
        modify(id);
        pickFile(chosen);
        editor->N1Click();
        editor->MenuItem2Click();
        editor->BitBtn2->click();
        QCOMPARE(row(id).value(QStringLiteral("图片1")).toString(), kept);
        // Opening the row again has to load the stored path over the discarded choice still held
        // by the editor.
        modify(id);
        QCOMPARE(editor->PhotoPath1, kept);
    }

    // Decoding belongs to loading a record. Painting, resizing and changing pages have to work
    // from the pixmaps already in the slots.
    void repaintDecodesNothing() {
        QString files[6];
        for (int i = 0; i < 6; ++i) files[i] = picture(QStringLiteral("p%1.jpg").arg(i), QSize(800, 600), "JPEG");
        const qlonglong id = addRow({{"机构名称", "甲单位"}, {"持证人姓名", "张三"}, {"图片1", files[0]},
                                     {"图片2", files[1]}, {"图片3", files[2]}, {"图片4", files[3]},
                                     {"图片5", files[4]}, {"图片6", files[5]}});
        // The counter is a running total, so the test compares against its value at this point.
        const int before = pictures::decodeCount();
        modify(id);
        QCOMPARE(pictures::decodeCount(), before + 6);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        editor->PageControl1->setCurrentIndex(1);
        editor->repaint();
        editor->resize(editor->size() + QSize(40, 30));
        editor->PageControl1->setCurrentIndex(0);
        editor->PageControl1->setCurrentIndex(1);
        editor->repaint();
        QCOMPARE(pictures::decodeCount(), before + 6);
        editor->hide();
    }

    // The expected names follow the insertion order in search(). 博士 is stored in a different
    // unsearched column of each of the three rows and must find nothing. The quote row also shows
    // that letter case is ignored: o'n finds O'Neil.
    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("blank shows all") << "  " << QStringList{"张三", "O'Neil", "李四"};
        QTest::newRow("issuing authority") << "劳动" << QStringList{"张三"};
        QTest::newRow("identity number") << "4401" << QStringList{"李四"};
        QTest::newRow("unsearched columns") << "博士" << QStringList{};
        QTest::newRow("remark not searched") << "备忘" << QStringList{};
        QTest::newRow("quote") << "o'n" << QStringList{"O'Neil"};
    }

    // Searches, prints the result, saves a new certificate under the search and leaves the list.
    // All stages run for each data row, with the PDF text read for one of them.
    void search() {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        addRow({{"机构名称", "甲单位"}, {"持证人姓名", "张三"}, {"发证机关", "劳动局"}, {"学历", "博士"}});
        addRow({{"机构名称", "乙单位"}, {"持证人姓名", "O'Neil"}, {"证书编号", "博士"}, {"备注", "备忘"}});
        addRow({{"机构名称", "丙单位"}, {"持证人姓名", "李四"}, {"身份证号", "440101"}, {"养老保险", "博士"}});
        list->OpenList();
        list->Edit1->setText(text);
        list->SpeedButton9->click();
        QCOMPARE(holders(), names);

        // The print shows what the list shows and counts it.
        QPointer<QWidget> preview;
        dialogs::setModelessHook([&](QWidget* w) { preview = w; });
        list->SpeedButton4->click();
        auto* p = qobject_cast<TMavoPreview*>(preview.data());
        QVERIFY(p);
        QCOMPARE(p->document()->rowCount(), names.size());
        QCOMPARE(report->QRLabel11->text(), QStringLiteral("记录数：%1").arg(names.size()));
        // One data row is enough for the slower look into the PDF; the others check the row count
        // and the label.
        if (QTest::currentDataTag() == QLatin1String("issuing authority")) {
            const QString pdf = fx->folder() + QStringLiteral("/certificates.pdf");
            QVERIFY(p->document()->writePdf(pdf));
            if (!havePdfToText()) QSKIP("pdftotext is missing");
            const QString printed = pdfText(pdf);
            for (const QString& s : {QStringLiteral("岗位证书报表"), QStringLiteral("岗位证书名称"), QStringLiteral("张三"),
                                     QStringLiteral("劳动局"), QStringLiteral("记录数：1")})
                QVERIFY2(pdfHas(printed, s), qPrintable(printed));
            // 李四 is in the table but not in the search result, so the print must leave the name
            // out.
            QVERIFY(!pdfHas(printed, QStringLiteral("李四")));
        }
        delete preview.data();

        // A save keeps the search; leaving switches it off.
        if (!text.trimmed().isEmpty()) {
            // The new certificate matches none of the search texts, so unchanged names prove that
            // the re-read after the save kept the search. A blank search would show the new row,
            // hence the condition.
            list->SpeedButton1Click();
            editor->Edit1->setText(QStringLiteral("丁单位"));
            editor->Edit3->setText(QStringLiteral("赵六"));
            editor->BitBtn1Click();
            QCOMPARE(holders(), names);
        }
        list->SpeedButton8->click();
        QVERIFY(!mervantaDMForm->ADODS_gwzs->active());
        QVERIFY(!mervantaDMForm->ADODS_gwzs->filtered());
    }

    // The button code is what the message hook returns; left lists the holders expected to remain.
    void deletion_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("confirmed") << int(dialogs::Ok) << QStringList{"李四"};
        QTest::newRow("cancelled") << int(dialogs::Cancel) << QStringList{"张三", "李四"};
    }

    void deletion() {
        // This local hides the member of the same name, which belongs to the picture dialog.
        QFETCH(int, answer);
        QFETCH(QStringList, left);
        const QString file = picture(QStringLiteral("d.png"));
        const qlonglong id = addRow({{"机构名称", "甲单位"}, {"持证人姓名", "张三"}, {"图片1", file}});
        addRow({{"机构名称", "乙单位"}, {"持证人姓名", "李四"}});
        list->OpenList();
        QVERIFY(mervantaDMForm->ADODS_gwzs->locate(QStringLiteral("编号"), id));
        QStringList texts;
        answerMessages(answer, &texts);
        list->SpeedButton3Click();
        // The question is asked exactly once, whichever button answers it.
        QCOMPARE(texts, QStringList{QStringLiteral("确定删除该证书信息吗？")});
        QCOMPARE(holders(), left);
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [岗位证书]")).toInt(), left.size());
        // Deleting the certificate removes the row but leaves the picture file on disk, in both
        // cases.
        QVERIFY(QFile::exists(file));

        // With the list empty, 修改 and 删除 do nothing.
        fx->exec(QStringLiteral("delete from [岗位证书]"));
        list->OpenList();
        int modals = 0;
        rejectModals(&modals);
        // Without a current row there is nothing to edit or delete, so neither the editor nor the
        // question may appear.
        list->SpeedButton2Click();
        list->SpeedButton3Click();
        QCOMPARE(modals, 0);
        QVERIFY(fx->takeMessages().isEmpty());
    }
};

// Supplies main() with an application object and runs the private slots. The moc include under it
// is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestGwzs)
#include "tst_gwzs.moc"
