#pragma once

#include "res/IndexedPicture.h"

#include <cstdint>
#include <vector>

// Writers for the two picture formats of the program's resources. The program only
// reads them, with Qt's readers; these live with the generator.
namespace selvane::dibwriter {

using artwork::IconImage;
using artwork::IndexedPicture;

// An uncompressed bottom-up .bmp of 4 bits per pixel with the standard palette.
std::vector<std::uint8_t> WriteBmp4(const IndexedPicture& picture);

// A .ico whose entries are 8-bit bitmaps, each with its AND mask.
std::vector<std::uint8_t> WriteIco8(const std::vector<IconImage>& images);

}  // namespace selvane::dibwriter
