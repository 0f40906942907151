#pragma once

// The player's hand at the foot of the table: one card widget per card, fitted with HandLayout
// into up to three rows centred across, each card described by its place ("3 of 7"); the card
// the keyboard is on and the keys that walk the hand; and the drag of a card towards the play area,
// with its lifted copy. What each card may do is handed in from the table's allowances; the view
// decides no rule of its own.

#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QWidget>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "models/playing_card.h"
#include "screens/table/table_allowances.h"
#include "widgets/hand_layout.h"
#include "widgets/playing_card_widget.h"

class QKeyEvent;
class QMouseEvent;

namespace tavumo {

class PlayerHandView : public QWidget {
    Q_OBJECT

public:
    // A dragged card's place in the hand shows at this opacity.
    static constexpr double kDraggedOpacity = 0.35;
    // Room above the cards for a selected card's lift.
    static constexpr double kTopRoom = 6;
    // The narrowest a card of the hand gets at 1x before the hand takes another row: its corner
    // index (a K and its suit) still reads at a glance; narrower, a K of diamonds was taken for
    // a K of hearts.
    static constexpr double kReadableCardWidth = 56;

    // The height of a hand of `rows` rows of cards `cardHeight` high, with room to lift.
    static double heightFor(int rows, double cardHeight) {
        return rows * cardHeight + (rows - 1) * HandLayout::kRowGap + 2 * kTopRoom;
    }

    // The lifted copy of a dragged card is a child of `dragLayer` (the page), so it can leave
    // the hand's box.
    PlayerHandView(QWidget* dragLayer, QWidget* parent = nullptr);

    struct Shown {
        std::vector<PlayingCard> hand;
        QSizeF nominalCard;                      // the table's card, the largest a card gets
        std::unordered_set<PlayingCard> hidden;  // in the air: placed but not seen yet
        qreal opacity = 1;                       // the deal's fade-in
        TableAllowances allowed;
    };
    // Lays the hand out as `shown` says: cards that left are removed (a drag of one ends), new
    // ones are made, every card is placed, faded and enabled.
    void show(const Shown& shown);
    // The deal's fade-in, on every card that shows.
    void setOpacity(qreal opacity);

    void setOnTap(std::function<void(PlayingCard)> onTap) { onTap_ = std::move(onTap); }
    // A drag may start only when `mayDrag` says so; `onMove` hears where it is as it moves, and
    // `onEnd` how it ended: dropped at a point, or cancelled (`dropped` false).
    void setDragRules(std::function<bool()> mayDrag,
                      std::function<void(PlayingCard, QPoint globalPos)> onMove,
                      std::function<void(PlayingCard, QPoint globalPos, bool dropped)> onEnd) {
        mayDrag_ = std::move(mayDrag);
        onDragMove_ = std::move(onMove);
        onDragEnd_ = std::move(onEnd);
    }

    PlayingCardWidget* card(PlayingCard card) const;
    // The cards in hand order.
    std::vector<PlayingCardWidget*> cards() const;
    const HandLayout& layout() const { return layout_; }

    // The keyboard's stop in the hand: the card it is on, else (no card on show) the hand.
    QWidget* focusStop() const;
    bool holdsFocus() const;
    // Left and right along the hand and round again, up and down a row: one step per press.
    bool moveCursor(int key);

    bool isDragging() const { return drag_.active; }
    PlayingCardWidget* draggedCopy() const { return drag_.copy; }
    // Ends a drag without a drop: the card shows again in its place.
    void cancelDrag();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void removeLeftCards();
    void placeCards();
    void moveCursorAlong(int step);
    void moveCursorTo(int index);
    std::optional<PlayingCard> neighbourOfCursor() const;
    bool holdsCard(PlayingCard card) const;
    std::optional<PlayingCard> firstHeldCard() const;
    bool onCardMouse(PlayingCardWidget* card, QMouseEvent* mouse);
    void beginDrag(PlayingCardWidget* source, QPoint globalPos);
    void moveDrag(QPoint globalPos);
    void endDrag(QPoint globalPos, bool drop);
    qreal opacityOf(PlayingCard card, const PlayingCardWidget* widget) const;
    void describePlace(PlayingCardWidget* widget, const QString& place);

    QWidget* dragLayer_;
    Shown shown_;
    HandLayout layout_;
    std::unordered_map<PlayingCard, PlayingCardWidget*> cards_;
    std::vector<PlayingCard> stacked_;  // the hand as its cards were last stacked
    std::optional<PlayingCard> cursor_;
    // The new places of cards that had the keyboard when their place changed ("3 of 7").
    std::unordered_map<PlayingCard, QString> heldPlaces_;
    std::function<void(PlayingCard)> onTap_;
    std::function<bool()> mayDrag_;
    std::function<void(PlayingCard, QPoint)> onDragMove_;
    std::function<void(PlayingCard, QPoint, bool)> onDragEnd_;

    // The dragged card: its place in the hand, the lifted copy that follows the pointer and
    // where on the card it was grabbed (as a share of its size).
    struct Drag {
        QPointer<PlayingCardWidget> source;
        QPointer<PlayingCardWidget> copy;
        QPoint pressedAt;
        QPointF grab;
        bool active = false;
    };
    Drag drag_;
};

}  // namespace tavumo
