#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <span>
#include <vector>

// Reading the program's pictures and icons with Qt's image readers, held to the form
// the resources must have. Each says in one line what is wrong when the bytes are not
// exactly that.
namespace selvane::platform {

// A BMP file of 4 bits per pixel, uncompressed, with 16 colours, of `size`. The
// result is opaque RGB, ready to draw.
base::Result<QImage> ReadPicture(const QByteArray& bytes, QSize size);

// An ICO file holding square images of exactly `sizes`, in that order. Icon images
// come back as premultiplied ARGB, the form a pixmap takes without a copy.
base::Result<std::vector<QImage>> ReadIconFile(const QByteArray& bytes, std::span<const int> sizes);

// A PNG file of one square image of `size`.
base::Result<QImage> ReadIconImage(const QByteArray& bytes, int size);

// The same file checked without decoding its pixels: every chunk whole, with the
// checksum it carries, up to the end chunk, and a header that gives `size`.
base::Status CheckIconImage(const QByteArray& bytes, int size);

}  // namespace selvane::platform
