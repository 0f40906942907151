// The action bar: what it shows and enables in real positions of a round, and the bar a player
// presses, by mouse and through the accessibility bus.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>

#include "cards.h"
#include "screen_test_support.h"
#include "screens/table/action_bar.h"
#include "screens/table/table_allowances.h"
#include "screens/table/table_button.h"
#include "screens/table/table_pill.h"
#include "services/game_audio.h"
#include "theme/color_scheme.h"
#include "widgets/sound_toggle.h"

namespace tavumo {
namespace {

using namespace testing_support;
using test::card;
using test::cards;

// ---- what the bar shows, from the game state -----------------------------------------------

enum class Flow { live, paused, flying };

// One position of a round and the bar it must give. hand is the human's cards, table the discard
// pile with its top last, and sold the cutters already sold, an empty string when there are none.
struct BarCase {
    const char* name;
    GameMode mode;
    const char* hand;
    const char* table;
    GameState::Turn turn;
    Flow flow;
    const char* sold;
    // The bar as a player reads it: turn | middle ("[...]" for the cut button) | draw | pass.
    const char* shows;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// BarCase. A failing row is then printed by its name; without it the raw bytes of the struct would
// appear.
void PrintTo(const BarCase& c, std::ostream* out) {
    *out << c.name;
}

// Flattens the model into the one-line form used by the table of cases. The cut button and the
// status share the middle, and the cut button wins: with cutShown set the status is left out, even
// if the model holds one. A human turn with status 3 CARDS and the draw enabled gives "YOUR TURN |
// 3 CARDS | DRAW on | PASS off".
std::string shown(const ActionBarModel& m) {
    const QString middle =
        m.cutShown ? QLatin1Char('[') + m.cutLabel() + QLatin1Char(']') : m.status;
    const auto on = [](bool enabled) {
        return enabled ? QStringLiteral(" on") : QStringLiteral(" off");
    };
    return (m.turnText() + QStringLiteral(" | ") + middle + QStringLiteral(" | ") + m.drawLabel() +
            on(m.drawEnabled) + QStringLiteral(" | PASS") + on(m.passEnabled))
        .toStdString();
}

constexpr GameMode kClassic = GameMode::classic;
constexpr GameMode kJoker = GameMode::joker;
constexpr Flow kLive = Flow::live;
// An empty Turn is the human's, with nothing drawn, no pick and no named suit. Fields given in a
// Turn must follow the order of its declaration, as the language demands of designated
// initialisers.
const GameState::Turn kYours{};
const GameState::Turn kYoursDrawn{.hasDrawnThisTurn = true};
const GameState::Turn kTheirs{.currentPlayerIndex = 1};
const GameState::Turn kPickThree{.pendingPickCount = 3, .pickValue = CardValue::three};
// The mark of a draw does not block a pending pick: the bar still offers PICK 3, because the pick
// has to be taken or answered before the turn can end, and passing stays off.
const GameState::Turn kPickThreeDrawn{
    .pendingPickCount = 3, .pickValue = CardValue::three, .hasDrawnThisTurn = true};

// The cutter suit is hearts throughout: 7H is the cutter seven.
// clang-format off
const BarCase kBarCases[] = {
    {"start of turn", kClassic, "4C 9D KS", "9C", kYours, kLive, "",
     "YOUR TURN | 3 CARDS | DRAW on | PASS off"},
    {"after a draw", kClassic, "4C 9D KS 5S", "9C", kYoursDrawn, kLive, "",
     "YOUR TURN | 4 CARDS | DRAW off | PASS on"},
    {"pending pick of three", kJoker, "4C 9D", "3C", kPickThree, kLive, "",
     "YOUR TURN | 2 CARDS | PICK 3 on | PASS off"},
    {"a pick of three after a draw", kJoker, "4C 9D", "3C", kPickThreeDrawn, kLive, "",
     "YOUR TURN | 2 CARDS | PICK 3 on | PASS off"},
    {"opponent's turn, a cut possible", kClassic, "7H 4C", "9H", kTheirs, kLive, "",
     "OPPONENT | [CUT] | DRAW off | PASS off"},
    {"opponent's turn, nothing to cut", kClassic, "8H 4C", "9H", kTheirs, kLive, "",
     "OPPONENT | 2 CARDS | DRAW off | PASS off"},
    {"own turn, a cut possible", kClassic, "7H 4C", "9H", kYours, kLive, "",
     "YOUR TURN | [CUT] | DRAW on | PASS off"},
    {"paused", kClassic, "7H 4C", "9H", kYoursDrawn, Flow::paused, "",
     "YOUR TURN | 2 CARDS | DRAW off | PASS off"},
    {"a card in the air", kClassic, "7H 4C", "9H", kYours, Flow::flying, "",
     "YOUR TURN | 2 CARDS | DRAW off | PASS off"},
    {"a card in the air after a draw", kClassic, "4C 9D", "9C", kYoursDrawn, Flow::flying, "",
     "YOUR TURN | 2 CARDS | DRAW off | PASS off"},
    {"after the Ace of spades", kClassic, "4C 9D", "AS", {.anyCardAllowed = true}, kLive, "",
     "YOUR TURN | ANY CARD | DRAW on | PASS off"},
    {"any card outranks a named suit", kClassic, "4C 9D", "AS",
     {.requiredSuit = Suit::hearts, .anyCardAllowed = true}, kLive, "",
     "YOUR TURN | ANY CARD | DRAW on | PASS off"},
    {"spades named", kClassic, "4C 9D", "AH", {.requiredSuit = Suit::spades}, kLive, "",
     "YOUR TURN | SUIT \u2660 | DRAW on | PASS off"},
    {"hearts named", kClassic, "4C 9D", "AS", {.requiredSuit = Suit::hearts}, kLive, "",
     "YOUR TURN | SUIT \u2665 | DRAW on | PASS off"},
    {"seven cards", kClassic, "4C 9D KS 5S 6D 8C 10S", "9C", kYours, kLive, "",
     "YOUR TURN | 7 CARDS | DRAW on | PASS off"},
    {"a cutter seven too dear to cut", kClassic, "7H KS QC", "9H", kYours, kLive, "",
     "YOUR TURN | [CUTTER 7] | DRAW on | PASS off"},
    {"no cutter decision on the opponent's turn", kClassic, "7H KS QC", "9H", kTheirs, kLive, "",
     "OPPONENT | 3 CARDS | DRAW off | PASS off"},
    {"a sold cutter seven is an ordinary card", kClassic, "7H KS QC", "9H", kYours, kLive, "7H",
     "YOUR TURN | 3 CARDS | DRAW on | PASS off"},
    {"cutter decision hidden while paused", kClassic, "7H KS QC", "9H", kYours, Flow::paused, "",
     "YOUR TURN | 3 CARDS | DRAW off | PASS off"},
    {"cutter decision hidden in flight", kClassic, "7H KS QC", "9H", kYours, Flow::flying, "",
     "YOUR TURN | 3 CARDS | DRAW off | PASS off"},
};
// clang-format on

class BarFromState : public testing::TestWithParam<BarCase> {};

// Points and flow decide the middle. 7H with 4C leaves 4 points, so CUT is offered, on the
// opponent's turn too. 7H with KS and QC leaves 25, so CUTTER 7 appears on the human's turn and
// the card count on the opponent's. A pause or a card in flight hides both and turns drawing and
// passing off.
TEST_P(BarFromState, ShowsAndEnablesByTheRules) {
    const BarCase& c = GetParam();
    GameState state(c.mode, 5);
    state.arrange({.humanHand = cards(c.hand),
                   .aiHand = cards("5D 6S"),
                   .discardPile = cards(c.table),
                   .drawPile = cards("KD QD JD 10D"),
                   .cutterCard = card("KH"),
                   .turn = c.turn,
                   .soldCutters = cards(c.sold)});
    const TableFlags flags{.dealt = true,
                           .paused = c.flow == Flow::paused,
                           .flightsInAir = c.flow == Flow::flying ? 1 : 0};
    // The state knows the rules, the flags know what the screen is busy with. TableAllowances
    // joins the two and the model is built from the result, so a pause or a flight reaches the bar
    // through the allowances alone.
    const ActionBarModel m = ActionBarModel::from(state, TableAllowances::from(state, flags));
    EXPECT_EQ(shown(m), c.shows);
    EXPECT_EQ(m.humanTurn, c.turn.currentPlayerIndex == 0);
    EXPECT_EQ(m.pendingPick, c.turn.pendingPickCount);
}

// TEST_P alone runs nothing; this line turns the rows into tests, one each. They are numbered from
// 0 in row order, so a row inserted in the middle shifts the numbers of those after it.
INSTANTIATE_TEST_SUITE_P(Positions, BarFromState, testing::ValuesIn(kBarCases));

// A plain TEST beside a fixture of the same name works because the rows are registered under
// Positions/BarFromState. 7H and 4C could cut in a running round, so the finished phase is what
// takes the cut button away.
TEST(BarFromState, NothingIsEnabledOnceTheRoundIsOver) {
    GameState state(GameMode::classic, 5);
    state.arrange({.humanHand = cards("7H 4C"),
                   .aiHand = cards("5D"),
                   .discardPile = cards("9H"),
                   .drawPile = cards("KD"),
                   .cutterCard = card("KH"),
                   .turn = {.phase = GamePhase::gameOver}});
    const ActionBarModel m =
        ActionBarModel::from(state, TableAllowances::from(state, {.dealt = true}));
    EXPECT_FALSE(m.drawEnabled);
    EXPECT_FALSE(m.passEnabled);
    EXPECT_FALSE(m.cutShown);
}

// ---- the bar a player presses --------------------------------------------------------------

class Bar : public testing::Test {
protected:
    Bar() : audio_({}, {}) {
        bar_ = std::make_unique<ActionBar>(audio_);
        bar_->setOnCut([this] { ++cuts_; });
        bar_->setOnDraw([this] { ++draws_; });
        bar_->setOnPass([this] { ++passes_; });
        bar_->setOnPause([this] { ++pauses_; });
    }

