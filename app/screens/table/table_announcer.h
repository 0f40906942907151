#pragma once

// Speaks what happens at the table to a player who follows it with a screen reader: every new
// text of the status line and the computer's moves ("Opponent played the Jack of clubs",
// "Opponent drew a card", "Opponent cut"). Qt has no announcement of its own, so the announcer is
// an element of the accessibility tree with the notification role: each announcement becomes its
// name, followed by a name change and a "shown" event, which screen readers speak as a
// notification without moving the focus. Sighted players never see it (one transparent pixel in
// a corner of the page that takes no input) and it is not in the focus chain. Once silenced (the
// page is left) it says nothing more.
//
// A screen reader reads the name when it hears of the change, a moment later: two names set in
// one pass of the event loop would leave it reading the second twice and the first never. So
// what one pass announces is said once, at the end of the pass, as one text: the moves in the
// order they happened, then the newest status.

#include <QString>
#include <QStringList>
#include <QWidget>

#include "models/playing_card.h"

namespace tavumo {

class GameState;

class TableAnnouncer : public QWidget {
    Q_OBJECT

public:
    explicit TableAnnouncer(QWidget* parent = nullptr);

    // Speaks `text` at the end of this pass, even when it was the last thing said; nothing for
    // an empty text.
    void announce(const QString& text);
    // The status line's message: spoken when it differs from the last message spoken, so
    // setting the same message again says nothing.
    void announceStatus(const QString& text);
    // The computer took `count` cards from the draw pile.
    void announceOpponentDraw(int count);
    // Nothing is said from now on.
    void silence();
    bool isSilenced() const { return silenced_; }

    // The last thing said (the accessible name).
    QString text() const { return text_; }

    // The computer's card, in `state` as it is before the card lands: its cutting seven is
    // the cut.
    static QString opponentPlayText(const GameState& state, PlayingCard card);
    // Pieces said together: one sentence after the other.
    static QString joined(const QStringList& pieces);
    static QString opponentDrawText(int count);

Q_SIGNALS:
    // After the screen reader was told of `text`.
    void announced(const QString& text);

private:
    void deliver();

    QString text_;
    QString status_;
    QStringList moves_;      // said in this pass, in order
    QString pendingStatus_;  // the newest status of this pass
    bool silenced_ = false;
};

}  // namespace tavumo
