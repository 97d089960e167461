#include "Pictures.h"

#include "Window.h"
#include "platform/ResourceModule.h"
#include "platform/RuntimeClock.h"

#include <QBuffer>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QtEndian>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <zlib.h>

struct PictureObject {
    int resourceId = 0;
    std::shared_ptr<const QImage> image;
};

struct IconObject {
    int resourceId = 0;
    QIcon icon;
    QImage large;  // the image DrawIcon draws
    // The pixels of each size: the resource's own bytes, which the images share.
    std::vector<QByteArray> pixels;
};

namespace selvane::platform {

const QImage* ImageOf(HBITMAP picture) { return picture ? picture->image.get() : nullptr; }
const QIcon* IconOf(HICON icon) { return icon ? &icon->icon : nullptr; }

QSize PictureSizeAt(QSize size, double ratio)
{
    // A hair under a whole pixel is that pixel: 46 at 1.1 is 50.6000...01.
    const auto scale = [ratio](int length) { return static_cast<int>(std::ceil(length * ratio - 1e-6)); };
    return {scale(size.width()), scale(size.height())};
}

const QImage* ImageAt(HBITMAP picture, double ratio)
{
    const QImage* image = ImageOf(picture);
    if (!image || std::abs(ratio - 1) < 1e-9)
        return image;
    // Each picture is drawn once for each ratio a screen asks for; there are a few.
    const ResourceModule& module = AfxGetResourceModule();
    static std::map<std::tuple<const void*, int, double>, QImage> drawn;
    const auto [slot, isNew] = drawn.try_emplace({module.pictures.data(), picture->resourceId, ratio});
    if (!isNew)
        return &slot->second;
    const QSize size = PictureSizeAt(image->size(), ratio);
    DrawnPicture pixels;
    if (module.drawPicture && module.drawPicture(picture->resourceId, ratio, &pixels)
        && QSize(pixels.width, pixels.height) == size) {
        QImage result(size, QImage::Format_ARGB32);
        for (int y = 0; y < size.height(); ++y)
            std::memcpy(result.scanLine(y), pixels.pixels.data() + static_cast<std::size_t>(y) * size.width(),
                static_cast<std::size_t>(size.width()) * sizeof(std::uint32_t));
        slot->second = std::move(result);
    } else {
        slot->second = image->scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    return &slot->second;
}

namespace {

using base::Result;
using base::Status;

// The line of a failure, made from Qt's text.
base::Failure Fault(const QString& line) { return {line.toStdString()}; }

QString SizeText(QSize size) { return QStringLiteral("%1 x %2 pixels").arg(size.width()).arg(size.height()); }

// Qt's reader makes the best of a short or odd file, filling in what is missing, and
// does not say how the pixels were stored; the file header and the info header say.
Status CheckStoredForm(const QByteArray& bytes)
{
    constexpr qsizetype kFileHeader = 14;
    constexpr qsizetype kInfoHeader = 40;
    if (bytes.size() < kFileHeader + kInfoHeader || !bytes.startsWith("BM"))
        return Fault(QStringLiteral("not a BMP file"));
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const quint32 length = qFromLittleEndian<quint32>(data + 2);
    if (length != static_cast<quint64>(bytes.size()))
        return Fault(QStringLiteral("%1 bytes, not the %2 its header gives").arg(bytes.size()).arg(length));
    const quint16 bitsPerPixel = qFromLittleEndian<quint16>(data + kFileHeader + 14);
    if (bitsPerPixel != 4)
        return Fault(QStringLiteral("%1 bits per pixel, not 4").arg(bitsPerPixel));
    if (qFromLittleEndian<quint32>(data + kFileHeader + 16) != 0)
        return Fault(QStringLiteral("compressed"));
    return {};
}

// A PNG file is its signature, then chunks (length, type, data, and a CRC-32 of the
// type and data) up to the end chunk: a file cut short or with a damaged byte is
// found without decoding anything.
Status CheckPngChunks(const QByteArray& bytes)
{
    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    constexpr qsizetype kSignatureSize = sizeof kSignature - 1;
    constexpr qsizetype kFrame = 12;  // length, type and CRC
    if (!bytes.startsWith(QByteArray::fromRawData(kSignature, kSignatureSize)))
        return Fault(QStringLiteral("not a PNG file"));
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    for (qsizetype at = kSignatureSize;;) {
        const qsizetype left = bytes.size() - at;
        if (left < kFrame || qFromBigEndian<quint32>(data + at) > static_cast<quint64>(left - kFrame))
            return Fault(QStringLiteral("cut short at byte %1").arg(bytes.size()));
        const quint32 length = qFromBigEndian<quint32>(data + at);
        const uchar* type = data + at + 4;
        if (::crc32(0, type, length + 4) != qFromBigEndian<quint32>(type + 4 + length))
            return Fault(QStringLiteral("a damaged chunk at byte %1").arg(at));
        at += kFrame + length;
        if (std::memcmp(type, "IEND", 4) == 0) {
            const qsizetype extra = bytes.size() - at;
            if (extra == 0)
                return {};
            return Fault(QStringLiteral("%1 %2 after its end").arg(extra).arg(extra == 1 ? "byte" : "bytes"));
        }
    }
}

// Qt's readers warn about what they meet in a damaged file, and libpng writes its
// own line to stderr, below Qt's message handler. The program says in one line of
// its own what is wrong instead, so both are kept quiet while a file is read.
class QuietReaders {
public:
    QuietReaders()
        : m_previous(qInstallMessageHandler(&Drop))
        , m_stderr(::dup(STDERR_FILENO))
    {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            ::dup2(null, STDERR_FILENO);
            ::close(null);
        }
    }
    ~QuietReaders()
    {
        if (m_stderr >= 0) {
            ::dup2(m_stderr, STDERR_FILENO);
            ::close(m_stderr);
        }
        qInstallMessageHandler(m_previous);
    }
    QuietReaders(const QuietReaders&) = delete;
    QuietReaders& operator=(const QuietReaders&) = delete;

private:
    static void Drop(QtMsgType, const QMessageLogContext&, const QString&) { }

    QtMessageHandler m_previous;
    int m_stderr;
};

// An image reader of one format over bytes in memory, kept quiet while it lives.
struct MemoryReader {
    MemoryReader(const QByteArray& bytes, const char* format)
        : reader(&buffer, format)
    {
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        reader.setAutoDetectImageFormat(false);
    }

    QBuffer buffer;
    QuietReaders quiet;
    QImageReader reader;
};

// A conversion needs memory of its own, and Qt answers a null image when there is none.
Result<QImage> Converted(QImage image)
{
    if (image.isNull())
        return Fault(QStringLiteral("out of memory"));
    return image;
}

}  // namespace

Result<QImage> ReadPicture(const QByteArray& bytes, QSize size)
{
    if (Status stored = CheckStoredForm(bytes); !stored)
        return stored.AsFailure();
    MemoryReader memory(bytes, "bmp");
    QImageReader& reader = memory.reader;
    const QImage image = reader.read();
    if (image.isNull())
        return Fault(reader.errorString());
    if (image.format() != QImage::Format_Indexed8 || image.colorCount() != 16)
        return Fault(QStringLiteral("%1 colours, not 16").arg(image.colorCount()));
    if (image.size() != size) {
        return Fault(QStringLiteral("%1, not %2 x %3")
                         .arg(SizeText(image.size()))
                         .arg(size.width())
                         .arg(size.height()));
    }
    return Converted(image.convertToFormat(QImage::Format_RGB32));
}

Result<std::vector<QImage>> ReadIconFile(const QByteArray& bytes, std::span<const int> sizes)
{
    MemoryReader memory(bytes, "ico");
    QImageReader& reader = memory.reader;
    const int count = reader.imageCount();
    if (count != static_cast<int>(sizes.size())) {
        if (count <= 0)
            return Fault(QStringLiteral("not an ICO file"));
        return Fault(QStringLiteral("%1 %2, not %3")
                         .arg(count)
                         .arg(count == 1 ? QStringLiteral("image") : QStringLiteral("images"))
                         .arg(sizes.size()));
    }
    std::vector<QImage> images;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            reader.jumpToNextImage();
        QImage image = reader.read();
        if (image.isNull())
            return Fault(QStringLiteral("image %1: %2").arg(i + 1).arg(reader.errorString()));
        const QSize want(sizes[i], sizes[i]);
        if (image.size() != want) {
            return Fault(QStringLiteral("image %1 is %2, not %3 x %3")
                             .arg(i + 1)
                             .arg(SizeText(image.size()))
                             .arg(sizes[i]));
        }
        Result<QImage> converted = Converted(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        if (!converted)
            return converted.AsFailure();
        images.push_back(std::move(converted).Value());
    }
    return images;
}

Result<QImage> ReadIconImage(const QByteArray& bytes, int size)
{
    MemoryReader memory(bytes, "png");
    QImageReader& reader = memory.reader;
    QImage image = reader.read();
    const QSize want(size, size);
    if (image.isNull())
        return Fault(QStringLiteral("the %1-pixel image: %2").arg(size).arg(reader.errorString()));
    if (image.size() != want)
        return Fault(QStringLiteral("the %1-pixel image is %2").arg(size).arg(SizeText(image.size())));
    // In place: a copy would add the largest image once more to the peak memory.
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return Converted(std::move(image));
}

Status CheckIconImage(const QByteArray& bytes, int size)
{
    if (Status chunks = CheckPngChunks(bytes); !chunks)
        return Fault(
            QStringLiteral("the %1-pixel image: %2").arg(size).arg(QString::fromStdString(chunks.Error())));
    MemoryReader memory(bytes, "png");
    QImageReader& reader = memory.reader;
    const QSize stated = reader.size();  // from the header alone
    if (!stated.isValid())
        return Fault(QStringLiteral("the %1-pixel image: %2").arg(size).arg(reader.errorString()));
    if (stated != QSize(size, size))
        return Fault(QStringLiteral("the %1-pixel image is %2").arg(size).arg(SizeText(stated)));
    return {};
}

}  // namespace selvane::platform

