// Products: pinyin short codes, the product saves with their opening
// receipt, the moving-average cost of receipts and returns, categories.
#include "core/mervantadm.h"
#include "platform/dataset.h"
#include "sales/productrules.h"
#include "support/fixture.h"

#include <QtTest>
#include <memory>

// The rules are called directly on a fresh database, with no windows in between, and judged by
// their result value and by what the product, movement and category tables hold afterwards. The
// tests do not depend on one another, but within costChain each step starts from the stock and
// cost the previous one left.
class TestProductRules : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;

    double num(const QString& sql) { return fx->scalar(sql).toDouble(); }
    // Also used to read a single whole number, such as a marker or a parent id, and not only for
    // counts.
    qlonglong count(const QString& sql) { return fx->scalar(sql).toLongLong(); }
    // Gives an input that is accepted as it stands, so a test changes just the field it is about.
    // The quantity is text, as typed, and with 5 at a cost of 2.5 the opening receipt comes to
    // 12.5.
    static ProductInput product(const QString& number) {
        ProductInput p;
        p.number = number;
        p.category = QStringLiteral("电器");
        p.categoryId = 3;
        p.name = QStringLiteral("电视机");
        p.shortCode = ShortCode(p.name);
        p.cost = 2.5;
        p.price = 4;
        p.quantity = QStringLiteral("5");
        p.tracked = true;
        return p;
    }

