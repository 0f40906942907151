// The standard controls' colours as worked out from a seed: the seed's own hue in its accents,
// each role at its lightness, and lettering that can be read on what it stands on.

#include <gtest/gtest.h>

#include <QColor>
#include <QPalette>

#include <cmath>

#include "theme/color_scheme.h"

namespace tavumo {
namespace {

// The contrast of two colours as readability guidelines measure it (1 to 21).
double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double hueDistance(double a, double b) {
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360 - d);
}

struct SeedCase {
    const char* name;
    QRgb seed;
};

void PrintTo(const SeedCase& c, std::ostream* out) {
    *out << c.name;
}

class SchemeFromSeed : public testing::TestWithParam<SeedCase> {};

TEST_P(SchemeFromSeed, TakesTheSeedsHueAtEachRolesLightness) {
    const QColor seed = QColor::fromRgba(GetParam().seed);
    const ColorScheme s = ColorScheme::darkFromSeed(seed);
    const double hue = ColorScheme::hueOf(seed);
    // The accents are the seed's hue, not some stock colour.
    for (const QColor& accent : {s.primary, s.onPrimary, s.primaryContainer, s.secondaryContainer,
                                 s.onSecondaryContainer}) {
        EXPECT_LT(hueDistance(ColorScheme::hueOf(accent), hue), 6) << accent.name().toStdString();
    }
    const struct {
        QColor color;
        double tone;
    } tones[] = {{s.primary, 80},           {s.onPrimary, 20},           {s.primaryContainer, 30},
                 {s.secondaryContainer, 30}, {s.onSecondaryContainer, 90}, {s.surface, 6},
                 {s.surfaceContainerHigh, 17}, {s.onSurface, 90},         {s.outline, 60}};
    for (const auto& [color, tone] : tones) {
        EXPECT_NEAR(ColorScheme::toneOf(color), tone, 0.6) << color.name().toStdString();
    }
    // Surfaces step up in lightness; the accent is strong, the surfaces barely tinted.
    EXPECT_LT(ColorScheme::toneOf(s.surface), ColorScheme::toneOf(s.surfaceContainer));
    EXPECT_LT(ColorScheme::toneOf(s.surfaceContainer), ColorScheme::toneOf(s.surfaceContainerHigh));
    EXPECT_LT(ColorScheme::toneOf(s.surfaceContainerHigh),
              ColorScheme::toneOf(s.surfaceContainerHighest));
    EXPECT_GT(ColorScheme::chromaOf(s.primary), ColorScheme::chromaOf(s.secondaryContainer));
    EXPECT_GT(ColorScheme::chromaOf(s.secondaryContainer),
              ColorScheme::chromaOf(s.surfaceContainerHigh));
    EXPECT_LT(ColorScheme::chromaOf(s.surfaceContainerHigh), 6);

    // Every lettering is readable on what it stands on.
    const std::pair<QColor, QColor> pairs[] = {{s.onPrimary, s.primary},
                                               {s.onSecondaryContainer, s.secondaryContainer},
                                               {s.onSurface, s.surfaceContainerHigh},
                                               {s.primary, s.surfaceContainerHigh},
                                               {s.onSurfaceVariant, s.surfaceContainerHigh},
                                               {s.onInverseSurface, s.inverseSurface}};
    for (const auto& [ink, ground] : pairs) {
        EXPECT_GE(contrast(ink, ground), 4.5)
            << ink.name().toStdString() << " on " << ground.name().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SchemeFromSeed,
                         testing::Values(SeedCase{"gold", 0xFFD4A843}, SeedCase{"blue", 0xFF3366CC},
                                         SeedCase{"green", 0xFF2E7D32}),
                         [](const testing::TestParamInfo<SeedCase>& info) {
                             return std::string(info.param.name);
                         });

// The game's scheme is the gold seed's, and the standard controls' palette is made of it.
TEST(GoldScheme, IsTheGoldSeedsAndFillsThePalette) {
    const ColorScheme& gold = ColorScheme::gold();
    EXPECT_EQ(ColorScheme::kGoldSeed, QColor::fromRgba(0xFFD4A843));
    EXPECT_EQ(gold.primary, ColorScheme::darkFromSeed(ColorScheme::kGoldSeed).primary);
    const QPalette palette = gold.palette();
    EXPECT_EQ(palette.color(QPalette::Window), gold.surfaceContainerHigh);
    EXPECT_EQ(palette.color(QPalette::Highlight), gold.primary);
    EXPECT_EQ(palette.color(QPalette::HighlightedText), gold.onPrimary);
    EXPECT_EQ(palette.color(QPalette::ButtonText), gold.primary);
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::ButtonText), gold.disabledLabel());
    EXPECT_EQ(palette.color(QPalette::ToolTipBase), gold.inverseSurface);
}

}  // namespace
}  // namespace tavumo
