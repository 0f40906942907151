// The table's dialogs as a player meets them: what the cutter choice says and offers in real
// positions, which dialogs a tap outside or Escape closes and which ones only an answer does, and
// the suit picker's tiles.

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

#include "cards.h"
#include "models/game_state.h"
#include "screen_test_support.h"
#include "screens/privacy_dialog.h"
#include "screens/table/table_dialogs.h"
#include "theme/color_scheme.h"

namespace tavumo {
namespace {

using namespace testing_support;
using test::card;
using test::cards;

// ---- what the cutter choice says ----------------------------------------------------------

const char* const kSellAndKeep =
    "\n\nSell: pick 2 cards now. The 7 then follows normal matching rules."
    "\nKeep: keep the 7 and continue your turn.";

// One row of the position table. The fields from `hand` to `pick` set up the game; those from
// `points` on are what the choice and its dialog must then show.
struct ChoiceCase {
    const char* name;
    const char* hand;
    const char* discards;  // last on top
    // Counts together with the discards below the top card when the two cards of a sale are looked
    // for.
    const char* drawPile;
    int toMove;  // 0 you, 1 the computer
    // Cards waiting to be picked, 0 for none. The test body sets any other count up as a pick
    // begun by a two, so those rows also put a 2 on top of the discards.
    int pick;
    // What the hand is worth once the 7 has left it: 7H KS QC leaves 13 + 12 = 25, 7H KS 4C leaves
    // 13 + 4 = 17.
    int points;
    bool canSell;
    bool canCut;
    std::string text;
};

// GoogleTest finds this by its name and argument types and prints the row's name in a failure,
// instead of the bytes of the struct.
void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << c.name;
}

class CutterChoiceText : public testing::TestWithParam<ChoiceCase> {};

// The hearts seven with the king of hearts as the cutter in every position.
TEST_P(CutterChoiceText, FollowsThePosition) {
    // Each row is checked twice: first the choice worked out from the game state, then the dialog
    // built from that choice. A failure in the first half points at the rules, one only in the
    // second half at the widgets.
    const ChoiceCase& c = GetParam();
    GameState state(GameMode::classic, 1);
    // The king of hearts as cutter card makes hearts the cutter suit, and so 7H the cutter seven.
    // The pick's value is set only along with a count, so a row with `pick` 0 has no pending pick
    // at all.
    state.arrange({.humanHand = cards(c.hand),
                   .aiHand = cards("5D 6C"),
                   .discardPile = cards(c.discards),
                   .drawPile = cards(c.drawPile),
                   .cutterCard = card("KH"),
                   .turn = {.currentPlayerIndex = c.toMove,
                            .pendingPickCount = c.pick,
                            .pickValue = c.pick ? std::optional(CardValue::two) : std::nullopt}});

    const CutterChoice choice = CutterChoice::forCard(state, card("7H"));
    EXPECT_EQ(choice.pointsAfter, c.points);
    EXPECT_EQ(choice.canSell, c.canSell);
    EXPECT_EQ(choice.canCut, c.canCut);
    EXPECT_EQ(choice.text.toStdString(), c.text);

    // Never shown and without a parent: label texts and the enabled state of buttons can be read
    // from a dialog that is not on screen.
    const CutterChoiceDialog dialog(choice);
    EXPECT_EQ(dialog.textLabel()->text(), choice.text);
    // Keeping has no condition, so there is no column for it in the table; it must be offered even
    // where selling and cutting are both refused.
    EXPECT_TRUE(dialog.keepButton()->isEnabled());
    EXPECT_EQ(dialog.sellButton()->isEnabled(), c.canSell);
    EXPECT_EQ(dialog.cutButton()->isEnabled(), c.canCut);
}

// The rows sit on the edges of the rules. 25 points stop the cut but not the sale. A pending pick
// stops both, whoever has to answer it. On the computer's turn the cut stays open and only the
// sale waits. For the two cards of a sale, one in the draw pile with nothing under the top discard
// is 1, too few; one in the pile and 5C under 9H make 2, enough. The names become part of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Positions, CutterChoiceText,
    testing::Values(
        ChoiceCase{"twentyFivePointsLeft", "7H KS QC", "9H", "4D 5D", 0, 0, 25, true, false,
                   std::string("Your hand would have 25 points after removing the 7. Cut "
                               "unavailable: You need fewer than 20 points.") +
                       kSellAndKeep},
        // The computer has to pick: the pick is named before the turn.
        ChoiceCase{"pickPendingOnTheComputer", "7H 4C", "9H 2H", "4D 5D", 1, 2, 4, false, false,
                   std::string("Your hand would have 4 points after removing the 7. Cut "
                               "unavailable: Answer the pending pick before cutting.") +
                       kSellAndKeep + "\nAnswer the pending pick before selling."},
        ChoiceCase{"pickPendingOnYou", "7H 4C", "9H 2H", "4D 5D", 0, 2, 4, false, false,
                   std::string("Your hand would have 4 points after removing the 7. Cut "
                               "unavailable: Answer the pending pick before cutting.") +
                       kSellAndKeep + "\nAnswer the pending pick before selling."},
        ChoiceCase{"opponentsTurn", "7H KS 4C", "9H", "4D 5D", 1, 0, 17, false, true,
                   std::string("Your hand would have 17 points after removing the 7. You may "
                               "cut and end the round.") +
                       kSellAndKeep + "\nYou can sell on your turn."},
        ChoiceCase{"oneCardInAll", "7H KS 4C", "9H", "4D", 0, 0, 17, false, true,
                   std::string("Your hand would have 17 points after removing the 7. You may "
                               "cut and end the round.") +
                       kSellAndKeep + "\nTwo cards must be available to sell."},
        ChoiceCase{"oneInThePileOneUnderTheTop", "7H KS 4C", "5C 9H", "4D", 0, 0, 17, true, true,
                   std::string("Your hand would have 17 points after removing the 7. You may "
                               "cut and end the round.") +
                       kSellAndKeep},
        // On a club the seven does not fit: the table's own reason is shown.
        ChoiceCase{"tableDoesNotFit", "7H 4C", "9C", "4D 5D", 0, 0, 4, true, false,
                   std::string("Your hand would have 4 points after removing the 7. Cut "
                               "unavailable: The top card must be hearts or a 7.") +
                       kSellAndKeep}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// ---- the dialogs over a game window -------------------------------------------------------

class Dialogs : public testing::Test {
public:
    // Builds the window the dialogs open over, with one real button on it, and proves that a tap
    // on that button is counted. Without this proof the later checks for zero clicks would pass
    // even if the taps went nowhere.
    void SetUp() override {
        game_.setObjectName(QStringLiteral("game"));
        // Owned by `game_` as its child, so the fixture does not delete it.
        gameButton_ = new QPushButton(QStringLiteral("DRAW"), &game_);
        gameButton_->setGeometry(10, 10, 100, 40);
        QObject::connect(gameButton_, &QPushButton::clicked, [this] { ++gameClicks_; });
        showAndWait(&game_, {800, 600});
        // A press there reaches the game while no dialog is open.
        tapGame();
        ASSERT_EQ(gameClicks_, 1);
        // Back to zero, so that a test counts just the taps made after its dialog opened.
        gameClicks_ = 0;
    }

    // Opens the dialog and records its result in `finished_` when it ends. The assertions here
    // leave this helper, not the test that called it.
    void open(QDialog* dialog) {
        // Once per dialog, however often it is opened.
        QObject::disconnect(dialog, &QDialog::finished, &game_, nullptr);
        // `game_` is the context of the connection, which is how the disconnect above finds it
        // again. A dialog opened twice would otherwise put two results in `finished_` for one
        // closing.
        QObject::connect(dialog, &QDialog::finished, &game_,
                         [this](int result) { finished_.push_back(result); });
        // Returns at once, unlike exec(), so the test goes on and can press the dialog's buttons
        // itself.
        dialog->open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        ASSERT_TRUE(dialog->isVisible());
    }

    // Runs the event loop until the dialog is hidden, for at most two seconds, so a closing that
    // takes a few events still counts. It reads the dialog afterwards, so the object must outlive
    // its closing.
    bool closes(QDialog* dialog) {
        return QTest::qWaitFor([&] { return !dialog->isVisible(); }, 2000);
    }

    // Gives a dialog that should stay open the time to close if it wrongly would.
    bool staysOpen(QDialog* dialog) {
        // Events are handled during this wait, so a closing that was only queued would take effect
        // before visibility is read.
        QTest::qWait(30);
        return dialog->isVisible();
    }

    // Clicks the native window at the button's place, not the button itself. Qt then picks the
    // widget under the point, so a dialog lying over the game gets the press as it would from a
    // real mouse. Sending the click straight to the button would go past the dialog. The button's
    // geometry serves as window coordinates because its parent is the window.
    void tapGame() {
        QTest::mouseClick(game_.windowHandle(), Qt::LeftButton, {},
                          gameButton_->geometry().center());
        QApplication::processEvents();
    }

    static void pressEscape(QDialog* dialog) {
        // The key goes where the keyboard is within the dialog, and to the dialog itself when none
        // of its children has taken the focus.
        QWidget* focus = dialog->focusWidget();
        QTest::keyClick(focus ? focus : dialog, Qt::Key_Escape);
    }

    // Whether the game's window is dimmed.
    bool dimmed() const {
        // A scrim that is still a child of the window but hidden does not count, and with no scrim
        // at all the answer is false.
        const auto scrims = game_.findChildren<QWidget*>(QStringLiteral("dialog-scrim"));
        return std::any_of(scrims.begin(), scrims.end(), [](QWidget* s) { return s->isVisible(); });
    }

    // A choice with no action refused, for tests about the dialog's behaviour and not about the
    // rules; the text is a mere filler.
    static CutterChoice everythingPossible() {
        return {.pointsAfter = 4, .canSell = true, .canCut = true, .text = QStringLiteral("x")};
    }

    // Dialogs are children of this window, so one that a test leaves undeleted is destroyed along
    // with it.
    QWidget game_;
    QPushButton* gameButton_ = nullptr;
    // Presses that got through to the game; with a dialog open this has to stay 0.
    int gameClicks_ = 0;
    // The result of each finished dialog in order. Comparing the whole list catches a dialog that
    // finishes twice as well as one with the wrong result.
    std::vector<int> finished_;
};

TEST_F(Dialogs, EachCutterActionAnswersAndCloses) {
    using Answer = CutterChoiceDialog::Answer;
    for (const Answer answer : {Answer::keep, Answer::sell, Answer::cut}) {
        SCOPED_TRACE(static_cast<int>(answer));
        // The fixture is shared by the turns of the loop, so the results of the dialog before must
        // go first.
        finished_.clear();
        auto* dialog = new CutterChoiceDialog(everythingPossible(), &game_);
        open(dialog);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Play the cutter 7?"));
        EXPECT_TRUE(dialog->keepButton()->isDefault());
        QPushButton* button = answer == Answer::keep   ? dialog->keepButton()
                              : answer == Answer::sell ? dialog->sellButton()
                                                       : dialog->cutButton();
        click(button);
        EXPECT_TRUE(closes(dialog));
        EXPECT_EQ(dialog->answer(), answer);
        // KEEP counts as an answer too, so it ends in Accepted just as SELL and CUT do.
        EXPECT_EQ(finished_, std::vector<int>{QDialog::Accepted});
        // The dialog does not delete itself on closing: its answer was read after it closed, and
        // the test disposes of it.
        delete dialog;
    }
}

TEST_F(Dialogs, ActionsReadLeftToRightAndADisabledOneDoesNothing) {
    auto* dialog = new CutterChoiceDialog(
        {.pointsAfter = 25, .canSell = false, .canCut = false, .text = QStringLiteral("x")},
        &game_);
    open(dialog);
    const QList<QPushButton*> actions = {dialog->keepButton(), dialog->sellButton(),
                                         dialog->cutButton()};
    EXPECT_EQ(actions[0]->text(), QStringLiteral("KEEP"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("SELL · PICK 2"));
    EXPECT_EQ(actions[2]->text(), QStringLiteral("CUT"));
    EXPECT_LT(actions[0]->x(), actions[1]->x());
    EXPECT_LT(actions[1]->x(), actions[2]->x());
    EXPECT_TRUE(actions[0]->isFlat());

    // A disabled button is still visible, so `click` accepts it and really sends the press.
    click(dialog->cutButton());
    click(dialog->sellButton());
    EXPECT_TRUE(staysOpen(dialog));
    // KEEP is also what `answer()` gives when nothing was chosen, so this line alone would not
    // show that the presses were ignored; the dialog still being open does.
    EXPECT_EQ(dialog->answer(), CutterChoiceDialog::Answer::keep);
    dialog->closeForGood();
}

// Escape in the cutter choice is its way out: it answers KEEP.
TEST_F(Dialogs, EscapeInTheCutterChoiceAnswersKeep) {
    auto* dialog = new CutterChoiceDialog(everythingPossible(), &game_);
    const QPointer<CutterChoiceDialog> alive(dialog);
    open(dialog);
    // The focus is moved off KEEP first, so that the answer comes from Escape and not from the
    // button that happened to have the keyboard.
    dialog->cutButton()->setFocus(Qt::OtherFocusReason);
    pressEscape(dialog);
    EXPECT_TRUE(closes(dialog));
    // Accepted is what tells this apart from a dialog merely closed, which also reads as KEEP but
    // ends in Rejected.
    EXPECT_EQ(finished_, std::vector<int>{QDialog::Accepted});
    // The guarded pointer turns null if closing destroyed the dialog; this is checked before the
    // answer is read from it.
    ASSERT_FALSE(alive.isNull());
    EXPECT_EQ(dialog->answer(), CutterChoiceDialog::Answer::keep);
    delete dialog;
}

TEST_F(Dialogs, NothingButAnAnswerClosesTheCutterChoiceOrTheSuitPicker) {
    // Guarded pointers, because both dialogs are used again after closing: the cutter choice is
    // opened a second time at the end.
    QList<QPointer<GameDialog>> dialogs = {new CutterChoiceDialog(everythingPossible(), &game_),
                                            new SuitPickerDialog([](const QString&) {}, &game_)};
    for (GameDialog* dialog : dialogs) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        finished_.clear();
        open(dialog);
        EXPECT_FALSE(dialog->isDismissible());
        EXPECT_TRUE(dimmed());

        // Escape answers KEEP in the cutter choice, and nothing in the picker.
        if (qobject_cast<SuitPickerDialog*>(dialog) != nullptr) {
            pressEscape(dialog);
            EXPECT_TRUE(staysOpen(dialog)) << "Escape";
        }
        dialog->reject();
        EXPECT_TRUE(staysOpen(dialog)) << "reject";
        // QWidget::close() returns false when the widget refuses to close, so the refusal shows
        // here even before the wait below.
        EXPECT_FALSE(dialog->close());
        EXPECT_TRUE(staysOpen(dialog)) << "close";
        tapGame();
        EXPECT_TRUE(staysOpen(dialog)) << "a tap outside";
        EXPECT_EQ(gameClicks_, 0) << "the tap reached the game";
        // None of the attempts may report a result either: a dialog that stayed visible but had
        // already emitted `finished` would make the game go on too early.
        EXPECT_TRUE(finished_.empty());

        // The one call in this loop that does close them. It counts as no answer, hence Rejected.
        dialog->closeForGood();
        EXPECT_TRUE(closes(dialog));
        EXPECT_EQ(finished_, std::vector<int>{QDialog::Rejected});
        EXPECT_FALSE(dimmed());
    }
    auto* cutter = qobject_cast<CutterChoiceDialog*>(dialogs[0].data());
    EXPECT_EQ(cutter->answer(), CutterChoiceDialog::Answer::keep);

    // The game's window closing takes an open one with it.
    finished_.clear();
    // The same object once more; `open` renews its connection, so the one closing below gives one
    // result.
    open(cutter);
    game_.close();
    EXPECT_TRUE(closes(cutter));
    EXPECT_EQ(finished_, std::vector<int>{QDialog::Rejected});
}

TEST_F(Dialogs, PauseAnswersWithItsButtonsAndClosesWithNoneOtherwise) {
    using Answer = PauseDialog::Answer;
    // One way to end the pause, with the answer and result it must leave. The fixture is passed in
    // because a tap outside goes to the game's window, not to the dialog.
    struct Way {
        const char* name;
        std::function<void(Dialogs&, PauseDialog*)> close;
        Answer answer;
        int result;
    };
    // The two buttons leave an answer and Accepted; the other three ways leave `none` and
    // Rejected, so the caller can tell RESUME from a pause merely dismissed.
    const Way ways[] = {
        {"MENU", [](Dialogs&, PauseDialog* d) { click(d->menuButton()); }, Answer::menu,
         QDialog::Accepted},
        {"RESUME", [](Dialogs&, PauseDialog* d) { click(d->resumeButton()); }, Answer::resume,
         QDialog::Accepted},
        {"Escape", [](Dialogs&, PauseDialog* d) { pressEscape(d); }, Answer::none,
         QDialog::Rejected},
        {"reject", [](Dialogs&, PauseDialog* d) { d->reject(); }, Answer::none, QDialog::Rejected},
        {"tap outside", [](Dialogs& t, PauseDialog*) { t.tapGame(); }, Answer::none,
         QDialog::Rejected},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        finished_.clear();
        auto* dialog = new PauseDialog(&game_);
        open(dialog);
        EXPECT_TRUE(dialog->isDismissible());
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Game paused"));
        EXPECT_EQ(dialog->menuButton()->text(), QStringLiteral("MENU"));
        EXPECT_EQ(dialog->resumeButton()->text(), QStringLiteral("RESUME"));
        EXPECT_TRUE(dialog->menuButton()->isFlat());
        EXPECT_TRUE(dialog->resumeButton()->isDefault());
        EXPECT_LT(dialog->menuButton()->x(), dialog->resumeButton()->x());
        EXPECT_TRUE(dimmed());

        way.close(*this, dialog);
        EXPECT_TRUE(closes(dialog));
        EXPECT_EQ(dialog->answer(), way.answer);
        EXPECT_EQ(finished_, std::vector<int>{way.result});
        EXPECT_FALSE(dimmed());
        // The tap outside lands exactly on the game's button. It may close the dialog, but must be
        // used up by that and not press DRAW as well.
        EXPECT_EQ(gameClicks_, 0) << "the tap went on to the game";
        delete dialog;
    }
}

TEST_F(Dialogs, ALongTextScrollsOnlyWhenTheWindowIsTooLow) {
    QString text;
    for (int line = 0; line < 12; ++line) text += QStringLiteral("A line of the explanation.\n");
    for (const int height : {600, 260}) {
        SCOPED_TRACE(height);
        // The window gets its height before the dialog is built, so the dialog is laid out for it
        // from the start.
        game_.resize(800, height);
        auto* dialog = new CutterChoiceDialog(
            {.pointsAfter = 4, .canSell = true, .canCut = true, .text = text}, &game_);
        open(dialog);
        auto* scroll = dialog->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        // The panel; its shadow may fall off the window's edge.
        EXPECT_TRUE(game_.rect().contains(dialog->panelRect().translated(dialog->pos())))
            << "reaches beyond the window";
        // A scroll bar's maximum is above 0 only when the content is taller than its view. Both
        // sides must agree: false at 600, true at 260.
        EXPECT_EQ(scroll->verticalScrollBar()->maximum() > 0, height < 400);
        EXPECT_TRUE(dialog->cutButton()->isVisible());
        if (height < 400) {
            // The bar in the scheme's colours: a thumb of its quiet lettering colour, over the
            // faint track.
            const QImage bar = scroll->verticalScrollBar()->grab().toImage();
            // Halfway across the bar and 12 pixels down, which lies on the thumb because the text
            // has not been scrolled.
            const QColor thumb = bar.pixelColor(bar.width() / 2, 12);
            const QColor want = ColorScheme::gold().onSurfaceVariant;
            EXPECT_NEAR(thumb.red(), want.red(), 8);
            EXPECT_NEAR(thumb.green(), want.green(), 8);
            EXPECT_NEAR(thumb.blue(), want.blue(), 8);
            EXPECT_GT(thumb.alpha(), 0);
        }
        dialog->closeForGood();
        delete dialog;
    }
}

TEST_F(Dialogs, ASuitTileNamesItsSuitThenClosesThePicker) {
    const std::pair<Suit, std::string> suits[] = {{Suit::hearts, "hearts"},
                                                  {Suit::diamonds, "diamonds"},
                                                  {Suit::clubs, "clubs"},
                                                  {Suit::spades, "spades"}};
    for (const auto& [suit, suitName] : suits) {
        SCOPED_TRACE(suitName);
        finished_.clear();
        std::vector<std::string> calls;
        // Declared before the picker is made because the callback captures the variable by
        // reference; by the time a tile is pressed it holds the finished dialog.
        SuitPickerDialog* window = nullptr;
        window = new SuitPickerDialog(
            [&](const QString& chosen) {
                // Named while the picker is still open: it closes afterwards.
                calls.push_back(chosen.toStdString() + (window->isVisible() ? " open" : " shut"));
            },
            &game_);
        open(window);
        click(window->suitButton(suit));
        EXPECT_TRUE(closes(window));
        // One entry, so the suit is named once, and it ends in "open", so the callback ran before
        // the picker was hidden.
        EXPECT_EQ(calls, std::vector<std::string>{suitName + " open"});
        EXPECT_EQ(finished_, std::vector<int>{QDialog::Accepted});
        EXPECT_EQ(gameClicks_, 0);
        delete window;
    }
}

TEST_F(Dialogs, ThePickerFinishesOnceEvenWhenTheChoiceClosedItAlready) {
    // Here the callback closes the picker itself, and the tile's own closing comes after it. That
    // second closing must add no further result.
    std::vector<std::string> calls;
    SuitPickerDialog* window = nullptr;
    window = new SuitPickerDialog(
        [&](const QString& chosen) {
            calls.push_back(chosen.toStdString());
            window->closeForGood();  // the page is left as the suit is named
        },
        &game_);
    open(window);
    click(window->suitButton(Suit::clubs));
    EXPECT_TRUE(closes(window));
    EXPECT_EQ(calls, std::vector<std::string>{"clubs"});
    // The first closing decides: Rejected from `closeForGood`, with no Accepted after it.
    EXPECT_EQ(finished_, std::vector<int>{QDialog::Rejected});
}

TEST_F(Dialogs, EveryActionIsAButtonNamedByItsLabel) {
    const std::vector<std::pair<QDialog*, std::vector<std::string>>> dialogs = {
        {new CutterChoiceDialog(everythingPossible(), &game_), {"KEEP", "SELL · PICK 2", "CUT"}},
        {new PauseDialog(&game_), {"MENU", "RESUME"}},
        {new SuitPickerDialog([](const QString&) {}, &game_),
         {"Choose hearts", "Choose diamonds", "Choose clubs", "Choose spades"}},
    };
    for (const auto& [dialog, labels] : dialogs) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        open(dialog);
        std::vector<std::string> found;
        // Children come in the order they were added, so the comparison below checks the order of
        // the buttons as well as their names, and an extra button would fail it.
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(button);
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->role(), QAccessible::Button);
            found.push_back(node->text(QAccessible::Name).toStdString());
        }
        EXPECT_EQ(found, labels);
        // `closeForGood` belongs to GameDialog, hence the cast. It takes this dialog away before
        // the next one opens over the same window.
        if (auto* table = qobject_cast<GameDialog*>(dialog)) table->closeForGood();
    }
}

