/*
 * Derives a complete dark colour scheme from one seed colour and maps it onto a Qt palette. The
 * seed is converted from sRGB to lightness, chroma and hue in CIE L*a*b*, and palettes sharing its
 * hue turn fixed lightness values back into screen colours. Where the screen cannot show the
 * requested chroma, it is lowered while the lightness stays, so the contrast between roles hardly
 * depends on the seed. The gold scheme is built on first use and shared from then on.
 */
#include "theme/color_scheme.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavumo {

const QColor ColorScheme::kGoldSeed = QColor::fromRgba(0xFFD4A843);

namespace {

// CIE L*a*b* under the D65 white, with sRGB as the screen's colours.
constexpr double kWhiteX = 0.95047;
constexpr double kWhiteY = 1.0;
constexpr double kWhiteZ = 1.08883;

// Undoes the sRGB transfer curve, because the matrices in lchOf and rgbOf hold only for linear
// light. Channels run from 0 to 1.
double toLinear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double fromLinear(double channel) {
    return channel <= 0.0031308 ? channel * 12.92 : 1.055 * std::pow(channel, 1 / 2.4) - 0.055;
}

// The cube root is too steep near black, so a straight line takes over below e. The two meet
// there: at t = 216/24389 both branches give 24/116, about 0.207, which is lightness 8.
double labF(double t) {
    constexpr double e = 216.0 / 24389.0;
    constexpr double k = 24389.0 / 27.0;
    return t > e ? std::cbrt(t) : (k * t + 16) / 116;
}

// Must keep the same e and k as labF, or colours would not survive the round trip. Tone 6 takes
// the linear branch: f = 22/116, its cube 0.0068 is below e, and the result is 6/k, about 0.0066.
double labFInverse(double f) {
    constexpr double e = 216.0 / 24389.0;
    constexpr double k = 24389.0 / 27.0;
    const double cube = f * f * f;
    return cube > e ? cube : (116 * f - 16) / k;
}

struct Lch {
    double lightness, chroma, hue;  // hue in degrees
};

// Alpha is ignored. Each matrix row sums to its white coordinate, so a grey has x, y and z equal
// up to rounding and its chroma comes out near 0; its hue then carries no meaning.
Lch lchOf(const QColor& color) {
    const double r = toLinear(color.redF());
    const double g = toLinear(color.greenF());
    const double b = toLinear(color.blueF());
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / kWhiteX;
    const double y = (0.2126729 * r + 0.7151522 * g + 0.0721750 * b) / kWhiteY;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / kWhiteZ;
    const double fx = labF(x);
    const double fy = labF(y);
    const double fz = labF(z);
    const double a = 500 * (fx - fy);
    const double bb = 200 * (fy - fz);
    double hue = std::atan2(bb, a) * 180 / std::numbers::pi;
    // atan2 gives -180 to 180 degrees; -90 becomes 270.
    if (hue < 0) hue += 360;
    return {116 * fy - 16, std::hypot(a, bb), hue};
}

// The colour of that lightness, chroma and hue, if the screen can show it.
bool rgbOf(const Lch& lch, QColor* out) {
    const double radians = lch.hue * std::numbers::pi / 180;
    const double fy = (lch.lightness + 16) / 116;
    const double fx = fy + lch.chroma * std::cos(radians) / 500;
    const double fz = fy - lch.chroma * std::sin(radians) / 200;
    const double x = labFInverse(fx) * kWhiteX;
    const double y = labFInverse(fy) * kWhiteY;
    const double z = labFInverse(fz) * kWhiteZ;
    const double linear[3] = {3.2404542 * x - 1.5371385 * y - 0.4985314 * z,
                              -0.9692660 * x + 1.8760108 * y + 0.0415560 * z,
                              0.0556434 * x - 0.2040259 * y + 1.0572252 * z};
    // Lets rounding errors through at the edge of the range, such as 1.00005 for white; the clamp
    // below brings them back to 0 to 1. On failure `out` is left untouched, which tone() relies
    // on.
    constexpr double kSlack = 1e-4;
    double channels[3];
    for (int i = 0; i < 3; ++i) {
        if (linear[i] < -kSlack || linear[i] > 1 + kSlack) return false;
        channels[i] = fromLinear(std::clamp(linear[i], 0.0, 1.0));
    }
    *out = QColor::fromRgbF(static_cast<float>(channels[0]), static_cast<float>(channels[1]),
                            static_cast<float>(channels[2]));
    return true;
}

// One hue at one strength; a tone the screen cannot show that strongly comes as strong as it can.
class TonalPalette {
public:
    TonalPalette(double hue, double chroma) : hue_(hue), chroma_(chroma) {}