namespace {

int g_livePictures = 0;

// The program's resources are part of its executable; one that does not read as it
// must means a damaged build, which no caller could show sensibly.
[[noreturn]] void DamagedResource(const char* kind, int id, const std::string& why)
{
    std::fprintf(stderr, "selvane: damaged %s resource %d: %s\n", kind, id, why.c_str());
    selvane::runtime::ExitImmediately(1);
}

QByteArray ReadResource(const char* kind, int id, const char* path)
{
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly))
        DamagedResource(kind, id, "cannot be read");
    return file.readAll();
}

// The bytes of an embedded resource as they lie in the executable, not copied, or a
// file's (a test's module).
QByteArray MappedResource(const char* kind, int id, const char* path)
{
    const QString name = QString::fromUtf8(path);
    if (name.startsWith(QLatin1Char(':'))) {
        const QResource resource(name);
        if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
            return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size());
    }
    return ReadResource(kind, id, path);
}

struct IconImages {
    std::vector<std::pair<int, QByteArray>> pixels;  // by size, as given
};

struct ModuleImages {
    std::map<int, std::shared_ptr<const QImage>> pictures;
    std::map<int, IconImages> icons;
};

// The icon's pixels were checked and decoded when the program was built; here only
// their length is, which needs no look at the pixels themselves.
IconImages ReadIcon(const IconResource& icon)
{
    if (icon.images.empty())
        DamagedResource("icon", icon.id, "no images");
    IconImages read;
    for (const IconImageResource& image : icon.images) {
        QByteArray bytes = MappedResource("icon", icon.id, image.path);
        const qsizetype want = static_cast<qsizetype>(image.size) * image.size * 4;
        if (bytes.size() != want) {
            DamagedResource("icon", icon.id,
                QStringLiteral("the %1-pixel image: %2 bytes, not %3")
                    .arg(image.size)
                    .arg(bytes.size())
                    .arg(want)
                    .toStdString());
        }
        if constexpr (std::endian::native != std::endian::little) {
            QByteArray swapped(bytes.size(), Qt::Uninitialized);
            qFromLittleEndian<quint32>(bytes.constData(), bytes.size() / 4, swapped.data());
            bytes = std::move(swapped);
        }
        read.pixels.emplace_back(image.size, std::move(bytes));
    }
    return read;
}