    // Tests call this first: a widget that has not been shown reports isVisible as false, and so
    // do its children, whatever the model says.
    void open() { showAndWait(bar_.get(), {1000, 64}); }

    // Presses a button as assistive software does, without the mouse. The wait matters because the
    // click takes effect on release; a counter read earlier would miss it. A failed ASSERT ends
    // this helper, not the calling test.
    static void press(QAbstractButton* button) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(node, nullptr);
        ASSERT_NE(node->actionInterface(), nullptr);
        node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // A press from the bus is an animated click: held down a moment, then released.
        ASSERT_TRUE(QTest::qWaitFor([button] { return !button->isDown(); }, 1000));
    }

    // The bar after a draw. drawEnabled keeps its default of false, so pass is on and draw is off.
    static ActionBarModel drawn() {
        return {.humanTurn = true, .status = QStringLiteral("4 CARDS"), .passEnabled = true};
    }

    // audio_ must stay declared before bar_: members are destroyed in reverse order, so the bar
    // goes before the audio it was built with.
    GameAudio audio_;
    std::unique_ptr<ActionBar> bar_;
    int cuts_ = 0, draws_ = 0, passes_ = 0, pauses_ = 0;
};

// canCut chooses the word on the cut button, CUTTER 7 when false and CUT when true, while cutShown
// decides whether the button or the status fills the middle. The status colour has alpha 179
// because 0.7 * 255 = 178.5, rounded up.
TEST_F(Bar, LabelsNamesAndTips) {
    open();
    bar_->setModel({.humanTurn = true,
                    .cutShown = true,
                    .canCut = false,
                    .status = QStringLiteral("5 CARDS"),
                    .pendingPick = 3,
                    .drawEnabled = true});
    EXPECT_EQ(bar_->turnPill()->text(), QStringLiteral("YOUR TURN"));
    EXPECT_EQ(bar_->cutButton()->accessibleName(), QStringLiteral("CUTTER 7"));
    EXPECT_TRUE(bar_->cutButton()->isVisible());
    EXPECT_FALSE(bar_->statusText()->isVisible());
    EXPECT_EQ(bar_->drawButton()->accessibleName(), QStringLiteral("PICK 3"));
    EXPECT_EQ(bar_->passButton()->accessibleName(), QStringLiteral("PASS"));

    // Every control, as the accessibility bus and the tests find it.
    EXPECT_EQ(find<TableButton>(bar_.get(), QStringLiteral("cut-round")), bar_->cutButton());
    EXPECT_EQ(find<TableButton>(bar_.get(), QStringLiteral("pass-turn")), bar_->passButton());
    EXPECT_EQ(bar_->drawButton()->toolTip(), QStringLiteral("Pick a card"));
    EXPECT_EQ(bar_->passButton()->toolTip(), QStringLiteral("Pass turn"));
    EXPECT_EQ(bar_->pauseButton()->toolTip(), QStringLiteral("Pause game"));
    EXPECT_EQ(bar_->pauseButton()->accessibleName(), QStringLiteral("Pause game"));
    EXPECT_TRUE(bar_->soundToggle()->isVisible());
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(bar_->cutButton()),
                                    static_cast<QAbstractButton*>(bar_->drawButton()),
                                    static_cast<QAbstractButton*>(bar_->passButton()),
                                    static_cast<QAbstractButton*>(bar_->pauseButton())}) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->role(), QAccessible::Button) << button->accessibleName().toStdString();
        EXPECT_EQ(node->text(QAccessible::Name), button->accessibleName());
    }

    // The opponent's turn with nothing to cut: the status takes the middle.
    bar_->setModel({.status = QStringLiteral("SUIT \u2660")});
    EXPECT_EQ(bar_->turnPill()->text(), QStringLiteral("OPPONENT"));
    EXPECT_FALSE(bar_->cutButton()->isVisible());
    EXPECT_TRUE(bar_->statusText()->isVisible());
    EXPECT_EQ(bar_->statusText()->text(), QStringLiteral("SUIT \u2660"));
    EXPECT_EQ(bar_->drawButton()->label(), QStringLiteral("DRAW"));
    bar_->setModel({.cutShown = true, .canCut = true});
    EXPECT_EQ(bar_->cutButton()->label(), QStringLiteral("CUT"));
    EXPECT_EQ(bar_->cutButton()->accessibleName(), QStringLiteral("CUT"));

    // The status is 70 % white, smaller on the compact table.
    EXPECT_EQ(bar_->statusText()->palette().color(QPalette::WindowText).alpha(), 179);
    EXPECT_EQ(bar_->statusText()->font().pixelSize(), 14);
    const int regularHeight = bar_->drawButton()->sizeHint().height();
    bar_->setCompact(true);
    EXPECT_EQ(bar_->statusText()->font().pixelSize(), 11);
    EXPECT_LT(bar_->drawButton()->sizeHint().height(), regularHeight);
}

