#pragma once

// Logical lengths worked out in fractions, turned into whole pixels one way each: a box placed on
// the table rounds its position and size, a box that must hold its content rounds up, and a card
// widget takes its card's size rounded, never below nothing.

#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include <algorithm>
#include <cmath>

namespace tavumo {

inline QRect rounded(const QRectF& rect) {
    return {qRound(rect.left()), qRound(rect.top()), qRound(rect.width()), qRound(rect.height())};
}

inline int ceiled(qreal value) {
    return static_cast<int>(std::ceil(value));
}

inline QSize ceiled(QSizeF size) {
    return {ceiled(size.width()), ceiled(size.height())};
}

inline QSize pixelSize(QSizeF size) {
    return {std::max(0, qRound(size.width())), std::max(0, qRound(size.height()))};
}

}  // namespace tavumo
