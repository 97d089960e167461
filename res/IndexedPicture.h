#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The pictures as the artwork draws them: palette indices, as the program's resources
// store them.
namespace selvane::artwork {

// The 16 colours of the standard Windows palette, 0xRRGGBB, in index order.
inline constexpr std::array<std::uint32_t, 16> StandardPalette{
    0x000000,
    0x800000,
    0x008000,
    0x808000,
    0x000080,
    0x800080,
    0x008080,
    0xC0C0C0,
    0x808080,
    0xFF0000,
    0x00FF00,
    0xFFFF00,
    0x0000FF,
    0xFF00FF,
    0x00FFFF,
    0xFFFFFF,
};

// A picture of palette indices, top row first.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indices;

    IndexedPicture(int w, int h, std::uint8_t fill)
        : width(w)
        , height(h)
        , indices(static_cast<std::size_t>(w) * h, fill)
    {
    }
    std::uint8_t& At(int x, int y) { return indices[static_cast<std::size_t>(y) * width + x]; }
    std::uint8_t At(int x, int y) const { return indices[static_cast<std::size_t>(y) * width + x]; }
};

// One image of an icon: 256-colour palette (0xRRGGBB) and a transparency mask.
struct IconImage {
    IndexedPicture picture{0, 0, 0};
    std::vector<std::uint32_t> palette;  // At most 256 colours
    std::vector<bool> transparent;       // width * height, top row first
};

}  // namespace selvane::artwork