// The cut and draw buttons are the gold scheme's filled and tonal buttons, as the dialogs' are:
// no stock colour of another scheme. Painted as reported, enabled and disabled.
TEST_F(Bar, CutAndDrawWearTheGoldSchemesFilledAndTonalColours) {
    open();
    const ColorScheme& gold = ColorScheme::gold();
    bar_->setModel({.humanTurn = true, .cutShown = true, .canCut = true, .drawEnabled = true});
    struct Look {
        TableButton* button;
        QColor fill, label;
    };
    for (const Look& look : {Look{bar_->cutButton(), gold.primary, gold.onPrimary},
                             Look{bar_->drawButton(), gold.secondaryContainer,
                                  gold.onSecondaryContainer}}) {
        SCOPED_TRACE(look.button->label().toStdString());
        ASSERT_TRUE(look.button->isVisible());
        EXPECT_EQ(look.button->fillColor(), look.fill);
        EXPECT_EQ(look.button->labelColor(), look.label);
        const QImage picture = look.button->grab().toImage();
        // The sample sits 5 pixels from the left edge at half height, on the fill and clear of the
        // label. rgb leaves out the alpha, so just red, green and blue are compared.
        EXPECT_EQ(picture.pixelColor(5, picture.height() / 2).rgb(), look.fill.rgb());
    }
    bar_->setModel({.humanTurn = true});
    EXPECT_EQ(bar_->drawButton()->fillColor(), gold.disabledFill());
    EXPECT_EQ(bar_->drawButton()->labelColor(), gold.disabledLabel());
}