// The first picture or icon asked of a module reads all of them, so that a damaged
// one ends the program before its first window shows, not when it is first needed.
// Each is read once; every LoadBitmap still returns a picture of its own.
ModuleImages& ImagesOf(const ResourceModule& module)
{
    static std::map<std::pair<const void*, const void*>, ModuleImages> modules;
    const auto [slot, isNew] = modules.try_emplace({module.pictures.data(), module.icons.data()});
    ModuleImages& images = slot->second;
    if (isNew) {
        for (const PictureResource& picture : module.pictures) {
            selvane::base::Result<QImage> image = selvane::platform::ReadPicture(
                ReadResource("picture", picture.id, picture.path), QSize(picture.width, picture.height));
            if (!image)
                DamagedResource("picture", picture.id, image.Error());
            images.pictures[picture.id] = std::make_shared<const QImage>(*std::move(image));
        }
        for (const IconResource& icon : module.icons)
            images.icons[icon.id] = ReadIcon(icon);
    }
    return images;
}

}  // namespace

HBITMAP LoadBitmap(UINT id)
{
    const auto& pictures = ImagesOf(AfxGetResourceModule()).pictures;
    const auto image = pictures.find(static_cast<int>(id));
    if (image == pictures.end())
        return nullptr;
    auto* picture = new PictureObject{static_cast<int>(id), image->second};
    ++g_livePictures;
    return picture;
}