// Every dialog is a layer of the game's own window, not a window of the window system's: its
// panel's corners are smooth and a soft shadow lies under it whatever the window system does,
// and a screen reader still meets a dialog named by its title.
TEST_F(Dialogs, EachIsALayerOfTheGamesWindowWithSmoothCornersAndAShadow) {
    // A plain light page, so that the scrim and the shadow can be told apart on it.
    game_.setAutoFillBackground(true);
    QPalette plain = game_.palette();
    plain.setColor(QPalette::Window, Qt::white);
    game_.setPalette(plain);
    // Two of them are given the button as parent on purpose: the check below expects the window
    // itself as the parent, wherever in it the dialog was asked for.
    const std::vector<std::pair<GameDialog*, QString>> dialogs = {
        {new CutterChoiceDialog(everythingPossible(), &game_), QStringLiteral("Play the cutter 7?")},
        {new PauseDialog(gameButton_), QStringLiteral("Game paused")},
        {new SuitPickerDialog([](const QString&) {}, &game_), QStringLiteral("Choose suit")},
        {new PrivacyDialog(gameButton_), QStringLiteral("Your privacy")},
    };
    for (const auto& [dialog, title] : dialogs) {
        SCOPED_TRACE(title.toStdString());
        // Taken after the dialogs were built and before this one opens, so equality shows that
        // opening adds no window, not even for the scrim or the shadow.
        const QWidgetList windowsBefore = QApplication::topLevelWidgets();
        open(dialog);
        EXPECT_FALSE(dialog->isWindow());
        EXPECT_EQ(dialog->parentWidget(), &game_) << "over the whole window";
        EXPECT_EQ(QApplication::topLevelWidgets(), windowsBefore);
        // A mask would cut the shape out pixel by pixel and leave no room for half-clear edge
        // pixels.
        EXPECT_TRUE(dialog->mask().isEmpty());
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(dialog);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->role(), QAccessible::Dialog);
        EXPECT_EQ(node->text(QAccessible::Name), title);

        const QImage shot = game_.grab().toImage();
        // `panelRect` is in the dialog's own coordinates; adding the dialog's position gives the
        // place in the window's picture.
        const QRect panel = dialog->panelRect().translated(dialog->pos());
        ASSERT_TRUE(game_.rect().contains(panel));
        // The scrim alone in a corner of the window; darker still just under the panel.
        const int scrim = shot.pixelColor(2, 2).lightness();
        // Five pixels below the panel both the scrim and the shadow lie over the white page, so it
        // must be clearly darker than the corner, which has the scrim alone.
        const int underneath = shot.pixelColor(panel.center().x(), panel.bottom() + 5).lightness();
        EXPECT_LT(underneath, scrim - 12) << "no shadow under the panel";
        // Across the rounded top-left corner, from outside to the panel's own colour, the edge
        // pixel is a blend of the two: drawn smooth, not cut out jagged.
        const int row = panel.top() + 8;
        const QColor inside = shot.pixelColor(panel.left() + 30, row);
        int blends = 0;
        // Fourteen pixels, from two outside the panel to eleven within it, which takes in the
        // curve at this height. Each is compared with its left neighbour and the panel's colour.
        for (int x = panel.left() - 2; x < panel.left() + 12; ++x) {
            const QColor here = shot.pixelColor(x, row);
            const QColor before = shot.pixelColor(x - 1, row);
            const int low = std::min(before.lightness(), inside.lightness());
            const int high = std::max(before.lightness(), inside.lightness());
            // The margin of 3 keeps small differences of shade from counting. With 100 to the left
            // and 40 inside, a pixel counts from 44 to 96; on a hard edge it would jump straight
            // to 40 and not count.
            if (here.lightness() > low + 3 && here.lightness() < high - 3) ++blends;
        }
        EXPECT_GE(blends, 1) << "a hard edge";
        dialog->closeForGood();
        EXPECT_TRUE(closes(dialog));
        delete dialog;
    }
}

