#include "screens/game_screen.h"

#include <QAccessible>
#include <QApplication>
#include <QEasingCurve>
#include <QKeyEvent>
#include <QTimer>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>
#include <memory>

#include "screens/page_stack.h"
#include "screens/result_screen.h"
#include "screens/table/action_bar.h"
#include "screens/table/card_flight.h"
#include "screens/table/discard_pile_view.h"
#include "screens/table/opponent_hand_view.h"
#include "screens/table/pile_group.h"
#include "screens/table/play_area.h"
#include "screens/table/player_hand_view.h"
#include "screens/table/table_announcer.h"
#include "screens/table/table_button.h"
#include "screens/table/table_dialogs.h"
#include "screens/table/table_pill.h"
#include "screens/table/table_reading.h"
#include "services/card_artwork.h"
#include "services/game_audio.h"
#include "services/game_sound_director.h"
#include "services/play_stats.h"
#include "services/qt_timer_scheduler.h"
#include "services/round_ads.h"
#include "widgets/game_button.h"
#include "widgets/hand_layout.h"
#include "widgets/playing_card_widget.h"
#include "widgets/sound_toggle.h"
#include "widgets/card_painter.h"
#include "widgets/pixel_geometry.h"
#include "widgets/table_metrics.h"
#include "widgets/wood_surface.h"

namespace tavumo {
namespace {

QString toQString(const std::string& text) {
    return QString::fromStdString(text);
}

std::unique_ptr<GameController> makeController(GameMode mode, Scheduler& scheduler,
                                               std::optional<std::uint64_t> seed) {
    if (seed) return std::make_unique<GameController>(mode, scheduler, *seed);
    return std::make_unique<GameController>(mode, scheduler);
}

// The table's keys, by what they ask for.
std::optional<TableKey> tableKeyOf(int key) {
    switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            return TableKey::move;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return TableKey::press;
        case Qt::Key_D:
            return TableKey::draw;
        case Qt::Key_P:
            return TableKey::pass;
        case Qt::Key_C:
            return TableKey::cut;
        case Qt::Key_M:
            return TableKey::mute;
        case Qt::Key_Escape:
            return TableKey::pause;
        case Qt::Key_T:
            return TableKey::tell;
        default:
            return std::nullopt;
    }
}

}  // namespace

GameScreen::GameScreen(GameMode mode, QWidget* parent)
    : GameScreen(mode, PlayStats::instance(), GameAudio::instance(), Options{}, parent) {}

GameScreen::GameScreen(GameMode mode, PlayStats& stats, GameAudio& audio, Options options,
                       QWidget* parent)
    : QWidget(parent),
      mode_(mode),
      stats_(stats),
      audio_(audio),
      animationScale_(std::max(0.0, options.animationScale)) {
    setObjectName(mode == GameMode::joker ? QStringLiteral("table-joker")
                                          : QStringLiteral("table-classic"));
    // The page holds the keyboard for a moment as it opens: a screen reader names it then.
    setAccessibleName(mode == GameMode::joker ? QStringLiteral("Joker table")
                                              : QStringLiteral("Classic table"));
    setFocusPolicy(Qt::StrongFocus);

    if (options.scheduler == nullptr) ownScheduler_ = std::make_unique<QtTimerScheduler>();
    Scheduler& scheduler = options.scheduler ? *options.scheduler : *ownScheduler_;
    controller_ = makeController(mode, scheduler, options.seed);
    sounds_ = std::make_unique<GameSoundDirector>(
        controller_->state(), [&audio = audio_](GameSound sound) { audio.play(sound); });
    controller_->setOnAIPlay([this](PlayingCard card, GameController::Completion done) {
        animateAIPlay(card, std::move(done));
    });
    // While a screen reader listens, the computer waits until the player's move has been heard:
    // its own move is then told as it lands, not queued behind ours, where a key pressed
    // meanwhile would silence it.
    controller_->setPace([this] {
        if (disposed_ || !QAccessible::isActive()) return std::chrono::milliseconds(0);
        return std::chrono::milliseconds(announcer_->msStillSaying());
    });

    // The hands fade in over the deal, overshooting a little at the end.
    deal_ = new QVariantAnimation(this);
    deal_->setStartValue(0.0);
    deal_->setEndValue(1.0);
    deal_->setDuration(static_cast<int>(kDealMs * animationScale_));
    deal_->setEasingCurve(QEasingCurve::OutBack);
    connect(deal_, &QVariantAnimation::valueChanged, this, [this] {
        if (disposed_) return;
        opponentHand_->setOpacity(dealOpacity());
        hand_->setOpacity(dealOpacity());
    });

    buildTable();
    wireActions();
    controllerListener_ = controller_->addListener([this] { onControllerChanged(); });
    relayout();
    sync();
}