TEST_F(Bar, EnablingFollowsTheModelAndPassTurnsGold) {
    open();
    bar_->setModel({.humanTurn = true, .status = QStringLiteral("3 CARDS"), .drawEnabled = true});
    EXPECT_TRUE(bar_->drawButton()->isEnabled());
    EXPECT_FALSE(bar_->passButton()->isEnabled());
    EXPECT_TRUE(bar_->pauseButton()->isEnabled());
    // A literal this large is unsigned, so it selects the QRgb constructor of QColor, which
    // ignores the leading FF byte and gives an opaque colour.
    EXPECT_EQ(bar_->passButton()->fillColor(), QColor(0xFF263C35));
    EXPECT_EQ(bar_->passButton()->labelColor(), QColor::fromRgbF(1, 1, 1, 0.38f));
    // Saved while the button is enabled, because the next model changes what it reports and the
    // dimming check below needs both states.
    const QColor drawFill = bar_->drawButton()->fillColor();
    const QColor drawLabel = bar_->drawButton()->labelColor();
    EXPECT_EQ(bar_->passButton()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(bar_->drawButton()->cursor().shape(), Qt::PointingHandCursor);

    bar_->setModel(drawn());
    EXPECT_FALSE(bar_->drawButton()->isEnabled());
    EXPECT_TRUE(bar_->passButton()->isEnabled());
    EXPECT_EQ(bar_->passButton()->fillColor(), QColor(0xFFE9C66B));
    EXPECT_EQ(bar_->passButton()->labelColor(), QColor(0xFF18352A));
    EXPECT_EQ(bar_->passButton()->cursor().shape(), Qt::PointingHandCursor);
    // A disabled draw button is clearly dimmed: a fainter fill and label than enabled.
    EXPECT_LT(bar_->drawButton()->fillColor().alphaF(), 0.5 * drawFill.alphaF());
    EXPECT_LT(bar_->drawButton()->labelColor().alphaF(), 0.5 * drawLabel.alphaF());

    // And the button is painted in the colour it reports, enabled and disabled, beside the icon.
    for (const bool enabled : {true, false}) {
        bar_->setModel(enabled ? drawn() : ActionBarModel{.humanTurn = true});
        TableButton* pass = bar_->passButton();
        const QImage picture = pass->grab().toImage();
        const QColor painted = picture.pixelColor(5, picture.height() / 2);
        EXPECT_EQ(painted.rgb(), pass->fillColor().rgb()) << "enabled " << enabled;
    }
}

TEST_F(Bar, PressesActOnlyWhenEnabled) {
    open();
    bar_->setModel({.humanTurn = true, .status = QStringLiteral("3 CARDS"), .drawEnabled = true});
    // A disabled button must hold against three ways in: the mouse, the accessibility bus and a
    // direct call to click.
    click(bar_->passButton());
    press(bar_->passButton());
    bar_->passButton()->click();
    EXPECT_EQ(passes_, 0);
    click(bar_->drawButton());
    EXPECT_EQ(draws_, 1);
    press(bar_->drawButton());
    EXPECT_EQ(draws_, 2);

    bar_->setModel(drawn());
    click(bar_->drawButton());
    press(bar_->drawButton());
    EXPECT_EQ(draws_, 2);
    click(bar_->passButton());
    press(bar_->passButton());
    EXPECT_EQ(passes_, 2);

    // The cut button acts while shown; a hidden one cannot be pressed by any means.
    bar_->setModel({.cutShown = true, .canCut = true});
    click(bar_->cutButton());
    EXPECT_EQ(cuts_, 1);
    // This model has no cut, so the button is hidden. Hiding alone would not stop click, which
    // works on an invisible button as long as it is enabled; the unchanged count shows that the
    // press goes nowhere.
    bar_->setModel({.status = QStringLiteral("2 CARDS")});
    bar_->cutButton()->click();
    EXPECT_EQ(cuts_, 1);

    // Pause is always there to press, whatever else is off.
    click(bar_->pauseButton());
    press(bar_->pauseButton());
    EXPECT_EQ(pauses_, 2);
    // 2 draws, 2 passes and 1 cut make 5: the two presses of pause reached no other callback.
    EXPECT_EQ(draws_ + passes_ + cuts_, 5);
}

// Counts the paints and layout passes of every part of the bar.
class PaintCounter : public QObject {
public:
    // Filters the root and the children it has now; a part created later would not be counted. Qt
    // drops the filter when this object is destroyed, so the counter may go before the bar.
    explicit PaintCounter(QWidget* root) {
        root->installEventFilter(this);
        for (QWidget* child : root->findChildren<QWidget*>()) child->installEventFilter(this);
    }
    // Returns false so that the event goes on to the widget; true would swallow it, and the bar
    // would neither paint nor lay out.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The entry is created at the first paint, so an empty map means that nothing was painted.
        if (event->type() == QEvent::Paint) ++paints[watched];
        if (event->type() == QEvent::LayoutRequest) ++layouts;
        return false;
    }
    std::map<QObject*, int> paints;
    int layouts = 0;
};

