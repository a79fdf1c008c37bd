// Certificate pictures: the guards a stored path passes before it is read,
// the empty-slot marker, and the viewer's size and place.
#include "registers/pictures.h"
#include "support/files.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

// Feeds good, broken and hostile files to the picture loader and checks that each is turned away
// for the right reason, then checks the slot marker and the viewer's placement. initTestCase
// builds the files once in a temporary folder that the load tests share and do not change. Each
// rule is a table: a _data method fills the rows and the method of the same name runs once per
// row. The decode counter ties the guards together, since a refused file must leave it unmoved.
class TestPictures : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }

private slots:
    // Runs once before the tests. The names are chosen so that the extension does not give the
    // kind away: a folder called .png, a pipe called .jpg, text called .jpg.
    void initTestCase() {
        QVERIFY(dir.isValid());
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(path(QStringLiteral("ok.png")), "PNG"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.png")));
        // Opening a pipe for reading can block until a writer appears, so the loader has to refuse
        // it by its kind before opening it, or the test would hang here.
        QVERIFY(::mkfifo(QFile::encodeName(path(QStringLiteral("fifo.jpg"))).constData(), 0600) == 0);
        // Headers that declare more than the guards allow, with hardly any data behind them.
        writeFile(path(QStringLiteral("wide.ppm")), QByteArray("P6\n20000 10\n255\n") + QByteArray(30, '\0'));
        // Neither side reaches the 20000 of wide.ppm, but 11000 x 10000 is 110 million pixels, so
        // this one tests the limit on the area.
        writeFile(path(QStringLiteral("huge.ppm")), QByteArray("P6\n11000 10000\n255\n") + QByteArray(30, '\0'));
        writeFile(path(QStringLiteral("text.jpg")), QByteArray("这不是图片"));
        QFile ok(path(QStringLiteral("ok.png")));
        QVERIFY(ok.open(QIODevice::ReadOnly));
        // A PNG's signature and header chunk take 33 bytes, so 60 bytes still give the size while
        // the pixel data is cut. The failure comes from decoding, past the checks on size.
        writeFile(path(QStringLiteral("broken.png")), ok.read(60));  // the header, cut short
        QFile big(path(QStringLiteral("big.png")));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // One byte over the limit, the smallest size that must be refused. The content reads as
        // zeros and is no PNG, so getting FileTooLarge and not NotPicture shows that the length
        // takes precedence over the format.
        QVERIFY(big.resize(pictures::kMaxFileBytes + 1));  // sparse: nothing written
    }

    // Results travel through the table as int and are cast back to Load in the test. Names are
    // relative to the temporary folder unless they start with a slash.
    void guardedLoad_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("result");
        QTest::newRow("picture") << "ok.png" << int(pictures::Load::Ok);
        QTest::newRow("missing") << "gone.png" << int(pictures::Load::Missing);
        QTest::newRow("directory") << "folder.png" << int(pictures::Load::NotRegular);
        QTest::newRow("fifo") << "fifo.jpg" << int(pictures::Load::NotRegular);
        // A device gives zeros without end, so a loader that read to the end of the file would not
        // return.
        QTest::newRow("device") << "/dev/zero" << int(pictures::Load::NotRegular);
        QTest::newRow("too wide") << "wide.ppm" << int(pictures::Load::PictureTooLarge);
        QTest::newRow("too many pixels") << "huge.ppm" << int(pictures::Load::PictureTooLarge);
        QTest::newRow("file over 30 MB") << "big.png" << int(pictures::Load::FileTooLarge);
        QTest::newRow("not a picture") << "text.jpg" << int(pictures::Load::NotPicture);
        QTest::newRow("cut short") << "broken.png" << int(pictures::Load::NotPicture);
    }

    void guardedLoad() {
        QFETCH(QString, name);
        QFETCH(int, result);
        // QTemporaryDir::filePath does not accept absolute names, so /dev/zero is passed on as it
        // stands.
        const QString file = name.startsWith(QLatin1Char('/')) ? name : path(name);
        // The box is 2:1 and the picture 4:3, so the two ways of scaling differ: keeping the
        // proportions would give 13 x 10, stretching gives exactly 20 x 10.
        const pictures::Picture pic = pictures::loadScaled(file, QSize(20, 10));
        QCOMPARE(int(pic.result), result);
        QCOMPARE(pic.ok(), result == int(pictures::Load::Ok));
        // The image is null exactly when the load failed, so callers may test either one.
        QCOMPARE(pic.image.isNull(), !pic.ok());
        if (pic.ok()) {
            QCOMPARE(pic.image.size(), QSize(20, 10));  // decoded at the box, stretched
            // The size before scaling is still reported, although the image holds only 20 x 10.
            QCOMPARE(pic.fullSize, QSize(64, 48));
        }
        // Each failure needs a text for the user; for Ok the text may be empty.
        QVERIFY(!pictures::problemText(pictures::Load(result)).isEmpty() || result == int(pictures::Load::Ok));
    }

    void oneDecodePerLoad() {
        // The counter runs on across loads, so the test compares against its value at the start
        // and not against fixed numbers.
        const int before = pictures::decodeCount();
        QCOMPARE(pictures::load(path(QStringLiteral("ok.png"))).image.size(), QSize(64, 48));
        QCOMPARE(pictures::decodeCount(), before + 1);
        // Refused before decoding.
        pictures::load(path(QStringLiteral("wide.ppm")));
        pictures::load(path(QStringLiteral("fifo.jpg")));
        QCOMPARE(pictures::decodeCount(), before + 1);
    }

    void emptySlots_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<bool>("empty");
        // A stored "123" stands for a slot without a picture. NULL and empty text are turned into
        // the same marker, so callers have one value to test for.
        QTest::newRow("marker") << QVariant(QStringLiteral("123")) << "123" << true;
        QTest::newRow("NULL") << QVariant() << "123" << true;
        QTest::newRow("empty text") << QVariant(QString()) << "123" << true;
        // Blanks around a path are part of the stored value and must come back untrimmed.
        QTest::newRow("path kept as held") << QVariant(QStringLiteral(" /p/证书.jpg ")) << " /p/证书.jpg " << false;
    }

    void emptySlots() {
        QFETCH(QVariant, stored);
        QFETCH(QString, slot);
        QFETCH(bool, empty);
        QCOMPARE(pictures::slotPath(stored), slot);
        // isEmptySlot is given the result of slotPath, not the raw column, so NULL has already
        // become the marker.
        QCOMPARE(pictures::isEmptySlot(pictures::slotPath(stored)), empty);
    }

    void viewerRule_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("main");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("viewer");
        const QRect screen(0, 0, 1920, 1040);
        // Centring halves the difference on each axis: (1024 - 300) / 2 = 362 and (768 - 200) / 2
        // = 284.
        QTest::newRow("centred under the main window") << QSize(300, 200) << QSize(1024, 768) << screen
                                                       << QRect(362, 284, 300, 200);
        // 723 / 2 = 361.5 and 567 / 2 = 283.5, both cut to the whole number below.
        QTest::newRow("odd differences round down") << QSize(301, 201) << QSize(1024, 768) << screen
                                                    << QRect(361, 283, 301, 201);
        QTest::newRow("as large as the main window") << QSize(1024, 768) << QSize(1024, 768) << screen
                                                     << QRect(0, 0, 1024, 768);
        // Centring would give (1024 - 1200) / 2 = -88; the offset stops at 0, so the left edge
        // stays visible. The axes are handled apart, and y is still 284.
        QTest::newRow("wider than the main window") << QSize(1200, 200) << QSize(1024, 768) << screen
                                                    << QRect(0, 284, 1200, 200);
        QTest::newRow("taller than the main window") << QSize(300, 900) << QSize(1024, 768) << screen
                                                     << QRect(362, 0, 300, 900);
        // Height is the tighter limit: 4000 x 1040 / 3000 = 1386.67, cut to 1386. That is wider
        // than the main window, so x is 0.
        QTest::newRow("larger than the screen") << QSize(4000, 3000) << QSize(1024, 768) << screen
                                                << QRect(0, 0, 1386, 1040);
        // The picture is shrunk first and centred afterwards: 500 x 2000 becomes 260 x 1040, and x
        // = (1024 - 260) / 2 = 382 comes from the reduced width.
        QTest::newRow("taller than the screen") << QSize(500, 2000) << QSize(1024, 768) << screen
                                                << QRect(382, 0, 260, 1040);
        // A null rectangle means no limit, so the picture keeps its full size instead of being
        // shrunk to nothing.
        QTest::newRow("screen unknown") << QSize(4000, 3000) << QSize(1024, 768) << QRect()
                                        << QRect(0, 0, 4000, 3000);
    }

    void viewerRule() {
        QFETCH(QSize, picture);
        QFETCH(QSize, main);
        QFETCH(QRect, available);
        QFETCH(QRect, viewer);
        QCOMPARE(pictures::viewerGeometry(picture, main, available), viewer);
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
