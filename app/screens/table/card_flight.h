#pragma once

// One card flying along a straight line over the table, on a layer of its own above the page:
// a face or a back at the table's card size, eased out (cubic), leaving tilted 0.12 radians
// counter-clockwise and landing straight. The layer is only as large as the card, moves with it
// and takes no pointer input, so a frame repaints one rectangle around the card's old and new
// places and nothing else. It removes itself exactly once: when it lands, or when it is
// cancelled.

#include <QPixmap>
#include <QPointF>
#include <QSizeF>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/playing_card.h"

class QVariantAnimation;

namespace tavumo {

class CardFlight : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPlayMs = 180;          // a card to the table
    static constexpr int kDrawMs = 160;          // a card from the draw pile
    static constexpr qreal kLaunchTilt = -0.12;  // radians; negative is counter-clockwise

    // `ended(cancelled)` is called exactly once, unless the flight is destroyed before it ended
    // (its overlay went first): then it is never called, since its owner is going too. An owner
    // that must hear of the end cancels its flights before it goes.
    using Ended = std::function<void(bool cancelled)>;

    // A flight over `overlay` (in its coordinates) of `face`, or of a back when it is none.
    // Without an overlay there is nothing to fly over: the flight lands as soon as it starts.
    CardFlight(QWidget* overlay, QPointF from, QPointF to, QSizeF cardSize,
               std::optional<PlayingCard> face, int durationMs);
    ~CardFlight() override;

    // Starts the flight; once it has landed or been cancelled the layer is hidden, `ended` runs
    // and the layer deletes itself.
    // A second start is ignored.
    void start(Ended ended);
    // Ends it at once as cancelled (the page is being left); `ended(true)` runs before this
    // returns. Harmless once it has ended, as long as the flight still exists: hold it in a
    // QPointer, since it deletes itself.
    void cancel();
    bool hasEnded() const { return ended_; }

    // Eased progress 0..1 and the card's centre and rotation (radians) now.
    qreal progress() const { return progress_; }
    QPointF centre() const;
    qreal rotation() const;
    // Where the turned card and its shadows lie now, in the overlay's coordinates.
    QRect cardArea() const { return areaAt(progress_); }
    std::optional<PlayingCard> face() const { return face_; }

    // Where the card is at eased progress t, and how it is turned.
    static QPointF pointAt(QPointF from, QPointF to, qreal t);
    static qreal rotationAt(qreal t);

    // Moves to eased progress `t` (what a frame of the animation does).
    void showProgress(qreal t);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void finish(bool cancelled);
    void landOnTheNearestFrame();
    QRect areaAt(qreal t) const;

    QPointF from_, to_;
    QSizeF cardSize_;
    std::optional<PlayingCard> face_;
    QPixmap image_;    // the card drawn once at its size and the screen's pixel ratio
    QRectF imageBox_;  // where the image lies around the card's centre, its shadows included
    bool started_ = false;
    qreal progress_ = 0;
    bool ended_ = false;
    bool landing_ = false;
    Ended onEnded_;
    QVariantAnimation* animation_;
};

}  // namespace tavumo
