#pragma once

// The colours of the standard controls (dialogs, their buttons, the table's cut and draw buttons,
// scroll bars, tooltips), all worked out from one seed colour, the game's gold, for a dark page.
// Each role is a tone of one of four palettes of the seed's hue: the accent palette at the seed's
// own strength, a quieter one for tonal buttons, and two nearly grey ones for surfaces and their
// lettering. A tone is a perceptual lightness (0 black, 100 white), so a role keeps its contrast
// whatever the seed.

#include <QColor>
#include <QPalette>

namespace tavumo {

struct ColorScheme {
    // The game's gold.
    static const QColor kGoldSeed;  // #FFD4A843

    QColor primary;              // filled buttons, emphasised text
    QColor onPrimary;            // lettering on primary
    QColor primaryContainer;
    QColor onPrimaryContainer;
    QColor secondaryContainer;    // tonal buttons
    QColor onSecondaryContainer;  // lettering on them
    QColor surface;
    QColor surfaceContainer;
    QColor surfaceContainerHigh;  // dialogs
    QColor surfaceContainerHighest;
    QColor onSurface;
    QColor onSurfaceVariant;  // quieter lettering, scroll bar thumbs
    QColor outline;
    QColor outlineVariant;
    QColor inverseSurface;  // tooltips
    QColor onInverseSurface;

    // The dark scheme of any seed.
    static ColorScheme darkFromSeed(const QColor& seed);
    // The game's own: the dark scheme of the gold seed, worked out once.
    static const ColorScheme& gold();

    // Disabled controls fade to the lettering colour: 12 % for their fill, 38 % for their text.
    QColor disabledFill() const;
    QColor disabledLabel() const;

    // The standard controls' palette (Fusion paints from it).
    QPalette palette() const;

    // The perceptual lightness (0 to 100), strength (0 for a grey) and hue (degrees) of a
    // colour.
    static double toneOf(const QColor& color);
    static double chromaOf(const QColor& color);
    static double hueOf(const QColor& color);
};

}  // namespace tavumo
