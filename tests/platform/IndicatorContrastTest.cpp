// The radio buttons' rings and dots against their backgrounds, measured on the pixels
// the dialogs' style draws, under a light palette and two dark desktops' palettes; and
// their size, which follows the dialog's layout scale.
#include "platform/qt/Window.h"

#include <QPalette>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct PaletteRow {
    const char* name;
    QRgb window, windowText, base, text, button, highlight;
};

// KDE's Breeze Dark colours and qt6ct's "darker" scheme, role by role.
constexpr PaletteRow kPalettes[] = {
    {"Fusion's light palette", 0, 0, 0, 0, 0, 0},
    {"Breeze Dark", 0xFF31363B, 0xFFEFF0F1, 0xFF232629, 0xFFEFF0F1, 0xFF31363B, 0xFF3DAEE9},
    {"qt6ct darker", 0xFF222020, 0xFFFFFFFF, 0xFF3D3D3D, 0xFFFFFFFF, 0xFF424245, 0xFF12608A},
};

QPalette PaletteOf(const PaletteRow& row, QStyle& style)
{
    if (row.window == 0)
        return style.standardPalette();
    QPalette palette(QColor::fromRgb(row.button), QColor::fromRgb(row.window));
    palette.setColor(QPalette::WindowText, QColor::fromRgb(row.windowText));
    palette.setColor(QPalette::Base, QColor::fromRgb(row.base));
    palette.setColor(QPalette::Text, QColor::fromRgb(row.text));
    palette.setColor(QPalette::ButtonText, QColor::fromRgb(row.text));
    palette.setColor(QPalette::Highlight, QColor::fromRgb(row.highlight));
    return palette;
}

// The strongest contrast against `against` among the pixels of the indicator's ring:
// those farther from its centre than two thirds of its radius.
double RingContrast(const QImage& image, const QRect& box, const QColor& against)
{
    double best = 1;
    const QPointF centre = QRectF(box).center();
    const double radius = box.width() / 2.0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const double dx = x + 0.5 - centre.x();
            const double dy = y + 0.5 - centre.y();
            if (dx * dx + dy * dy > radius * radius * 4 / 9)
                best = std::max(best, platform::ContrastRatio(image.pixelColor(x, y), against));
        }
    }
    return best;
}

TEST(IndicatorContrast, RingsAndDotsStandOutThreeToOneUnderEveryPalette)
{
    std::unique_ptr<QStyle> style(platform::CreateDialogStyle());
    ASSERT_NE(style, nullptr);
    for (const PaletteRow& row : kPalettes) {
        for (bool checked : {false, true}) {
            SCOPED_TRACE(::testing::Message() << row.name << (checked ? ", checked" : ", unchecked"));
            QRadioButton button(QStringLiteral("Sol = 24:39:35.244"));
            button.setStyle(style.get());
            const QPalette palette = PaletteOf(row, *style);
            button.setPalette(palette);
            button.setChecked(checked);
            button.resize(button.sizeHint());
            const QImage image = button.grab().toImage();
            QStyleOptionButton option;
            option.initFrom(&button);
            const QRect box = style->subElementRect(QStyle::SE_RadioButtonIndicator, &option, &button);
            ASSERT_TRUE(image.rect().contains(box));

            const QColor window = palette.window().color();
            const QColor base = palette.base().color();
            EXPECT_GE(RingContrast(image, box, window), 3.0) << "the ring against the window";
            EXPECT_GE(RingContrast(image, box, base), 3.0) << "the ring against its own fill";
            const QColor middle = image.pixelColor(box.center());
            if (checked)
                EXPECT_GE(platform::ContrastRatio(middle, base), 3.0) << "the dot against the fill";
            else
                EXPECT_EQ(middle, base) << "no dot";
        }
    }
}

TEST(IndicatorContrast, LegibleKeepsAColourThatIsEnoughAndMovesOneThatIsNot)
{
    // Black on white is 21:1, and a mid grey on white about 4:1.
    EXPECT_NEAR(platform::ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_EQ(platform::Legible(QColor(0x77, 0x77, 0x77), {Qt::white}), QColor(0x77, 0x77, 0x77));
    // Grey on a slightly different grey goes toward white on a dark ground, toward
    // black on a light one, and no further than enough.
    for (QColor ground : {QColor(0x3D, 0x3D, 0x3D), QColor(0xEF, 0xEF, 0xEF)}) {
        SCOPED_TRACE(ground.name().toStdString());
        const QColor near = ground.lighter(110);
        const QColor moved = platform::Legible(near, {ground});
        EXPECT_GE(platform::ContrastRatio(moved, ground), 3.0);
        EXPECT_LT(platform::ContrastRatio(moved, ground), 4.0);
        EXPECT_EQ(moved.lightness() > ground.lightness(), ground.lightness() < 128);
    }
}

TEST(IndicatorContrast, IndicatorsGrowWithTheLayoutScaleOfTheirWindow)
{
    std::unique_ptr<QStyle> style(platform::CreateDialogStyle());
    ASSERT_NE(style, nullptr);
    QWidget window;
    auto* button = new QRadioButton(QStringLiteral("Slow Martian second"), &window);
    button->setStyle(style.get());
    const int plain = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button);
    for (double scale : {1.0, 1.4, 2.0}) {
        SCOPED_TRACE(scale);
        window.setProperty(platform::kLayoutScaleProperty, scale);
        EXPECT_EQ(style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button),
            static_cast<int>(std::lround(plain * scale)));
    }
}

}  // namespace
