#include "screens/game_screen.h"

#include <QApplication>
#include <QEasingCurve>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "screens/page_stack.h"
#include "screens/result_screen.h"
#include "screens/table/action_bar.h"
#include "screens/table/card_flight.h"
#include "screens/table/discard_pile_view.h"
#include "screens/table/opponent_hand_view.h"
#include "screens/table/pile_group.h"
#include "screens/table/play_area.h"
#include "screens/table/table_announcer.h"
#include "screens/table/table_dialogs.h"
#include "screens/table/table_button.h"
#include "screens/table/table_pill.h"
#include "screens/table/table_reading.h"
#include "services/game_audio.h"
#include "services/game_sound_director.h"
#include "services/play_stats.h"
#include "services/qt_timer_scheduler.h"
#include "services/round_ads.h"
#include "widgets/hand_layout.h"
#include "widgets/game_button.h"
#include "widgets/playing_card_widget.h"
#include "widgets/sound_toggle.h"
#include "widgets/table_metrics.h"
#include "widgets/wood_surface.h"

namespace tavumo {
namespace {

constexpr double kDraggedOpacity = 0.35;

QString toQString(const std::string& text) {
    return QString::fromStdString(text);
}

std::unique_ptr<GameController> makeController(GameMode mode, Scheduler& scheduler,
                                               std::optional<std::uint64_t> seed) {
    if (seed) return std::make_unique<GameController>(mode, scheduler, *seed);
    return std::make_unique<GameController>(mode, scheduler);
}

}  // namespace

GameScreen::Options GameScreen::Options::fromEnvironment() {
    Options options;
    bool ok = false;
    const qulonglong seed = qEnvironmentVariable("TAVUMO_SEED").toULongLong(&ok);
    if (ok) options.seed = seed;
    return options;
}

GameScreen::GameScreen(GameMode mode, QWidget* parent)
    : GameScreen(mode, PlayStats::instance(), GameAudio::instance(), Options::fromEnvironment(),
                 parent) {}

GameScreen::GameScreen(GameMode mode, PlayStats& stats, GameAudio& audio, Options options,
                       QWidget* parent)
    : QWidget(parent),
      mode_(mode),
      stats_(stats),
      audio_(audio),
      animationScale_(std::max(0.0, options.animationScale)) {
    const bool joker = mode == GameMode::joker;
    setObjectName(joker ? QStringLiteral("table-joker") : QStringLiteral("table-classic"));
    setFocusPolicy(Qt::StrongFocus);

    if (options.scheduler == nullptr) ownScheduler_ = std::make_unique<QtTimerScheduler>();
    Scheduler& scheduler = options.scheduler ? *options.scheduler : *ownScheduler_;
    controller_ = makeController(mode, scheduler, options.seed);
    sounds_ = std::make_unique<GameSoundDirector>(
        controller_->state(), [&audio = audio_](GameSound sound) { audio.play(sound); });
    controller_->setOnAIPlay([this](PlayingCard card, GameController::Completion done) {
        animateAIPlay(card, std::move(done));
    });

    // The hands fade in over the deal, overshooting a little at the end.
    deal_ = new QVariantAnimation(this);
    deal_->setStartValue(0.0);
    deal_->setEndValue(1.0);
    deal_->setDuration(static_cast<int>(kDealMs * animationScale_));
    deal_->setEasingCurve(QEasingCurve::OutBack);
    connect(deal_, &QVariantAnimation::valueChanged, this, [this] {
        if (disposed_) return;
        const qreal opacity = dealOpacity();
        opponentHand_->setOpacity(opacity);
        for (auto& [card, widget] : cards_) {
            if (widget != drag_.source && card != flyingCard_ && !incomingCards_.contains(card)) {
                widget->setOpacity(opacity);
            }
        }
    });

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
    handArea_ = new QWidget(this);
    handArea_->setObjectName(QStringLiteral("player-hand"));
    handArea_->setAccessibleName(QStringLiteral("Your hand"));
    // The hand holds the keyboard while none of its cards can be played (the computer's turn,
    // a card in the air), so that the player's place is kept.
    handArea_->setFocusPolicy(Qt::TabFocus);  // its arrow keys reach keyPressEvent
    actionBar_ = new ActionBar(audio_, this);
    actionBar_->setObjectName(QStringLiteral("action-bar"));
    announcer_ = new TableAnnouncer(this);

    PileGroup* piles = playArea_->pileGroup();
    piles->drawPile()->setObjectName(QStringLiteral("draw-pile"));
    connect(piles->drawPile(), &QAbstractButton::clicked, this, [this] { onDrawPileTap(); });
    connect(piles->cutterCard(), &QAbstractButton::clicked, this, [this] { onCutTap(); });
    playArea_->discardPile()->setOnTap([this] { onDiscardTap(); });
    actionBar_->setOnCut([this] { onCutTap(); });
    actionBar_->setOnDraw([this] { onDrawPileTap(); });
    actionBar_->setOnPass([this] { onPassTap(); });
    actionBar_->setOnPause([this] { pauseGame(); });

    controllerListener_ = controller_->addListener([this] { onControllerChanged(); });
    relayout();
    sync();
}

GameScreen::~GameScreen() {
    dispose();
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
    controller_->startGame();
    deal_->stop();
    deal_->start();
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
    const bool opponentDrew = last > 0 && last < now && !animating_;
    lastOpponentCount_ = now;
    if (opponentDrew) announcer_->announceOpponentDraw(now - last);

    sync();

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
    incomingCards_.clear();
    controller_->startGame();
    deal_->stop();
    deal_->start();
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
    if (drag_.copy) delete drag_.copy;
    if (cutterDialog_) cutterDialog_->closeForGood();
    if (suitPicker_) suitPicker_->closeForGood();
    if (pauseDialog_) pauseDialog_->closeForGood();
}

// --- syncing the table with the state --------------------------------------------------------

qreal GameScreen::dealOpacity() const {
    return std::clamp(deal_->currentValue().toReal(), 0.0, 1.0);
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

    modePill_->setCompact(metrics.compact);
    pointsPill_->setCompact(metrics.compact);
    status_->setCompact(metrics.compact);
    actionBar_->setCompact(metrics.compact);
    playArea_->setMetrics(metrics.compact, card);

    int y = margin;
    const int barHeight =
        std::max({modePill_->sizeHint().height(), pointsPill_->sizeHint().height(),
                  status_->sizeHint().height()});
    const int modeWidth = modePill_->sizeHint().width();
    const int pointsWidth = pointsPill_->sizeHint().width();
    modePill_->setGeometry(margin, y, modeWidth, barHeight);
    pointsPill_->setGeometry(page.width() - margin - pointsWidth, y, pointsWidth, barHeight);
    status_->setGeometry(margin + modeWidth + gap, y,
                         std::max(0, width - modeWidth - pointsWidth - 2 * gap), barHeight);
    y += barHeight + gap;

    const int opponentHeight = static_cast<int>(std::ceil(OpponentHandView::heightFor(card)));
    opponentHand_->setGeometry(margin, y, width, opponentHeight);
    y += opponentHeight + gap;

    const int actionHeight = actionBar_->sizeHint().height();
    const int handHeight = static_cast<int>(std::ceil(metrics.cardHeight + 12));
    const int bottom = page.height() - margin;
    actionBar_->setGeometry(margin, bottom - actionHeight, width, actionHeight);
    handArea_->setGeometry(margin, bottom - actionHeight - gap - handHeight, width, handHeight);
    const int playBottom = handArea_->y() - gap;
    playArea_->setGeometry(margin, y, width, std::max(0, playBottom - y));

    if (result_) result_->setGeometry(page);
}

void GameScreen::sync() {
    const GameState& state = controller_->state();
    const Player& human = state.humanPlayer();
    const bool paused = controller_->isPaused();
    const TableMetrics metrics = TableMetrics::forArea(width(), height());
    const QSizeF card(metrics.cardWidth, metrics.cardHeight);

    status_->setText(toQString(state.message()));
    announcer_->announceStatus(status_->text());
    const QString points = QStringLiteral("%1 POINTS").arg(human.handPoints(state.isJokerMode()));
    if (pointsPill_->text() != points) {
        pointsPill_->setText(points);
        relayout();
    }

    const int opponentCount = std::max(
        0, static_cast<int>(state.aiPlayer().hand().size()) - (opponentCardInFlight_ ? 1 : 0));
    opponentHand_->setHand(opponentCount, card);
    opponentHand_->setOpacity(dealOpacity());

    DiscardPileView* discard = playArea_->discardPile();
    discard->setPile(state.discardPile());
    discard->setRule(
        reading::sentences({reading::rule(state), reading::pendingPick(state.pendingPickCount())}));
    discard->setExpanded(discardExpanded_);
    discard->setEnabled(state.discardPile().size() > 1);

    PileGroup* piles = playArea_->pileGroup();
    const bool ready = !paused && !animating_;
    const bool humanTurn = state.isHumanTurn();
    DrawPileButton* drawPile = piles->drawPile();
    drawPile->setCount(static_cast<int>(state.deck().cards().size()));
    drawPile->setCanDraw(ready && humanTurn && state.canDraw(human));
    drawPile->setEnabled(ready && humanTurn && state.phase() == GamePhase::playing);

    CutterCardButton* cutter = piles->cutterCard();
    cutter->setCard(state.cutterCard());
    const bool canCut = state.canCut(human);
    cutter->setGlowing(canCut);
    const std::optional<PlayingCard> seven = state.cutCardFor(human);
    cutter->setEnabled(ready && !cutterChoiceOpen_ && seven.has_value() &&
                       (canCut || state.needsCutterDecision(human, *seven)));

    actionBar_->setModel(ActionBarModel::from(state, paused, animating_));
    syncHand();
    syncResult();
}

void GameScreen::syncHand() {
    const GameState& state = controller_->state();
    const Player& human = state.humanPlayer();
    const std::vector<PlayingCard>& hand = human.hand();
    const auto inHand = [&hand](PlayingCard card) {
        return std::find(hand.begin(), hand.end(), card) != hand.end();
    };
    QWidget* const focus = window()->focusWidget();
    const bool focusInHand = focus != nullptr && (focus == this || focus == handArea_ ||
                                                  focus->parentWidget() == handArea_);

    // The keyboard's card left the hand: its neighbour on the right takes its place, or on the
    // left when it was the last.
    if (handCursor_ && !inHand(*handCursor_)) {
        std::optional<PlayingCard> neighbour;
        const auto old = std::find(stacked_.begin(), stacked_.end(), *handCursor_);
        for (auto it = old; it != stacked_.end() && !neighbour; ++it) {
            if (inHand(*it)) neighbour = *it;
        }
        for (auto it = old; it != stacked_.begin() && !neighbour;) {
            --it;
            if (inHand(*it)) neighbour = *it;
        }
        handCursor_ = neighbour;
    }
    if (!handCursor_ && !hand.empty()) handCursor_ = hand.front();

    for (auto it = cards_.begin(); it != cards_.end();) {
        if (!inHand(it->first)) {
            if (drag_.source == it->second) endDrag({}, false);
            if (it->second->hasFocus()) handArea_->setFocus(Qt::OtherFocusReason);
            delete it->second;
            it = cards_.erase(it);
        } else {
            ++it;
        }
    }

    const TableMetrics metrics = TableMetrics::forArea(width(), height());
    const double areaWidth = handArea_->width();
    const double areaHeight = handArea_->height();
    const int count = static_cast<int>(hand.size());
    const HandLayout layout =
        HandLayout::fit(count, areaHeight - 6, areaWidth, metrics.cardHeight, metrics.cardWidth);
    perRow_ = std::max(1, layout.perRow());
    const QSizeF size(layout.cardWidth(), layout.cardHeight());
    const double block = layout.cardHeight() + (layout.rows() - 1) * layout.rowStep();
    const double blockTop = (areaHeight - 6 - block) / 2 + 6;

    const bool paused = controller_->isPaused();
    const std::optional<PlayingCard> seven = state.cutCardFor(human);
    const bool cutReady = !paused && !animating_ && !cutterChoiceOpen_ && state.canCut(human);
    const bool playReady = !paused && !animating_ && !cutterChoiceOpen_ && state.isHumanTurn() &&
                           state.phase() == GamePhase::playing;
    const qreal opacity = dealOpacity();
    // Later cards lie over earlier ones; restacking repaints, so only when the hand changed.
    const bool restack = stacked_ != hand;
    stacked_ = hand;
    if (restack) {
        // Heard when the hand itself is read: every card in order.
        QStringList names;
        for (const PlayingCard card : hand) names.append(PlayingCardWidget::semanticLabel(card));
        handArea_->setAccessibleDescription(hand.empty() ? QStringLiteral("No cards")
                                                         : names.join(QStringLiteral(", ")));
    }

    for (int i = 0; i < count; ++i) {
        const PlayingCard card = hand[static_cast<std::size_t>(i)];
        PlayingCardWidget*& widget = cards_[card];
        if (widget == nullptr) {
            widget = new PlayingCardWidget(card, size, handArea_);
            widget->setOnTap([this, card] { onCardTap(card); });
            widget->installEventFilter(this);
            widget->show();
        }
        const int row = i / layout.perRow();
        const int column = i % layout.perRow();
        const int inRow = std::min(layout.perRow(), count - row * layout.perRow());
        const double left = (areaWidth - (layout.cardWidth() + (inRow - 1) * layout.step())) / 2 +
                            column * layout.step();
        const double top = blockTop + row * layout.rowStep();
        widget->setCardSize(size);
        widget->move(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)));
        if (restack) widget->raise();

