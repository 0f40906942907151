#pragma once

// One way into a table: a rounded panel in the mode's colours with its icon, title, subtitle
// and an arrow; on a narrow card the subtitle takes two lines. For assistive technology the whole card is one button ("CLASSIC 52 cards");
// its texts and icons are not announced on their own. With the keyboard on it, the application's
// focus ring lies around it, its corners rounded as the card's.

#include "models/game_state.h"

#include <QAbstractButton>
#include <QPointF>

class QVariantAnimation;

namespace tavumo {

class ModeCard : public QAbstractButton {
    Q_OBJECT

public:
    ModeCard(GameMode mode, bool compact, QWidget* parent = nullptr);

    GameMode mode() const { return mode_; }
    QString title() const;
    QString subtitle() const;
    void setCompact(bool compact);
    bool isCompact() const { return compact_; }

    QSize sizeHint() const override;
    // As narrow as the card can be with its title on one line and its subtitle wrapped at
    // most at every space: nothing of either is ever cut off.
    QSize minimumSizeHint() const override;

    // Where the title and the subtitle are drawn, and in which faces; the subtitle wraps.
    QFont titleFont() const;
    QFont subtitleFont() const;
    QRectF titleRect() const;
    QRectF subtitleRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    GameMode mode_;
    bool compact_ = false;
    // The tap ripple: where it started and how far it has spread (0 to 1).
    QPointF rippleCentre_;
    double ripple_ = 0;
    QVariantAnimation* rippleAnimation_;
};

}  // namespace tavumo
