#pragma once

#include "DibWriter.h"

#include <QImage>
#include <QString>
#include <optional>

// The drawings of the program's pictures. Digits and colon are laid pixel by pixel;
// the banner's lettering and the icon are painted with Qt.
namespace artwork {

inline constexpr int DigitWidth = 46;
inline constexpr int DigitHeight = 68;
inline constexpr int ColonWidth = 30;
inline constexpr int BannerWidth = 320;
inline constexpr int BannerHeight = 60;

inline constexpr std::uint8_t Black = 0;
inline constexpr std::uint8_t DarkRed = 1;
inline constexpr std::uint8_t Red = 9;

// A seven-segment figure of `digit` (0 - 9), red on black.
dibwriter::IndexedPicture DrawDigit(int digit);

// Two red discs on black, one above the other.
dibwriter::IndexedPicture DrawColon();

// The title in red script on dark red, centred; nullopt with `error` set when the
// script face cannot be found.
std::optional<dibwriter::IndexedPicture> DrawBanner(QString* error);

// The orange planet of the program's icon, `size` pixels square, transparent around it.
QImage DrawPlanet(int size);

// `image` with its colours reduced to at most 255 (index 0 stays black for the
// transparent pixels) and alpha cut to a mask.
dibwriter::IconImage ToIconImage(const QImage& image);

}  // namespace artwork