private slots:
    void init() { fx = std::make_unique<AppFixture>(); }
    void cleanup() { fx.reset(); }

    // First-level GBK characters are ordered by pinyin, so an initial is a range of codes. The
    // rows test both edges: 0xB0C4 is still A and 0xB0C5 already B. Codes outside the first level
    // give a blank.
    void initials_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("letter");
        QTest::newRow("first of A") << 0xB0A1 << "A";
        QTest::newRow("below the first level") << 0xB0A0 << " ";
        QTest::newRow("last of A") << 0xB0C4 << "A";
        QTest::newRow("first of B") << 0xB0C5 << "B";
        QTest::newRow("last of X") << 0xD1B8 << "X";
        QTest::newRow("first of Y") << 0xD1B9 << "Y";
        QTest::newRow("last of Z") << 0xD7F9 << "Z";
        QTest::newRow("second level") << 0xD7FA << " ";
        QTest::newRow("ascii pair") << 0x4142 << " ";
    }
    void initials() {
        QFETCH(int, code);
        QFETCH(QString, letter);
        // The code is split into the two bytes the function takes: 0xB0A1 becomes 0xB0 and 0xA1.
        QCOMPARE(QString(PinyinInitial(uchar(code >> 8), uchar(code & 0xFF))), letter);
    }

    void shortCodes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        // These are plain narrow literals that Qt reads as UTF-8, so the file has to stay saved in
        // that encoding. In LED显示屏P3 the result is LED, then XSP for the three characters, then
        // P3.
        QTest::newRow("电视机") << "电视机" << "DSJ";
        QTest::newRow("学生") << "学生" << "XS";
        QTest::newRow("压 starts Y") << "压" << "Y";
        QTest::newRow("digits stand for themselves") << "彩色电视机29寸" << "CSDSJ29C";
        QTest::newRow("Latin letters first, upper case") << "LED显示屏P3" << "LEDXSPP3";
        QTest::newRow("lower-case letters") << "tv机" << "TVJ";
        QTest::newRow("one letter shifts nothing") << "A电视" << "ADS";
        QTest::newRow("blanks and symbols give nothing") << "电 视-机（大）" << "DSJD";
        QTest::newRow("second-level character gives nothing") << "丌电" << "D";
        QTest::newRow("full-width letter gives nothing") << "Ａ电" << "D";
        QTest::newRow("no GBK form gives nothing") << "😀电视" << "DS";
    }
    void shortCodes() {
        QFETCH(QString, name);
        QFETCH(QString, code);
        QCOMPARE(ShortCode(name), code);
    }

    void addWithOpeningReceipt() {
        // The blanks around the number are trimmed before storing, or the query for T1 below would
        // find nothing.
        QCOMPARE(AddProduct(fx->dm, product(QStringLiteral(" T1 ")), QDate(2026, 12, 21)), ProductResult::Saved);
        QCOMPARE(num("select [库存量] from [商品信息] where [商品编号]='T1'"), 5.0);
        QCOMPARE(fx->scalar(QStringLiteral("select [拼音简码] from [商品信息]")).toString(), QStringLiteral("DSJ"));
        QCOMPARE(count(QStringLiteral("select count(*) from [商品进退货]")), 1LL);
        QCOMPARE(fx->scalar(QStringLiteral("select [日期] from [商品进退货]")).toString(), QStringLiteral("2026-12-21 00:00:00"));
        QCOMPARE(num("select [单价] from [商品进退货]"), 2.5);
        // 5 × 2.5 = 12.5, the opening quantity at the product's cost.
        QCOMPARE(num("select [金额] from [商品进退货]"), 12.5);
        QCOMPARE(fx->scalar(QStringLiteral("select [备注] from [商品进退货]")).toString(), QString());
        // Reads the marker itself, where 1 stands for a receipt and 0 for a return.
        QCOMPARE(count(QStringLiteral("select [进货标记] from [商品进退货]")), 1LL);

        ProductInput none = product(QStringLiteral("T2"));
        // An empty quantity is valid and means no opening stock: the product is saved, but the
        // movement count stays at 1.
        none.quantity = QString();
        QCOMPARE(AddProduct(fx->dm, none, QDate(2026, 12, 21)), ProductResult::Saved);
        QCOMPARE(count(QStringLiteral("select count(*) from [商品进退货]")), 1LL);
    }

    // The number in the first column tells refusals() which field to spoil. The expected results
    // are held as int because the test column has that type.
    void refusals_data() {
        QTest::addColumn<int>("what");
        QTest::addColumn<int>("expected");
        QTest::newRow("number") << 1 << int(ProductResult::NumberMissing);
        QTest::newRow("category") << 2 << int(ProductResult::CategoryMissing);
        QTest::newRow("name") << 3 << int(ProductResult::NameMissing);
        QTest::newRow("duplicate, blanks around") << 4 << int(ProductResult::DuplicateNumber);
        QTest::newRow("duplicate, other case") << 5 << int(ProductResult::DuplicateNumber);
        QTest::newRow("quantity with two points") << 6 << int(ProductResult::BadQuantity);
    }
    void refusals() {
        QFETCH(int, what);
        QFETCH(int, expected);
        // Saved first so that cases 4 and 5 have a number to collide with. It also fixes both
        // counts at 1 for the checks at the end.
        QCOMPARE(AddProduct(fx->dm, product(QStringLiteral("A1")), QDate(2026, 12, 21)), ProductResult::Saved);
        ProductInput p = product(QStringLiteral("B1"));
        if (what == 1) p.number = QStringLiteral(" ");
        if (what == 2) p.category.clear();
        if (what == 3) p.name = QStringLiteral("  ");
        if (what == 4) p.number = QStringLiteral(" A1 ");
        // Numbers that differ only in case count as the same product.
        if (what == 5) p.number = QStringLiteral("a1");
        if (what == 6) p.quantity = QStringLiteral("1..2");
        QCOMPARE(int(AddProduct(fx->dm, p, QDate(2026, 12, 21))), expected);
        // A refused product leaves neither a product row nor an opening receipt.
        QCOMPARE(count(QStringLiteral("select count(*) from [商品信息]")), 1LL);
        QCOMPARE(count(QStringLiteral("select count(*) from [商品进退货]")), 1LL);
    }

    void modifyKeepsStockAndNumber() {
        AddProduct(fx->dm, product(QStringLiteral("A1")), QDate(2026, 12, 21));
        ProductInput p = product(QStringLiteral("A1"));
        p.name = QStringLiteral("学生");
        // Stock changes only through movements, so the 99 must be ignored: stock stays at 5 and no
        // movement is added. The cost, by contrast, is taken over as entered.
        p.quantity = QStringLiteral("99");
        p.cost = 7;
        QCOMPARE(ModifyProduct(fx->dm, QStringLiteral("A1"), p), ProductResult::Saved);
        QCOMPARE(num("select [库存量] from [商品信息]"), 5.0);
        QCOMPARE(num("select [成本价] from [商品信息]"), 7.0);
        QCOMPARE(count(QStringLiteral("select count(*) from [商品进退货]")), 1LL);
        QCOMPARE(ModifyProduct(fx->dm, QStringLiteral("gone"), p), ProductResult::NotFound);
    }

    void deleteTakesMovements() {
        AddProduct(fx->dm, product(QStringLiteral("A1")), QDate(2026, 12, 21));
        AddProduct(fx->dm, product(QStringLiteral("A2")), QDate(2026, 12, 21));
        // A sale line for the product about to be deleted. It has to survive, as past sales keep
        // their lines; only the product and its receipts and returns go.
        fx->exec(QStringLiteral("insert into [客户销售明细] ([销售单号],[商品编号]) values('XS1','A1')"));
        Dataset* list = fx->dm->ADODS_spxx;
        list->open();
        // The delete works on the row the list stands on, here A1. With the list closed there is
        // no current row, and the call at the end returns false.
        list->first();
        QVERIFY(DeleteCurrentProduct(fx->dm));
        QCOMPARE(count(QStringLiteral("select count(*) from [商品信息]")), 1LL);
        QCOMPARE(count(QStringLiteral("select count(*) from [商品进退货] where [商品编号]='A1'")), 0LL);
        QCOMPARE(count(QStringLiteral("select count(*) from [商品进退货] where [商品编号]='A2'")), 1LL);
        QCOMPARE(count(QStringLiteral("select count(*) from [客户销售明细]")), 1LL);
        list->close();
        QVERIFY(!DeleteCurrentProduct(fx->dm));
    }

    void costChain() {
        fx->exec(QStringLiteral("insert into [商品信息] ([商品编号],[库存量],[成本价],[使用数量]) values('C',10,5,1)"));
        // One movement and what must be true after it: stock, cost and the amount written on the
        // movement.
        struct Step {
            bool receipt;
            double price;
            const char* qty;
            double stock, cost, amount;
        };
        // The cost is the value of the stock after the movement divided by its quantity. First
        // row: (10 × 5 + 10 × 8) ÷ 20 = 6.5; second: (20 × 6.5 - 5 × 8) ÷ 15 = 6. In the last but
        // one the return is worth 50 against a stock of 1.235, which would make the cost negative,
        // so it stays. Last: (0.5 × 1.235 + 2) ÷ 1.5 = 1.745.
        const Step steps[] = {
            {true, 8, "10", 20, 6.5, 80},     // the worked example
            {false, 8, "5", 15, 6, 40},
            {false, 1, "15", 0, 6, 15},       // to zero: the cost stays
            {true, 2.5, "3", 3, 2.5, 7.5},    // onto zero: the receipt's price
            {false, 1, "5", -2, 2.5, 5},      // below zero: the cost stays
            {true, 4.1234, "2", 0, 2.5, 8.25},  // back to zero from below
            {true, 1.23456, "1", 1, 1.235, 1.23},  // onto zero, to thousandths
            {false, 100, "0.5", 0.5, 1.235, 50},   // a return worth more than the stock
            {true, 2, "1", 1.5, 1.745, 2},
        };
        for (const Step& s : steps) {
            QCOMPARE(SaveStockMovement(fx->dm, QStringLiteral("C"), s.receipt, s.price, QString::fromLatin1(s.qty),
                                       QStringLiteral(" 备 "), QDate(2026, 12, 21)),
                     MovementResult::Saved);
            QCOMPARE(num("select [库存量] from [商品信息]"), s.stock);
            QCOMPARE(num("select [成本价] from [商品信息]"), s.cost);
            // The highest rowid is the movement just written, so each step checks its own amount.
            QCOMPARE(num("select [金额] from [商品进退货] where rowid=(select max(rowid) from [商品进退货])"), s.amount);
        }
        // The product is exactly 0.125, a true tie, and goes to 0.12; 0.375 in the next line goes
        // to 0.38. Rounding half up would give 0.13 for the first.
        QCOMPARE(MovementAmount(0.25, 0.5), 0.12);  // half a cent goes to the even cent
        QCOMPARE(MovementAmount(0.75, 0.5), 0.38);
        QCOMPARE(fx->scalar(QStringLiteral("select [备注] from [商品进退货] limit 1")).toString(), QStringLiteral("备"));
        // Four of the nine steps are returns. The refused movements below add nothing, so the
        // total is still 9 at the end.
        QCOMPARE(count(QStringLiteral("select count(*) from [商品进退货] where [进货标记]=0")), 4LL);
        QCOMPARE(SaveStockMovement(fx->dm, QStringLiteral("C"), true, 1, QStringLiteral("0"), {}, QDate(2026, 12, 21)),
                 MovementResult::ZeroQuantity);
        QCOMPARE(SaveStockMovement(fx->dm, QStringLiteral("C"), true, 1, QStringLiteral("1.2.3"), {}, QDate(2026, 12, 21)),
                 MovementResult::BadQuantity);
        QCOMPARE(count(QStringLiteral("select count(*) from [商品进退货]")), 9LL);
    }

    void categories() {
        const int a = AddCategory(fx->dm, QStringLiteral("电器"), 0);
        const int b = AddCategory(fx->dm, QStringLiteral("电视"), a);
        QVERIFY(b > a);
        // Reads the parent id of the new category, which must be the id returned for the first
        // one. A parent of 0 marks the top level.
        QCOMPARE(count(QStringLiteral("select [父结点] from [商品类型] where [编号]=%1").arg(b)), qlonglong(a));
        RenameCategory(fx->dm, b, QStringLiteral("彩电"));
        QCOMPARE(fx->scalar(QStringLiteral("select [商品类型] from [商品类型] where [编号]=%1").arg(b)).toString(),
                 QStringLiteral("彩电"));
        QVERIFY(!CategoryHasProducts(fx->dm, b));
        fx->exec(QStringLiteral("insert into [商品信息] ([商品编号],[类别编号]) values('X',%1)").arg(b));
        QVERIFY(CategoryHasProducts(fx->dm, b));
        DeleteCategory(fx->dm, a);
        // Deleting the parent removes one row only; the category below it is not deleted along
        // with it.
        QCOMPARE(count(QStringLiteral("select count(*) from [商品类型]")), 1LL);
    }
};

QTEST_MAIN(TestProductRules)
#include "tst_productrules.moc"
