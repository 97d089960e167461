#include "Window.h"

#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>

namespace selvane::platform {

namespace {

// x to the power 2/5, for x in [0, 1], by Newton's method on y^5 = x^2.
constexpr double TwoFifths(double x)
{
    if (x <= 0)
        return 0;
    double y = 1;
    for (int i = 0; i < 100; ++i)
        y = (4 * y + x * x / (y * y * y * y)) / 5;
    return y;
}

// sRGB's channel from 0 to 255 as linear light, worked out when the program is built:
// std::pow here would bring libm's pow and its tables into every start.
constexpr std::array<double, 256> kLinear = [] {
    std::array<double, 256> linear{};
    for (int value = 0; value < 256; ++value) {
        const double c = value / 255.0;
        const double base = (c + 0.055) / 1.055;
        linear[static_cast<std::size_t>(value)] = c <= 0.04045 ? c / 12.92 : base * base * TwoFifths(base);
    }
    return linear;
}();

double Channel(int value) { return kLinear[static_cast<std::size_t>(std::clamp(value, 0, 255))]; }

double RelativeLuminance(const QColor& colour)
{
    return 0.2126 * Channel(colour.red()) + 0.7152 * Channel(colour.green())
        + 0.0722 * Channel(colour.blue());
}

// The share of `to` in a mix of two colours, channel by channel.
QColor Mix(const QColor& from, const QColor& to, double share)
{
    const auto mix = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

// A style whose radio buttons, check boxes and focus rings stand out from their
// background whatever the palette. Fusion draws the ring and the box a shade darker
// than the window, the radio button's dot in the text colour, half transparent, and
// the focus as a faint tint of the highlight: almost invisible with dark palettes. The
// check boxes of item views (the Mars Time window's list of landers) are drawn as
// check boxes.
class DialogStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        if (element == PE_IndicatorRadioButton)
            DrawRadioIndicator(*option, *painter);
        else if (element == PE_IndicatorCheckBox)
            DrawCheckIndicator(*option, *painter);
        else if (element == PE_FrameFocusRect)
            DrawFocusRing(*option, *painter);
        else if (element == PE_Frame && !(widget && widget->inherits("QComboBoxPrivateContainer")))
            DrawFrame(*option, *painter);
        else
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    // The indicators grow with the dialog's text (the layout scale its window carries).
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        const int size = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_RadioButtonLabelSpacing:
        case PM_CheckBoxLabelSpacing: {
            const double scale = LayoutScaleOf(widget);
            return scale == 1 ? size : static_cast<int>(std::lround(size * scale));
        }
        default:
            return size;
        }
    }

private:
    static double LayoutScaleOf(const QWidget* widget)
    {
        const QVariant scale = widget ? widget->window()->property(kLayoutScaleProperty) : QVariant();
        return scale.isValid() ? std::max(1.0, scale.toDouble()) : 1.0;
    }

    // Fusion's shapes, in colours of enough contrast.
    static void DrawRadioIndicator(const QStyleOption& option, QPainter& painter)
    {
        const QPalette& palette = option.palette;
        const QColor window = palette.window().color();
        const QColor base
            = (option.state & State_Sunken) ? palette.base().color().darker(110) : palette.base().color();
        const bool focusShown = (option.state & State_HasFocus) && (option.state & State_KeyboardFocusChange);
        // 4.5:1 in colour, so that the ring's smoothed edge pixels keep 3:1.
        constexpr double kContrast = 4.5;
        const QColor ring = Legible(
            focusShown ? palette.highlight().color() : window.darker(150), {window, base}, kContrast);
        const QColor dot = Legible(palette.text().color(), {base}, kContrast);

        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        const QRect box = option.rect;
        const QPointF centre = QRectF(box).center();
        const double radius = std::min(box.width(), box.height()) / 2.0 - 0.5;
        painter.setPen(QPen(ring, 1));
        painter.setBrush(base);
        painter.drawEllipse(centre, radius, radius);
        if (option.state & State_On) {
            const double dotRadius = radius / 2.2;
            painter.setPen(Qt::NoPen);
            painter.setBrush(dot);
            painter.drawEllipse(centre, dotRadius, dotRadius);
        }
        painter.restore();
    }

