#pragma once

// Speaks what happens at the table to a player who follows it with a screen reader: every new
// text of the status line and the moves ("Opponent played the Jack of clubs", "Opponent drew a
// card", "You drew the Five of hearts"). Qt has no announcement of its own, so each announcement
// is an element of the accessibility tree of its own, with the notification role and the text
// as its name, shown as it is made: screen readers speak a notification as it shows, without
// moving the focus. Sighted players never see them (one transparent pixel in a corner of the
// page that takes no input) and they are not in the focus chain. Once silenced (the page is
// left) it says nothing more.
//
// A screen reader comes to an event late, and Orca then reads the element as it is by then,
// and of two "shown" events of one element keeps only the newer. So an element is never renamed
// or hidden: each announcement has its own, which stays long after any screen reader has read
// it. And what one moment announces is said once, as one text: the moves in the order they
// happened, then the newest status. A moment is what comes within kMomentMs of its first piece
// (the computer's Ace and the suit it chose a fifth of a second later are one).
//
// What is spoken is worded for the ear: cards by their full names ("the Ten of diamonds", not
// "10♦"), and a move the status line also tells is said once.

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "models/playing_card.h"

namespace tavumo {

class GameState;

class TableAnnouncer : public QWidget {
    Q_OBJECT

public:
    // An announcement's element stays at least this long: far longer than a screen reader takes
    // to come to its event on a busy machine. It goes with a later announcement.
    static constexpr int kKeepMs = 60'000;
    static constexpr int kMomentMs = 300;
    // A screen reader's pace, for the estimate of how long it is still speaking: about this long
    // a character of an announcement, plus what it says around each (the role, the key that led
    // to it, the control the focus went to). Measured with Orca and espeak-ng at their defaults.
    static constexpr int kMsPerCharacter = 65;
    static constexpr int kMsAround = 2000;
    // However long an announcement, the estimate goes no further than this.
    static constexpr int kMsMostStillSaying = 6000;

    explicit TableAnnouncer(QWidget* parent = nullptr);

    // Speaks `text` at the end of this pass, even when it was the last thing said; nothing for
    // an empty text.
    void announce(const QString& text);
    // The status line's message: spoken (in its spoken form) when it differs from the last
    // message spoken, so setting the same message again says nothing.
    void announceStatus(const QString& text);
    // The computer took `count` cards from the draw pile.
    void announceOpponentDraw(int count);
    // Nothing is said from now on.
    void silence();
    bool isSilenced() const { return silenced_; }

    // The last thing said.
    QString text() const { return text_; }
    // How much longer a screen reader is likely still saying what was announced (and what is
    // about to be): zero once it is likely done.
    int msStillSaying() const;
    // The elements of the announcements still on the bus, oldest first.
    std::vector<QWidget*> notes() const;

    // The computer's card, in `state` as it is before the card lands: its cutting seven is
    // the cut.
    static QString opponentPlayText(const GameState& state, PlayingCard card);
    // Pieces said together: one sentence after the other.
    static QString joined(const QStringList& pieces);
    static QString opponentDrawText(int count);
    // "You drew the Five of hearts", or the count when more than one card was drawn.
    static QString humanDrawText(const std::vector<PlayingCard>& drawn);
    // A status line's message as it is said: cards by their full names, and "You" with its
    // own verbs ("You draws a card." is said "You drew a card.").
    static QString spokenForm(const QString& status);
    // What one pass says: the moves, then the status without the sentences that only repeat
    // one of them.
    static QString momentText(const QStringList& moves, const QString& status);

Q_SIGNALS:
    // After the screen reader was told of `text`.
    void announced(const QString& text);

private:
    void deliver();
    void retireOldNotes();

    QString text_;
    QString status_;
    QStringList moves_;      // said in this pass, in order
    QString pendingStatus_;  // the newest status of this pass
    bool pending_ = false;
    bool silenced_ = false;
    QElapsedTimer clock_;
    qint64 saidUntil_ = 0;  // by clock_, when the newest announcement is likely heard to its end
};

}  // namespace tavumo
