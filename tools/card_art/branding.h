#pragma once

// The game's wordmark, its glassy table version and the application icon.

#include <QImage>
#include <QString>

namespace tavumo::art {

inline constexpr int kLogoWidth = 900;
inline constexpr int kLogoHeight = 300;
inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

QImage renderLogo(const QString& displayFamily);
QImage renderGlassLogo(const QString& displayFamily);
QImage renderIcon(int size);

}  // namespace tavumo::art