        const bool hidden = card == flyingCard_ || incomingCards_.contains(card);
        if (hidden) {
            widget->setOpacity(0);
        } else if (widget == drag_.source && drag_.active) {
            widget->setOpacity(kDraggedOpacity);
        } else {
            widget->setOpacity(opacity);
        }
        // A card takes a tap exactly when the tap would do something: play (or be refused with
        // the state's reason) on the player's turn, or cut with the seven whenever a cut is on.
        const bool enabled = !hidden && ((cutReady && seven == card) || playReady);
        if (!enabled && widget->hasFocus()) handArea_->setFocus(Qt::OtherFocusReason);
        widget->setEnabled(enabled);
    }

    // Focus that was in the hand stays there: on the keyboard's card once it can be played.
    if (focusInHand && !disposed_) {
        QWidget* const stop = handStop();
        if (window()->focusWidget() != stop) stop->setFocus(Qt::OtherFocusReason);
    }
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
    } else if (!show && result_) {
        result_->hide();
        result_->deleteLater();
        result_ = nullptr;
    }
}

// --- the player's gestures -------------------------------------------------------------------

void GameScreen::onCardTap(PlayingCard card) {
    const GameState& state = controller_->state();
    const Player& human = state.humanPlayer();
    if (controller_->isPaused()) return;
    // A cut may be made out of turn, so the seven answers on either player's turn.
    if (state.canCut(human) && state.cutCardFor(human) == card) {
        onCutTap();
        return;
    }
    if (state.isHumanTurn() && state.phase() == GamePhase::playing) playHumanCard(card);
}

