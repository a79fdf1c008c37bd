#pragma once
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>
#include <functional>

// The certificate pictures: files that stay where the operator keeps them.
// A stored path may come from a restored or edited database as easily as
// from the picture dialog, so it is only ever read as a picture, and only
// after the guards below; nothing here hands a path to another program.
namespace pictures {

// The marker of an empty slot, in the editor's fields and in the table.
inline const QString kEmptySlot = QStringLiteral("123");

// Guards of a read: a regular file of at most 30 MB whose header declares
// at most 12,000 pixels a side and 100 megapixels, decoded under a limit.
inline constexpr qint64 kMaxFileBytes = 30LL * 1024 * 1024;
inline constexpr int kMaxSide = 12000;
inline constexpr qint64 kMaxPixels = 100'000'000;

// A slot is empty when its path is the marker, empty or NULL.
bool isEmptySlot(const QString& path);
// The path a slot holds for a stored value: the marker for NULL or "".
QString slotPath(const QVariant& stored);

enum class Load {
    Ok,
    Missing,          // no such file
    Unreadable,       // exists but cannot be opened
    NotRegular,       // a directory, device, FIFO, socket
    FileTooLarge,     // more than kMaxFileBytes
    PictureTooLarge,  // the header declares too many pixels
    NotPicture,       // no format reads it, or its data is broken
};

struct Picture {
    Load result = Load::Missing;
    QSize fullSize;  // as the header declares it (when it was read)
    QImage image;    // decoded at the size asked for
    bool ok() const { return result == Load::Ok; }
};

// Reads the file at 'path' through the guards and decodes it once at the
// size 'sizeFor' gives for its declared size (its own size when sizeFor is
// empty or gives an invalid size).
Picture load(const QString& path, const std::function<QSize(const QSize& full)>& sizeFor = {});
// Decoded at 'box', stretched to it, as a picture slot shows it.
Picture loadScaled(const QString& path, const QSize& box);

// The operator's message for a chosen file that cannot be used.
QString problemText(Load result);

// The picture dialog's list of the formats this program can read.
QString openFilter();

// Decodes done since the start, so that a check can tell that a repaint
// decodes nothing.
int decodeCount();

// The viewer's outer geometry for a picture of 'picture' pixels under a
// main window of outer size 'mainOuter': the picture's size, left at 0 when
// it is wider than the main window and else half the difference (rounded
// down), top likewise; the main window's position is not added. A picture
// larger than 'available' (the screen's free area, when valid) is scaled
// down into it with its aspect ratio kept, and the rule uses that size.
QRect viewerGeometry(const QSize& picture, const QSize& mainOuter, const QRect& available);

}  // namespace pictures
