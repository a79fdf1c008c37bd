/*
 * Runs filter texts against six fixed rows and compares the indexes of the rows that match with a
 * list worked out by hand. A text is compiled once with the field names and date flags, then the
 * compiled filter is asked about the rows in turn. Malformed texts have to fail while compiling,
 * before a row is looked at. The search tests first build a filter text from what was typed and
 * then send it down the same path, so quoting and parsing are checked against each other.
 */
#include "platform/dberror.h"
#include "platform/filter.h"

#include <QtTest>

// A small fixed set of rows, in the value kinds the datasets hold: text,
// date/time text, real, integer (yes/no as 0/1) and NULL.
namespace {

// The order matters: the values of a row and the flags in kDate are matched to these names by
// position.
const QStringList kFields = {QStringLiteral("客户编号"), QStringLiteral("客户名称"), QStringLiteral("日期"),
                             QStringLiteral("金额"),     QStringLiteral("是否完成"), QStringLiteral("进货标记"),
                             QStringLiteral("类别编号"), QStringLiteral("Id")};
// Marks 日期 alone as a date. Its values are stored as text, so without the flag "2024-01-31" and
// "2024-01-31 00:00:00" would be different values.
const QVector<bool> kDate = {false, false, true, false, false, false, false, false};

// The position of a row here is the number used in the expected lists, so inserting or reordering
// rows changes the expectations of nearly all tests. Row 3 has NULL in all but its first and last
// fields, and row 5 has an empty name that is not NULL; the pair keeps those two cases apart.
QVector<QVector<QVariant>> rows() {
    // An invalid QVariant stands for a NULL field.
    const QVariant null;
    return {
        {QStringLiteral("KH001"), QStringLiteral("O'Brien Trading"), QStringLiteral("2024-01-01 00:00:00"), 100.0,
         QStringLiteral("否"), 1, 5, 1},
        {QStringLiteral("kh002"), QStringLiteral("50% off*shop"), QStringLiteral("2024-01-31 10:00:00"), 0.0,
         QStringLiteral("是"), 0, 12, 2},
        {QStringLiteral("KH003"), QStringLiteral("a_b?c[d]"), QStringLiteral("2024-01-31"), 12.5,
         QStringLiteral("否"), 1, 5, 3},
        {QStringLiteral("KH004"), null, null, null, null, null, null, 4},
        {QStringLiteral("Kh005"), QStringLiteral("ABC公司"), QStringLiteral("2024-02-01 00:00:00"), -3.0,
         QStringLiteral("是"), 0, 7, 5},
        {QStringLiteral("KH006"), QString(""), QStringLiteral("2023-12-31 23:59:59"), 1300.0, QStringLiteral("否"),
         1, 3, 6},
    };
}

// Returns the indexes of the matching rows in ascending order, so the expected lists must be
// ascending too. A DbError from compile passes through to the caller.
QList<int> matching(const QString& text) {
    const auto f = RowFilter::compile(text, kFields, kDate);
    QList<int> hits;
    const auto all = rows();
    for (int i = 0; i < all.size(); ++i)
        if (f->matches(all.at(i))) hits << i;
    return hits;
}

}  // namespace

class TestFilter : public QObject {
    Q_OBJECT
private slots:
    void evaluates_data();
    void evaluates();
    void rejectsMalformed_data();
    void rejectsMalformed();
    void buildsSearchFilter_data();
    void buildsSearchFilter();
    void searchMatchesTextLiterally_data();
    void searchMatchesTextLiterally();
};