void GameScreen::buildTable() {
    const bool joker = mode_ == GameMode::joker;
    // The wood covers the whole table and paints every pixel of it, so nothing beneath the table
    // is drawn first: no fill of the whole window under it at every resize.
    setAttribute(Qt::WA_OpaquePaintEvent);
    wood_ = new WoodSurface(this);
    modePill_ =
        new TablePill(joker ? PillIcon::comedyMasks : PillIcon::playingCards,
                      joker ? QStringLiteral("JOKER") : QStringLiteral("CLASSIC"), false, this);
    modePill_->setObjectName(QStringLiteral("mode-pill"));
    status_ = new StatusLine(this);
    status_->setObjectName(QStringLiteral("status-line"));
    pointsPill_ = new TablePill(PillIcon::stars, QString(), false, this);
    pointsPill_->setObjectName(QStringLiteral("points-pill"));
    pointsPill_->setAccessibleDescription(QStringLiteral("Points in your hand"));
    opponentHand_ = new OpponentHandView(this);
    opponentHand_->setObjectName(QStringLiteral("opponent-hand"));
    playArea_ = new PlayArea(this);
    playArea_->setObjectName(QStringLiteral("play-area"));
    hand_ = new PlayerHandView(this, this);
    actionBar_ = new ActionBar(audio_, this);
    actionBar_->setObjectName(QStringLiteral("action-bar"));
    announcer_ = new TableAnnouncer(this);
    playArea_->pileGroup()->drawPile()->setObjectName(QStringLiteral("draw-pile"));
}

void GameScreen::wireActions() {
    PileGroup* piles = playArea_->pileGroup();
    connect(piles->drawPile(), &QAbstractButton::clicked, this, [this] { onDrawPileTap(); });
    connect(piles->cutterCard(), &QAbstractButton::clicked, this, [this] { onCutTap(); });
    playArea_->discardPile()->setOnTap([this] { onDiscardTap(); });
    actionBar_->setOnCut([this] { onCutTap(); });
    actionBar_->setOnDraw([this] { onDrawPileTap(); });
    actionBar_->setOnPass([this] { onPassTap(); });
    actionBar_->setOnPause([this] { pauseGame(); });
    hand_->setOnTap([this](PlayingCard card) { onCardTap(card); });
    hand_->setDragRules(
        [this] { return allowances().playCards; },
        [this](PlayingCard card, QPoint at) { onDragMove(card, at); },
        [this](PlayingCard card, QPoint at, bool dropped) { onDragEnd(card, at, dropped); });
}

GameScreen::~GameScreen() {
    dispose();
}

// --- what the player may do ------------------------------------------------------------------

TableFlags GameScreen::flags() const {
    return {.dealt = dealt_,
            .paused = controller_->isPaused(),
            .flightsInAir = inAir_,
            .dialogOpen = cutterChoiceOpen_ || suitPickerOpen_ || pauseOpen_,
            .resultShown = controller_->showResult()};
}

TableAllowances GameScreen::allowances() const {
    if (disposed_) return {};  // a table being left takes nothing more
    return TableAllowances::from(controller_->state(), flags());
}

// --- life cycle -------------------------------------------------------------------------------

void GameScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The round is dealt once the table has been laid out and shown, so every place a card
    // flies from or to exists before the first flight.
    if (started_) return;
    started_ = true;
    QTimer::singleShot(0, this, [this] { start(); });
}

void GameScreen::start() {
    if (disposed_) return;
    // The deck decodes after the menu's first frame; a table opened within that moment (a
    // fraction of a second) deals once every card has its picture, never with a stand-in face.
    if (!CardArtwork::isLoaded()) {
        CardArtwork::whenLoaded(this, [this] { start(); });
        return;
    }
    dealt_ = true;
    controller_->startGame();
    fadeInTheDeal();
    // A pause asked while the table opened holds now that there is a round to hold.
    if (pauseAsked_) {
        pauseAsked_ = false;
        pauseGame();
    }
}

void GameScreen::fadeInTheDeal() {
    deal_->stop();
    deal_->setCurrentTime(0);
    // The faces the deal shows are scaled to the table's card sizes on the decoder thread first,
    // a few milliseconds: the fade's frames then copy pictures instead of decoding card files.
    // The hand's cards are widgets of whole pixels; the piles draw the card's exact size.
    const GameState& state = controller_->state();
    std::vector<PlayingCard> piles;
    if (!state.discardPile().empty()) piles.push_back(state.discardPile().back());
    if (const std::optional<PlayingCard> cutter = state.cutterCard()) piles.push_back(*cutter);
    const TableMetrics metrics = TableMetrics::forArea(width(), height());
    const QSizeF card(metrics.cardWidth, metrics.cardHeight);
    const qreal dpr = devicePixelRatioF();
    auto waiting = std::make_shared<int>(2);
    const auto scaled = [this, waiting] {
        if (--*waiting == 0 && !disposed_) deal_->start();
    };
    CardPainter::whenReady(state.humanPlayer().hand(), QSizeF(pixelSize(card)), dpr, this, scaled);
    CardPainter::whenReady(piles, card, dpr, this, scaled);
}

