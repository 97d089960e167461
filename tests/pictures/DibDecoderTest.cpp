/*
 * Runs hand-made bitmap and icon files through the decoder and checks either the decoded picture
 * or the exact refusal message. Cases sit in tables whose rows hold a builder function instead of
 * bytes, so a file is put together only when its row runs. The bad bitmaps mostly start from one
 * valid picture with a single aspect altered, which ties the message to that fault. Each refusal
 * is tried twice, once with a string for the reason and once with a null pointer.
 */
#include "DibBuilder.h"
#include "platform/Dib.h"

#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace dibtest;

// Three entries, although 4 bits can index sixteen: indices 3 to 15 fit in a pixel yet lie outside
// the palette, which the out-of-range cases depend on.
const std::vector<std::uint32_t> kThreeColours{0x000000, 0x800000, 0xFF0000};

// A valid 2 x 2 picture of 4 bits: black, dark red / red, black.
Dib SmallDib()
{
    // The defaults supply 2 x 2, one plane, 4 bits and a 40-byte header. Wrapped by Bmp this makes
    // 74 bytes: 14 of file header, 40 of info header, 12 of palette, so the pixels start at 66,
    // then two rows of 4 bytes. Offsets in the bad cases count on these numbers.
    Dib dib;
    dib.colorsUsed = 3;
    dib.palette = kThreeColours;
    // Two pixels share a byte and three bytes pad it, bottom row first: 20 00 00 00, then 01 00 00
    // 00.
    dib.pixels = Pack(4, {{0, 1}, {2, 0}});
    return dib;
}

std::optional<dib::Image> Decode(const Bytes& bytes, std::string* error)
{
    // The span only borrows `bytes`. Callers may pass a temporary, as ReadsEachLayout does, and
    // still read the image after that temporary is gone.
    return dib::DecodeBmp(std::span(bytes.data(), bytes.size()), error);
}

std::optional<std::vector<dib::Image>> DecodeIcon(const Bytes& bytes, std::string* error)
{
    return dib::DecodeIco(std::span(bytes.data(), bytes.size()), error);
}

struct GoodRow {
    const char* name;
    std::function<Bytes()> build;
    int width;
    int height;
    int bpp;
    std::vector<std::uint32_t> pixels;  // Top row first
    std::vector<std::uint8_t> indices;  // Empty above 8 bits per pixel
};

// Expected pixels are 0xAARRGGBB, with alpha FF wherever the file carries no alpha of its own.
const GoodRow kGood[] = {
    {"4 bits, bottom-up", [] { return Bmp(SmallDib()); }, 2, 2, 4,
        {0xFF000000, 0xFF800000, 0xFFFF0000, 0xFF000000}, {0, 1, 2, 0}},
    {"4 bits, top-down",
        [] {
            Dib dib = SmallDib();
            dib.height = -2;
            // The rows must be packed again in the other order: a negative height alone would turn
            // the picture upside down. With both changed, the expected result equals that of the
            // bottom-up row.
            dib.pixels = Pack(4, {{0, 1}, {2, 0}}, true);
            return Bmp(dib);
        },
        2, 2, 4, {0xFF000000, 0xFF800000, 0xFFFF0000, 0xFF000000}, {0, 1, 2, 0}},
    {"1 bit, 9 wide, so rows cross a byte",
        [] {
            Dib dib;
            dib.width = 9;
            dib.height = 1;
            dib.bpp = 1;
            dib.palette = {0x000000, 0xFFFFFF};
            // The leftmost pixel takes the highest bit, so this packs to 81 80 and two bytes of
            // padding; the ninth pixel is the top bit of the second byte.
            dib.pixels = Pack(1, {{1, 0, 0, 0, 0, 0, 0, 1, 1}});
            return Bmp(dib);
        },
        9, 1, 1,
        {0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFFFFFFFF,
            0xFFFFFFFF},
        {1, 0, 0, 0, 0, 0, 0, 1, 1}},
    {"8 bits, full palette implied by 0 colours used",
        [] {
            Dib dib;
            dib.width = 3;
            dib.height = 1;
            dib.bpp = 8;
            // colorsUsed stays 0, which stands for 2^8 = 256 entries, so 1024 bytes of palette
            // must be present. Using entry 255 shows that the table is read to its end.
            dib.palette.assign(256, 0);
            dib.palette[255] = 0x123456;
            dib.pixels = Pack(8, {{255, 0, 255}});
            return Bmp(dib);
        },
        3, 1, 8, {0xFF123456, 0xFF000000, 0xFF123456}, {255, 0, 255}},
    {"24 bits with row padding",
        [] {
            Dib dib;
            dib.width = 3;
            dib.height = 2;
            dib.bpp = 24;
            // A row is 3 * 3 = 9 bytes padded to 12. A decoder that stepped by 9 would read the
            // second stored row from the wrong place, and the distinct colours would show it.
            dib.pixels = Pack(24, {{0x102030, 0x405060, 0x708090}, {0xA0B0C0, 0xD0E0F0, 0x010203}});
            return Bmp(dib);
        },
        3, 2, 24, {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0, 0xFFD0E0F0, 0xFF010203}, {}},
    {"32 bits plain: the fourth byte is not alpha",
        [] {
            Dib dib;
            dib.width = 1;
            dib.height = 1;
            dib.bpp = 32;
            dib.pixels = Pack(32, {{0x00ABCDEF}});
            return Bmp(dib);
        },
        1, 1, 32, {0xFFABCDEF}, {}},
    {"32 bits with masks after the header",
        [] {
            Dib dib;
            dib.width = 1;
            dib.height = 1;
            dib.bpp = 32;
            dib.compression = 3;
            dib.masks = {0x000000FF, 0x0000FF00, 0x00FF0000};  // Stored as R, G, B from the low byte
            // The red mask picks 0x11, green 0x22 and blue 0x33. Without an alpha mask the result
            // is opaque.
            dib.pixels = Pack(32, {{0x00332211}});
            return Bmp(dib);
        },
        1, 1, 32, {0xFF112233}, {}},
    {"32 bits with 5-bit masks and alpha in a version 5 header",
        [] {
            Dib dib;
            dib.width = 1;
            dib.height = 1;
            dib.bpp = 32;
            dib.compression = 3;
            dib.headerSize = 124;
            // These four masks fill header bytes 40 to 55, and Build pads with zeros up to 124.
            dib.masks = {0x7C00, 0x03E0, 0x001F, 0xFF000000};
            // A full 5-bit channel, 31, must scale to 255; merely shifting it left by three would
            // give 248.
            dib.pixels = Pack(32, {{0x80007C1F}});  // Red full, green 0, blue full, alpha 0x80
            return Bmp(dib);
        },
        1, 1, 32, {0x80FF00FF}, {}},
};

