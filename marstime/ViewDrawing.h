#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>

class QKeyEvent;
class QPainter;
class QWidget;

// What the day/night map and the Sun's path draw alike, so that the two read as one
// picture of the sky: their colours, Mars's twilight, their labels and the Sun.
namespace selvane::marstime {

// Constants, not QColor objects: nothing of the window is built before it opens.
inline constexpr QRgb kDay = qRgb(0xc8, 0x7a, 0x4a);
inline constexpr QRgb kNight = qRgb(0x08, 0x0a, 0x24);
inline constexpr QRgb kGrid = qRgba(0xff, 0xff, 0xff, 80);
inline constexpr QRgb kSun = qRgb(0xff, 0xe0, 0x40);
inline constexpr QRgb kSunEdge = qRgb(0x80, 0x40, 0x00);

// Room between two labels of a grid, and between a label and the picture.
inline constexpr double kLabelGap = 6;
// The closest a grid's lines come to one another, in pixels.
inline constexpr double kLineRoom = 10;

// How far below the horizon Mars's dusty twilight reaches, in degrees.
inline constexpr double kTwilightDepth = 16.5;
inline constexpr double kTwilightStep = 1.5;

// The night's opacity with the Sun `depth` degrees below the horizon, as if a veil of
// 27/255 were laid for every kTwilightStep of it, down to kTwilightDepth: a visible edge
// at the horizon, then a smooth deepening.
double TwilightOpacity(double depth);

// The labels' face: the widget's, a little smaller.
QFont LabelFont(const QFont& font);

// How much the marks grow with the text: 1 for labels about 13 pixels high, the usual
// 10-point text, more for larger ones.
double MarkScale(const QFont& font);

// The Sun as both views show it: a disc of `radius` with eight rays.
void PaintSun(QPainter& painter, QPointF centre, double radius, double scale);

// Ctrl+C on a view copies its accessible description; true when `event` was that.
bool CopyDescription(const QWidget& view, const QKeyEvent& event);

}  // namespace selvane::marstime