void GameScreen::onControllerChanged() {
    if (disposed_) return;
    const GameState& state = controller_->state();
    if (controller_->showResult() && !resultRecorded_) {
        resultRecorded_ = true;
        stats_.record(state.humanWon());
        audio_.play(state.humanWon() ? GameSound::win : GameSound::lose);
    }
    const int last = lastOpponentCount_;
    const int now = static_cast<int>(state.aiPlayer().hand().size());
    const bool opponentDrew = last > 0 && last < now && inAir_ == 0;
    lastOpponentCount_ = now;
    if (opponentDrew) announcer_->announceOpponentDraw(now - last);
    // A refusal is said every time, even when its reason is the status line's text already.
    if (state.lastEvent() == GameEvent::invalid && state.eventCount() != lastEventCount_) {
        announcer_->announce(TableAnnouncer::spokenForm(toQString(state.message())));
    }
    lastEventCount_ = state.eventCount();

    sync();
    offerCut();

    // Flights and dialogs start after the frame that shows the change, never from inside the
    // controller's own notification.
    if (opponentDrew) {
        QTimer::singleShot(0, this, [this] {
            if (!disposed_) animateAIDraw();
        });
    }
    if (controller_->needsHumanSuitChoice() && !suitPickerOpen_) {
        QTimer::singleShot(0, this, [this] {
            if (!disposed_ && controller_->needsHumanSuitChoice() && !suitPickerOpen_) {
                showSuitPicker();
            }
        });
    }
}

// Said once when a cut becomes possible, not again while it stays possible.
void GameScreen::offerCut() {
    const GameState& state = controller_->state();
    const Player& human = state.humanPlayer();
    const std::optional<PlayingCard> seven =
        state.canCut(human) ? state.cutCardFor(human) : std::nullopt;
    if (seven && seven != cutOffered_) announcer_->announce(reading::cutOffered(*seven));
    cutOffered_ = seven;
}

void GameScreen::finishResult(bool again) {
    if (finishingResult_) return;  // a second tap while the first is handled
    finishingResult_ = true;
    RoundAds::instance().onRoundEnd();
    // The ads hook's round-end step completes on the next turn of the event loop.
    QTimer::singleShot(0, this, [this, again] {
        if (disposed_) return;
        finishingResult_ = false;
        if (again) {
            playAgain();
        } else {
            leave();
        }
    });
}

void GameScreen::playAgain() {
    resultRecorded_ = false;
    discardExpanded_ = false;
    lastOpponentCount_ = 0;
    cutOffered_.reset();
    incomingCards_.clear();
    controller_->startGame();
    fadeInTheDeal();
}

void GameScreen::leave() {
    dispose();
    if (PageStack* stack = PageStack::of(this)) stack->pop();
}

void GameScreen::dispose() {
    if (disposed_) return;
    disposed_ = true;
    announcer_->silence();
    controllerListener_.reset();
    sounds_->dispose();
    audio_.stop();
    // The controller goes before the flights are cancelled: a computer card whose flight ends
    // now finds the round over and is not played.
    controller_->dispose();
    deal_->stop();
    for (const QPointer<CardFlight>& flight : flights_) {
        if (flight) flight->cancel();
    }
    flights_.clear();
    hand_->cancelDrag();
    if (cutterDialog_) cutterDialog_->closeForGood();
    if (suitPicker_) suitPicker_->closeForGood();
    if (pauseDialog_) pauseDialog_->closeForGood();
}

// --- syncing the table with the state --------------------------------------------------------

qreal GameScreen::dealOpacity() const {
    return std::clamp(deal_->currentValue().toReal(), 0.0, 1.0);
}

void GameScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The window lost the mouse mid-drag (another window came up): the card goes back.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) hand_->cancelDrag();
}

void GameScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
    sync();
}

void GameScreen::relayout() {
    const QRect page = rect();
    wood_->setGeometry(page);
    const TableMetrics metrics = TableMetrics::forArea(page.width(), page.height());
    const QSizeF card(metrics.cardWidth, metrics.cardHeight);
    const int margin = metrics.compact ? 6 : 10;
    const int gap = metrics.compact ? 4 : 6;
    const int width = page.width() - 2 * margin;

    actionBar_->setCompact(metrics.compact);
    playArea_->setMetrics(metrics.compact, card);
    layoutTopBar(metrics, margin, gap);
    int y = modePill_->geometry().bottom() + 1 + gap;

    const int opponentHeight = static_cast<int>(std::ceil(OpponentHandView::heightFor(card)));
    opponentHand_->setGeometry(margin, y, width, opponentHeight);
    y += opponentHeight + gap;

    const int actionHeight = actionBar_->sizeHint().height();
    const int bottom = page.height() - margin;
    handRoom_ = bottom - actionHeight - gap - y;  // the hand's and the play area's together
    handRows_ = handRowsFor(metrics, width, handRoom_);
    const int handHeight =
        static_cast<int>(std::ceil(PlayerHandView::heightFor(handRows_, metrics.cardHeight)));
    actionBar_->setGeometry(margin, bottom - actionHeight, width, actionHeight);
    hand_->setGeometry(margin, bottom - actionHeight - gap - handHeight, width, handHeight);
    const int playBottom = hand_->y() - gap;
    playArea_->setGeometry(margin, y, width, std::max(0, playBottom - y));

    if (result_) result_->setGeometry(page);
}

