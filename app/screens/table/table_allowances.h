#pragma once

// What the player may do at the table right now: which hand cards, piles, buttons and keys act.
// Worked out in one place from the game state and the table's own flags, so the hand, the piles,
// the action bar and the key handler never disagree about a rule; every view reads it.

#include <optional>

#include "models/game_state.h"
#include "models/playing_card.h"

namespace tavumo {

// What the table is doing besides the round itself.
struct TableFlags {
    bool dealt = false;        // the round has been dealt; nothing acts before
    bool paused = false;       // the controller is paused (the pause dialog, the cutter choice)
    int flightsInAir = 0;      // cards flying now, the player's and the computer's
    bool dialogOpen = false;   // the cutter choice, the suit picker or the pause dialog shows
    bool resultShown = false;  // the result panel lies over the table
};

// The keys the table answers. `move` stands for the arrows along the hand; `tell` asks the table
// to be read aloud.
enum class TableKey { move, press, draw, pass, cut, mute, pause, tell };

struct TableAllowances {
    // Hand cards take a tap (played, or refused with the state's reason).
    bool playCards = false;
    // The seven that cuts: it takes a tap even when no other card does (a cut out of turn).
    std::optional<PlayingCard> cutSeven;
    // The draw pile takes a tap (a draw, or a refusal with the state's reason) ...
    bool drawPile = false;
    // ... and a draw would succeed.
    bool canDraw = false;
    // The cutter card and the bar's cut button ("CUT" or "CUTTER 7").
    bool cut = false;
    // The discard pile spreads or stacks on a tap.
    bool discardPile = false;
    // The discard pile and the opponent's hand can be reached with Tab and read, and the table
    // can be asked for (T).
    bool readTable = false;
    bool drawButton = false;
    bool passButton = false;
    bool pauseButton = false;
    bool soundToggle = false;
    // The arrows move along the hand.
    bool moveInHand = false;

    bool handCard(PlayingCard card) const { return playCards || cutSeven == card; }
    // A held key (auto-repeat) never acts again, except the arrows, which walk on.
    bool key(TableKey key, bool autoRepeat) const;

    static TableAllowances from(const GameState& state, const TableFlags& flags);
};

}  // namespace tavumo
