#include "ViewDrawing.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace selvane::marstime {

namespace {

constexpr int kNightAlpha = 27;

}  // namespace

double TwilightOpacity(double depth)
{
    const double veil = kNightAlpha / 255.0;
    const double veils = 1 + std::clamp(depth, 0.0, kTwilightDepth) / kTwilightStep;
    return 1 - std::pow(1 - veil, veils);
}

QFont LabelFont(const QFont& font)
{
    QFont small = font;
    small.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * 0.85 : 8);
    return small;
}

double MarkScale(const QFont& font) { return std::max(1.0, QFontMetricsF(LabelFont(font)).height() / 13); }

void PaintSun(QPainter& painter, QPointF centre, double radius, double scale)
{
    painter.setPen(QPen(QColor::fromRgb(kSunEdge), 1.5 * scale));
    for (int ray = 0; ray < 8; ++ray) {
        const double angle = ray * std::numbers::pi / 4;
        const QPointF direction(std::cos(angle), std::sin(angle));
        painter.drawLine(centre + direction * radius * 1.3, centre + direction * radius * 1.9);
    }
    painter.setBrush(QColor::fromRgb(kSun));
    painter.drawEllipse(centre, radius, radius);
}

bool CopyDescription(const QWidget& view, const QKeyEvent& event)
{
    if (!event.matches(QKeySequence::Copy))
        return false;
    QGuiApplication::clipboard()->setText(view.accessibleDescription());
    return true;
}

}  // namespace selvane::marstime