// Your hand keeps one row while its cards stay readable in it; a hand too long for that takes a
// second (or third) row before its cards shrink below a readable width, as long as the play area
// keeps room for its piles.
int GameScreen::handRowsFor(const TableMetrics& metrics, int width, int room) const {
    const int count = static_cast<int>(controller_->state().humanPlayer().hand().size());
    const double readable = std::min(metrics.cardWidth, PlayerHandView::kReadableCardWidth);
    int rows = 1;
    while (rows < HandLayout::kMaxRows) {
        const double height = PlayerHandView::heightFor(rows, metrics.cardHeight);
        const HandLayout layout = HandLayout::fit(count, height - PlayerHandView::kTopRoom * 2,
                                                  width, metrics.cardHeight, metrics.cardWidth);
        if (layout.cardWidth() >= readable - 0.01) break;
        const double taller = PlayerHandView::heightFor(rows + 1, metrics.cardHeight);
        if (room - taller < kPlayAreaRoom * metrics.cardHeight) break;
        ++rows;
    }
    return rows;
}

// The mode at the left, the points at the right and the status line between them.
void GameScreen::layoutTopBar(const TableMetrics& metrics, int margin, int gap) {
    modePill_->setCompact(metrics.compact);
    pointsPill_->setCompact(metrics.compact);
    status_->setCompact(metrics.compact);
    const int width = this->width() - 2 * margin;
    const int barHeight =
        std::max({modePill_->sizeHint().height(), pointsPill_->sizeHint().height(),
                  status_->sizeHint().height()});
    const int modeWidth = modePill_->sizeHint().width();
    const int pointsWidth = pointsPill_->sizeHint().width();
    modePill_->setGeometry(margin, margin, modeWidth, barHeight);
    pointsPill_->setGeometry(this->width() - margin - pointsWidth, margin, pointsWidth, barHeight);
    status_->setGeometry(margin + modeWidth + gap, margin,
                         std::max(0, width - modeWidth - pointsWidth - 2 * gap), barHeight);
}

void GameScreen::sync() {
    const TableAllowances allowed = allowances();
    syncTopBar();
    syncPiles(allowed);
    actionBar_->setModel(ActionBarModel::from(controller_->state(), allowed));
    syncHand(allowed);
    syncResult();
}

void GameScreen::syncTopBar() {
    const GameState& state = controller_->state();
    status_->setText(toQString(state.message()));
    announcer_->announceStatus(status_->text());
    const QString points =
        QStringLiteral("%1 POINTS").arg(state.humanPlayer().handPoints(state.isJokerMode()));
    if (pointsPill_->text() != points) {
        pointsPill_->setText(points);
        relayout();
    }
}

void GameScreen::syncPiles(const TableAllowances& allowed) {
    const GameState& state = controller_->state();
    const TableMetrics metrics = TableMetrics::forArea(width(), height());
    const int opponentCount =
        std::max(0, static_cast<int>(state.aiPlayer().hand().size()) - opponentCardsInAir_);
    opponentHand_->setHand(opponentCount, QSizeF(metrics.cardWidth, metrics.cardHeight));
    // Once the round is over the computer's cards turn face up: the score shows where it came
    // from.
    const bool over =
        state.phase() == GamePhase::gameOver || state.phase() == GamePhase::cutOccurred;
    opponentHand_->reveal(over ? state.aiPlayer().hand() : std::vector<PlayingCard>{});
    opponentHand_->setOpacity(dealOpacity());

    DiscardPileView* discard = playArea_->discardPile();
    discard->setPile(state.discardPile());
    discard->setRule(
        reading::sentences({reading::rule(state), reading::pendingPick(state.pendingPickCount())}));
    discard->setExpanded(discardExpanded_);
    // Enabled while it can be read, so the keyboard reaches it; a tap spreads it only when
    // `allowed.discardPile` says so.
    discard->setEnabled(allowed.readTable);

    PileGroup* piles = playArea_->pileGroup();
    DrawPileButton* drawPile = piles->drawPile();
    drawPile->setCount(static_cast<int>(state.deck().cards().size()));
    drawPile->setCanDraw(allowed.canDraw);
    drawPile->setEnabled(allowed.drawPile);

    CutterCardButton* cutter = piles->cutterCard();
    cutter->setCard(state.cutterCard());
    cutter->setGlowing(state.canCut(state.humanPlayer()));
    cutter->setEnabled(allowed.cut);
}

