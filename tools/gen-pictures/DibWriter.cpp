/*
 * Turns indexed pictures into the bytes of a 4-bit .bmp or of an .ico with 8-bit entries, wholly
 * in memory. Both writers append to a ByteWriter, which puts the low byte first, and share
 * InfoHeader and the row rounding of Stride. Sizes and offsets go out before the data they
 * describe, so their arithmetic must agree with what the row loops emit later. WriteIco8 builds
 * the image bodies first because its directory needs their lengths.
 */
#include "DibWriter.h"

#include <cstddef>

namespace selvane::dibwriter {
namespace {

class ByteWriter {
public:
    void U8(std::uint8_t v) { m_bytes.push_back(v); }
    void U16(std::uint16_t v)
    {
        U8(static_cast<std::uint8_t>(v));
        U8(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v)
    {
        U16(static_cast<std::uint16_t>(v));
        U16(static_cast<std::uint16_t>(v >> 16));
    }
    // Takes 0xRRGGBB and stores blue first, then a reserved zero: 0xFF8000 becomes the bytes 00 80
    // FF 00.
    void Rgbquad(std::uint32_t rgb)
    {
        U8(static_cast<std::uint8_t>(rgb));
        U8(static_cast<std::uint8_t>(rgb >> 8));
        U8(static_cast<std::uint8_t>(rgb >> 16));
        U8(0);
    }
    std::size_t Size() const { return m_bytes.size(); }
    // Moves the buffer out, so call it last.
    std::vector<std::uint8_t> Take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};

// Bytes in one row, rounded up to a multiple of four as the format demands. A row of 46 pixels at
// 4 bits is 184 bits, giving 215 / 32 = 6 words or 24 bytes, one of them padding.
std::uint32_t Stride(int width, int bpp) { return (static_cast<std::uint32_t>(width) * bpp + 31) / 32 * 4; }

void InfoHeader(
    ByteWriter& out, int width, int height, int bpp, std::uint32_t imageSize, std::uint32_t colours)
{
    out.U32(40);
    out.U32(static_cast<std::uint32_t>(width));
    // A positive height declares the rows bottom-up, which is why the row loops start at the last
    // one.
    out.U32(static_cast<std::uint32_t>(height));
    out.U16(1);
    out.U16(static_cast<std::uint16_t>(bpp));
    out.U32(0);  // BI_RGB
    out.U32(imageSize);
    out.U32(0);
    out.U32(0);
    out.U32(colours);
    out.U32(0);
}

void Rows4(ByteWriter& out, const IndexedPicture& picture)
{
    std::uint32_t stride = Stride(picture.width, 4);
    for (int y = picture.height - 1; y >= 0; --y) {
        std::size_t start = out.Size();
        for (int x = 0; x < picture.width; x += 2) {
            std::uint8_t high = picture.At(x, y) & 0x0F;
            // The left pixel takes the high half of the byte; an odd width leaves the last low
            // half zero.
            std::uint8_t low = x + 1 < picture.width ? picture.At(x + 1, y) & 0x0F : 0;
            out.U8(static_cast<std::uint8_t>(high << 4 | low));
        }
        while (out.Size() - start < stride)
            out.U8(0);
    }
}

}  // namespace

std::vector<std::uint8_t> WriteBmp4(const IndexedPicture& picture)
{
    std::uint32_t imageSize = Stride(picture.width, 4) * static_cast<std::uint32_t>(picture.height);
    // File header, info header and 16 palette entries of 4 bytes: the pixels start at byte 118.
    std::uint32_t pixelsAt = 14 + 40 + 16 * 4;
    ByteWriter out;
    out.U8('B');
    out.U8('M');
    out.U32(pixelsAt + imageSize);
    out.U32(0);
    out.U32(pixelsAt);
    InfoHeader(out, picture.width, picture.height, 4, imageSize, 16);
    for (auto rgb : artwork::StandardPalette)
        out.Rgbquad(rgb);
    Rows4(out, picture);
    return out.Take();
}

std::vector<std::uint8_t> WriteIco8(const std::vector<IconImage>& images)
{
    std::vector<std::vector<std::uint8_t>> bodies;
    for (const auto& image : images) {
        const auto& picture = image.picture;
        std::uint32_t xorStride = Stride(picture.width, 8);
        std::uint32_t andStride = Stride(picture.width, 1);
        std::uint32_t imageSize = (xorStride + andStride) * static_cast<std::uint32_t>(picture.height);
        ByteWriter out;
        // The height of an icon bitmap counts the colour rows and the mask rows together, so a
        // 32-pixel image says 64.
        InfoHeader(out, picture.width, picture.height * 2, 8, imageSize, 0);
        // A colour count of 0 at 8 bits means a full table of 256, so a shorter palette is filled
        // up with black.
        for (std::size_t i = 0; i < 256; ++i)
            out.Rgbquad(i < image.palette.size() ? image.palette[i] : 0);
        for (int y = picture.height - 1; y >= 0; --y) {
            for (int x = 0; x < picture.width; ++x)
                out.U8(picture.At(x, y));
            for (std::uint32_t pad = picture.width; pad < xorStride; ++pad)
                out.U8(0);
        }
        for (int y = picture.height - 1; y >= 0; --y) {
            std::vector<std::uint8_t> row(andStride, 0);
            // A set mask bit marks a transparent pixel, leftmost pixel in the highest bit: x = 10
            // sets 0x20 in byte 1.
            for (int x = 0; x < picture.width; ++x)
                if (image.transparent[static_cast<std::size_t>(y) * picture.width + x])
                    row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            for (auto byte : row)
                out.U8(byte);
        }
        bodies.push_back(out.Take());
    }

    ByteWriter out;
    out.U16(0);
    out.U16(1);
    out.U16(static_cast<std::uint16_t>(images.size()));
    // Bodies follow the 6-byte header and the 16-byte entries; with two images the first starts at
    // 38.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const auto& picture = images[i].picture;
        out.U8(static_cast<std::uint8_t>(picture.width));  // 256 wraps to 0, as the format wants
        out.U8(static_cast<std::uint8_t>(picture.height));
        out.U8(0);  // 256 colours or more
        out.U8(0);
        out.U16(1);
        out.U16(8);
        out.U32(static_cast<std::uint32_t>(bodies[i].size()));
        out.U32(offset);
        offset += static_cast<std::uint32_t>(bodies[i].size());
    }
    std::vector<std::uint8_t> file = out.Take();
    for (const auto& body : bodies)
        file.insert(file.end(), body.begin(), body.end());
    return file;
}

}  // namespace selvane::dibwriter
