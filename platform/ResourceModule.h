#pragma once

#include "DialogTemplate.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// A picture: a BMP file of 4 bits per pixel, uncompressed, with a palette of 16
// colours, and exactly this size.
struct PictureResource {
    int id = 0;
    const char* path = nullptr;
    int width = 0;   // Pixels
    int height = 0;  // Pixels
};

// One size of an icon: its pixels as the build writes them from the committed icon
// (tools/icon-pixels), `size` x `size` premultiplied ARGB words of 32 bits,
// little-endian, rows top first, and nothing else.
struct IconImageResource {
    int size = 0;  // Pixels, square
    const char* path = nullptr;
};

// An icon: its sizes, smallest first.
struct IconResource {
    int id = 0;
    std::span<const IconImageResource> images;
};

// A picture drawn anew for a screen that scales: device pixels as 0xAARRGGBB, top
// row first.
struct DrawnPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// Where the program's resources come from: dialog templates, strings, and the
// pictures and icons (files in the executable's embedded resources, with the form
// each must have). The application installs its module at start-up; tests install
// small ones.
struct ResourceModule {
    const DialogTemplate* (*dialog)(int id) = nullptr;
    std::optional<std::string_view> (*string)(UINT id) = nullptr;
    std::span<const PictureResource> pictures;
    std::span<const IconResource> icons;
    // Draws picture `id` for a screen of `ratio` device pixels per picture pixel, the
    // picture's size times `ratio` rounded up; false where the module has no drawing of
    // it, and the picture is then scaled.
    bool (*drawPicture)(int id, double ratio, DrawnPicture* out) = nullptr;
    // The translations, embedded as "<directory>/<name>_<language>.qm": this is
    // "<directory>/<name>". None when empty.
    const char* translations = "";
};

void AfxSetResourceModule(const ResourceModule& module);
const ResourceModule& AfxGetResourceModule();

const DialogTemplate* FindDialogTemplate(int id);