void GameScreen::syncHand(const TableAllowances& allowed) {
    const TableMetrics metrics = TableMetrics::forArea(width(), height());
    // A hand that grew past a row, or shrank back into one, lays the table out again.
    if (handRowsFor(metrics, hand_->width(), handRoom_) != handRows_) relayout();
    const bool focusOnPage = window()->focusWidget() == this;
    PlayerHandView::Shown shown{.hand = controller_->state().humanPlayer().hand(),
                                .nominalCard = QSizeF(metrics.cardWidth, metrics.cardHeight),
                                .hidden = incomingCards_,
                                .opacity = dealOpacity(),
                                .allowed = allowed};
    if (flyingCard_) shown.hidden.insert(*flyingCard_);
    hand_->show(shown);
    // The page itself holding the keyboard means the hand does.
    if (focusOnPage && !disposed_) focusHand();
}

void GameScreen::syncResult() {
    const bool show = controller_->showResult() && !disposed_;
    if (show && !result_) {
        const GameState& state = controller_->state();
        result_ = new ResultScreen(
            toQString(state.winnerName().value_or(std::string())), state.humanScore(),
            state.aiScore(), state.phase() == GamePhase::cutOccurred,
            [this] { finishResult(true); }, [this] { finishResult(false); }, this);
        result_->setObjectName(QStringLiteral("result-layer"));
        result_->setGeometry(rect());
        result_->show();
        result_->raise();
        result_->playAgainButton()->setFocus(Qt::OtherFocusReason);
        // The panel's lettering reads only in pieces: the whole result is said once.
        announcer_->announce(reading::result(state));
    } else if (!show && result_) {
        result_->hide();
        result_->deleteLater();
        result_ = nullptr;
    }
}

// --- the player's gestures -------------------------------------------------------------------

void GameScreen::onCardTap(PlayingCard card) {
    const TableAllowances allowed = allowances();
    if (!allowed.handCard(card)) return;
    // A cut may be made out of turn, so the seven answers on either player's turn.
    if (allowed.cutSeven == card) {
        onCutTap();
        return;
    }
    playHumanCard(card);
}

void GameScreen::playHumanCard(PlayingCard card) {
    if (!allowances().playCards) return;
    const GameState& state = controller_->state();
    const Player& human = state.humanPlayer();
    if (state.needsCutterDecision(human, card)) {
        showCutterChoice(card);
        return;
    }
    if (state.canPlayerPlayCard(human, card)) {
        animateHumanCardToTable(card, [this, card](bool cancelled) {
            if (cancelled || disposed_) return;
            controller_->playHumanCard(card);
        });
        return;
    }
    // Refused by the state, with its reason on the status line and the invalid-move sound; a
    // refused card does not fly.
    controller_->playHumanCard(card);
}

void GameScreen::onCutTap() {
    if (!allowances().cut) return;
    if (const std::optional<PlayingCard> seven =
            controller_->state().cutCardFor(controller_->state().humanPlayer())) {
        showCutterChoice(*seven);
    }
}

void GameScreen::onDrawPileTap() {
    const TableAllowances allowed = allowances();
    if (!allowed.drawPile) return;
    if (!allowed.canDraw) {
        controller_->drawForHuman();  // refused, with the state's reason
        return;
    }
    const Player& human = controller_->state().humanPlayer();
    const std::optional<QPointF> from = centerOf(playArea_->pileGroup()->drawPile());
    const std::vector<PlayingCard> before = human.hand();
    takeOff();
    sync();
    if (!controller_->drawForHuman()) {
        land();
        return;
    }
    std::vector<PlayingCard> drawn;
    for (const PlayingCard card : human.hand()) {
        if (std::find(before.begin(), before.end(), card) == before.end()) drawn.push_back(card);
    }
    // Said with the status it led to: which card came, as the player cannot see it come.
    announcer_->announce(TableAnnouncer::humanDrawText(drawn));
    // The new cards take their places unseen; the first flies in, and they all show as it lands.
    incomingCards_.insert(drawn.begin(), drawn.end());
    sync();
    QTimer::singleShot(0, this, [this, from, drawn] {
        if (!disposed_) flyDrawnCards(from, drawn);
    });
}

void GameScreen::flyDrawnCards(std::optional<QPointF> from, std::vector<PlayingCard> drawn) {
    const auto finish = [this, drawn](bool) {
        for (const PlayingCard card : drawn) incomingCards_.erase(card);
        land();
    };
    if (drawn.empty()) {
        finish(false);
        return;
    }
    const std::optional<QPointF> place = centerOf(handCard(drawn.front()));
    animateCardFlight(false, from, place.value_or(humanDrawPoint()), drawn.front(),
                      CardFlight::kDrawMs, finish);
}

