/*
 * Turns text into vector outlines at one fixed font size, then maps them to the wanted place and
 * size, so both steps must use the same family.
 */
#include "lettering.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTransform>

#include <algorithm>

namespace tavumo::art {
namespace {

QFont outlineFont(const QString& family) {
    QFont font(family);
    font.setPixelSize(100);
    font.setBold(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

}  // namespace

QPainterPath textOutline(const QString& text, const QString& family) {
    QPainterPath path;
    path.addText(0, 0, outlineFont(family), text);
    return path;
}

QPainterPath fitText(const QPainterPath& outline, const QString& family, QPointF baselineCentre,
                     qreal capHeight, qreal maxWidth) {
    const qreal cap = QFontMetricsF(outlineFont(family)).capHeight();
    const qreal scale = capHeight / cap;
    const QRectF bounds = outline.boundingRect();
    // With a scale of 0.5, an outline 120 wide would take 60; a `maxWidth` of 48 lowers only the
    // horizontal scale, to 0.4.
    const qreal scaleX = std::min(scale, maxWidth / bounds.width());
    QTransform t;
    t.translate(baselineCentre.x(), baselineCentre.y());
    t.scale(scaleX, scale);
    t.translate(-bounds.center().x(), 0);
    return t.map(outline);
}

}  // namespace tavumo::art
