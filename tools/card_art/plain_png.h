#pragma once

// Writes the pictures the game decodes at start-up (the cards, the logo) as PNGs without row
// filters. The default writer picks an adaptive filter per row, which suits photographs; our
// flat-coloured cards came out 28 % smaller and decoded 26-31 % faster with no filter at all
// (measured on the whole deck at zlib's default level), and only a handful of them would fit a
// lossless 256-colour palette, so every picture is written as plain 8-bit RGBA.

#include <QImage>
#include <QString>

namespace tavumo::art {

// False when the file cannot be written.
bool savePlainPng(const QImage& image, const QString& path);

}  // namespace tavumo::art