// Each data row pairs a filter text with the indexes from rows() it must select.
void TestFilter::evaluates_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<int>>("expected");
    const QList<int> all = {0, 1, 2, 3, 4, 5};

    // No condition at all keeps even row 3, whose fields are mostly NULL.
    QTest::newRow("empty") << "" << all;
    QTest::newRow("blank") << "  \t " << all;

    // like: only one '*' or '%' at each end is a wildcard
    QTest::newRow("like doubled quote, any case") << "[客户名称] like '*o''brien*'" << QList<int>{0};
    // Finds the O of "O'Brien" and the small o of "off" and "shop".
    QTest::newRow("like contains") << "[客户名称] like '*O*'" << QList<int>{0, 1};
    QTest::newRow("like literal %") << "[客户名称] like '*%*'" << QList<int>{1};
    // The outer asterisks are taken off and "f*s" is searched literally; it occurs in "off*shop".
    // With an inner wildcard this row would match as well, so the next two cases are needed to
    // tell more.
    QTest::newRow("like literal * inside") << "[客户名称] like '*f*s*'" << QList<int>{1};
    // One asterisk comes off each end, which leaves "off*" to be found. Taking off both trailing
    // ones would lose the character searched for.
    QTest::newRow("like literal * at end of text") << "[客户名称] like '*off**'" << QList<int>{1};
    // The middle asterisk is the text searched, the outer two are wildcards. A search for a typed
    // "*" produces exactly this pattern.
    QTest::newRow("like searched *") << "[客户名称] like '***'" << QList<int>{1};
    QTest::newRow("like literal _") << "[客户名称] like '*a_b*'" << QList<int>{2};
    // In SQL the underscore would stand for the b of "a_b?c[d]" only if the rest fitted; here it
    // has to be in the value as it is, and "a_c" is nowhere.
    QTest::newRow("like _ is no wildcard") << "[客户名称] like '*a_c*'" << QList<int>{};
    QTest::newRow("like literal ?") << "[客户名称] like '*b?c*'" << QList<int>{2};
    // As a one-character wildcard the question mark would match the "b?c[d" stretch no better than
    // literally, and the literal "b?d" does not occur.
    QTest::newRow("like ? is no wildcard") << "[客户名称] like '*b?d*'" << QList<int>{};
    QTest::newRow("like literal [") << "[客户名称] like '*c[d]*'" << QList<int>{2};
    // Without a leading wildcard the value has to begin with the text, here "ABC公司" in another
    // case.
    QTest::newRow("like prefix") << "[客户名称] like 'abc*'" << QList<int>{4};
    QTest::newRow("like suffix") << "[客户名称] like '*公司'" << QList<int>{4};
    QTest::newRow("like whole value") << "[客户名称] like 'abc公司'" << QList<int>{4};
    QTest::newRow("like without wildcard is not contains") << "[客户名称] like 'abc'" << QList<int>{};
    QTest::newRow("like % at the ends") << "[客户名称] like '%ABC%'" << QList<int>{4};
    // With both wildcards removed the text is empty and is contained in any value, including the
    // empty name of row 5, but a NULL is not a value.
    QTest::newRow("like anything skips NULL") << "[客户名称] like '**'" << QList<int>{0, 1, 2, 4, 5};
    // A number is turned into text for like, so 12.5 contains "12.5".
    QTest::newRow("like on a number") << "[金额] like '*12.5*'" << QList<int>{2};
    QTest::newRow("LIKE keyword any case") << "[客户编号] LIKE '*KH00*'" << all;

    // equality and order of texts, case-insensitive; NULL never matches
    QTest::newRow("text equal") << "[是否完成]='否'" << QList<int>{0, 2, 5};
    QTest::newRow("text equal any case") << "[客户编号]='kh001'" << QList<int>{0};
    // Row 3 is left out: a NULL name does not equal the empty text, and the next case shows that
    // it does not differ from it either.
    QTest::newRow("equal empty text") << "[客户名称]=''" << QList<int>{5};
    QTest::newRow("not equal empty text") << "[客户名称]<>''" << QList<int>{0, 1, 2, 4};
    // Case is ignored for order too: "Kh005" equals the operand and "KH006" follows it.
    QTest::newRow("text order") << "[客户编号]>='kh005'" << QList<int>{4, 5};
    QTest::newRow("bare field name") << "是否完成='是'" << QList<int>{1, 4};
    QTest::newRow("field name any case") << "[id]=3 or ID>=6" << QList<int>{2, 5};
    QTest::newRow("spaces and line breaks") << "  [类别编号]\n =  5  " << QList<int>{0, 2};

    // numbers and yes/no
    QTest::newRow("number greater") << "[金额]>100" << QList<int>{5};
    QTest::newRow("number greater or equal") << "[金额]>=100" << QList<int>{0, 5};
    QTest::newRow("negative number") << "[金额]=-3" << QList<int>{4};
    QTest::newRow("number not zero skips NULL") << "[金额]<>0" << QList<int>{0, 2, 4, 5};
    QTest::newRow("decimal") << "[金额]=12.50" << QList<int>{2};
    // The quoted operand is compared as a number because the field holds numbers. As texts, "100"
    // and "1300" would both sort before "99" and nothing would match.
    QTest::newRow("number against quoted number") << "[金额]>'99'" << QList<int>{0, 5};
    // As texts, "5" would sort after "10" and rows 0 and 2 would match wrongly.
    QTest::newRow("integer is numeric, not text") << "[类别编号]>10" << QList<int>{1};
    QTest::newRow("yes/no not 0") << "[进货标记]<>0" << QList<int>{0, 2, 5};
    QTest::newRow("yes/no 0") << "[进货标记]=0" << QList<int>{1, 4};
    // true and false are keywords that compare like 1 and 0 with a field that stores integers.
    QTest::newRow("yes/no true") << "[进货标记]=true" << QList<int>{0, 2, 5};
    QTest::newRow("yes/no FALSE") << "[进货标记]=FALSE" << QList<int>{1, 4};

    // dates by time value: a date alone is midnight
    QTest::newRow("period of dates") << "[日期]>='2024-01-01' and [日期]<='2024-01-31'" << QList<int>{0, 2};
    // The late end time brings in row 1, dated 2024-01-31 10:00:00. With the date alone the period
    // ends at midnight and that row is outside.
    QTest::newRow("period to 23:59:59")
        << "[日期]>='2024-01-01 00:00:00' and [日期]<='2024-01-31 23:59:59'" << QList<int>{0, 1, 2};
    QTest::newRow("date alone equals midnight") << "[日期]='2024-01-31 00:00:00'" << QList<int>{2};
    QTest::newRow("midnight equals date alone") << "[日期]='2024-01-01'" << QList<int>{0};
    QTest::newRow("before a day") << "[日期]<'2024-01-01'" << QList<int>{5};
    // Row 1 counts as after the day because 10:00 is later than the midnight the date stands for.
    QTest::newRow("after a day") << "[日期]>'2024-01-31'" << QList<int>{1, 4};
    QTest::newRow("date not equal skips NULL") << "[日期]<>'2024-01-01'" << QList<int>{1, 2, 4, 5};
    // Slashes are accepted in the operand although the rows use dashes. Row 0 is equal and row 5
    // earlier; a plain text comparison would not treat row 0 as equal.
    QTest::newRow("date with slashes") << "[日期]<='2024/01/01'" << QList<int>{0, 5};

    // and, or, not, parentheses
    QTest::newRow("and binds tighter than or")
        << "[是否完成]='是' or [进货标记]=1 and [金额]>100" << QList<int>{1, 4, 5};
    // The group admits rows 0, 1, 2, 4 and 5, and the amount then leaves row 5. Without
    // parentheses, the case before, rows 1 and 4 match through the first term alone.
    QTest::newRow("parentheses first")
        << "([是否完成]='是' or [进货标记]=1) and [金额]>100" << QList<int>{5};
    QTest::newRow("or chain") << "[客户编号]='KH001' or [客户编号]='KH003' or [客户编号]='KH006'"
                              << QList<int>{0, 2, 5};
    QTest::newRow("nested parentheses") << "(([类别编号]=5) and ([是否完成]='否'))" << QList<int>{0, 2};
    QTest::newRow("period and equality")
        << "[日期]>='2024-01-01' and [日期]<='2024-01-31' and [是否完成]='否'" << QList<int>{0, 2};
    // A comparison with NULL is plainly false and not turns it into true, so row 3 matches. SQL
    // would leave the result unknown and drop the row.
    QTest::newRow("not") << "not [是否完成]='是'" << QList<int>{0, 2, 3, 5};
    QTest::newRow("not of a group") << "NOT ([是否完成]='是' or [金额]<0)" << QList<int>{0, 2, 3, 5};
    QTest::newRow("keywords any case") << "[是否完成]='是' AnD [进货标记]=0 Or [类别编号]=3"
                                       << QList<int>{1, 4, 5};
}

