#include "Dib.h"

#include <bit>
#include <cstddef>
#include <string>
#include <utility>

namespace dib {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_RLE8 = 1;
constexpr std::uint32_t BI_RLE4 = 2;
constexpr std::uint32_t BI_BITFIELDS = 3;
constexpr std::uint32_t BI_JPEG = 4;
constexpr std::uint32_t BI_PNG = 5;

constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t InfoHeaderSize = 40;
constexpr std::size_t IconDirSize = 6;
constexpr std::size_t IconEntrySize = 16;

bool Fail(std::string* error, std::string reason)
{
    if (error)
        *error = std::move(reason);
    return false;
}

std::nullopt_t Refuse(std::string* error, std::string reason)
{
    Fail(error, std::move(reason));
    return std::nullopt;
}

// True when `count` bytes from `offset` lie inside `bytes`; safe against overflow.
bool Fits(Bytes bytes, std::size_t offset, std::size_t count)
{
    return offset <= bytes.size() && count <= bytes.size() - offset;
}

// Callers check the range with Fits first.
std::uint16_t U16(Bytes bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t U32(Bytes bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8
        | static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::int32_t I32(Bytes bytes, std::size_t at) { return static_cast<std::int32_t>(U32(bytes, at)); }

std::uint32_t Opaque(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return 0xFF000000u | static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | b;
}

// One colour channel described by a BI_BITFIELDS mask: a run of contiguous bits.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    std::uint8_t Extract(std::uint32_t value) const
    {
        if (bits == 0)
            return 0;
        std::uint32_t v = (value & mask) >> shift;
        if (bits >= 8)
            return static_cast<std::uint8_t>(v >> (bits - 8));
        // Widen to 8 bits so that a full channel maps to 255.
        std::uint32_t max = (1u << bits) - 1;
        return static_cast<std::uint8_t>((v * 255 + max / 2) / max);
    }
};

std::optional<Channel> MakeChannel(std::uint32_t mask)
{
    Channel channel;
    if (mask == 0)
        return channel;
    channel.mask = mask;
    channel.shift = std::countr_zero(mask);
    channel.bits = std::popcount(mask);
    if ((mask >> channel.shift) != (channel.bits == 32 ? 0xFFFFFFFFu : (1u << channel.bits) - 1))
        return std::nullopt;
    return channel;
}

// What the info header says, checked for sense; `data` starts at the info header.
struct Header {
    std::uint32_t size = 0;
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bpp = 0;
    std::uint32_t compression = BI_RGB;
    std::size_t paletteSize = 0;
    std::size_t paletteOffset = 0;  // From the start of the info header
    Channel red, green, blue, alpha;
    bool hasAlphaMask = false;
};

enum class Container {
    Bmp,
    Icon,
};

bool ParseHeader(Bytes data, Container container, Header& header, std::string* error)
{
    if (!Fits(data, 0, 4))
        return Fail(error, "truncated bitmap header");
    header.size = U32(data, 0);
    if (header.size < InfoHeaderSize)
        return Fail(error, "bitmap header of " + std::to_string(header.size) + " bytes is not supported");
    if (!Fits(data, 0, header.size))
        return Fail(error, "truncated bitmap header");

    std::int64_t width = I32(data, 4);
    std::int64_t height = I32(data, 8);
    header.topDown = height < 0;
    if (header.topDown)
        height = -height;
    if (container == Container::Icon) {
        // An icon's bitmap is as tall as its colour image and its mask together.
        if (header.topDown || height % 2 != 0)
            return Fail(
                error, "icon bitmap height " + std::to_string(I32(data, 8)) + " is not twice the image's");
        height /= 2;
    }
    if (width < 1 || width > MaxSide || height < 1 || height > MaxSide)
        return Fail(error,
            "bitmap size " + std::to_string(width) + " x " + std::to_string(height) + " is outside 1 to "
                + std::to_string(MaxSide));
    header.width = static_cast<int>(width);
    header.height = static_cast<int>(height);

    if (U16(data, 12) != 1)
        return Fail(error, "bitmap has " + std::to_string(U16(data, 12)) + " planes instead of 1");
    header.bpp = U16(data, 14);
    if (header.bpp != 1 && header.bpp != 4 && header.bpp != 8 && header.bpp != 24 && header.bpp != 32)
        return Fail(error, std::to_string(header.bpp) + " bits per pixel are not supported");

    header.compression = U32(data, 16);
    std::size_t masksEnd = header.size;
    switch (header.compression) {
    case BI_RGB:
        break;
    case BI_RLE8:
    case BI_RLE4:
    case BI_JPEG:
    case BI_PNG:
        return Fail(error, "compressed bitmaps are not supported");
    case BI_BITFIELDS: {
        if (header.bpp != 32)
            return Fail(error, "bit-field masks are supported only at 32 bits per pixel");
        // A plain info header is followed by three masks; larger headers hold them inside.
        std::size_t masksAt = InfoHeaderSize;
        if (header.size == InfoHeaderSize) {
            if (!Fits(data, masksAt, 12))
                return Fail(error, "truncated bit-field masks");
            masksEnd = masksAt + 12;
        } else if (header.size < InfoHeaderSize + 12) {
            return Fail(error, "bitmap header of " + std::to_string(header.size) + " bytes is not supported");
        }
        auto red = MakeChannel(U32(data, masksAt));
        auto green = MakeChannel(U32(data, masksAt + 4));
        auto blue = MakeChannel(U32(data, masksAt + 8));
        std::optional<Channel> alpha = Channel{};
        if (header.size >= InfoHeaderSize + 16) {
            alpha = MakeChannel(U32(data, masksAt + 12));
            header.hasAlphaMask = alpha && alpha->bits > 0;
        }
        if (!red || !green || !blue || !alpha)
            return Fail(error, "bit-field masks are not runs of contiguous bits");
        if ((red->mask & green->mask) || (red->mask & blue->mask) || (green->mask & blue->mask)
            || (alpha->mask & (red->mask | green->mask | blue->mask)))
            return Fail(error, "bit-field masks overlap");
        header.red = *red;
        header.green = *green;
        header.blue = *blue;
        header.alpha = *alpha;
        break;
    }
    default:
        return Fail(error, "unknown compression " + std::to_string(header.compression));
    }

    std::uint32_t colorsUsed = U32(data, 32);
    header.paletteOffset = masksEnd;
    if (header.bpp <= 8) {
        std::size_t most = std::size_t{1} << header.bpp;
        if (colorsUsed > most)
            return Fail(error,
                "palette of " + std::to_string(colorsUsed) + " colours is too large for "
                    + std::to_string(header.bpp) + " bits per pixel");
        header.paletteSize = colorsUsed == 0 ? most : colorsUsed;
    } else {
        // A palette beside true colour is only a display hint, and unused here.
        header.paletteSize = 0;
    }
    return true;
}

std::size_t RowStride(const Header& header)
{
    return (static_cast<std::size_t>(header.width) * header.bpp + 31) / 32 * 4;
}

bool ReadPalette(Bytes data, const Header& header, Image& image, std::string* error)
{
    if (!Fits(data, header.paletteOffset, header.paletteSize * 4))
        return Fail(error, "truncated palette");
    image.palette.reserve(header.paletteSize);
    for (std::size_t i = 0; i < header.paletteSize; ++i) {
        std::size_t at = header.paletteOffset + i * 4;
        image.palette.push_back(Opaque(data[at + 2], data[at + 1], data[at]));
    }
    return true;
}

// Reads the colour image from `pixelsAt`, which the caller has checked lies after the palette.
bool ReadPixels(Bytes data, std::size_t pixelsAt, const Header& header, Image& image, std::string* error)
{
    std::size_t stride = RowStride(header);
    std::size_t width = static_cast<std::size_t>(header.width);
    std::size_t height = static_cast<std::size_t>(header.height);
    if (!Fits(data, pixelsAt, stride * height))
        return Fail(error, "truncated pixel data");

    image.width = header.width;
    image.height = header.height;
    image.bitsPerPixel = header.bpp;
    image.pixels.resize(width * height);
    if (header.bpp <= 8)
        image.indices.resize(width * height);

    for (std::size_t y = 0; y < height; ++y) {
        std::size_t storedRow = header.topDown ? y : height - 1 - y;
        Bytes row = data.subspan(pixelsAt + storedRow * stride, stride);
        std::uint32_t* out = image.pixels.data() + y * width;
        if (header.bpp <= 8) {
            std::uint8_t* indices = image.indices.data() + y * width;
            int bpp = header.bpp;
            int perByte = 8 / bpp;
            std::uint8_t valueMask = static_cast<std::uint8_t>((1u << bpp) - 1);
            for (std::size_t x = 0; x < width; ++x) {
                int slot = static_cast<int>(x % perByte);
                std::uint8_t index
                    = static_cast<std::uint8_t>(row[x / perByte] >> (8 - bpp - slot * bpp)) & valueMask;
                if (index >= image.palette.size())
                    return Fail(error,
                        "palette index " + std::to_string(index) + " outside a palette of "
                            + std::to_string(image.palette.size()) + " colours");
                indices[x] = index;
                out[x] = image.palette[index];
            }
        } else if (header.bpp == 24) {
            for (std::size_t x = 0; x < width; ++x)
                out[x] = Opaque(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
        } else if (header.compression == BI_BITFIELDS) {
            for (std::size_t x = 0; x < width; ++x) {
                std::uint32_t v = U32(row, x * 4);
                std::uint32_t a = header.hasAlphaMask ? header.alpha.Extract(v) : 0xFF;
                std::uint32_t rgb
                    = Opaque(header.red.Extract(v), header.green.Extract(v), header.blue.Extract(v));
                out[x] = (rgb & 0x00FFFFFF) | a << 24;
            }
        } else {
            // In a plain 32-bit bitmap the fourth byte is reserved; icons give it a meaning.
            for (std::size_t x = 0; x < width; ++x)
                out[x] = static_cast<std::uint32_t>(row[x * 4 + 3]) << 24 | (U32(row, x * 4) & 0x00FFFFFF);
        }
    }
    return true;
}

void MakeOpaque(Image& image)
{
    for (auto& pixel : image.pixels)
        pixel |= 0xFF000000u;
}

// Decodes one icon image: an info header, palette, colour image and AND mask, all in `data`.
bool DecodeIconImage(Bytes data, Image& image, std::string* error)
{
    if (Fits(data, 0, 8) && data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G')
        return Fail(error, "PNG-compressed icon images are not supported");
    Header header;
    if (!ParseHeader(data, Container::Icon, header, error))
        return false;
    if (!ReadPalette(data, header, image, error))
        return false;
    std::size_t pixelsAt = header.paletteOffset + header.paletteSize * 4;
    if (!ReadPixels(data, pixelsAt, header, image, error))
        return false;

    std::size_t width = static_cast<std::size_t>(header.width);
    std::size_t height = static_cast<std::size_t>(header.height);
    std::size_t maskAt = pixelsAt + RowStride(header) * height;
    std::size_t maskStride = (width + 31) / 32 * 4;
    if (!Fits(data, maskAt, maskStride * height))
        return Fail(error, "truncated AND mask");

    // A 32-bit image whose alpha bytes are all zero predates alpha: its mask alone decides.
    bool hasAlpha = false;
    if (header.bpp == 32)
        for (auto pixel : image.pixels)
            hasAlpha = hasAlpha || (pixel >> 24) != 0;
    if (hasAlpha)
        return true;
    MakeOpaque(image);
    for (std::size_t y = 0; y < height; ++y) {
        Bytes row = data.subspan(maskAt + (height - 1 - y) * maskStride, maskStride);
        for (std::size_t x = 0; x < width; ++x)
            if (row[x / 8] & (0x80 >> (x % 8)))
                image.pixels[y * width + x] &= 0x00FFFFFF;
    }
    return true;
}

}  // namespace

std::optional<Image> DecodeBmp(std::span<const std::uint8_t> bytes, std::string* error)
{
    if (!Fits(bytes, 0, FileHeaderSize))
        return Refuse(error, "truncated file header");
    if (bytes[0] != 'B' || bytes[1] != 'M')
        return Refuse(error, "not a bitmap file (no BM signature)");
    std::size_t pixelsAt = U32(bytes, 10);

    Bytes data = bytes.subspan(FileHeaderSize);
    Header header;
    if (!ParseHeader(data, Container::Bmp, header, error))
        return std::nullopt;
    Image image;
    if (!ReadPalette(data, header, image, error))
        return std::nullopt;
    std::size_t headersEnd = FileHeaderSize + header.paletteOffset + header.paletteSize * 4;
    if (pixelsAt < headersEnd)
        return Refuse(error,
            "pixel data offset " + std::to_string(pixelsAt) + " lies inside the headers, which end at "
                + std::to_string(headersEnd));
    if (!ReadPixels(data, pixelsAt - FileHeaderSize, header, image, error))
        return std::nullopt;
    if (header.bpp == 32 && !header.hasAlphaMask)
        MakeOpaque(image);
    return image;
}

std::optional<std::vector<Image>> DecodeIco(std::span<const std::uint8_t> bytes, std::string* error)
{
    if (!Fits(bytes, 0, IconDirSize))
        return Refuse(error, "truncated icon header");
    if (U16(bytes, 0) != 0 || U16(bytes, 2) != 1)
        return Refuse(error, "not an icon file (bad icon header)");
    std::size_t count = U16(bytes, 4);
    if (count == 0)
        return Refuse(error, "icon file holds no images");
    if (!Fits(bytes, IconDirSize, count * IconEntrySize))
        return Refuse(error, "truncated icon directory");

    std::vector<Image> images;
    images.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t entry = IconDirSize + i * IconEntrySize;
        std::string prefix = "icon image " + std::to_string(i + 1) + ": ";
        std::size_t size = U32(bytes, entry + 8);
        std::size_t offset = U32(bytes, entry + 12);
        if (!Fits(bytes, offset, size))
            return Refuse(error, prefix + "lies past the end of the file");

        Image image;
        std::string reason;
        if (!DecodeIconImage(bytes.subspan(offset, size), image, &reason))
            return Refuse(error, prefix + reason);

        // The directory gives 0 for a side of 256 pixels.
        int listedWidth = bytes[entry] == 0 ? 256 : bytes[entry];
        int listedHeight = bytes[entry + 1] == 0 ? 256 : bytes[entry + 1];
        if (listedWidth != image.width || listedHeight != image.height)
            return Refuse(error,
                prefix + "listed as " + std::to_string(listedWidth) + " x " + std::to_string(listedHeight)
                    + " but its bitmap is " + std::to_string(image.width) + " x "
                    + std::to_string(image.height));
        images.push_back(std::move(image));
    }
    return images;
}

}  // namespace dib
