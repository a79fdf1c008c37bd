// The chart layer: bar and pie series over a dataset's rows, their marks,
// pies of zero and negative totals, equal labels, one series after many
// runs, and painting for print.
#include "platform/chart.h"
#include "platform/dataset.h"
#include "support/fixture.h"
#include "core/mervantadm.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QImage>
#include <QRegularExpression>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QtTest>
#include <memory>

class TestChart : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    std::unique_ptr<Dataset> ds;
    std::unique_ptr<QWidget> owner;
    ChartSeries* holder = nullptr;

    // A two-column result of the given rows, in their order.
    void rows(const QString& values) {
        // "('甲',1),('乙',2)" → select '甲' as [名称],1 as [金额] union all select …
        QStringList parts;
        static const QRegularExpression point(QStringLiteral("\\(('[^']*'),([^)]*)\\)"));
        for (auto m = point.globalMatch(values); m.hasNext();) {
            const auto one = m.next();
            parts << QStringLiteral("select ") + one.captured(1) + QStringLiteral(" as [名称],") + one.captured(2) +
                         QStringLiteral(" as [金额]");
        }
        ds = std::make_unique<Dataset>(&fx->dm->mainADOC, QStringLiteral("points"),
                                       parts.join(QStringLiteral(" union all ")));
        ds->open();
    }
    ChartSeries* run(DBChart& chart, ChartSeries::Kind kind) {
        chart.replaceSeries(holder, kind, owner.get());
        holder->setMarks(kind == ChartSeries::Kind::Bar ? ChartSeries::Marks::Value
                                                        : ChartSeries::Marks::LabelAndPercent);
        holder->setDataSource(ds.get(), QStringLiteral("名称"), QStringLiteral("金额"));
        return holder;
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        owner = std::make_unique<QWidget>();
        holder = nullptr;
    }
    void cleanup() {
        owner.reset();  // deletes the series it owns
        ds.reset();
        fx.reset();
    }

    // Bars in query order, one colour per point, the value as the mark.
    void barFollowsQueryOrder() {
        rows(QStringLiteral("('乙',20.5),('甲',1000000),('丙',-3)"));
        DBChart chart(owner.get());
        run(chart, ChartSeries::Kind::Bar);
        QCOMPARE(chart.categories(), (QStringList{QStringLiteral("乙"), QStringLiteral("甲"), QStringLiteral("丙")}));
        QCOMPARE(chart.markTexts(), (QStringList{QStringLiteral("20.5"), QStringLiteral("1000000"), QStringLiteral("-3")}));
        auto* bars = qobject_cast<QStackedBarSeries*>(chart.shownSeries());
        QVERIFY(bars);
        QCOMPARE(bars->count(), 3);
        QSet<QRgb> colours;
        for (QBarSet* set : bars->barSets()) colours.insert(set->color().rgb());
        QCOMPARE(colours.size(), 3);
        // Each point's bar stands in its own category.
        QCOMPARE(bars->barSets()[1]->at(1), 1000000.0);
        QCOMPARE(bars->barSets()[1]->at(0), 0.0);
    }

    // Two customers of one name keep a bar each, in step with their values.
    void equalLabelsKeepTheirBars() {
        rows(QStringLiteral("('甲公司',5),('乙公司',7),('甲公司',9)"));
        DBChart chart(owner.get());
        run(chart, ChartSeries::Kind::Bar);
        QCOMPARE(chart.categories(),
                 (QStringList{QStringLiteral("甲公司"), QStringLiteral("乙公司"), QStringLiteral("甲公司")}));
        auto* axis = qobject_cast<QBarCategoryAxis*>(chart.chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(axis);
        QCOMPARE(axis->count(), 3);
        QCOMPARE(chart.markTexts(), (QStringList{QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("9")}));
    }

    // A pie shows the positive points with their share of the positive total.
    void pieShares_data() {
        QTest::addColumn<QString>("values");
        QTest::addColumn<QStringList>("marks");
        QTest::newRow("thirds") << QStringLiteral("('甲',1),('乙',2)")
                                << QStringList{QStringLiteral("甲 33.33%"), QStringLiteral("乙 66.67%")};
        QTest::newRow("zero and negative left out")
            << QStringLiteral("('甲',0),('乙',-5),('丙',4)") << QStringList{QStringLiteral("丙 100%")};
        QTest::newRow("zero total") << QStringLiteral("('甲',0),('乙',0)") << QStringList{};
        QTest::newRow("negative total") << QStringLiteral("('甲',-1),('乙',-2)") << QStringList{};
    }
    void pieShares() {
        QFETCH(QString, values);
        QFETCH(QStringList, marks);
        rows(values);
        DBChart chart(owner.get());
        run(chart, ChartSeries::Kind::Pie);
        QCOMPARE(chart.markTexts(), marks);
        auto* pie = qobject_cast<QPieSeries*>(chart.shownSeries());
        QVERIFY(pie);
        QCOMPARE(pie->count(), int(marks.size()));
        for (QPieSlice* s : pie->slices()) QVERIFY(s->isLabelVisible());
    }

    // Every run replaces the series: one on the chart, the old one deleted.
    void oneSeriesAfterManyRuns() {
        rows(QStringLiteral("('甲',1),('乙',2)"));
        DBChart chart(owner.get());
        QPointer<ChartSeries> first = run(chart, ChartSeries::Kind::Bar);
        for (int i = 0; i < 20; ++i) run(chart, i % 2 ? ChartSeries::Kind::Bar : ChartSeries::Kind::Pie);
        QVERIFY(first.isNull());
        QCOMPARE(owner->findChildren<ChartSeries*>().size(), 1);
        QCOMPARE(chart.seriesCount(), 1);
        QCOMPARE(chart.chart()->series().size(), 1);
        DBChart::releaseSeries(holder);
        QVERIFY(!holder);
        QCOMPARE(chart.seriesCount(), 0);
        QCOMPARE(chart.chart()->series().size(), 0);
    }

    // The chart paints onto any painter: the title and bars reach the image.
    void rendersForPrint() {
        rows(QStringLiteral("('甲',1),('乙',2)"));
        DBChart chart(owner.get());
        chart.setTitleLine(0, QStringLiteral("按日统计销售总额"));
        run(chart, ChartSeries::Kind::Bar);
        QImage image(800, 560, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        chart.render(&p, QRectF(0, 0, 800, 560));
        p.end();
        QSet<QRgb> seen;
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4) seen.insert(image.pixel(x, y));
        QVERIFY(seen.size() > 3);
        QVERIFY(seen.contains(QColor(255, 0, 0).rgb()) || seen.contains(QColor(0, 128, 0).rgb()));
    }
};

QTEST_MAIN(TestChart)
#include "tst_chart.moc"
