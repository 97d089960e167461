#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A strict decoder of Windows device-independent bitmaps, for the program's own
// pictures and icon. It reads uncompressed bitmaps only and refuses, with a reason,
// anything it cannot read exactly; a damaged picture never reads past its buffer.
namespace dib {

// Neither side of a picture may exceed this many pixels.
inline constexpr int MaxSide = 16384;

struct Image {
    int width = 0;                       // Pixels (1 - MaxSide)
    int height = 0;                      // Pixels (1 - MaxSide)
    int bitsPerPixel = 0;                // As stored: 1, 4, 8, 24 or 32
    std::vector<std::uint32_t> palette;  // 0xFFRRGGBB; empty above 8 bits per pixel
    std::vector<std::uint8_t> indices;   // width * height palette indices, top row first; empty above 8 bits
    std::vector<std::uint32_t> pixels;   // width * height 0xAARRGGBB, top row first

    std::uint32_t Pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint8_t Index(int x, int y) const { return indices[static_cast<std::size_t>(y) * width + x]; }
};

// A .bmp file: BITMAPFILEHEADER, then BITMAPINFOHEADER or one of its larger successors.
// Reads BI_RGB at 1, 4, 8, 24 and 32 bits per pixel and BI_BITFIELDS at 32, stored
// bottom-up or top-down. On a fault returns nullopt and, if `error` is given, says why.
std::optional<Image> DecodeBmp(std::span<const std::uint8_t> bytes, std::string* error);

// A .ico file: every image it holds, in directory order. Each image is a bitmap with
// its AND mask; a set mask bit makes the pixel transparent (alpha 0). 32-bit images
// with an alpha channel keep it. PNG-compressed images are refused.
std::optional<std::vector<Image>> DecodeIco(std::span<const std::uint8_t> bytes, std::string* error);

}  // namespace dib
