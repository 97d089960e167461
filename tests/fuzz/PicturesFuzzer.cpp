// The checks that the window's pictures and icons pass before they are drawn: the BMP
// digits, colon and banner, the ICO file and the PNG icon images, each held to the
// sizes the program's resources have.
#include "FuzzText.h"
#include "platform/qt/Pictures.h"

#include <QGuiApplication>
#include <array>

using namespace selvane;

namespace {

constexpr std::array<QSize, 3> kPictureSizes = {QSize(46, 68), QSize(30, 68), QSize(320, 60)};
constexpr std::array<int, 2> kIconFileSizes = {32, 16};
constexpr std::array<int, 6> kIconImageSizes = {16, 32, 48, 64, 128, 256};

// The size a PNG file's header states, when it is one of the icon sizes; else 16.
int StatedIconSize(const QByteArray& bytes)
{
    if (bytes.size() < 24)
        return 16;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const int width = (data[16] << 24) | (data[17] << 16) | (data[18] << 8) | data[19];
    for (const int size : kIconImageSizes) {
        if (size == width)
            return size;
    }
    return 16;
}

// Every reader gives an image or says why not: never an empty image, nor an empty line.
void RequireImageOrFault(const base::Result<QImage>& image)
{
    if (image)
        fuzz::Require(!image->isNull(), "an empty picture and no fault");
    else
        fuzz::Require(!image.Error().empty(), "a fault without its line");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The image readers as the program has them: its Qt, with the plugins (ICO)
    // loaded. The application is never destroyed: libFuzzer ends the process with
    // exit(), after Qt's own globals have gone.
    static int argc = 1;
    static char name[] = "pictures_fuzzer";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static const QGuiApplication* const application = new QGuiApplication(argc, argv);
    (void)application;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QSize pictureSize : kPictureSizes) {
        const base::Result<QImage> picture = platform::ReadPicture(bytes, pictureSize);
        RequireImageOrFault(picture);
        if (picture) {
            fuzz::Require(
                picture->size() == pictureSize && !picture->hasAlphaChannel(), "a picture of another form");
        }
    }

    const base::Result<std::vector<QImage>> icons = platform::ReadIconFile(bytes, kIconFileSizes);
    if (!icons) {
        fuzz::Require(!icons.Error().empty(), "an icon file's fault without its line");
    } else {
        fuzz::Require(icons->size() == kIconFileSizes.size(), "an icon file with other sizes");
        for (std::size_t i = 0; i < icons->size(); ++i) {
            fuzz::Require(
                (*icons)[i].size() == QSize(kIconFileSizes[i], kIconFileSizes[i]), "an icon of another size");
        }
    }

    // The check without decoding looks at the chunks and the header only; decoding
    // may still refuse what it passes (a damaged stream under a sound CRC).
    const int iconSize = StatedIconSize(bytes);
    const base::Status checked = platform::CheckIconImage(bytes, iconSize);
    if (!checked)
        fuzz::RequireSafeLine(checked.Error());
    const base::Result<QImage> image = platform::ReadIconImage(bytes, iconSize);
    RequireImageOrFault(image);
    if (image)
        fuzz::Require(image->size() == QSize(iconSize, iconSize), "an icon image of another size");
    return 0;
}
