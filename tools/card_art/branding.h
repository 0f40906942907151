#pragma once

// The game's wordmark, its glassy table version and the application icon.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tavumo::art {

inline constexpr int kLogoWidth = 900;
inline constexpr int kLogoHeight = 300;
// The sizes of the icon's pictures: Windows' icon resource takes all but 22, the desktop's
// icon theme all of them.
inline constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QImage renderLogo(const QString& displayFamily);
QImage renderGlassLogo(const QString& displayFamily);
QImage renderIcon(int size);
// The icon as SVG, drawn by the same code as its largest picture, for any size.
QByteArray renderIconSvg();
// The one-colour icon that desktops tint to match their text: the cap alone, at 16 pixels.
QByteArray renderSymbolicIconSvg();

}  // namespace tavumo::art