TEST(DibDecoder, ReadsEachLayout)
{
    for (const auto& row : kGood) {
        SCOPED_TRACE(row.name);
        std::string error;
        auto image = Decode(row.build(), &error);
        // An assertion, not an expectation, because the lines below dereference the image. A row
        // that fails to decode therefore ends the whole loop.
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, row.width);
        EXPECT_EQ(image->height, row.height);
        EXPECT_EQ(image->bitsPerPixel, row.bpp);
        EXPECT_EQ(image->pixels, row.pixels);
        EXPECT_EQ(image->indices, row.indices);
        // A palette is expected exactly when the picture has indices, at 8 bits and below.
        EXPECT_EQ(image->palette.empty(), row.bpp > 8);
    }
}

TEST(DibDecoder, IconMaskMakesPixelsTransparent)
{
    // The mask hits only the top right pixel. Its colour becomes 0x00000000, while its index stays
    // 0 as stored.
    Bytes body = IconBody({0x000000, 0xFF8000}, {{1, 0}, {1, 1}}, {{0, 1}, {0, 0}});
    std::string error;
    auto images = DecodeIcon(Ico({{.body = body}}), &error);
    ASSERT_TRUE(images) << error;
    ASSERT_EQ(images->size(), 1u);
    const auto& image = images->front();
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.bitsPerPixel, 8);
    EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{0xFFFF8000, 0x00000000, 0xFFFF8000, 0xFFFF8000}));
    EXPECT_EQ(image.indices, (std::vector<std::uint8_t>{1, 0, 1, 1}));
}

TEST(DibDecoder, IconOf32BitsKeepsItsAlpha)
{
    Dib dib;
    dib.width = 2;
    // Twice the two rows of the picture, since an icon's height also counts the AND mask.
    dib.height = 4;
    dib.bpp = 32;
    // The third pixel is transparent by its own alpha and the fourth partly so, which tells kept
    // alpha apart from alpha forced to FF.
    dib.pixels = Pack(32, {{0x80FF0000, 0xFF00FF00}, {0x00000000, 0x400000FF}});
    Bytes mask = Pack(1, {{1, 1}, {1, 1}});  // Ignored once the image has alpha
    dib.pixels.insert(dib.pixels.end(), mask.begin(), mask.end());
    std::string error;
    auto images = DecodeIcon(Ico({{.body = dib.Build()}}), &error);
    ASSERT_TRUE(images) << error;
    EXPECT_EQ(
        images->front().pixels, (std::vector<std::uint32_t>{0x80FF0000, 0xFF00FF00, 0x00000000, 0x400000FF}));
}

struct BadRow {
    const char* name;
    std::function<Bytes()> build;
    const char* error;  // The whole message, or the part that locates the fault
};