void TestFilter::evaluates() {
    QFETCH(QString, filter);
    QFETCH(QList<int>, expected);
    QCOMPARE(matching(filter), expected);
}

// The second column is a piece of the message that an operator needs, such as the name of the
// field or the bad date.
void TestFilter::rejectsMalformed_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("inMessage");  // part of the message, or "" for any
    QTest::newRow("missing )") << "([类别编号]=5" << "";
    QTest::newRow("extra )") << "[类别编号]=5)" << "";
    QTest::newRow("empty parentheses") << "()" << "";
    QTest::newRow("unterminated quote") << "[客户名称]='abc" << "引号";
    // The doubled quote is a quote inside the text, so the text is still open when the filter
    // ends.
    QTest::newRow("unterminated like pattern") << "[客户名称] like '*it''s" << "引号";
    QTest::newRow("unterminated bracket") << "[客户名称='x'" << "]";
    QTest::newRow("empty bracket") << "[]='x'" << "";
    QTest::newRow("unknown field") << "[未知字段]='x'" << "过滤条件中的字段不存在：未知字段";
    QTest::newRow("unknown bare field") << "abc='x'" << "abc";
    QTest::newRow("missing right operand") << "[类别编号]=" << "";
    QTest::newRow("missing left operand") << "=5" << "";
    QTest::newRow("missing operator") << "[类别编号] 5" << "";
    QTest::newRow("field alone") << "[类别编号]" << "";
    QTest::newRow("double operator") << "[客户名称] = = 'x'" << "";
    QTest::newRow("trailing and") << "[类别编号]=5 and" << "";
    QTest::newRow("leading or") << "or [类别编号]=5" << "";
    QTest::newRow("two terms without and") << "[类别编号]=5 [金额]=1" << "";
    // The right side of like has to be a quoted text; a field there is refused even though it
    // exists.
    QTest::newRow("like needs a text") << "[客户名称] like [客户编号]" << "like";
    QTest::newRow("sign without number") << "[金额]=-x" << "";
    QTest::newRow("unknown character") << "[类别编号]=5; drop" << ";";
    // The form is right but month 13 does not exist. The operand has to be converted while
    // compiling, since no row is ever matched here.
    QTest::newRow("invalid date") << "[日期]>='2024-13-45'" << "2024-13-45";
    QTest::newRow("no date") << "[日期]>='abc'" << "abc";
    // Input this deep has to end in a DbError and not in an exhausted call stack.
    QTest::newRow("deep nesting") << QString(100000, QLatin1Char('(')) << "";
    // Apart from its depth this is a correct filter, so the error can come only from a limit on
    // nesting, which has to cover not as well as parentheses.
    QTest::newRow("deep not") << QStringLiteral("not ").repeated(5000) + "[类别编号]=5" << "";
}