    // The edges of `rect` a pixel wide, as filled strips: a line drawn on a screen that
    // scales by 1.25 or 1.5 can fall between its pixels and vanish.
    static void FillEdges(QPainter& painter, const QRect& rect, const QColor& colour)
    {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), colour);
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), colour);
        painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), colour);
        painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), colour);
        painter.restore();
    }

    // The keyboard focus: a solid ring in the highlight's colour, or the least change of
    // it that stands out 3:1 from what is around it (the window and the fields, or the
    // highlight of a selected item). As in Fusion, it shows once the keyboard has moved
    // the focus.
    static void DrawFocusRing(const QStyleOption& option, QPainter& painter)
    {
        if (!(option.state & State_KeyboardFocusChange))
            return;
        const QPalette& palette = option.palette;
        const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(&option);
        const QColor highlight = palette.highlight().color();
        const QColor ring = focus && focus->backgroundColor.isValid()
            ? Legible(highlight, {focus->backgroundColor})
            : Legible(highlight, {palette.window().color(), palette.base().color()});
        FillEdges(painter, option.rect, ring);
    }

    // The frame of a list or another scrolled area, in Fusion's colour.
    static void DrawFrame(const QStyleOption& option, QPainter& painter)
    {
        FillEdges(painter, option.rect, option.palette.window().color().darker(140).lighter(108));
    }

    static void DrawCheckIndicator(const QStyleOption& option, QPainter& painter)
    {
        const QPalette& palette = option.palette;
        const QColor window = palette.window().color();
        const QColor base
            = (option.state & State_Sunken) ? palette.base().color().darker(110) : palette.base().color();
        const bool focusShown = (option.state & State_HasFocus) && (option.state & State_KeyboardFocusChange);
        // An item's box stands on the view's base, or on the highlight once selected.
        const QColor around = (option.state & State_Selected) ? palette.highlight().color() : window;
        // The edge is drawn square, in its colour, and parts the fill from what is
        // around the box, unless the fill stands out from that by itself (a dark box
        // on a bright highlight, where no colour could stand out from both). The tick
        // is smoothed, so 4.5:1.
        const QColor edgeColour = focusShown ? palette.highlight().color() : window.darker(150);
        const QColor edge = ContrastRatio(base, around) >= 3 ? Legible(edgeColour, {base})
                                                             : Legible(edgeColour, {around, base});
        const QColor mark = Legible(palette.text().color(), {base}, 4.5);

        painter.save();
        // A pixel's edge at any scale: two device pixels at twice the density.
        painter.fillRect(option.rect, edge);
        const QRect inside = option.rect.adjusted(1, 1, -1, -1);
        painter.fillRect(inside, base);
        const double padding = 1 + inside.width() * 0.13;
        if (option.state & State_NoChange) {
            painter.fillRect(QRectF(inside).adjusted(padding, padding, -padding, -padding), mark);
        } else if (option.state & State_On) {
            // Fusion's tick.
            painter.setRenderHint(QPainter::Antialiasing, true);
            const double size = inside.height();
            QPen pen(mark, std::clamp(0.15 * size, 1.5, 0.2 * size + 1));
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            QPainterPath tick;
            tick.moveTo(padding + size * 0.08, size * 0.5);
            tick.lineTo(size * 0.42, size - padding);
            tick.lineTo(size - padding, padding);
            painter.drawPath(tick.translated(QRectF(inside).topLeft()));
        }
        painter.restore();
    }
};

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Legible(const QColor& colour, std::initializer_list<QColor> backgrounds, double ratio)
{
    const auto worst = [&](const QColor& c) {
        double least = 21;
        for (const QColor& background : backgrounds)
            least = std::min(least, ContrastRatio(c, background));
        return least;
    };
    if (worst(colour) >= ratio)
        return colour;
    // Toward black or white, whichever stands farther from the backgrounds, by the
    // least that is enough.
    const QColor target = worst(Qt::black) >= worst(Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
    for (int step = 1; step <= 20; ++step) {
        const QColor mixed = Mix(colour, target, step / 20.0);
        if (worst(mixed) >= ratio)
            return mixed;
    }
    return target;
}

QStyle* CreateDialogStyle()
{
    QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    return fusion ? new DialogStyle(fusion) : nullptr;
}

}  // namespace selvane::platform
