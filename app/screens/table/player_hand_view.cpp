#include "screens/table/player_hand_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "screens/table/table_reading.h"
#include "widgets/one_rect_repaint.h"
#include "widgets/playing_card_widget.h"

namespace tavumo {

PlayerHandView::PlayerHandView(QWidget* dragLayer, QWidget* parent)
    : QWidget(parent), dragLayer_(dragLayer) {
    setObjectName(QStringLiteral("player-hand"));
    setAccessibleName(QStringLiteral("Your hand"));
    setAccessibleDescription(QStringLiteral("No cards"));
    // The hand holds the keyboard while none of its cards can be played (the computer's turn, a
    // card in the air), so that the player's place is kept.
    setFocusPolicy(Qt::TabFocus);
}

PlayingCardWidget* PlayerHandView::card(PlayingCard card) const {
    const auto it = cards_.find(card);
    return it == cards_.end() ? nullptr : it->second;
}

std::vector<PlayingCardWidget*> PlayerHandView::cards() const {
    std::vector<PlayingCardWidget*> result;
    for (const PlayingCard each : shown_.hand) {
        if (PlayingCardWidget* widget = card(each)) result.push_back(widget);
    }
    return result;
}

// --- laying the hand out ---------------------------------------------------------------------

void PlayerHandView::show(const Shown& shown) {
    const bool hadFocus = holdsFocus();
    shown_ = shown;
    // The keyboard's card left the hand, or is on its way to the table: a neighbour takes its
    // place, and the keyboard goes there before the card goes, so that it never falls to the
    // hand itself (a screen reader would read the whole hand) on the way.
    if (cursor_ && !holdsCard(*cursor_)) cursor_ = neighbourOfCursor();
    if (!cursor_) cursor_ = firstHeldCard();
    if (hadFocus && cursor_) {
        PlayingCardWidget* next = card(*cursor_);
        if (next != nullptr && window()->focusWidget() != next) next->setFocus(Qt::OtherFocusReason);
    }
    removeLeftCards();
    placeCards();
    // Focus that was in the hand stays there: on the keyboard's card.
    if (hadFocus) {
        QWidget* const stop = focusStop();
        if (window()->focusWidget() != stop) stop->setFocus(Qt::OtherFocusReason);
    }
}

// Whether `card` is in the hand and on show there, not on its way in or out.
bool PlayerHandView::holdsCard(PlayingCard card) const {
    const auto& hand = shown_.hand;
    return std::find(hand.begin(), hand.end(), card) != hand.end() &&
           !shown_.hidden.contains(card);
}

std::optional<PlayingCard> PlayerHandView::firstHeldCard() const {
    for (const PlayingCard card : shown_.hand) {
        if (holdsCard(card)) return card;
    }
    return std::nullopt;
}

// The right-hand neighbour of the card that left, or the left-hand one when it was the last.
std::optional<PlayingCard> PlayerHandView::neighbourOfCursor() const {
    const auto old = std::find(stacked_.begin(), stacked_.end(), *cursor_);
    for (auto it = old; it != stacked_.end(); ++it) {
        if (holdsCard(*it)) return *it;
    }
    for (auto it = old; it != stacked_.begin();) {
        --it;
        if (holdsCard(*it)) return *it;
    }
    return firstHeldCard();
}

void PlayerHandView::removeLeftCards() {
    const auto& hand = shown_.hand;
    for (auto it = cards_.begin(); it != cards_.end();) {
        if (std::find(hand.begin(), hand.end(), it->first) != hand.end()) {
            ++it;
            continue;
        }
        if (drag_.source == it->second) cancelDrag();
        heldPlaces_.erase(it->first);
        if (it->second->hasFocus()) setFocus(Qt::OtherFocusReason);
        delete it->second;
        it = cards_.erase(it);
    }
}

void PlayerHandView::placeCards() {
    const auto& hand = shown_.hand;
    const int count = static_cast<int>(hand.size());
    const double areaHeight = height() - kTopRoom;
    layout_ = HandLayout::fit(count, areaHeight, width(), shown_.nominalCard.height(),
                              shown_.nominalCard.width());
    const QSizeF size(layout_.cardWidth(), layout_.cardHeight());
    const double block = layout_.cardHeight() + (layout_.rows() - 1) * layout_.rowStep();
    const double blockTop = (areaHeight - block) / 2 + kTopRoom;
    // Later cards lie over earlier ones; restacking repaints, so only when the hand changed.
    const bool restack = stacked_ != hand;
    stacked_ = hand;
    if (restack) {
        // Heard when the hand itself is read: every card in order.
        QStringList names;
        for (const PlayingCard card : hand) names.append(PlayingCardWidget::semanticLabel(card));
        setAccessibleDescription(hand.empty() ? QStringLiteral("No cards")
                                              : names.join(QStringLiteral(", ")));
    }
    for (int i = 0; i < count; ++i) {
        const PlayingCard card = hand[static_cast<std::size_t>(i)];
        PlayingCardWidget*& widget = cards_[card];
        if (widget == nullptr) {
            widget = new PlayingCardWidget(card, size, this);
            widget->setOnTap([this, card] {
                if (onTap_) onTap_(card);
            });
            widget->installEventFilter(this);
            widget->show();
        }
        const HandLayout::Place place = layout_.place(i, count, width());
        widget->setCardSize(size);
        widget->move(static_cast<int>(std::lround(place.left)),
                     static_cast<int>(std::lround(blockTop + place.top)));
        if (restack) widget->raise();
        widget->setOpacity(opacityOf(card, widget));
        // Every card on show keeps the keyboard, whoever's turn it is, so that the player's place
        // in the hand is kept and the hand can be read at any time; a tap acts only when the
        // table's allowances say so (the table checks them).
        const bool enabled = !shown_.hidden.contains(card);
        if (!enabled && widget->hasFocus()) setFocus(Qt::OtherFocusReason);
        widget->setEnabled(enabled);
        describePlace(widget, reading::place(i, count));
    }
}

// A card's place in the hand, read after its name. A screen reader speaks a change of the card
// it is on, so the card that has the keyboard learns its new place only when it next takes the
// keyboard; the others at once.
void PlayerHandView::describePlace(PlayingCardWidget* widget, const QString& place) {
    if (widget->hasFocus()) {
        if (widget->accessibleDescription() != place) heldPlaces_[widget->card()] = place;
        return;
    }
    heldPlaces_.erase(widget->card());
    reading::setDescription(widget, place);
}

qreal PlayerHandView::opacityOf(PlayingCard card, const PlayingCardWidget* widget) const {
    if (shown_.hidden.contains(card)) return 0;
    if (drag_.active && widget == drag_.source) return kDraggedOpacity;
    return std::clamp(shown_.opacity, 0.0, 1.0);
}

void PlayerHandView::setOpacity(qreal opacity) {
    shown_.opacity = opacity;
    for (auto& [card, widget] : cards_) widget->setOpacity(opacityOf(card, widget));
}

// --- the keyboard ----------------------------------------------------------------------------

QWidget* PlayerHandView::focusStop() const {
    if (cursor_) {
        PlayingCardWidget* widget = card(*cursor_);
        if (widget != nullptr && widget->isEnabled() && widget->isVisible()) {
            return widget;
        }
    }
    return const_cast<PlayerHandView*>(this);
}

bool PlayerHandView::holdsFocus() const {
    const QWidget* focus = window()->focusWidget();
    return focus != nullptr && (focus == this || focus->parentWidget() == this);
}

bool PlayerHandView::moveCursor(int key) {
    const int perRow = std::max(1, layout_.perRow());
    switch (key) {
        case Qt::Key_Left:
            moveCursorAlong(-1);
            return true;
        case Qt::Key_Right:
            moveCursorAlong(1);
            return true;
        case Qt::Key_Up:
            moveCursorTo(-perRow);
            return true;
        case Qt::Key_Down:
            moveCursorTo(perRow);
            return true;
        default:
            return false;
    }
}

// Along the hand and round again, over the rows; from the hand itself, the keyboard's card
// counts as the first step.
void PlayerHandView::moveCursorAlong(int step) {
    const auto& hand = shown_.hand;
    const int count = static_cast<int>(hand.size());
    if (count == 0) return;
    const auto at = cursor_ ? std::find(hand.begin(), hand.end(), *cursor_) : hand.end();
    const int from = at == hand.end() ? 0 : static_cast<int>(at - hand.begin());
    const QWidget* focus = window()->focusWidget();
    const bool onCard = focus != nullptr && focus->parentWidget() == this;
    for (int i = onCard ? 1 : 0; i <= count; ++i) {
        PlayingCardWidget* widget =
            card(hand[static_cast<std::size_t>(((from + i * step) % count + count) % count)]);
        if (widget != nullptr && widget->isEnabled()) {
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// A row up or down, where there is one.
void PlayerHandView::moveCursorTo(int step) {
    const auto& hand = shown_.hand;
    const auto at = cursor_ ? std::find(hand.begin(), hand.end(), *cursor_) : hand.end();
    const int from = at == hand.end() ? 0 : static_cast<int>(at - hand.begin());
    const int to = from + step;
    if (to < 0 || to >= static_cast<int>(hand.size())) return;
    PlayingCardWidget* widget = card(hand[static_cast<std::size_t>(to)]);
    if (widget != nullptr && widget->isEnabled()) widget->setFocus(Qt::OtherFocusReason);
}

void PlayerHandView::keyPressEvent(QKeyEvent* event) {
    if (shown_.allowed.key(TableKey::move, event->isAutoRepeat()) && moveCursor(event->key())) {
        return;
    }
    QWidget::keyPressEvent(event);  // on to the table
}

// --- a card's own events: the keyboard's card, the arrows, the drag --------------------------

bool PlayerHandView::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<PlayingCardWidget*>(watched);
    if (widget == nullptr || widget->parentWidget() != this) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::FocusIn:
            cursor_ = widget->card();
            // Before the screen reader hears of the focus, so it reads the place as it is now.
            if (const auto held = heldPlaces_.find(widget->card()); held != heldPlaces_.end()) {
                reading::setDescription(widget, held->second);
                heldPlaces_.erase(held);
            }
            return false;
        case QEvent::KeyPress: {
            // A card button would move the focus along the page by itself: the hand walks.
            auto* key = static_cast<QKeyEvent*>(event);
            const bool arrow = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right ||
                               key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
            if (!arrow) return false;
            if (shown_.allowed.key(TableKey::move, key->isAutoRepeat())) moveCursor(key->key());
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            return onCardMouse(widget, static_cast<QMouseEvent*>(event));
        default:
            return QWidget::eventFilter(watched, event);
    }
}

bool PlayerHandView::onCardMouse(PlayingCardWidget* widget, QMouseEvent* mouse) {
    const QPoint at = mouse->globalPosition().toPoint();
    if (mouse->type() == QEvent::MouseButtonPress) {
        if (mouse->button() == Qt::LeftButton) {
            drag_.source = widget;
            drag_.pressedAt = at;
            drag_.grab = QPointF(mouse->position().x() / std::max(1, widget->width()),
                                 mouse->position().y() / std::max(1, widget->height()));
            drag_.active = false;
        }
        return false;
    }
    if (mouse->type() == QEvent::MouseMove) {
        if (!(mouse->buttons() & Qt::LeftButton) || drag_.source != widget) return false;
        if (!drag_.active) {
            if ((at - drag_.pressedAt).manhattanLength() < QApplication::startDragDistance() ||
                !(mayDrag_ && mayDrag_())) {
                return false;
            }
            beginDrag(widget, at);
        }
        moveDrag(at);
        return true;
    }
    // The release.
    if (mouse->button() != Qt::LeftButton || drag_.source != widget) return false;
    if (!drag_.active) {
        drag_.source = nullptr;
        return false;  // a tap
    }
    widget->setDown(false);
    endDrag(at, true);
    return true;
}

// --- dragging a card onto the table ----------------------------------------------------------

void PlayerHandView::beginDrag(PlayingCardWidget* source, QPoint globalPos) {
    drag_.active = true;
    source->setDown(false);
    source->setOpacity(kDraggedOpacity);
    // The lifted copy is shown at the table's full card size, held where it was grabbed.
    auto* copy = new PlayingCardWidget(source->card(), shown_.nominalCard, dragLayer_);
    copy->setObjectName(QStringLiteral("dragged-card"));
    copy->setAttribute(Qt::WA_TransparentForMouseEvents);
    copy->setSelected(true);
    copy->show();
    copy->raise();
    drag_.copy = copy;
    moveDrag(globalPos);
}

void PlayerHandView::moveDrag(QPoint globalPos) {
    if (!drag_.copy || !drag_.source) return;
    const QSizeF size = drag_.copy->cardSize();
    const QPointF at = QPointF(dragLayer_->mapFromGlobal(globalPos)) -
                       QPointF(drag_.grab.x() * size.width(), drag_.grab.y() * size.height());
    placeInOneRepaint(drag_.copy, QRect(at.toPoint(), drag_.copy->size()));
    if (onDragMove_) onDragMove_(drag_.source->card(), globalPos);
}

void PlayerHandView::endDrag(QPoint globalPos, bool drop) {
    const QPointer<PlayingCardWidget> source = drag_.source;
    const bool wasActive = drag_.active;
    delete drag_.copy;
    drag_ = Drag{};
    if (!source || !wasActive) return;
    // Refused or dropped elsewhere: the card shows again in its place.
    source->setOpacity(opacityOf(source->card(), source));
    if (onDragEnd_) onDragEnd_(source->card(), globalPos, drop);
}

void PlayerHandView::cancelDrag() {
    endDrag({}, false);
}

}  // namespace tavumo