void TestFilter::rejectsMalformed() {
    QFETCH(QString, filter);
    QFETCH(QString, inMessage);
    try {
        RowFilter::compile(filter, kFields, kDate);
        // Reached when compile accepts the text; QFAIL records the failure and leaves the
        // function.
        QFAIL("no DbError");
    } catch (const DbError& e) {
        QVERIFY(!e.message().isEmpty());
        // An empty inMessage is contained in any message, so those rows check only that there is
        // one.
        QVERIFY2(e.message().contains(inMessage), qPrintable(e.message()));
    }
}

void TestFilter::buildsSearchFilter_data() {
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QStringList two = {QStringLiteral("客户编号"), QStringLiteral("客户名称")};
    QTest::newRow("terms joined with or") << two << "kh" << "[客户编号] like '*kh*' or [客户名称] like '*kh*'";
    // Trimming comes before the wildcards are added, and each quote is doubled so that it cannot
    // end the quoted text.
    QTest::newRow("trimmed, quotes doubled")
        << two << "  O'Brien's " << "[客户编号] like '*O''Brien''s*' or [客户名称] like '*O''Brien''s*'";
    QTest::newRow("one column") << QStringList{QStringLiteral("姓名")} << "*" << "[姓名] like '***'";
    // Nothing to search gives an empty filter, which matches all rows, and not a "**" pattern,
    // which would drop rows with NULL in the searched columns.
    QTest::newRow("empty") << two << "" << "";
    QTest::newRow("blank") << two << "  \t " << "";
}

void TestFilter::buildsSearchFilter() {
    QFETCH(QStringList, columns);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(buildSearchFilter(columns, text), expected);
    QCOMPARE(filterQuote(QStringLiteral("it's")), QStringLiteral("'it''s'"));
}

// What an operator types is searched as typed, anywhere in the value.
void TestFilter::searchMatchesTextLiterally_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("quote") << "'" << QList<int>{0};
    QTest::newRow("name with quote") << "o'brien" << QList<int>{0};
    QTest::newRow("asterisk") << "*" << QList<int>{1};
    QTest::newRow("percent") << "%" << QList<int>{1};
    QTest::newRow("underscore") << "_" << QList<int>{2};
    QTest::newRow("bracket") << "[" << QList<int>{2};
    QTest::newRow("question mark") << "?" << QList<int>{2};
    // Row 3 is found through its number although its name is NULL, because the columns are joined
    // with or.
    QTest::newRow("number part, any case") << "kh00" << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("trimmed") << "  公司 " << QList<int>{4};
    // The quotes are doubled, so the whole input is one text that no value contains. If the first
    // quote closed the pattern, the category term would match rows 0 and 2.
    QTest::newRow("filter syntax stays text") << "' or [类别编号]=5 or [客户名称]='" << QList<int>{};
}

void TestFilter::searchMatchesTextLiterally() {
    QFETCH(QString, text);
    QFETCH(QList<int>, expected);
    // Builds and compiles in one go, so a pattern that is built one way and read another shows up
    // here.
    QCOMPARE(matching(buildSearchFilter({QStringLiteral("客户编号"), QStringLiteral("客户名称")}, text)), expected);
}

// Filters need no window system, so the test runs with a plain core application.
QTEST_GUILESS_MAIN(TestFilter)
#include "tst_filter.moc"