void GameScreen::playHumanCard(PlayingCard card) {
    if (disposed_ || animating_ || controller_->isPaused() || cutterChoiceOpen_) return;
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
    if (disposed_ || animating_ || controller_->isPaused()) return;
    const GameState& state = controller_->state();
    const Player& human = state.humanPlayer();
    const std::optional<PlayingCard> seven = state.cutCardFor(human);
    if (!seven || cutterChoiceOpen_) return;
    if (!state.canCut(human) && !state.needsCutterDecision(human, *seven)) return;
    showCutterChoice(*seven);
}

void GameScreen::onDrawPileTap() {
    if (disposed_ || controller_->isPaused()) return;
    const GameState& state = controller_->state();
    const Player& human = state.humanPlayer();
    if (!state.isHumanTurn() || state.phase() != GamePhase::playing || animating_) return;
    if (!state.canDraw(human)) {
        controller_->drawForHuman();  // refused, with the state's reason
        return;
    }
    animating_ = true;
    sync();
    const std::optional<QPointF> from = centerOf(playArea_->pileGroup()->drawPile());
    const std::vector<PlayingCard> before = human.hand();
    if (!controller_->drawForHuman()) {
        if (!disposed_) {
            animating_ = false;
            sync();
        }
        return;
    }
    std::vector<PlayingCard> drawn;
    for (const PlayingCard card : human.hand()) {
        if (std::find(before.begin(), before.end(), card) == before.end()) drawn.push_back(card);
    }
    // The new cards take their places unseen; the first flies in, and they all show as it lands.
    incomingCards_.insert(drawn.begin(), drawn.end());
    sync();
    const auto finish = [this, drawn] {
        for (const PlayingCard card : drawn) incomingCards_.erase(card);
        if (disposed_) return;
        animating_ = false;
        sync();
    };
    QTimer::singleShot(0, this, [this, from, drawn, finish] {
        if (disposed_) return;
        if (drawn.empty()) {
            finish();
            return;
        }
        const std::optional<QPointF> place = centerOf(handCard(drawn.front()));
        animateCardFlight(false, from, place.value_or(humanDrawPoint()), drawn.front(),
                          CardFlight::kDrawMs, [finish](bool) { finish(); });
    });
}