// While a dialog is open the keyboard stays in it: Tab goes round its own actions only, and a
// control of the game that takes the focus hands it straight back.
TEST_F(Dialogs, TheFocusStaysInsideWhileOpen) {
    gameButton_->setFocusPolicy(Qt::StrongFocus);
    game_.activateWindow();
    // QApplication::focusWidget() names a widget only while one of the application's windows is
    // active, so the checks below need this first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&game_));
    auto* dialog = new CutterChoiceDialog(everythingPossible(), &game_);
    open(dialog);
    const std::vector<QWidget*> order = {dialog->keepButton(), dialog->sellButton(),
                                         dialog->cutButton()};
    ASSERT_EQ(QApplication::focusWidget(), order[0]);
    // Six steps are two full rounds of three buttons: step 3 is back at KEEP, and step 6 leaves
    // the focus there for the way back.
    for (int step = 1; step <= 6; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[static_cast<std::size_t>(step % 3)]) << step;
    }
    // Backwards from KEEP: step 1 gives index 2, CUT; step 2 gives 1, SELL; step 3 gives 0, KEEP
    // again.
    for (int step = 1; step <= 3; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), order[static_cast<std::size_t>((3 - step) % 3)]);
    }
    // SELL is neither the first nor the default action, so getting it back shows that the focus
    // returns to where it was, not to the start.
    dialog->sellButton()->setFocus(Qt::TabFocusReason);
    gameButton_->setFocus(Qt::OtherFocusReason);  // the table moved its focus while the dialog waits
    EXPECT_EQ(QApplication::focusWidget(), dialog->sellButton());
    dialog->closeForGood();
    EXPECT_TRUE(closes(dialog));
    // The same call that was undone while the dialog was open must now succeed, so the hold on the
    // focus ends with the dialog.
    gameButton_->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), gameButton_) << "the game has its keyboard back";
    delete dialog;
}

}  // namespace
}  // namespace tavumo
