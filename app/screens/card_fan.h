#pragma once

// The menu's ornaments: the logo, the fan of three cards, the felt over the background and the
// sound switch of the header.

#include "models/observable.h"
#include "models/playing_card.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QWidget>

namespace tavumo {

class GameAudio;

// The logo image at a given height, its width following the picture; without the picture the
// word "TAVUMO" in the gold display lettering at 0.42 times the height.
class MenuLogo : public QWidget {
    Q_OBJECT

public:
    explicit MenuLogo(int height, QWidget* parent = nullptr);
    void setLogoHeight(int height);
    bool hasImage() const { return !image_.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap image_;
    int height_ = 0;
};

// Three face-up cards, the King of spades, the Ace of hearts and the Queen of clubs, fanned out
// at the bottom centre of a box and allowed to reach beyond it.
class CardFan : public QWidget {
    Q_OBJECT

public:
    explicit CardFan(bool compact, QWidget* parent = nullptr);
    void setCompact(bool compact);
    QSize boxSize() const;
    QSize cardSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool compact_ = false;
};

// The fine fibres of the cloth, painted once per size.
QPixmap feltPixmap(QSize size);

// The header's speaker switch: follows the one sound service and flips it when pressed.
class MenuSoundToggle : public QAbstractButton {
    Q_OBJECT

public:
    explicit MenuSoundToggle(GameAudio& audio, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    GameAudio& audio_;
    Subscription subscription_;
};

}  // namespace tavumo
