#pragma once

#include "base/Result.h"
#include "res/IndexedPicture.h"

#include <QByteArray>
#include <QImage>
#include <QPainterPath>
#include <QString>

// The drawings of the program's pictures, for the generator that writes the
// committed ones and for the program, which draws them again for screens that scale.
// Digits and colon are shapes whose pixels at one picture pixel each are the
// committed pictures; the banner's lettering is the title set in the script face,
// which the program finds installed as the generator does.
namespace selvane::artwork {

inline constexpr int DigitWidth = 46;
inline constexpr int DigitHeight = 68;
inline constexpr int ColonWidth = 30;
inline constexpr int BannerWidth = 320;
inline constexpr int BannerHeight = 60;

inline constexpr std::uint8_t Black = 0;
inline constexpr std::uint8_t DarkRed = 1;
inline constexpr std::uint8_t Red = 9;

// A seven-segment figure of `digit` (0 - 9), red on black.
artwork::IndexedPicture DrawDigit(int digit);

// Two red discs on black, one above the other.
artwork::IndexedPicture DrawColon();

// Qt names a face with its foundry; the OpenType files of URW's base fonts (Debian's
// fonts-urw-base35) are "[urw]".
inline constexpr const char* TitleFamily = "Z003 [urw]";

// The title's lettering: its outline as the script face lays it out, and the whole
// pixels by which it moves into the banner.
struct Lettering {
    QPainterPath outline;
    int dx = 0;
    int dy = 0;
};

// The title laid out in `family`, as large as fits the banner with a margin; a failure
// when fontconfig has no face of that family (and would give another).
base::Result<Lettering> LetterTitle(const QString& family);

// The title in red script on dark red, centred.
artwork::IndexedPicture DrawBanner(const Lettering& lettering);

// The size of a picture of `size` on a screen of `ratio` device pixels per picture
// pixel, rounded up to whole pixels.
QSize SizeAt(QSize size, double ratio);

// The same pictures for a screen of `ratio` device pixels per picture pixel, in their
// two colours blended at the edges. The digits' bars are a whole number of pixels
// thick, the same for every bar, with their long edges on pixel boundaries.
QImage DrawDigitAt(int digit, double ratio);
QImage DrawColonAt(double ratio);
QImage DrawBannerAt(const Lettering& lettering, double ratio);

// The committed `banner` smoothly scaled to `ratio`, for a machine without the face.
QImage ScaleBannerAt(const QImage& banner, double ratio);

// The thickness in device pixels of every bar of a digit drawn at `ratio`.
int BarThicknessAt(double ratio);

// The orange planet of the program's icon, `size` pixels square, transparent around it.
QImage DrawPlanet(int size);

// The same planet as an SVG document, for icon themes' scalable size.
QByteArray PlanetSvg();

// `image` with its colours reduced to at most 255 (index 0 stays black for the
// transparent pixels) and alpha cut to a mask.
artwork::IconImage ToIconImage(const QImage& image);

}  // namespace selvane::artwork
