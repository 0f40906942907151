#pragma once

// The inks of our card faces, shared by the pips, the court figures and the aces.

#include <QColor>

namespace tavumo::art {

inline const QColor kIvory = QColor::fromRgba(0xFFFBF8F0);
inline const QColor kEdge = QColor::fromRgba(0xFFCCC9C0);
inline const QColor kInk = QColor::fromRgba(0xFF1E1A17);
inline const QColor kGold = QColor::fromRgba(0xFFE9B949);
inline const QColor kGoldDark = QColor::fromRgba(0xFFA8741E);
inline const QColor kSkin = QColor::fromRgba(0xFFF7DDBB);
inline const QColor kBlue = QColor::fromRgba(0xFF2E5AAC);
inline const QColor kSteel = QColor::fromRgba(0xFFDADFE6);
inline const QColor kLips = QColor::fromRgba(0xFFB0433A);
inline const QColor kHairBrown = QColor::fromRgba(0xFF7A4A22);

}  // namespace tavumo::art
