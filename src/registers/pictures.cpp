/*
 * Turns stored slot values into paths and paths into decoded images, and works out where the
 * viewer window goes. A read runs its checks from the cheapest to the dearest, and the first
 * failure returns its own result code, so no pixel is decoded until file type, byte size and
 * declared dimensions have passed. The caller can turn that code into a message. A counter shared
 * by all reads records the decodes.
 */
#include "registers/pictures.h"

#include <QByteArrayList>
#include <QFile>
#include <QImageReader>
#include <QStringList>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pictures {

namespace {

std::atomic<int> g_decodes{0};

// A full decode of the largest picture the guards let through, in ARGB32.
constexpr int kAllocationLimitMb = int((kMaxPixels * 4 + (1 << 20) - 1) >> 20);

}  // namespace

bool isEmptySlot(const QString& path) { return path.isEmpty() || path == kEmptySlot; }

QString slotPath(const QVariant& stored) {
    const QString path = stored.isNull() ? QString() : stored.toString();
    return path.isEmpty() ? kEmptySlot : path;
}

// An empty path keeps the default result, Missing. The empty-slot marker is not recognised here
// and would be looked up as a relative file name, so rule it out with isEmptySlot first.
Picture load(const QString& path, const std::function<QSize(const QSize& full)>& sizeFor) {
    Picture pic;
    if (path.isEmpty()) return pic;
    // Opened without waiting (a FIFO would block a plain open) and checked
    // on the open handle, so the file cannot be swapped after the check.
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        pic.result = (errno == ENOENT || errno == ENOTDIR) ? Load::Missing : Load::Unreadable;
        return pic;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        pic.result = Load::Unreadable;
        return pic;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        pic.result = Load::NotRegular;
        return pic;
    }
    if (st.st_size > kMaxFileBytes) {
        ::close(fd);
        pic.result = Load::FileTooLarge;
        return pic;
    }
    QFile file;
    // From a successful open on, QFile owns the descriptor, so the later returns close nothing by
    // hand; after a failed one it is still ours to close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        pic.result = Load::Unreadable;
        return pic;
    }

    QImageReader reader(&file);
    // 100,000,000 pixels of 4 bytes are 400,000,000 bytes, rounded up to 382 MB. A decode that
    // needs more yields a null image and ends as NotPicture.
    reader.setAllocationLimit(kAllocationLimitMb);
    if (!reader.canRead()) {
        pic.result = Load::NotPicture;
        return pic;
    }
    // A format that declares no size cannot be checked before decoding.
    const QSize full = reader.size();
    if (!full.isValid() || full.isEmpty()) {
        pic.result = Load::NotPicture;
        return pic;
    }
    // Set before the size check, so a picture refused as too large still reports its dimensions.
    // 12,000 by 9,000 passes both side limits but fails on its 108 million pixels.
    pic.fullSize = full;
    if (full.width() > kMaxSide || full.height() > kMaxSide || qint64(full.width()) * full.height() > kMaxPixels) {
        pic.result = Load::PictureTooLarge;
        return pic;
    }
    const QSize target = sizeFor ? sizeFor(full) : QSize();
    if (target.isValid() && !target.isEmpty() && target != full) reader.setScaledSize(target);
    // Counted before the read, so a decode that fails counts too.
    ++g_decodes;
    pic.image = reader.read();
    pic.result = pic.image.isNull() ? Load::NotPicture : Load::Ok;
    return pic;
}

Picture loadScaled(const QString& path, const QSize& box) {
    return load(path, [box](const QSize&) { return box; });
}

QString problemText(Load result) {
    switch (result) {
    case Load::Ok: return QString();
    case Load::Missing:
    case Load::Unreadable:
    case Load::NotRegular: return QStringLiteral("无法读取所选文件！");
    case Load::FileTooLarge:
    case Load::PictureTooLarge: return QStringLiteral("所选图片太大，不能使用！");
    case Load::NotPicture: break;
    }
    return QStringLiteral("所选文件不是可以显示的图片！");
}

QString openFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QStringLiteral("图片文件 (%1);;所有文件 (*)").arg(patterns.join(QLatin1Char(' ')));
}

int decodeCount() { return g_decodes.load(); }

// For example, a 4000x3000 picture on a 1920x1080 free area shrinks to 1440x1080. Under a 1600x900
// main window, left is (1600 - 1440) / 2 = 80 and top is 0, since 1080 exceeds 900.
QRect viewerGeometry(const QSize& picture, const QSize& mainOuter, const QRect& available) {
    QSize shown = picture;
    if (available.isValid() && (picture.width() > available.width() || picture.height() > available.height()))
        shown = picture.scaled(available.size(), Qt::KeepAspectRatio);
    const int left = shown.width() > mainOuter.width() ? 0 : (mainOuter.width() - shown.width()) / 2;
    const int top = shown.height() > mainOuter.height() ? 0 : (mainOuter.height() - shown.height()) / 2;
    return QRect(QPoint(left, top), shown);
}

}  // namespace pictures
