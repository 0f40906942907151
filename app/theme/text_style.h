#pragma once

// Lettering: colour, size, weight, letter spacing and shadows. A style names no family unless
// a page replaces it, so it takes the surrounding default face.

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

#include "theme/box_decoration.h"

namespace tavumo {

struct TextStyle {
    QColor color;
    qreal size = 14;
    int weight = QFont::Normal;  // 100 to 900; black is 900
    qreal letterSpacing = 0;
    QList<BoxShadow> shadows;  // painted in order, behind the text
    QString family;            // empty: the surrounding default

    TextStyle withSize(qreal newSize) const {
        TextStyle copy = *this;
        copy.size = newSize;
        return copy;
    }
    TextStyle withColor(const QColor& newColor) const {
        TextStyle copy = *this;
        copy.color = newColor;
        return copy;
    }
    TextStyle withFamily(const QString& newFamily) const {
        TextStyle copy = *this;
        copy.family = newFamily;
        return copy;
    }

    // `base` with this style's size (in logical pixels), weight, spacing and family applied.
    QFont font(const QFont& base = QFont()) const;

    bool operator==(const TextStyle&) const = default;
};

}  // namespace tavumo
