#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Hand-made bitmaps for the decoder's tests: each field can be set to a value a
// writer would never produce.
namespace dibtest {

using Bytes = std::vector<std::uint8_t>;

// Rows of pixel values, top row first: palette indices up to 8 bits per pixel,
// 0xRRGGBB at 24 and the stored 32-bit word at 32.
using Rows = std::vector<std::vector<std::uint32_t>>;

inline void Put16(Bytes& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void Put32(Bytes& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

inline void Set32(Bytes& bytes, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
}

// Stored rows, padded to four bytes, bottom row first unless `topDown`.
inline Bytes Pack(int bpp, const Rows& rows, bool topDown = false)
{
    Bytes out;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& row = rows[topDown ? r : rows.size() - 1 - r];
        Bytes packed;
        if (bpp <= 8) {
            std::size_t bits = row.size() * bpp;
            packed.assign((bits + 7) / 8, 0);
            for (std::size_t x = 0; x < row.size(); ++x) {
                std::size_t bit = x * bpp;
                packed[bit / 8] |= static_cast<std::uint8_t>(row[x] << (8 - bpp - bit % 8));
            }
        } else {
            for (auto v : row)
                for (int i = 0; i < bpp / 8; ++i)
                    packed.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
        while (packed.size() % 4)
            packed.push_back(0);
        out.insert(out.end(), packed.begin(), packed.end());
    }
    return out;
}

struct Dib {
    std::int32_t width = 2;
    std::int32_t height = 2;  // As stored: negative for top-down, doubled in an icon
    std::uint16_t planes = 1;
    std::uint16_t bpp = 4;
    std::uint32_t compression = 0;
    std::uint32_t headerSize = 40;
    std::uint32_t colorsUsed = 0;
    std::vector<std::uint32_t> palette;  // 0xRRGGBB
    std::vector<std::uint32_t> masks;    // BI_BITFIELDS masks: red, green, blue (and alpha)
    Bytes pixels;                        // Stored rows, and an icon's AND mask after them

    // The info header, any masks that follow it, the palette and the pixels.
    Bytes Build() const
    {
        Bytes out;
        Put32(out, headerSize);
        Put32(out, static_cast<std::uint32_t>(width));
        Put32(out, static_cast<std::uint32_t>(height));
        Put16(out, planes);
        Put16(out, bpp);
        Put32(out, compression);
        Put32(out, static_cast<std::uint32_t>(pixels.size()));
        Put32(out, 0);
        Put32(out, 0);
        Put32(out, colorsUsed);
        Put32(out, 0);
        if (headerSize > 40) {
            // Larger headers hold the masks in their first added fields.
            for (std::size_t i = 0; i < masks.size() && out.size() + 4 <= headerSize; ++i)
                Put32(out, masks[i]);
            out.resize(headerSize, 0);
        } else {
            for (auto mask : masks)
                Put32(out, mask);
        }
        for (auto rgb : palette)
            Put32(out, rgb & 0xFFFFFF);
        out.insert(out.end(), pixels.begin(), pixels.end());
        return out;
    }

    std::size_t PixelsAt() const { return Build().size() - pixels.size(); }
};

// A .bmp file around `dib`; the pixel offset is where the pixels really start unless given.
inline Bytes Bmp(const Dib& dib, std::optional<std::uint32_t> pixelOffset = std::nullopt)
{
    Bytes body = dib.Build();
    Bytes out{'B', 'M'};
    Put32(out, static_cast<std::uint32_t>(14 + body.size()));
    Put32(out, 0);
    Put32(out, pixelOffset.value_or(static_cast<std::uint32_t>(14 + dib.PixelsAt())));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

struct IconEntry {
    int listedWidth = 2;
    int listedHeight = 2;
    Bytes body;
    std::optional<std::uint32_t> offset = std::nullopt;  // Where the body really lies unless given
    std::optional<std::uint32_t> size = std::nullopt;
};

inline Bytes Ico(const std::vector<IconEntry>& entries, std::uint16_t type = 1)
{
    Bytes out;
    Put16(out, 0);
    Put16(out, type);
    Put16(out, static_cast<std::uint32_t>(entries.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * entries.size());
    for (const auto& entry : entries) {
        out.push_back(static_cast<std::uint8_t>(entry.listedWidth));
        out.push_back(static_cast<std::uint8_t>(entry.listedHeight));
        out.push_back(0);
        out.push_back(0);
        Put16(out, 1);
        Put16(out, 8);
        Put32(out, entry.size.value_or(static_cast<std::uint32_t>(entry.body.size())));
        Put32(out, entry.offset.value_or(offset));
        offset += static_cast<std::uint32_t>(entry.body.size());
    }
    for (const auto& entry : entries)
        out.insert(out.end(), entry.body.begin(), entry.body.end());
    return out;
}

// An 8-bit icon image of `rows` (indices into `palette`) with the AND mask `mask` (1 = transparent).
inline Bytes IconBody(const std::vector<std::uint32_t>& palette, const Rows& rows, const Rows& mask)
{
    Dib dib;
    dib.width = static_cast<std::int32_t>(rows.at(0).size());
    dib.height = static_cast<std::int32_t>(rows.size() * 2);
    dib.bpp = 8;
    dib.colorsUsed = static_cast<std::uint32_t>(palette.size());
    dib.palette = palette;
    dib.pixels = Pack(8, rows);
    Bytes andMask = Pack(1, mask);
    dib.pixels.insert(dib.pixels.end(), andMask.begin(), andMask.end());
    return dib.Build();
}

}  // namespace dibtest
