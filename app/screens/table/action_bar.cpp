/*
 * Turns the game state into a row of controls in two steps. ActionBarModel::from() reads the state
 * and the allowances into a plain value, and ActionBar::setModel() compares it with the one on
 * show and hands it to apply(), which updates the widgets whose fields differ. Clicks go the other
 * way: a handler checks the current model, then calls the action set by the owner, so the bar
 * itself changes no game state. The stored model both describes what is shown and guards each
 * press, so it must change only through apply().
 */
#include "screens/table/action_bar.h"

#include <QHBoxLayout>
#include <QLabel>

#include "models/game_state.h"
#include "screens/table/table_allowances.h"
#include "screens/table/table_button.h"
#include "screens/table/table_pill.h"
#include "screens/table/table_reading.h"
#include "services/game_audio.h"
#include "theme/box_decoration.h"
#include "theme/text_style.h"
#include "widgets/sound_toggle.h"

namespace tavumo {
namespace {

const QColor kPauseGold(0xFFFFE28A);

TextStyle statusStyle(bool compact) {
    TextStyle style;
    // The colour is the same in both sizes, which is why setCompact() renews the font and leaves
    // the palette alone.
    style.color = withAlpha(Qt::white, 0.70);
    style.size = compact ? 11 : 14;
    style.weight = 600;
    style.family = QStringLiteral("Roboto");
    return style;
}

// The order decides: a free choice of card wins over a required suit, and the hand count appears
// when neither holds.
QString statusOf(const GameState& state) {
    if (state.anyCardAllowed()) return QStringLiteral("ANY CARD");
    if (const auto suit = state.requiredSuit()) {
        // A string_view need not end in a null, so its length is passed along with its data.
        const std::string_view mark = symbol(*suit);
        return QStringLiteral("SUIT ") +
               QString::fromUtf8(mark.data(), static_cast<qsizetype>(mark.size()));
    }
    return QString::number(state.humanPlayer().hand().size()) + QStringLiteral(" CARDS");
}

QString spokenStatusOf(const GameState& state) {
    // An empty rule means there is nothing to announce about the next card, and the hand count is
    // read out instead.
    const QString rule = reading::rule(state);
    if (!rule.isEmpty()) return rule;
    return reading::cardCount(static_cast<int>(state.humanPlayer().hand().size())) +
           QStringLiteral(" in your hand");
}

}  // namespace

// ---- ActionBarModel ------------------------------------------------------------------------

QString ActionBarModel::turnText() const {
    return humanTurn ? QStringLiteral("YOUR TURN") : QStringLiteral("OPPONENT");
}

QString ActionBarModel::cutLabel() const {
    return canCut ? QStringLiteral("CUT") : QStringLiteral("CUTTER 7");
}

QString ActionBarModel::drawLabel() const {
    // Zero means no pick is pending, so a count of 3 gives "PICK 3" and a count of 0 plain "DRAW".
    return pendingPick == 0 ? QStringLiteral("DRAW") : QStringLiteral("PICK %1").arg(pendingPick);
}

ActionBarModel ActionBarModel::from(const GameState& state, const TableAllowances& allowed) {
    ActionBarModel model;
    model.humanTurn = state.isHumanTurn();
    model.canCut = state.canCut(state.humanPlayer());
    // Separate from canCut: the button can be shown while a cut is impossible, and then reads
    // "CUTTER 7".
    model.cutShown = allowed.cut;
    // The hint needs both a card to cut with and a visible button; otherwise it stays empty. A
    // missing reason is passed on as an empty string.
    if (const std::optional<PlayingCard> seven = state.cutCardFor(state.humanPlayer());
        seven && allowed.cut) {
        model.cutHint = reading::cutButton(
            *seven, model.canCut,
            QString::fromStdString(
                state.cutUnavailableReason(state.humanPlayer()).value_or(std::string())));
    }
    model.status = statusOf(state);
    model.spokenStatus = spokenStatusOf(state);
    model.pendingPick = state.pendingPickCount();
    model.drawEnabled = allowed.drawButton;
    model.passEnabled = allowed.passButton;
    model.pauseEnabled = allowed.pauseButton;
    // One allowance opens both the sound toggle and the pause button; pauseEnabled above only
    // decides whether a press on pause has an effect.
    model.open = allowed.soundToggle;
    return model;
}

// ---- ActionBar ------------------------------------------------------------------------------

ActionBar::ActionBar(QWidget* parent) : ActionBar(GameAudio::instance(), parent) {}

// model_ is declared before the widgets and so is initialised first, which lets their initialisers
// read its default labels. Each child has the bar as parent and is deleted with it.
ActionBar::ActionBar(GameAudio& audio, QWidget* parent)
    : QWidget(parent),
      turn_(new TablePill(PillIcon::person, model_.turnText(), false, this)),
      cut_(new TableButton(ScreenIcon::scissors, 16, model_.cutLabel(), TableButton::Look::filled,
                           this)),
      status_(new QLabel(this)),
      draw_(new TableButton(ScreenIcon::addCard, 18, model_.drawLabel(), TableButton::Look::tonal,
                            this)),
      pass_(new TableButton(ScreenIcon::arrowForward, 18, QStringLiteral("PASS"),
                            TableButton::Look::pass, this)),
      sound_(new SoundToggle(audio, this)),
      pause_(
          new IconButton(ScreenIcon::pause, 22, kPauseGold, QStringLiteral("Pause game"), this)) {
    cut_->setObjectName(QStringLiteral("cut-round"));
    draw_->setToolTip(QStringLiteral("Pick a card"));
    pass_->setObjectName(QStringLiteral("pass-turn"));
    pass_->setToolTip(QStringLiteral("Pass turn"));
    status_->setAlignment(Qt::AlignCenter);

    // Giving the layout this parent installs it on the bar; setCompact() and setModel() reach it
    // later through layout().
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(turn_);
    // The middle takes the free width, with the cut button or the status centred in it.
    row->addStretch(1);
    // Both share the middle of the row. A hidden widget takes no room in the layout, and apply()
    // keeps exactly one of the two shown.
    row->addWidget(cut_);
    row->addWidget(status_);
    row->addStretch(1);
    row->addWidget(draw_);
    row->addWidget(pass_);
    row->addWidget(sound_);
    row->addWidget(pause_);

    // A control never acts while its action would be ignored, even when pressed by other means
    // than the mouse (the keyboard, a screen reader) in the moment before a rebuild.
    connect(cut_, &QAbstractButton::clicked, this, [this] {
        // Tests cutShown, not canCut: a press on "CUTTER 7" also reaches the action.
        if (model_.cutShown && onCut_) onCut_();
    });
    connect(draw_, &QAbstractButton::clicked, this, [this] {
        if (model_.drawEnabled && onDraw_) onDraw_();
    });
    connect(pass_, &QAbstractButton::clicked, this, [this] {
        if (model_.passEnabled && onPass_) onPass_();
    });
    connect(pause_, &QAbstractButton::clicked, this, [this] {
        // The only place pauseEnabled counts. The button keeps its enabled look while the flag is
        // false, and the press is dropped here.
        if (model_.pauseEnabled && onPause_) onPause_();
    });

    // Forces every field through, because comparing the default model with itself would find no
    // difference and leave descriptions, enabled states and the choice between cut button and
    // status unset.
    apply(model_, true);
    status_->setFont(statusStyle(compact_).font(status_->font()));
    QPalette palette = status_->palette();
    palette.setColor(QPalette::WindowText, statusStyle(compact_).color);
    status_->setPalette(palette);
}

void ActionBar::setCompact(bool compact) {
    if (compact == compact_) return;
    compact_ = compact;
    turn_->setCompact(compact);
    cut_->setCompact(compact);
    draw_->setCompact(compact);
    pass_->setCompact(compact);
    // Built on the label's current font, so whatever the style does not set is kept.
    status_->setFont(statusStyle(compact).font(status_->font()));
    layout()->setSpacing(compact ? 6 : 10);
}

void ActionBar::setModel(const ActionBarModel& model) {
    // An equal model ends here, which spares the layout pass below as well.
    if (model == model_) return;
    apply(model, false);
    // Laid out now, not on a later turn of the event loop: the frame that shows the new model
    // (the card that lands and hands the turn over) has every control at its new width, instead
    // of the old widths for a frame and a second frame straight after.
    layout()->activate();
}

// Touches only what differs from the model shown, so an unchanged control is neither laid out
// nor painted again.
void ActionBar::apply(const ActionBarModel& model, bool all) {
    // Copied before model_ is overwritten, since the comparisons below need the old values. It
    // also lets the constructor pass model_ itself as the argument. pauseEnabled has no branch
    // here because its click handler reads it from model_.
    const ActionBarModel old = model_;
    model_ = model;
    if (all || model.humanTurn != old.humanTurn) {
        turn_->setText(model.turnText());
        reading::setDescription(turn_, reading::turn(model.humanTurn));
    }
    if (all || model.canCut != old.canCut) cut_->setLabel(model.cutLabel());
    if (all || model.cutHint != old.cutHint) reading::setDescription(cut_, model.cutHint);
    if (all || model.status != old.status) status_->setText(model.status);
    if (all || model.spokenStatus != old.spokenStatus) {
        reading::setDescription(status_, model.spokenStatus);
    }
    if (all || model.pendingPick != old.pendingPick) {
        draw_->setLabel(model.drawLabel());
        reading::setDescription(draw_, reading::pendingPick(model.pendingPick));
    }
    if (all || model.drawEnabled != old.drawEnabled) draw_->setEnabled(model.drawEnabled);
    if (all || model.passEnabled != old.passEnabled) pass_->setEnabled(model.passEnabled);
    // Both follow open alone, so a change of pauseEnabled never alters how the pause button looks.
    if (all || model.open != old.open) {
        sound_->setEnabled(model.open);
        pause_->setEnabled(model.open);
    }
    if (all || model.cutShown != old.cutShown) {
        // Hidden first, so the middle never holds both for a moment.
        if (model.cutShown) {
            status_->hide();
            cut_->show();
        } else {
            cut_->hide();
            status_->show();
        }
    }
}

// Replaces the earlier action, as do the three setters below; with an empty function, presses do
// nothing.
void ActionBar::setOnCut(std::function<void()> action) {
    onCut_ = std::move(action);
}

void ActionBar::setOnDraw(std::function<void()> action) {
    onDraw_ = std::move(action);
}

void ActionBar::setOnPass(std::function<void()> action) {
    onPass_ = std::move(action);
}

void ActionBar::setOnPause(std::function<void()> action) {
    onPause_ = std::move(action);
}

}  // namespace tavumo
