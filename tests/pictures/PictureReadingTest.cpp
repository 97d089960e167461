#include "platform/qt/Pictures.h"

#include <QBuffer>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace selvane;

namespace {

QByteArray Committed(const char* relative)
{
    QFile file(QStringLiteral(SELVANE_SOURCE_DIR "/res/") + QLatin1String(relative));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative;
    return file.readAll();
}

void Put16(QByteArray& bytes, int at, int value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8 & 0xFF);
}

void Put32(QByteArray& bytes, int at, int value)
{
    Put16(bytes, at, value & 0xFFFF);
    Put16(bytes, at + 2, value >> 16 & 0xFFFF);
}

// Copies of the committed digit 1 (46 x 68, 1750 bytes), each damaged in one way that
// Qt's reader alone would let through or that the program must not show.
TEST(PictureReading, APictureMustBeExactlyItsStoredFormAndSize)
{
    const struct {
        const char* name;
        std::function<void(QByteArray&)> damage;
        const char* fault;  // empty: the picture reads
    } rows[] = {
        {"intact", [](QByteArray&) {}, ""},
        {"cut short by a byte", [](QByteArray& b) { b.chop(1); },
            "1749 bytes, not the 1750 its header gives"},
        {"cut inside the pixels", [](QByteArray& b) { b.truncate(1000); },
            "1000 bytes, not the 1750 its header gives"},
        {"a byte too many", [](QByteArray& b) { b.append('\0'); },
            "1751 bytes, not the 1750 its header gives"},
        {"length field damaged", [](QByteArray& b) { Put32(b, 2, 1751); },
            "1750 bytes, not the 1751 its header gives"},
        {"8 bits per pixel", [](QByteArray& b) { Put16(b, 28, 8); }, "8 bits per pixel, not 4"},
        {"1 bit per pixel", [](QByteArray& b) { Put16(b, 28, 1); }, "1 bits per pixel, not 4"},
        {"run-length compressed", [](QByteArray& b) { Put32(b, 30, 2); }, "compressed"},
        {"a palette of 2 colours", [](QByteArray& b) { Put32(b, 46, 2); }, "2 colours, not 16"},
        {"a row short", [](QByteArray& b) { Put32(b, 22, 67); }, "46 x 67 pixels, not 46 x 68"},
        {"a column wide", [](QByteArray& b) { Put32(b, 18, 47); }, "47 x 68 pixels, not 46 x 68"},
        {"signature damaged", [](QByteArray& b) { b[1] = 'X'; }, "not a BMP file"},
        {"empty", [](QByteArray& b) { b.clear(); }, "not a BMP file"},
        {"a PNG", [](QByteArray& b) { b = Committed("icons/hicolor/48x48/apps/selvane.png"); },
            "not a BMP file"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QByteArray bytes = Committed("bitmaps/digit1.bmp");
        ASSERT_EQ(bytes.size(), 1750);
        row.damage(bytes);
        const base::Result<QImage> image = platform::ReadPicture(bytes, QSize(46, 68));
        EXPECT_EQ(image ? "" : image.Error(), row.fault);
        EXPECT_EQ(image.HasValue(), *row.fault == '\0');
        if (image) {
            EXPECT_FALSE(image->isNull());
            EXPECT_EQ(image->size(), QSize(46, 68));
            EXPECT_EQ(image->format(), QImage::Format_RGB32);
        }
    }
}

TEST(PictureReading, AnIconFileMustHoldExactlyItsSizes)
{
    constexpr int kTwo[] = {32, 16};
    constexpr int kSwapped[] = {16, 32};
    constexpr int kThree[] = {32, 16, 8};
    constexpr int kOne[] = {32};
    const struct {
        const char* name;
        std::function<void(QByteArray&)> damage;
        std::span<const int> sizes;
        const char* fault;  // where the fault is; empty: the icon reads
    } rows[] = {
        {"intact", [](QByteArray&) {}, kTwo, ""},
        {"sizes in the other order", [](QByteArray&) {}, kSwapped, "image 1 is 32 x 32 pixels, not 16 x 16"},
        {"an image missing", [](QByteArray&) {}, kThree, "2 images, not 3"},
        {"an image too many", [](QByteArray&) {}, kOne, "2 images, not 1"},
        {"count field damaged", [](QByteArray& b) { Put16(b, 4, 1); }, kTwo, "1 image, not 2"},
        {"cut inside the second image", [](QByteArray& b) { b.chop(1); }, kTwo, "image 2: "},
        {"a BMP", [](QByteArray& b) { b = Committed("bitmaps/digit1.bmp"); }, kTwo, "not an ICO file"},
        {"empty", [](QByteArray& b) { b.clear(); }, kTwo, "not an ICO file"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QByteArray bytes = Committed("icons/selvane.ico");
        row.damage(bytes);
        const base::Result<std::vector<QImage>> images = platform::ReadIconFile(bytes, row.sizes);
        const std::string fault = images ? "" : images.Error();
        EXPECT_TRUE(fault.starts_with(row.fault)) << fault;
        ASSERT_EQ(images.HasValue(), *row.fault == '\0') << fault;
        if (images)
            EXPECT_EQ(images->size(), row.sizes.size());
        else
            EXPECT_FALSE(fault.empty());
    }
}

TEST(PictureReading, ALargerIconImageMustBeAPngOfItsSize)
{
    const struct {
        const char* name;
        const char* file;
        int size;
        const char* fault;
    } rows[] = {
        {"intact", "icons/hicolor/48x48/apps/selvane.png", 48, ""},
        {"another size", "icons/hicolor/64x64/apps/selvane.png", 48, "the 48-pixel image is 64 x 64 pixels"},
        {"not a PNG", "bitmaps/digit1.bmp", 48, "the 48-pixel image: "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const base::Result<QImage> image = platform::ReadIconImage(Committed(row.file), row.size);
        const std::string fault = image ? "" : image.Error();
        EXPECT_TRUE(fault.starts_with(row.fault)) << fault;
        ASSERT_EQ(image.HasValue(), *row.fault == '\0') << fault;
        if (image)
            EXPECT_FALSE(image->isNull());
        else
            EXPECT_FALSE(fault.empty());
    }
}

}  // namespace