void GameScreen::onPassTap() {
    if (disposed_ || animating_) return;
    const GameState& state = controller_->state();
    if (state.isHumanTurn() && state.phase() == GamePhase::playing) controller_->passForHuman();
}

void GameScreen::onDiscardTap() {
    if (controller_->state().discardPile().size() <= 1) return;
    discardExpanded_ = !discardExpanded_;
    sync();
}

void GameScreen::pauseGame() {
    if (disposed_ || animating_ || controller_->isPaused()) return;
    const QPointer<QWidget> before = window()->focusWidget();
    controller_->pause();
    audio_.stop();
    auto* dialog = new PauseDialog(window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    pauseDialog_ = dialog;
    connect(dialog, &QDialog::finished, this, [this, dialog, before] {
        if (disposed_) return;
        if (dialog->answer() == PauseDialog::Answer::menu) {
            leave();
        } else {
            controller_->resume();
            returnFocus(before);
        }
    });
    dialog->open();
}

void GameScreen::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (disposed_ || drag_.active ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The result panel answers Enter and Escape wherever the focus is.
    if (result_ && (enter || key == Qt::Key_Escape)) {
        QCoreApplication::sendEvent(result_, event);
        return;
    }
    // One action a press: a held key does not draw or pass again and again.
    if (event->isAutoRepeat() && (enter || key == Qt::Key_Escape || key == Qt::Key_D ||
                                  key == Qt::Key_P || key == Qt::Key_C || key == Qt::Key_M)) {
        event->accept();
        return;
    }
    switch (key) {
        case Qt::Key_Escape:
            pauseGame();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter presses the focused button, as Space does.
            if (auto* button = qobject_cast<QAbstractButton*>(window()->focusWidget());
                button != nullptr && isAncestorOf(button) && button->isEnabled()) {
                button->click();
            }
            return;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (!onHandKey(nullptr, event)) QWidget::keyPressEvent(event);
            return;
        case Qt::Key_D:
            onDrawPileTap();
            return;
        case Qt::Key_P:
            onPassTap();
            return;
        case Qt::Key_C:
            onCutTap();
            return;
        case Qt::Key_M:
            actionBar_->soundToggle()->click();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

// --- the keyboard's way round the table --------------------------------------------------------

QWidget* GameScreen::handStop() const {
    if (handCursor_) {
        PlayingCardWidget* card = handCard(*handCursor_);
        if (card != nullptr && card->isEnabled() && card->isVisible()) return card;
    }
    return handArea_;
}

void GameScreen::focusHand() {
    handStop()->setFocus(Qt::OtherFocusReason);
}

std::vector<QWidget*> GameScreen::focusStops() const {
    if (result_) return {result_->playAgainButton(), result_->menuButton()};
    std::vector<QWidget*> stops{handStop()};
    PileGroup* piles = playArea_->pileGroup();
    const std::initializer_list<QWidget*> rest{
        piles->drawPile(),        piles->cutterCard(),     actionBar_->cutButton(),
        actionBar_->drawButton(), actionBar_->passButton(), actionBar_->soundToggle(),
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
    if (at < 0 && !result_ && (focus == handArea_ || focus->parentWidget() == handArea_)) at = 0;
    const int to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    stops[static_cast<std::size_t>(to)]->setFocus(next ? Qt::TabFocusReason
                                                       : Qt::BacktabFocusReason);
    return true;
}

void GameScreen::moveInHand(int step) {
    const std::vector<PlayingCard>& hand = controller_->state().humanPlayer().hand();
    const int count = static_cast<int>(hand.size());
    if (count == 0) return;
    const auto cursor = handCursor_ ? std::find(hand.begin(), hand.end(), *handCursor_)
                                    : hand.end();
    const int from = cursor == hand.end() ? 0 : static_cast<int>(cursor - hand.begin());
    const bool onCard = window()->focusWidget() != nullptr &&
                        window()->focusWidget()->parentWidget() == handArea_;
    const auto usable = [&](int index) {
        PlayingCardWidget* widget = handCard(hand[static_cast<std::size_t>(index)]);
        return widget != nullptr && widget->isEnabled() ? widget : nullptr;
    };
    if (step == 1 || step == -1) {
        // Along the hand and round again, over the rows; from the hand itself, the keyboard's
        // card counts as the first step.
        for (int i = onCard ? 1 : 0; i <= count; ++i) {
            if (PlayingCardWidget* widget = usable(((from + i * step) % count + count) % count)) {
                widget->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
        return;
    }
    // A row up or down, where there is one.
    const int to = from + step;
    if (to < 0 || to >= count) return;
    if (PlayingCardWidget* widget = usable(to)) widget->setFocus(Qt::OtherFocusReason);
}

bool GameScreen::onHandKey(PlayingCardWidget* card, QKeyEvent* event) {
    const QWidget* focus = window()->focusWidget();
    if (card == nullptr && focus != handArea_ && focus != this) return false;
    switch (event->key()) {
        case Qt::Key_Left:
            moveInHand(-1);
            return true;
        case Qt::Key_Right:
            moveInHand(1);
            return true;
        case Qt::Key_Up:
            moveInHand(-perRow_);
            return true;
        case Qt::Key_Down:
            moveInHand(perRow_);
            return true;
        default:
            return false;
    }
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
        const CutterChoiceDialog::Answer answer = dialog->answer();
        cutterChoiceOpen_ = false;
        controller_->resume();
        switch (answer) {
            case CutterChoiceDialog::Answer::cut:
                controller_->cutForHumanAnimated(
                    [this](PlayingCard seven, GameController::Completion done) {
                        animateHumanCardToTable(
                            seven, [done = std::move(done)](bool cancelled) { done(!cancelled); });
                    },
                    [](GameController::CutOutcome) {});
                break;
            case CutterChoiceDialog::Answer::sell:
                if (controller_->sellCutterForHuman(card) &&
                    controller_->state().canPlayerPlayCard(controller_->state().humanPlayer(),
                                                           card)) {
                    playHumanCard(card);
                }
                break;
            case CutterChoiceDialog::Answer::keep:
                break;
        }
        returnFocus(before);
    });
    dialog->open();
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
        returnFocus(before);
        // Closed without a choice: the state still waits, and the next change opens it again.
    });
    picker->open();
}

// --- flights ---------------------------------------------------------------------------------

QSizeF GameScreen::flightCardSize() const {
    const bool compact =
        height() < TableMetrics::kCompactBelowHeight || width() < TableMetrics::kCompactBelowWidth;
    const double cardHeight =
        std::clamp(0.2 * height(), TableMetrics::kMinCardHeight,
                   compact ? TableMetrics::kMaxCompactCardHeight : TableMetrics::kMaxCardHeight);
    return {cardHeight * 5 / 7, cardHeight};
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
    announcer_->announceOpponentPlay(controller_->state(), card);
    opponentCardInFlight_ = true;
    animating_ = true;
    sync();
    const std::optional<QPointF> from = centerOf(opponentHand_);
    animateCardFlight(false, from, tablePoint(), card, CardFlight::kPlayMs,
                      [this, done = std::move(done)](bool cancelled) {
                          if (!disposed_) {
                              opponentCardInFlight_ = false;
                              animating_ = false;
                              sync();
                          }
                          // The controller now plays the card, in the frame the flight lands.
                          done(!cancelled);
                      });
}

void GameScreen::animateAIDraw() {
    if (animating_ || disposed_) return;
    animating_ = true;
    sync();
    animateCardFlight(true, centerOf(playArea_->pileGroup()->drawPile()), opponentDrawPoint(),
                      std::nullopt, CardFlight::kDrawMs, [this](bool) {
                          if (disposed_) return;
                          animating_ = false;
                          sync();
                      });
}

void GameScreen::animateHumanCardToTable(PlayingCard card, Ended ended) {
    const std::optional<QPointF> from = centerOf(handCard(card));
    animating_ = true;
    flyingCard_ = card;
    sync();
    animateCardFlight(false, from, tablePoint(), card, CardFlight::kPlayMs,
                      [this, ended = std::move(ended)](bool cancelled) {
                          if (!disposed_) {
                              animating_ = false;
                              flyingCard_.reset();
                              sync();
                          }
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
    const double c = (height() < 430 || width() < 900) ? 76 : 106;
    return centerOf(handArea_).value_or(QPointF(0.5 * width(), height() - 0.78 * c));
}

QPointF GameScreen::opponentDrawPoint() const {
    const double c = (height() < 430 || width() < 900) ? 76 : 106;
    return centerOf(opponentHand_).value_or(QPointF(0.5 * width(), 0.65 * c));
}

// --- the hand's cards ------------------------------------------------------------------------

std::vector<PlayingCardWidget*> GameScreen::handCards() const {
    std::vector<PlayingCardWidget*> result;
    for (const PlayingCard card : controller_->state().humanPlayer().hand()) {
        if (PlayingCardWidget* widget = handCard(card)) result.push_back(widget);
    }
    return result;
}

PlayingCardWidget* GameScreen::handCard(PlayingCard card) const {
    const auto it = cards_.find(card);
    return it == cards_.end() ? nullptr : it->second;
}

// --- dragging a card onto the table ----------------------------------------------------------

bool GameScreen::canDrag() const {
    return !disposed_ && controller_->state().isHumanTurn() && !controller_->isPaused() &&
           !animating_;
}

bool GameScreen::eventFilter(QObject* watched, QEvent* event) {
    auto* card = qobject_cast<PlayingCardWidget*>(watched);
    if (card == nullptr || card->parentWidget() != handArea_) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::FocusIn:
            handCursor_ = card->card();
            return false;
        case QEvent::KeyPress:
            return onHandKey(card, static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                drag_.source = card;
                drag_.pressedAt = mouse->globalPosition().toPoint();
                drag_.grab = QPointF(mouse->position().x() / std::max(1, card->width()),
                                     mouse->position().y() / std::max(1, card->height()));
                drag_.active = false;
            }
            return false;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!(mouse->buttons() & Qt::LeftButton) || drag_.source != card) return false;
            const QPoint at = mouse->globalPosition().toPoint();
            if (!drag_.active) {
                if ((at - drag_.pressedAt).manhattanLength() < QApplication::startDragDistance() ||
                    !canDrag()) {
                    return false;
                }
                beginDrag(card, at);
            }
            moveDrag(at);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton || drag_.source != card) return false;
            if (!drag_.active) {
                drag_.source = nullptr;
                return false;  // a tap
            }
            card->setDown(false);
            endDrag(mouse->globalPosition().toPoint(), true);
            return true;
        }
        default:
            return QWidget::eventFilter(watched, event);
    }
}

