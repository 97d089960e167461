#include "Window.h"
#include "platform/Dib.h"
#include "platform/ResourceModule.h"
#include "platform/RuntimeClock.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cstdio>
#include <map>
#include <memory>

struct PictureObject {
    int resourceId = 0;
    std::shared_ptr<const QImage> image;
};

struct IconObject {
    int resourceId = 0;
    QIcon icon;
    QImage large;  // the image DrawIcon draws
};

namespace platform {

const QImage* ImageOf(HBITMAP picture) { return picture ? picture->image.get() : nullptr; }
const QIcon* IconOf(HICON icon) { return icon ? &icon->icon : nullptr; }

}  // namespace platform

namespace {

int g_livePictures = 0;

// The program's resources are part of its executable; one that does not decode
// means a damaged build, which no caller could show sensibly.
[[noreturn]] void DamagedResource(const char* kind, int id, const std::string& why)
{
    std::fprintf(stderr, "selvane: damaged %s resource %d: %s\n", kind, id, why.c_str());
    runtime::ExitImmediately(1);
}

QByteArray ReadResource(const char* kind, int id, const char* path)
{
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly))
        DamagedResource(kind, id, "cannot be read");
    return file.readAll();
}

std::span<const std::uint8_t> Bytes(const QByteArray& data)
{
    return {reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size())};
}

QImage ToQImage(const dib::Image& image)
{
    QImage result(image.width, image.height, QImage::Format_ARGB32);
    for (int y = 0; y < image.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < image.width; ++x)
            line[x] = image.pixels[static_cast<std::size_t>(y) * image.width + x];
    }
    return result;
}

// Each picture is decoded once; every LoadBitmap still returns a picture of its own.
std::shared_ptr<const QImage> DecodedPicture(int id, const char* path)
{
    static std::map<int, std::shared_ptr<const QImage>> cache;
    auto& slot = cache[id];
    if (!slot) {
        const QByteArray data = ReadResource("picture", id, path);
        std::string error;
        const auto image = dib::DecodeBmp(Bytes(data), &error);
        if (!image)
            DamagedResource("picture", id, error);
        slot = std::make_shared<const QImage>(ToQImage(*image));
    }
    return slot;
}

}  // namespace

HBITMAP LoadBitmap(UINT id)
{
    const auto& module = AfxGetResourceModule();
    const char* path = module.bitmapPath ? module.bitmapPath(static_cast<int>(id)) : nullptr;
    if (!path)
        return nullptr;
    auto* picture = new PictureObject{static_cast<int>(id), DecodedPicture(static_cast<int>(id), path)};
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

    const auto& module = AfxGetResourceModule();
    const char* path = module.iconPath ? module.iconPath(static_cast<int>(id)) : nullptr;
    if (!path)
        return nullptr;
    const QByteArray data = ReadResource("icon", static_cast<int>(id), path);
    std::string error;
    const auto images = dib::DecodeIco(Bytes(data), &error);
    if (!images || images->empty())
        DamagedResource("icon", static_cast<int>(id), images ? "no images" : error);

    slot = std::make_unique<IconObject>();
    slot->resourceId = static_cast<int>(id);
    for (const dib::Image& image : *images) {
        QImage converted = ToQImage(image);
        slot->icon.addPixmap(QPixmap::fromImage(converted));
        if (image.width == GetSystemMetrics(SM_CXICON) || slot->large.isNull())
            slot->large = converted;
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
