#pragma once

// The bottom row of the table: whose turn it is, the cut button or a short status of what the
// next card must be, the draw and pass buttons, the sound toggle and the pause button. What it
// shows and enables is worked out afresh from the game state on every change, so a control is
// never enabled while its action would be ignored. A screen reader hears the status, a pending
// pick (on the draw button) and whose turn it is as the descriptions of what shows them.

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;

namespace tavumo {

class GameAudio;
class GameState;
struct TableAllowances;
class SoundToggle;
class TableButton;
class IconButton;
class TablePill;

struct ActionBarModel {
    bool humanTurn = false;
    bool cutShown = false;  // the cut button instead of the status text
    bool canCut = false;    // "CUT" rather than "CUTTER 7"
    // What the cut button does, as a screen reader reads it: "Cut with the Seven of clubs: ..."
    // or "Sell or keep the Seven of clubs. You need fewer than 20 points."
    QString cutHint{};
    QString status{};       // "ANY CARD", "SUIT ♠", "7 CARDS"
    // The status as a screen reader reads it: "Any card", "Suit to play: spades", "7 cards in
    // your hand".
    QString spokenStatus{};
    int pendingPick = 0;
    bool drawEnabled = false;
    bool passEnabled = false;
    // The pause button acts (it never dims: a card's flight must not make it flicker).
    bool pauseEnabled = true;
    // The sound toggle and the pause button can be reached at all: not under the result panel.
    bool open = true;

    QString turnText() const;   // "YOUR TURN" or "OPPONENT"
    QString cutLabel() const;   // "CUT" or "CUTTER 7"
    QString drawLabel() const;  // "DRAW" or "PICK 3"

    // The bar for the human player of `state`, its controls enabled as `allowed` says.
    static ActionBarModel from(const GameState& state, const TableAllowances& allowed);
    bool operator==(const ActionBarModel&) const = default;
};

class ActionBar : public QWidget {
    Q_OBJECT

public:
    // Its sound toggle follows GameAudio::instance().
    explicit ActionBar(QWidget* parent = nullptr);
    // Its sound toggle follows `audio`, which must outlive the bar.
    explicit ActionBar(GameAudio& audio, QWidget* parent = nullptr);

    void setCompact(bool compact);
    void setModel(const ActionBarModel& model);
    const ActionBarModel& model() const { return model_; }

    void setOnCut(std::function<void()> action);
    void setOnDraw(std::function<void()> action);
    void setOnPass(std::function<void()> action);
    void setOnPause(std::function<void()> action);

    TablePill* turnPill() const { return turn_; }
    TableButton* cutButton() const { return cut_; }  // object name "cut-round"
    QLabel* statusText() const { return status_; }
    TableButton* drawButton() const { return draw_; }  // tooltip "Pick a card"
    TableButton* passButton() const { return pass_; }  // object name "pass-turn"
    SoundToggle* soundToggle() const { return sound_; }
    IconButton* pauseButton() const { return pause_; }  // tooltip "Pause game"

private:
    void apply(const ActionBarModel& model, bool all);

    ActionBarModel model_;
    bool compact_ = false;
    TablePill* turn_;
    TableButton* cut_;
    QLabel* status_;
    TableButton* draw_;
    TableButton* pass_;
    SoundToggle* sound_;
    IconButton* pause_;
    std::function<void()> onCut_, onDraw_, onPass_, onPause_;
};

}  // namespace tavumo
