#pragma once

// The table: the page on which one round after another is played against the computer. It owns
// for its whole life one GameController (and through it the round's GameState) and one
// GameSoundDirector, re-syncs the table from the state on every change of the controller, flies
// the cards, opens the dialogs, and once a round's result is ready counts it, sounds it and lays
// the result panel over the dimmed table. "PLAY AGAIN" restarts the same controller; "MENU" (on
// the result panel or in the pause dialog) leaves the page, after which nothing of the round
// plays, sounds or flies.

#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "controllers/game_controller.h"
#include "models/game_state.h"
#include "models/observable.h"

class QVariantAnimation;

namespace tavumo {

class ActionBar;
class CardFlight;
class CutterChoiceDialog;
class GameAudio;
class GameSoundDirector;
class OpponentHandView;
class PauseDialog;
class PlayArea;
class PlayStats;
class PlayingCardWidget;
class ResultScreen;
class StatusLine;
class SuitPickerDialog;
class TableAnnouncer;
class TablePill;

class GameScreen : public QWidget {
    Q_OBJECT

public:
    static constexpr int kDealMs = 600;

    struct Options {
        // Reproducible deals and computer choices; different ones on every run when none.
        std::optional<std::uint64_t> seed;
        // The controller's clock; the screen's own Qt timers when none. It must outlive the page.
        Scheduler* scheduler = nullptr;
        // The flights and the deal last this many times their length (tests speed them up).
        double animationScale = 1;

        // The options of a table opened from the menu: the deals follow TAVUMO_SEED when it
        // holds a number, so that a round can be played again card for card (a bug report, a
        // test through the accessibility bus); otherwise every run deals afresh.
        static Options fromEnvironment();
    };

    // A table on the game's single audio and statistics.
    explicit GameScreen(GameMode mode, QWidget* parent = nullptr);
    GameScreen(GameMode mode, PlayStats& stats, GameAudio& audio, Options options,
               QWidget* parent = nullptr);
    ~GameScreen() override;

    GameMode mode() const { return mode_; }
    GameController& controller() { return *controller_; }
    const GameState& state() const { return controller_->state(); }

    // What the table shows now, for whoever drives or inspects it.
    bool isAnimating() const { return animating_; }
    bool isOpponentCardInFlight() const { return opponentCardInFlight_; }
    bool isDiscardExpanded() const { return discardExpanded_; }
    const std::unordered_set<PlayingCard>& incomingCards() const { return incomingCards_; }
    std::optional<PlayingCard> flyingCard() const { return flyingCard_; }
    // The player's cards in hand order.
    std::vector<PlayingCardWidget*> handCards() const;
    PlayingCardWidget* handCard(PlayingCard card) const;
    QWidget* handArea() const { return handArea_; }
    OpponentHandView* opponentHand() const { return opponentHand_; }
    PlayArea* playArea() const { return playArea_; }
    ActionBar* actionBar() const { return actionBar_; }
    StatusLine* statusLine() const { return status_; }
    TablePill* modePill() const { return modePill_; }
    TablePill* pointsPill() const { return pointsPill_; }
    ResultScreen* resultLayer() const;
    // The dialogs while they are open; an answered one that is still on its way out is none.
    CutterChoiceDialog* cutterDialog() const;
    SuitPickerDialog* suitPicker() const;
    PauseDialog* pauseDialog() const;
    // The flights in the air now, oldest first.
    std::vector<CardFlight*> flights() const;

    // Where cards fly from and to, in the page's coordinates: the middle of the discard pile,
    // of the player's hand and of the opponent's hand, or fixed points of the page when they
    // have not been laid out.
    QPointF tablePoint() const;
    QPointF humanDrawPoint() const;
    QPointF opponentDrawPoint() const;
    // The centre of `widget` as last laid out, in the page's coordinates; none without one.
    std::optional<QPointF> centerOf(const QWidget* widget) const;
    // The size of a flying card: the table's card size worked out from the page's size.
    QSizeF flightCardSize() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    using Ended = std::function<void(bool cancelled)>;

    void start();
    void onControllerChanged();
    void sync();
    void syncHand();
    void syncResult();
    void relayout();
    qreal dealOpacity() const;

    void onCardTap(PlayingCard card);
    void playHumanCard(PlayingCard card);
    void onCutTap();
    void onDrawPileTap();
    void onPassTap();
    void onDiscardTap();
    void pauseGame();
    void finishResult(bool playAgain);
    void playAgain();
    void leave();
    void dispose();

    void showCutterChoice(PlayingCard card);
    void showSuitPicker();

    void animateCardFlight(bool faceDown, std::optional<QPointF> from, QPointF to,
                           std::optional<PlayingCard> card, int durationMs, Ended ended);
    void animateAIPlay(PlayingCard card, GameController::Completion done);
    void animateAIDraw();
    void animateHumanCardToTable(PlayingCard card, Ended ended);

    // The keyboard's way round the table: the hand is one stop (Left and Right move within it),
    // then the draw pile, the cutter card and the action bar's buttons; only the result panel's
    // buttons while it shows.
    std::vector<QWidget*> focusStops() const;
    QWidget* handStop() const;
    void focusHand();
    void moveInHand(int step);
    void returnFocus(const QPointer<QWidget>& to);
    bool onHandKey(PlayingCardWidget* card, QKeyEvent* event);

    bool canDrag() const;
    void beginDrag(PlayingCardWidget* source, QPoint globalPos);
    void moveDrag(QPoint globalPos);
    void endDrag(QPoint globalPos, bool drop);
    bool playAreaAccepts(PlayingCard card, QPoint globalPos) const;

    GameMode mode_;
    PlayStats& stats_;
    GameAudio& audio_;
    double animationScale_;
    std::unique_ptr<Scheduler> ownScheduler_;
    std::unique_ptr<GameController> controller_;
    std::unique_ptr<GameSoundDirector> sounds_;
    Subscription controllerListener_;

    QVariantAnimation* deal_;
    QWidget* wood_;
    TablePill* modePill_;
    StatusLine* status_;
    TablePill* pointsPill_;
    OpponentHandView* opponentHand_;
    PlayArea* playArea_;
    QWidget* handArea_;
    ActionBar* actionBar_;
    TableAnnouncer* announcer_;  // speaks the status line and the computer's moves
    QPointer<ResultScreen> result_;
    QPointer<CutterChoiceDialog> cutterDialog_;
    QPointer<SuitPickerDialog> suitPicker_;
    QPointer<PauseDialog> pauseDialog_;
    std::vector<QPointer<CardFlight>> flights_;
    std::unordered_map<PlayingCard, PlayingCardWidget*> cards_;
    std::vector<PlayingCard> stacked_;  // the hand as its cards were last stacked
    int perRow_ = 1;                    // cards in a full row of the hand, as last laid out
    // The card the keyboard is on; when it leaves the hand, a neighbour takes its place.
    std::optional<PlayingCard> handCursor_;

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

    bool started_ = false;
    bool disposed_ = false;
    bool suitPickerOpen_ = false;
    bool cutterChoiceOpen_ = false;
    bool discardExpanded_ = false;
    bool animating_ = false;
    std::optional<PlayingCard> flyingCard_;
    int lastOpponentCount_ = 0;
    bool resultRecorded_ = false;
    bool finishingResult_ = false;
    bool opponentCardInFlight_ = false;
    std::unordered_set<PlayingCard> incomingCards_;
};

}  // namespace tavumo