void GameScreen::onPassTap() {
    if (allowances().playCards) controller_->passForHuman();
}

void GameScreen::onDiscardTap() {
    if (!allowances().discardPile) return;
    discardExpanded_ = !discardExpanded_;
    sync();
}

void GameScreen::pauseGame() {
    if (disposed_ || !allowances().pauseButton) return;
    if (!dealt_) {
        pauseAsked_ = true;  // held until the round is dealt
        return;
    }
    const QPointer<QWidget> before = window()->focusWidget();
    controller_->pause();
    audio_.stop();
    auto* dialog = new PauseDialog(window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    pauseDialog_ = dialog;
    pauseOpen_ = true;
    connect(dialog, &QDialog::finished, this, [this, dialog, before] {
        if (disposed_) return;
        pauseOpen_ = false;
        if (dialog->answer() == PauseDialog::Answer::menu) {
            leave();
        } else {
            controller_->resume();
            returnFocus(before);
        }
    });
    dialog->open();
    sync();
}

// --- dragging a card onto the table ----------------------------------------------------------

void GameScreen::onDragMove(PlayingCard card, QPoint globalPos) {
    if (!disposed_) playArea_->setDropHighlight(playAreaAccepts(card, globalPos));
}

void GameScreen::onDragEnd(PlayingCard card, QPoint globalPos, bool dropped) {
    if (disposed_) return;
    playArea_->setDropHighlight(false);
    // Refused or dropped elsewhere: the card stays in its place and nothing happens.
    if (dropped && playAreaAccepts(card, globalPos)) playHumanCard(card);
}

bool GameScreen::playAreaAccepts(PlayingCard card, QPoint globalPos) const {
    const GameState& state = controller_->state();
    const Player& human = state.humanPlayer();
    if (!allowances().playCards ||
        !playArea_->boxRect().contains(QPointF(playArea_->mapFromGlobal(globalPos)))) {
        return false;
    }
    return state.canPlayerPlayCard(human, card) || state.needsCutterDecision(human, card);
}

// --- keys ------------------------------------------------------------------------------------

void GameScreen::keyPressEvent(QKeyEvent* event) {
    if (hand_->isDragging() && event->key() == Qt::Key_Escape) {
        hand_->cancelDrag();  // the card goes back to its place
        event->accept();
        return;
    }
    if (disposed_ || hand_->isDragging() ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (onResultKey(event)) return;
    const std::optional<TableKey> key = tableKeyOf(event->key());
    if (!key) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // One action a press: a held key does not draw or pass again and again.
    if (allowances().key(*key, event->isAutoRepeat())) onTableKey(*key, event);
}

// The result panel answers Enter and Escape wherever the focus is, once a press; T says the
// result again.
bool GameScreen::onResultKey(QKeyEvent* event) {
    const int key = event->key();
    if (result_ && key == Qt::Key_T) {
        if (!event->isAutoRepeat()) announcer_->announce(reading::result(controller_->state()));
        event->accept();
        return true;
    }
    if (!result_ || !(key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)) {
        return false;
    }
    if (!event->isAutoRepeat()) QCoreApplication::sendEvent(result_, event);
    event->accept();
    return true;
}

void GameScreen::onTableKey(TableKey key, QKeyEvent* event) {
    switch (key) {
        case TableKey::move:
            // From the page itself the keyboard's card is the first step.
            if (window()->focusWidget() == this) hand_->moveCursor(event->key());
            return;
        case TableKey::press:
            // Enter presses the focused button, as Space does.
            if (auto* button = qobject_cast<QAbstractButton*>(window()->focusWidget());
                button != nullptr && isAncestorOf(button) && button->isEnabled()) {
                button->click();
            }
            return;
        case TableKey::draw:
            onDrawPileTap();
            return;
        case TableKey::pass:
            onPassTap();
            return;
        case TableKey::cut:
            onCutTap();
            return;
        case TableKey::mute: {
            SoundToggle* toggle = actionBar_->soundToggle();
            toggle->click();
            // With the keyboard elsewhere the button's new name would go unheard; on the button
            // itself the screen reader reads that new name.
            if (!toggle->hasFocus()) {
                announcer_->announce(audio_.enabled() ? QStringLiteral("Sounds on")
                                                      : QStringLiteral("Sounds off"));
            }
            return;
        }
        case TableKey::pause:
            pauseGame();
            return;
        case TableKey::tell:
            announcer_->announce(reading::summary(controller_->state()));
            return;
    }
}

// --- the keyboard's way round the table --------------------------------------------------------

void GameScreen::focusHand() {
    hand_->focusStop()->setFocus(Qt::OtherFocusReason);
}

std::vector<QWidget*> GameScreen::focusStops() const {
    if (result_) return {result_->playAgainButton(), result_->menuButton()};
    std::vector<QWidget*> stops{hand_->focusStop()};
    PileGroup* piles = playArea_->pileGroup();
    const std::initializer_list<QWidget*> rest{opponentHand_,
                                               playArea_->discardPile(),
                                               piles->drawPile(),
                                               piles->cutterCard(),
                                               actionBar_->cutButton(),
                                               actionBar_->drawButton(),
                                               actionBar_->passButton(),
                                               actionBar_->soundToggle(),
                                               actionBar_->pauseButton()};
    for (QWidget* widget : rest) {
        if (widget->isVisible() && widget->isEnabled()) stops.push_back(widget);
    }
    return stops;
}

bool GameScreen::focusNextPrevChild(bool next) {
    QWidget* const focus = window()->focusWidget();
    if (disposed_ || focus == nullptr || !(focus == this || isAncestorOf(focus))) {
        return QWidget::focusNextPrevChild(next);
    }
    // The focused control was disabled or hidden under the player: back to the hand, never to
    // whatever happens to come next.
    if (focus != this && (!focus->isEnabled() || !focus->isVisible())) {
        focusHand();
        return true;
    }
    const std::vector<QWidget*> stops = focusStops();
    const int count = static_cast<int>(stops.size());
    int at = -1;
    for (int i = 0; i < count && at < 0; ++i) {
        if (stops[static_cast<std::size_t>(i)] == focus) at = i;
    }
    if (at < 0 && !result_ && hand_->holdsFocus()) at = 0;
    const int to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    stops[static_cast<std::size_t>(to)]->setFocus(next ? Qt::TabFocusReason
                                                       : Qt::BacktabFocusReason);
    return true;
}

void GameScreen::returnFocus(const QPointer<QWidget>& to) {
    if (disposed_ || result_) return;  // the result panel keeps the focus it took
    if (to && isAncestorOf(to) && to->isEnabled() && to->isVisible()) {
        to->setFocus(Qt::OtherFocusReason);
    } else {
        focusHand();
    }
}

// --- dialogs ---------------------------------------------------------------------------------

void GameScreen::showCutterChoice(PlayingCard card) {
    const QPointer<QWidget> before = window()->focusWidget();
    cutterChoiceOpen_ = true;
    controller_->pause();
    auto* dialog =
        new CutterChoiceDialog(CutterChoice::forCard(controller_->state(), card), window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    cutterDialog_ = dialog;
    connect(dialog, &QDialog::finished, this, [this, dialog, card, before] {
        if (disposed_) return;
        cutterChoiceOpen_ = false;
        controller_->resume();
        onCutterAnswer(*dialog, card);
        returnFocus(before);
    });
    dialog->open();
}

void GameScreen::onCutterAnswer(const CutterChoiceDialog& dialog, PlayingCard card) {
    switch (dialog.answer()) {
        case CutterChoiceDialog::Answer::cut:
            controller_->cutForHumanAnimated(
                [this](PlayingCard seven, GameController::Completion done) {
                    animateHumanCardToTable(
                        seven, [done = std::move(done)](bool cancelled) { done(!cancelled); });
                },
                [](GameController::CutOutcome) {});
            return;
        case CutterChoiceDialog::Answer::sell:
            if (controller_->sellCutterForHuman(card) &&
                controller_->state().canPlayerPlayCard(controller_->state().humanPlayer(), card)) {
                playHumanCard(card);
            }
            return;
        case CutterChoiceDialog::Answer::keep:
            return;
    }
}

void GameScreen::showSuitPicker() {
    const QPointer<QWidget> before = window()->focusWidget();
    suitPickerOpen_ = true;
    auto* picker = new SuitPickerDialog(
        [this](const QString& name) {
            if (disposed_) return;
            for (const Suit suit : {Suit::hearts, Suit::diamonds, Suit::clubs, Suit::spades}) {
                const std::string_view suitName = tavumo::name(suit);
                if (name ==
                    QString::fromUtf8(suitName.data(), static_cast<qsizetype>(suitName.size()))) {
                    controller_->chooseHumanSuit(suit);
                    return;
                }
            }
        },
        window());
    picker->setAttribute(Qt::WA_DeleteOnClose);
    suitPicker_ = picker;
    connect(picker, &QDialog::finished, this, [this, before] {
        if (disposed_) return;
        suitPickerOpen_ = false;
        sync();
        returnFocus(before);
        // Closed without a choice: the state still waits, and the next change opens it again.
    });
    picker->open();
    sync();
}

// --- flights ---------------------------------------------------------------------------------

QSizeF GameScreen::flightCardSize() const {
    const TableMetrics metrics = TableMetrics::forArea(width(), height());
    return {metrics.cardWidth, metrics.cardHeight};
}

void GameScreen::takeOff() {
    ++inAir_;
}

void GameScreen::land() {
    if (disposed_) return;
    inAir_ = std::max(0, inAir_ - 1);
    sync();
}

void GameScreen::animateCardFlight(bool faceDown, std::optional<QPointF> from, QPointF to,
                                   std::optional<PlayingCard> card, int durationMs, Ended ended) {
    const QSizeF size = flightCardSize();
    const QPointF start = from.value_or(QPointF(0.5 * width(), height() - 0.92 * size.height()));
    auto* flight =
        new CardFlight(this, start, to, size, faceDown ? std::nullopt : card,
                       std::max(1, static_cast<int>(std::lround(durationMs * animationScale_))));
    flights_.emplace_back(flight);
    flight->start([this, flight, ended = std::move(ended)](bool cancelled) {
        if (!disposed_) {
            std::erase_if(flights_, [flight](const QPointer<CardFlight>& f) {
                return f.isNull() || f == flight;
            });
        }
        ended(cancelled);
    });
}

void GameScreen::animateAIPlay(PlayingCard card, GameController::Completion done) {
    if (disposed_) {
        done(true);
        return;
    }
    // Told as it happens: once the card has landed and the round took it (a cut can still be
    // refused while it flies).
    const QString move = TableAnnouncer::opponentPlayText(controller_->state(), card);
    ++opponentCardsInAir_;
    takeOff();
    sync();
    const std::optional<QPointF> from = centerOf(opponentHand_);
    animateCardFlight(false, from, tablePoint(), card, CardFlight::kPlayMs,
                      [this, card, move, done = std::move(done)](bool cancelled) {
                          opponentCardsInAir_ = std::max(0, opponentCardsInAir_ - 1);
                          land();
                          // The controller now plays the card, in the frame the flight lands.
                          done(!cancelled);
                          if (cancelled || disposed_) return;
                          const std::vector<PlayingCard>& pile = controller_->state().discardPile();
                          if (!pile.empty() && pile.back() == card) announcer_->announce(move);
                      });
}

void GameScreen::animateAIDraw() {
    if (inAir_ > 0 || disposed_) return;
    takeOff();
    sync();
    animateCardFlight(true, centerOf(playArea_->pileGroup()->drawPile()), opponentDrawPoint(),
                      std::nullopt, CardFlight::kDrawMs, [this](bool) { land(); });
}

void GameScreen::animateHumanCardToTable(PlayingCard card, Ended ended) {
    const std::optional<QPointF> from = centerOf(handCard(card));
    flyingCard_ = card;
    takeOff();
    sync();
    animateCardFlight(false, from, tablePoint(), card, CardFlight::kPlayMs,
                      [this, ended = std::move(ended)](bool cancelled) {
                          flyingCard_.reset();
                          land();
                          ended(cancelled);
                      });
}

ResultScreen* GameScreen::resultLayer() const {
    return result_;
}

CutterChoiceDialog* GameScreen::cutterDialog() const {
    return cutterDialog_ && cutterDialog_->isVisible() ? cutterDialog_.data() : nullptr;
}

SuitPickerDialog* GameScreen::suitPicker() const {
    return suitPicker_ && suitPicker_->isVisible() ? suitPicker_.data() : nullptr;
}

PauseDialog* GameScreen::pauseDialog() const {
    return pauseDialog_ && pauseDialog_->isVisible() ? pauseDialog_.data() : nullptr;
}

std::vector<CardFlight*> GameScreen::flights() const {
    std::vector<CardFlight*> result;
    for (const QPointer<CardFlight>& flight : flights_) {
        if (flight && !flight->hasEnded()) result.push_back(flight);
    }
    return result;
}

// --- anchor points ---------------------------------------------------------------------------

std::optional<QPointF> GameScreen::centerOf(const QWidget* widget) const {
    if (widget == nullptr || widget->width() <= 0 || widget->height() <= 0) return std::nullopt;
    return QPointF(widget->mapTo(this, QRectF(widget->rect()).center()));
}

QPointF GameScreen::tablePoint() const {
    return centerOf(playArea_->discardPile()).value_or(QPointF(0.5 * width(), 0.45 * height()));
}

QPointF GameScreen::humanDrawPoint() const {
    const double unit = TableMetrics::forArea(width(), height()).anchorUnit;
    return centerOf(hand_).value_or(QPointF(0.5 * width(), height() - 0.78 * unit));
}

QPointF GameScreen::opponentDrawPoint() const {
    const double unit = TableMetrics::forArea(width(), height()).anchorUnit;
    return centerOf(opponentHand_).value_or(QPointF(0.5 * width(), 0.65 * unit));
}

// --- the hand's cards ------------------------------------------------------------------------

QWidget* GameScreen::handArea() const {
    return hand_;
}

std::vector<PlayingCardWidget*> GameScreen::handCards() const {
    return hand_->cards();
}

PlayingCardWidget* GameScreen::handCard(PlayingCard card) const {
    return hand_->card(card);
}

}  // namespace tavumo
