#pragma once

// A face-up card. It is laid out at exactly its card size; a selected card is drawn 12 pixels
// higher with the gold border and glow. Changes of size and selection run over 180 ms. With a
// tap action it is a button named after the card ("Ace of spades", "red Joker card") that
// takes clicks, key presses and the accessibility press; without one it ignores the pointer and
// is announced as a picture, not a button.

#include <QAbstractButton>
#include <QPixmap>
#include <QPointer>
#include <QSizeF>
#include <QString>

#include <functional>

#include "models/playing_card.h"

class QVariantAnimation;

namespace tavumo {

class BoxShadowEffect;

class PlayingCardWidget : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kAnimationMs = 180;
    static constexpr qreal kSelectedLift = 12;

    PlayingCardWidget(PlayingCard card, QSizeF size, QWidget* parent = nullptr);
    ~PlayingCardWidget() override;

    PlayingCard card() const { return card_; }
    void setCard(PlayingCard card);

    // The size the card is heading for; the widget grows or shrinks to it over 180 ms once it
    // is shown (before that, at once).
    QSizeF cardSize() const { return targetSize_; }
    void setCardSize(QSizeF size);

    bool isSelected() const { return selected_; }
    void setSelected(bool selected);

    // The card and its shadow drawn at this opacity: 0 while another layer shows it (a flight),
    // rising while it is dealt.
    void setOpacity(qreal opacity);
    qreal opacity() const;

    // Run on a tap; an empty action makes the card a picture that ignores the pointer.
    void setOnTap(std::function<void()> onTap);
    bool hasOnTap() const { return static_cast<bool>(onTap_); }

    // The card's artwork path in the artwork cache.
    QString assetPath() const;

    // How far the card is drawn above its place now (0 to 12, moving while it animates), and
    // how far the selection has lit up (0 to 1).
    qreal lift() const { return selection_ * kSelectedLift; }
    qreal selection() const { return selection_; }

    QSize sizeHint() const override;

    // The spoken name of a card.
    static QString semanticLabel(const PlayingCard& card);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applySelection(qreal selection);
    void applyInteractivity();
    void updateSourceKey();
    void refineFace();

    PlayingCard card_;
    QSizeF targetSize_;
    QSizeF drawnSize_;
    bool selected_ = false;
    qreal selection_ = 0;
    std::function<void()> onTap_;
    BoxShadowEffect* shadow_;
    QVariantAnimation* selectionAnimation_;
    QVariantAnimation* sizeAnimation_;
    // The face as last painted: a repaint at the same size, ratio and selection copies it
    // instead of scaling the artwork again.
    QPixmap face_;
    qreal faceSelection_ = -1;
    // Whether face_ was drawn from another size of the card's picture, and how often such a face
    // was drawn again once the right size came in (part of the picture the effect keeps).
    bool faceDraft_ = false;
    int refinedFaces_ = 0;
};

}  // namespace tavumo