BOOL DeleteObject(HBITMAP picture)
{
    if (!picture)
        return FALSE;
    --g_livePictures;
    delete picture;
    return TRUE;
}

int GetBitmapResourceId(HBITMAP picture) { return picture ? picture->resourceId : 0; }

int GetLivePictureCount() { return g_livePictures; }

HICON LoadIcon(UINT id)
{
    // Icons are shared resources that live as long as the program.
    static std::map<int, std::unique_ptr<IconObject>> icons;
    auto& slot = icons[static_cast<int>(id)];
    if (slot)
        return slot.get();

    auto& read = ImagesOf(AfxGetResourceModule()).icons;
    const auto found = read.find(static_cast<int>(id));
    if (found == read.end())
        return nullptr;
    IconImages images = std::move(found->second);
    read.erase(found);
    slot = std::make_unique<IconObject>();
    slot->resourceId = static_cast<int>(id);
    for (auto& [size, bytes] : images.pixels) {
        // Over the resource's bytes: neither the image nor the pixmap copies them.
        const QImage image(reinterpret_cast<const uchar*>(bytes.constData()), size, size, qsizetype{size} * 4,
            QImage::Format_ARGB32_Premultiplied);
        if (size == GetSystemMetrics(SM_CXICON) || slot->large.isNull())
            slot->large = image;
        slot->icon.addPixmap(QPixmap::fromImage(image, Qt::NoOpaqueDetection));
        slot->pixels.push_back(std::move(bytes));
    }
    return slot.get();
}

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    default:
        return 0;
    }
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon)
{
    if (!dc || !dc->painter || !icon)
        return FALSE;
    dc->painter->drawImage(QPoint(x, y), icon->large);
    return TRUE;
}
