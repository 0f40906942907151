#pragma once

// Paints a decoration's shadows around a widget, outside its rectangle, and may draw the whole
// widget moved by an offset (a lifted card, a sunken button). A widget can only paint inside
// its own rectangle; this lets it keep exactly its box for layout and pointer input while its
// glow and drop shadow fall on what lies around it, as a box shadow should.

#include <QGraphicsEffect>
#include <QPixmap>
#include <QPointF>
#include <QRectF>

#include "theme/box_decoration.h"

namespace tavumo {

class BoxShadowEffect : public QGraphicsEffect {
    Q_OBJECT

public:
    explicit BoxShadowEffect(QObject* parent = nullptr);

    // The shadows and corner radius of this decoration are drawn around the widget's box.
    void setDecoration(const BoxDecoration& decoration);
    const BoxDecoration& decoration() const { return decoration_; }
    // Two decorations' shadows blended: `from` fading out while `to` fades in as `progress`
    // goes from 0 to 1. Each keeps its cached picture, so a blend costs no new blur.
    void setDecorations(const BoxDecoration& from, const BoxDecoration& to, qreal progress);

    // The widget and its shadows drawn moved by this much.
    void setOffset(QPointF offset);
    QPointF offset() const { return offset_; }

    // Room reserved around the widget for shadows and offsets, whatever they are now, so the
    // area repainted does not have to change while they animate.
    void setReach(qreal reach);
    // The widget and its shadows drawn at this opacity (a card fading in as it is dealt).
    void setOpacity(qreal opacity);
    qreal opacity() const { return opacity_; }

    // A widget whose looks depend only on a few values of its own (a card: its face, size and
    // selection) names them with a key; while the key stays the same and the widget is drawn
    // moved (a card lifted or dragged), the effect draws it and its shadows from one picture it
    // keeps, as one copy per frame, instead of drawing the shadows and rendering the widget again.
    // 0, the default, keeps no picture: the widget is drawn afresh every time.
    void setSourceKey(quint64 key);
    // Pictures of the widget with its shadows drawn so far (tests: a frame that moves a card
    // draws none).
    int composedRenders() const { return composedRenders_; }

    QRectF boundingRectFor(const QRectF& rect) const override;

protected:
    void draw(QPainter* painter) override;

private:
    void paintComposed(QPainter& painter, const QRectF& box);
    void dropComposed() { composed_ = QPixmap(); }

    BoxDecoration decoration_;
    BoxDecoration to_;
    qreal progress_ = 0;
    QPointF offset_;
    qreal reach_ = 0;
    qreal opacity_ = 1;
    quint64 sourceKey_ = 0;
    QPixmap composed_;  // the widget and its shadows, while the key and the looks stay
    QRectF composedBox_;
    int composedRenders_ = 0;
};

}  // namespace tavumo