    // Halves the chroma interval until it finds the strongest colour that can be shown.
    // Throughout, `low` can be shown and `high` cannot; 24 halvings shrink an interval of 48 to
    // about 0.000003.
    QColor tone(double lightness) const {
        QColor colour;
        if (rgbOf({lightness, chroma_, hue_}, &colour)) return colour;
        double low = 0;
        double high = chroma_;
        // The grey of this lightness is the fallback if no step succeeds. It exists only for
        // lightness 0 to 100; outside that the returned colour would be invalid.
        rgbOf({lightness, 0, hue_}, &colour);
        for (int step = 0; step < 24; ++step) {
            const double middle = (low + high) / 2;
            QColor candidate;
            if (rgbOf({lightness, middle, hue_}, &candidate)) {
                low = middle;
                colour = candidate;
            } else {
                high = middle;
            }
        }
        return colour;
    }

private:
    double hue_;
    double chroma_;
};

QColor atOpacity(QColor color, double opacity) {
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

}  // namespace

double ColorScheme::toneOf(const QColor& color) {
    return lchOf(color).lightness;
}

double ColorScheme::chromaOf(const QColor& color) {
    return lchOf(color).chroma;
}

double ColorScheme::hueOf(const QColor& color) {
    return lchOf(color).hue;
}

ColorScheme ColorScheme::darkFromSeed(const QColor& seed) {
    const Lch source = lchOf(seed);
    // The accent keeps the seed's strength (but never goes pale); tonal buttons take a third of
    // it; surfaces and their lettering are barely tinted.
    const TonalPalette accent(source.hue, std::max(source.chroma, 48.0));
    // These three chromas are fixed, so only the hue follows the seed here.
    const TonalPalette quiet(source.hue, 16);
    const TonalPalette neutral(source.hue, 4);
    const TonalPalette neutralVariant(source.hue, 8);
    ColorScheme s;
    // Each fill and its lettering stay at least 60 tones apart, such as 80 with 20 or 30 with 90;
    // keep that distance when changing a tone.
    s.primary = accent.tone(80);
    s.onPrimary = accent.tone(20);
    s.primaryContainer = accent.tone(30);
    s.onPrimaryContainer = accent.tone(90);
    s.secondaryContainer = quiet.tone(30);
    s.onSecondaryContainer = quiet.tone(90);
    s.surface = neutral.tone(6);
    s.surfaceContainer = neutral.tone(12);
    s.surfaceContainerHigh = neutral.tone(17);
    s.surfaceContainerHighest = neutral.tone(22);
    s.onSurface = neutral.tone(90);
    s.onSurfaceVariant = neutralVariant.tone(80);
    s.outline = neutralVariant.tone(60);
    s.outlineVariant = neutralVariant.tone(30);
    s.inverseSurface = neutral.tone(90);
    s.onInverseSurface = neutral.tone(20);
    return s;
}

const ColorScheme& ColorScheme::gold() {
    static const ColorScheme scheme = darkFromSeed(kGoldSeed);
    return scheme;
}

QColor ColorScheme::disabledFill() const {
    return atOpacity(onSurface, 0.12);
}

QColor ColorScheme::disabledLabel() const {
    return atOpacity(onSurface, 0.38);
}

QPalette ColorScheme::palette() const {
    QPalette p;
    p.setColor(QPalette::Window, surfaceContainerHigh);  // dialogs
    p.setColor(QPalette::WindowText, onSurface);
    p.setColor(QPalette::Base, surfaceContainer);
    p.setColor(QPalette::AlternateBase, surfaceContainerHighest);
    p.setColor(QPalette::Text, onSurface);
    p.setColor(QPalette::PlaceholderText, onSurfaceVariant);
    p.setColor(QPalette::Button, surfaceContainerHigh);
    p.setColor(QPalette::ButtonText, primary);  // text buttons read in the seed's gold
    p.setColor(QPalette::BrightText, primary);
    p.setColor(QPalette::Highlight, primary);
    p.setColor(QPalette::HighlightedText, onPrimary);
    p.setColor(QPalette::Link, primary);
    p.setColor(QPalette::LinkVisited, primary);
    p.setColor(QPalette::ToolTipBase, inverseSurface);
    p.setColor(QPalette::ToolTipText, onInverseSurface);
    p.setColor(QPalette::Light, surfaceContainerHighest);
    p.setColor(QPalette::Midlight, surfaceContainerHigh);
    p.setColor(QPalette::Mid, outline);
    p.setColor(QPalette::Dark, surface);
    p.setColor(QPalette::Shadow, Qt::black);
    // setColor without a group writes to all groups, so the disabled colours have to be set after
    // the general ones or they would be overwritten.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, disabledLabel());
    }
    p.setColor(QPalette::Disabled, QPalette::Button, disabledFill());
    return p;
}

}  // namespace tavumo