void GameScreen::beginDrag(PlayingCardWidget* source, QPoint globalPos) {
    drag_.active = true;
    source->setDown(false);
    source->setOpacity(kDraggedOpacity);
    // The lifted copy is shown at the table's full card size, held where it was grabbed.
    const TableMetrics metrics = TableMetrics::forArea(width(), height());
    auto* copy =
        new PlayingCardWidget(source->card(), QSizeF(metrics.cardWidth, metrics.cardHeight), this);
    copy->setObjectName(QStringLiteral("dragged-card"));
    copy->setAttribute(Qt::WA_TransparentForMouseEvents);
    copy->setSelected(true);
    copy->show();
    copy->raise();
    drag_.copy = copy;
    moveDrag(globalPos);
}

void GameScreen::moveDrag(QPoint globalPos) {
    if (!drag_.copy || !drag_.source) return;
    const QSizeF size = drag_.copy->cardSize();
    const QPointF at = QPointF(mapFromGlobal(globalPos)) -
                       QPointF(drag_.grab.x() * size.width(), drag_.grab.y() * size.height());
    drag_.copy->move(at.toPoint());
    playArea_->setDropHighlight(playAreaAccepts(drag_.source->card(), globalPos));
}

bool GameScreen::playAreaAccepts(PlayingCard card, QPoint globalPos) const {
    const GameState& state = controller_->state();
    const Player& human = state.humanPlayer();
    if (!playArea_->boxRect().contains(QPointF(playArea_->mapFromGlobal(globalPos)))) {
        return false;
    }
    return state.canPlayerPlayCard(human, card) || state.needsCutterDecision(human, card);
}

void GameScreen::endDrag(QPoint globalPos, bool drop) {
    const QPointer<PlayingCardWidget> source = drag_.source;
    const bool accepted = drop && source && playAreaAccepts(source->card(), globalPos);
    if (drag_.copy) delete drag_.copy;
    drag_ = Drag{};
    playArea_->setDropHighlight(false);
    if (disposed_) return;
    // Refused or dropped elsewhere: the card shows again in its place and nothing happens.
    if (source) source->setOpacity(dealOpacity());
    if (accepted) playHumanCard(source->card());
}

}  // namespace tavumo