// Only what `change` touches differs. The pixels stay packed for 2 x 2 at 4 bits unless it
// replaces them, so a changed size or depth no longer matches the data, and the expected message
// shows which check comes first.
Bytes WithDib(const std::function<void(Dib&)>& change)
{
    Dib dib = SmallDib();
    change(dib);
    return Bmp(dib);
}

// `drop` must not exceed the size, or the unsigned subtraction wraps and resize throws.
Bytes Cut(Bytes bytes, std::size_t drop)
{
    bytes.resize(bytes.size() - drop);
    return bytes;
}

// A `count` above the size would lengthen the data with zeros instead of cutting it.
Bytes Keep(Bytes bytes, std::size_t count)
{
    bytes.resize(count);
    return bytes;
}

// Some rows sit on the edge of a check. The most negative height has no positive 32-bit
// counterpart, yet its message must print 2147483648. Cutting one byte removes only padding from
// the last stored row, and that still counts as truncated.
const BadRow kBadBmp[] = {
    {"empty", [] { return Bytes{}; }, "truncated file header"},
    {"truncated file header",
        [] {
            return Bytes{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0};
        },
        "truncated file header"},
    {"bad magic",
        [] {
            Bytes bytes = Bmp(SmallDib());
            bytes[1] = 'X';
            return bytes;
        },
        "not a bitmap file (no BM signature)"},
    {"truncated info header", [] { return Keep(Bmp(SmallDib()), 14 + 20); }, "truncated bitmap header"},
    {"header size past the end",
        [] {
            Bytes bytes = Bmp(SmallDib());
            // Offset 14 is the header size field, just after the file header.
            Set32(bytes, 14, 0x7FFFFFF0);
            return bytes;
        },
        "truncated bitmap header"},
    {"old core header", [] { return WithDib([](Dib& d) { d.headerSize = 12; }); },
        "bitmap header of 12 bytes is not supported"},
    {"RLE8", [] { return WithDib([](Dib& d) { d.compression = 1; }); },
        "compressed bitmaps are not supported"},
    {"RLE4", [] { return WithDib([](Dib& d) { d.compression = 2; }); },
        "compressed bitmaps are not supported"},
    {"JPEG", [] { return WithDib([](Dib& d) { d.compression = 4; }); },
        "compressed bitmaps are not supported"},
    {"PNG", [] { return WithDib([](Dib& d) { d.compression = 5; }); },
        "compressed bitmaps are not supported"},
    {"unknown compression", [] { return WithDib([](Dib& d) { d.compression = 9; }); },
        "unknown compression 9"},
    {"bit fields at 4 bits", [] { return WithDib([](Dib& d) { d.compression = 3; }); },
        "bit-field masks are supported only at 32 bits per pixel"},
    {"broken bit-field mask",
        [] {
            return WithDib([](Dib& d) {
                d.bpp = 32;
                d.compression = 3;
                // Red has two separate runs of bits, which is the fault under test.
                d.masks = {0x00FF00FF, 0x0000FF00, 0};
                d.palette.clear();
                d.colorsUsed = 0;
            });
        },
        "bit-field masks are not runs of contiguous bits"},
    {"overlapping bit-field masks",
        [] {
            return WithDib([](Dib& d) {
                d.bpp = 32;
                d.compression = 3;
                // Each mask is one contiguous run, so this gets past that check, but red and green
                // share bits 16 to 23.
                d.masks = {0x00FF0000, 0x00FFFF00, 0xFF};
                d.palette.clear();
                d.colorsUsed = 0;
            });
        },
        "bit-field masks overlap"},
    {"16 bits per pixel", [] { return WithDib([](Dib& d) { d.bpp = 16; }); },
        "16 bits per pixel are not supported"},
    {"two planes", [] { return WithDib([](Dib& d) { d.planes = 2; }); }, "bitmap has 2 planes instead of 1"},
    {"zero width", [] { return WithDib([](Dib& d) { d.width = 0; }); },
        "bitmap size 0 x 2 is outside 1 to 16384"},
    {"negative width", [] { return WithDib([](Dib& d) { d.width = -2; }); },
        "bitmap size -2 x 2 is outside 1 to 16384"},
    {"absurd width", [] { return WithDib([](Dib& d) { d.width = 100000; }); },
        "bitmap size 100000 x 2 is outside 1 to 16384"},
    {"most negative height", [] { return WithDib([](Dib& d) { d.height = INT32_MIN; }); },
        "bitmap size 2 x 2147483648 is outside 1 to 16384"},
    {"largest size, no pixels behind it",
        [] {
            return WithDib([](Dib& d) {
                // Both sides are at the limit and so allowed. The rows would need 8192 * 16384
                // bytes, 128 MiB, against the 8 present, so the refusal has to come from comparing
                // lengths.
                d.width = 16384;
                d.height = -16384;
            });
        },
        "truncated pixel data"},
    {"more colours than 4 bits can index", [] { return WithDib([](Dib& d) { d.colorsUsed = 17; }); },
        "palette of 17 colours is too large for 4 bits per pixel"},
    {"truncated palette",
        [] {
            Dib dib = SmallDib();
            // Sixteen entries need 64 bytes, and only the 12 of the three colours follow the
            // header.
            dib.colorsUsed = 16;
            dib.pixels.clear();
            return Bmp(dib);
        },
        "truncated palette"},
    {"pixel offset inside the headers", [] { return Bmp(SmallDib(), 20); },
        "pixel data offset 20 lies inside the headers, which end at 66"},
    {"pixel offset past the end", [] { return Bmp(SmallDib(), 0xFFFFFFFF); }, "truncated pixel data"},
    {"last pixel byte missing", [] { return Cut(Bmp(SmallDib()), 1); }, "truncated pixel data"},
    {"palette index out of range",
        [] { return WithDib([](Dib& d) {
                 d.pixels = Pack(4, {{0, 12}, {0, 0}});
             }); },
        "palette index 12 outside a palette of 3 colours"},
};