TEST_F(Bar, AnUnchangedModelTouchesNothing) {
    open();
    const ActionBarModel start{
        .humanTurn = true, .status = QStringLiteral("3 CARDS"), .drawEnabled = true};
    bar_->setModel(start);
    // Lets the paints and layouts from showing the bar and setting the first model run out before
    // the counting begins.
    QTest::qWait(30);

    PaintCounter counter(bar_.get());
    bar_->setModel(start);
    QTest::qWait(30);
    EXPECT_TRUE(counter.paints.empty());
    EXPECT_EQ(counter.layouts, 0);

    // Only the pass button changes: nothing else is painted again, nothing is laid out.
    ActionBarModel passable = start;
    passable.passEnabled = true;
    bar_->setModel(passable);
    QTest::qWait(30);
    EXPECT_GE(counter.paints[bar_->passButton()], 1);
    // The bar itself is not in this list: Qt may paint a parent again beneath a child that is not
    // opaque.
    for (QWidget* other :
         {static_cast<QWidget*>(bar_->drawButton()), static_cast<QWidget*>(bar_->turnPill()),
          static_cast<QWidget*>(bar_->statusText()), static_cast<QWidget*>(bar_->pauseButton())}) {
        EXPECT_EQ(counter.paints[other], 0) << other->metaObject()->className();
    }
    EXPECT_EQ(counter.layouts, 0);
}

// A new model is laid out before the next frame is drawn: the pill and buttons whose words
// changed already have their new widths, with no event loop turn in between.
TEST_F(Bar, ANewModelIsLaidOutAtOnce) {
    open();
    bar_->setModel(drawn());
    QTest::qWait(30);
    // Turn and pick change together, so the pill goes from YOUR TURN to OPPONENT and the draw
    // button from DRAW to PICK 3. No wait follows: a size still waiting for a layout event would
    // fail the checks below.
    bar_->setModel({.status = QStringLiteral("SUIT \u2660"), .pendingPick = 3});
    for (QWidget* changed : {static_cast<QWidget*>(bar_->turnPill()),
                             static_cast<QWidget*>(bar_->drawButton())}) {
        EXPECT_EQ(changed->size(), changed->sizeHint()) << changed->metaObject()->className();
    }
    // Right sizes are not enough; the neighbours must have moved as well, so that draw does not
    // cover pass.
    EXPECT_LE(bar_->drawButton()->geometry().right(), bar_->passButton()->geometry().left());
}

}  // namespace
}  // namespace tavumo
