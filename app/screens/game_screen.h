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
#include "screens/table/table_allowances.h"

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
class PlayerHandView;
class PlayingCardWidget;
class ResultScreen;
class StatusLine;
class SuitPickerDialog;
class TableAnnouncer;
class TablePill;
struct TableMetrics;

class GameScreen : public QWidget {
    Q_OBJECT

public:
    static constexpr int kDealMs = 600;
    // The play area keeps at least this many card heights when the hand takes more rows.
    static constexpr double kPlayAreaRoom = 1.9;

    struct Options {
        // Reproducible deals and computer choices; different ones on every run when none.
        std::optional<std::uint64_t> seed;
        // The controller's clock; the screen's own Qt timers when none. It must outlive the page.
        Scheduler* scheduler = nullptr;
        // The flights and the deal last this many times their length (tests speed them up).
        double animationScale = 1;
    };

    // A table on the game's single audio and statistics, dealing afresh on every run.
    explicit GameScreen(GameMode mode, QWidget* parent = nullptr);
    GameScreen(GameMode mode, PlayStats& stats, GameAudio& audio, Options options,
               QWidget* parent = nullptr);
    ~GameScreen() override;

    GameMode mode() const { return mode_; }
    GameController& controller() { return *controller_; }
    const GameState& state() const { return controller_->state(); }

    // What the table is doing besides the round, and what the player may do because of it.
    TableFlags flags() const;
    TableAllowances allowances() const;

    // What the table shows now, for whoever drives or inspects it.
    bool isAnimating() const { return inAir_ > 0; }
    int flightsInAir() const { return inAir_; }
    bool isOpponentCardInFlight() const { return opponentCardsInAir_ > 0; }
    bool isDiscardExpanded() const { return discardExpanded_; }
    const std::unordered_set<PlayingCard>& incomingCards() const { return incomingCards_; }
    std::optional<PlayingCard> flyingCard() const { return flyingCard_; }
    // The player's cards in hand order.
    std::vector<PlayingCardWidget*> handCards() const;
    PlayingCardWidget* handCard(PlayingCard card) const;
    PlayerHandView* playerHand() const { return hand_; }
    QWidget* handArea() const;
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
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    using Ended = std::function<void(bool cancelled)>;

    void buildTable();
    void wireActions();
    void start();
    void fadeInTheDeal();
    void onControllerChanged();
    void sync();
    void syncTopBar();
    void syncPiles(const TableAllowances& allowed);
    void syncHand(const TableAllowances& allowed);
    void syncResult();
    void offerCut();
    void relayout();
    void layoutTopBar(const TableMetrics& metrics, int margin, int gap);
    int handRowsFor(const TableMetrics& metrics, int width, int room) const;
    qreal dealOpacity() const;

    void onCardTap(PlayingCard card);
    void playHumanCard(PlayingCard card);
    void onCutTap();
    void onDrawPileTap();
    void flyDrawnCards(std::optional<QPointF> from, std::vector<PlayingCard> drawn);
    void onPassTap();
    void onDiscardTap();
    void pauseGame();
    void finishResult(bool playAgain);
    void playAgain();
    void leave();
    void dispose();

    void onDragMove(PlayingCard card, QPoint globalPos);
    void onDragEnd(PlayingCard card, QPoint globalPos, bool dropped);
    bool playAreaAccepts(PlayingCard card, QPoint globalPos) const;

    void showCutterChoice(PlayingCard card);
    void onCutterAnswer(const CutterChoiceDialog& dialog, PlayingCard card);
    void showSuitPicker();

    // A card leaves the ground: every action waits until the last one in the air has landed.
    void takeOff();
    void land();
    void animateCardFlight(bool faceDown, std::optional<QPointF> from, QPointF to,
                           std::optional<PlayingCard> card, int durationMs, Ended ended);
    void animateAIPlay(PlayingCard card, GameController::Completion done);
    void animateAIDraw();
    void animateHumanCardToTable(PlayingCard card, Ended ended);

    // The keys: the result panel's, then the table's own by what each asks for.
    bool onResultKey(QKeyEvent* event);
    void onTableKey(TableKey key, QKeyEvent* event);
    // The keyboard's way round the table: the hand is one stop (Left and Right move within it),
    // then the opponent's hand and the discard pile (to be read), the draw pile, the cutter card
    // and the action bar's buttons; only the result panel's buttons while it shows.
    std::vector<QWidget*> focusStops() const;
    void focusHand();
    void returnFocus(const QPointer<QWidget>& to);

    GameMode mode_;
    PlayStats& stats_;
    GameAudio& audio_;
    double animationScale_;
    std::unique_ptr<Scheduler> ownScheduler_;
    std::unique_ptr<GameController> controller_;
    std::unique_ptr<GameSoundDirector> sounds_;
    Subscription controllerListener_;

    QVariantAnimation* deal_ = nullptr;
    QWidget* wood_ = nullptr;
    TablePill* modePill_ = nullptr;
    StatusLine* status_ = nullptr;
    TablePill* pointsPill_ = nullptr;
    OpponentHandView* opponentHand_ = nullptr;
    PlayArea* playArea_ = nullptr;
    PlayerHandView* hand_ = nullptr;
    ActionBar* actionBar_ = nullptr;
    TableAnnouncer* announcer_ = nullptr;  // speaks the status line and the computer's moves
    QPointer<ResultScreen> result_;
    QPointer<CutterChoiceDialog> cutterDialog_;
    QPointer<SuitPickerDialog> suitPicker_;
    QPointer<PauseDialog> pauseDialog_;
    std::vector<QPointer<CardFlight>> flights_;

    bool started_ = false;     // the deal has been asked for
    bool dealt_ = false;       // the round has been dealt
    bool pauseAsked_ = false;  // a pause asked before the deal, held until it
    bool disposed_ = false;
    bool suitPickerOpen_ = false;
    bool cutterChoiceOpen_ = false;
    bool pauseOpen_ = false;
    bool discardExpanded_ = false;
    int handRows_ = 1;
    int handRoom_ = 0;
    int inAir_ = 0;               // flights running or about to start
    int opponentCardsInAir_ = 0;  // the opponent's hand is drawn this many cards short
    std::optional<PlayingCard> flyingCard_;
    int lastOpponentCount_ = 0;
    std::optional<PlayingCard> cutOffered_;  // the seven last said to cut
    std::uint64_t lastEventCount_ = 0;  // the round's events seen, to tell a new refusal
    bool resultRecorded_ = false;
    bool finishingResult_ = false;
    std::unordered_set<PlayingCard> incomingCards_;
};

}  // namespace tavumo