TEST(DibDecoder, RefusesDamagedBitmapsWithTheReason)
{
    for (const auto& row : kBadBmp) {
        SCOPED_TRACE(row.name);
        Bytes bytes = row.build();
        std::string error;
        EXPECT_FALSE(Decode(bytes, &error));
        // The whole text is compared, so rewording a decoder message means changing its row here.
        EXPECT_EQ(error, row.error);
        EXPECT_FALSE(Decode(bytes, nullptr)) << "without a place for the reason";
    }
}

// 68 bytes: 40 of header, 12 of palette, 8 of pixels and 8 of mask. Cutting 8 thus removes exactly
// the mask.
Bytes GoodIconBody() { return IconBody(kThreeColours, {{0, 1}, {2, 0}}, {{0, 0}, {0, 0}}); }

// Messages number images from 1. In the wrapping case, 22 + 0xFFFFFFF0 is 6 in 32-bit arithmetic,
// which would look as if it lay inside the file.
const BadRow kBadIco[] = {
    {"empty", [] { return Bytes{}; }, "truncated icon header"},
    {"a cursor, not an icon", [] { return Ico({{.body = GoodIconBody()}}, 2); },
        "not an icon file (bad icon header)"},
    {"zero images", [] { return Ico({}); }, "icon file holds no images"},
    {"directory cut short",
        [] {
            // Two entries end at 6 + 2 * 16 = 38; at 30 bytes the second is only half there.
            return Cut(Ico({{}, {}}), 8);
        },
        "truncated icon directory"},
    {"entry pointing past the end", [] { return Ico({{.body = GoodIconBody(), .offset = 4000}}); },
        "icon image 1: lies past the end of the file"},
    {"entry whose end wraps around",
        [] { return Ico({{.body = GoodIconBody(), .offset = 22, .size = 0xFFFFFFF0}}); },
        "icon image 1: lies past the end of the file"},
    {"PNG image",
        [] {
            return Ico({{.body = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 0}}});
        },
        "icon image 1: PNG-compressed icon images are not supported"},
    {"odd bitmap height",
        [] {
            Bytes body = GoodIconBody();
            // Offset 8 in the info header is the height, after the size and width fields.
            Set32(body, 8, 3);
            return Ico({{.body = body}});
        },
        "icon image 1: icon bitmap height 3 is not twice the image's"},
    {"AND mask missing", [] { return Ico({{.body = Cut(GoodIconBody(), 8)}}); },
        "icon image 1: truncated AND mask"},
    {"directory size differs from the bitmap",
        [] {
            return Ico({{16, 16, GoodIconBody()}});
        },
        "icon image 1: listed as 16 x 16 but its bitmap is 2 x 2"},
    {"second image's palette index out of range",
        [] {
            // The first image is good, so this shows both that the count reaches 2 and that one
            // bad image refuses the whole file.
            Bytes bad = IconBody(kThreeColours, {{0, 7}, {0, 0}}, {{0, 0}, {0, 0}});
            return Ico({{.body = GoodIconBody()}, {.body = bad}});
        },
        "icon image 2: palette index 7 outside a palette of 3 colours"},
};

TEST(DibDecoder, RefusesDamagedIconsWithTheReason)
{
    for (const auto& row : kBadIco) {
        SCOPED_TRACE(row.name);
        Bytes bytes = row.build();
        std::string error;
        EXPECT_FALSE(DecodeIcon(bytes, &error));
        EXPECT_EQ(error, row.error);
        EXPECT_FALSE(DecodeIcon(bytes, nullptr)) << "without a place for the reason";
    }
}

}  // namespace
