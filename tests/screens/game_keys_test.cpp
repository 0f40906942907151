// The table without a mouse: every press goes to the widget that has the keyboard, as a real
// key would, and whole rounds are played with keys alone.

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

#include <map>
#include <string>

#include "screens/result_screen.h"
#include "screens/table/pile_group.h"
#include "screens/table/play_area.h"
#include "screens/table/table_button.h"
#include "screens/table/table_dialogs.h"
#include "table_fixture.h"
#include "widgets/game_button.h"
#include "widgets/sound_toggle.h"

namespace tavumo {
namespace {

class Keys : public Table {
protected:
    // The widget that has the keyboard in `window` (the game's window unless a dialog's).
    QWidget* focus(QWidget* window = nullptr) {
        QWidget* top = window ? window : stack_.get();
        return top->focusWidget();
    }

    // A key as the player presses it: to whatever has the keyboard in that window.
    void press(int key, QWidget* window = nullptr, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* top = window ? window : stack_.get();
        QWidget* target = top->focusWidget() ? top->focusWidget() : top;
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }

    // Right until `widget` has the keyboard; false when it never gets it.
    bool walkTo(QWidget* widget) {
        for (int i = 0; i <= 40 && focus() != widget; ++i) press(Qt::Key_Right);
        return focus() == widget;
    }

    QWidget* handArea() { return screen_->handArea(); }
    PileGroup* piles() { return screen_->playArea()->pileGroup(); }
};

// ---- moving and playing in the hand ------------------------------------------------------------

TEST_F(Keys, LeftAndRightWalkTheHandRoundAndEnterPlaysTheCardThatHasTheKeyboard) {
    open();
    arrange(ninesPosition());  // KH 9H 4C on the nine of spades
    ASSERT_EQ(focus(), inHand("KH"));

    press(Qt::Key_Right);
    EXPECT_EQ(focus(), inHand("9H"));
    press(Qt::Key_Right);
    press(Qt::Key_Right);  // round again from the last card
    EXPECT_EQ(focus(), inHand("KH"));
    press(Qt::Key_Left);
    EXPECT_EQ(focus(), inHand("4C"));

    // A refused card stays, with the state's reason; Space plays as Enter does.
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    ASSERT_EQ(focus(), inHand("KH"));
    press(Qt::Key_Return);
    EXPECT_TRUE(screen_->flights().empty());
    EXPECT_EQ(you().hand(), cards("KH 9H 4C"));

    press(Qt::Key_Right);
    press(Qt::Key_Space);
    EXPECT_EQ(screen_->flyingCard(), card("9H"));
    // While it flies no card can be played: the hand itself keeps the keyboard.
    EXPECT_EQ(focus(), handArea());
    ASSERT_TRUE(landed());
    EXPECT_EQ(state().discardPile().back(), card("9H"));
}

TEST_F(Keys, AfterACardLeavesTheHandItsNeighbourHasTheKeyboardAndTheHandKeepsItMeanwhile) {
    open();
    GameState::Arrangement position = ninesPosition();
    position.humanHand = cards("KH 9H 4C 9D");
    arrange(position);
    ASSERT_TRUE(walkTo(inHand("9H")));
    press(Qt::Key_Return);
    ASSERT_TRUE(landed());
    ASSERT_FALSE(state().isHumanTurn());
    // The computer's turn: the hand, not some other control, holds the keyboard.
    EXPECT_EQ(focus(), handArea());
    letTheComputerPlay();
    ASSERT_TRUE(state().isHumanTurn());
    EXPECT_EQ(focus(), inHand("4C"));  // the right-hand neighbour

    // The last card's neighbour is on its left.
    GameState::Arrangement last = ninesPosition();
    last.humanHand = cards("KH 4C 9H");
    arrange(last);
    ASSERT_TRUE(walkTo(inHand("9H")));
    press(Qt::Key_Return);
    ASSERT_TRUE(landed());
    letTheComputerPlay();
    ASSERT_TRUE(state().isHumanTurn());
    EXPECT_EQ(focus(), inHand("4C"));
}

// ---- Tab and the table's letters ----------------------------------------------------------

TEST_F(Keys, TabGoesFromTheHandToThePilesAndTheBarAndRoundAgain) {
    open();
    arrange(ninesPosition());
    ASSERT_EQ(focus(), inHand("KH"));
    const std::vector<QWidget*> order{piles()->drawPile(),    bar()->drawButton(),
                                      bar()->soundToggle(),   bar()->pauseButton(),
                                      inHand("KH")};
    for (QWidget* expected : order) {
        press(Qt::Key_Tab);
        EXPECT_EQ(focus(), expected) << expected->objectName().toStdString();
    }
    press(Qt::Key_Backtab, nullptr, Qt::ShiftModifier);
    EXPECT_EQ(focus(), bar()->pauseButton());

    // With a cut possible the cutter card and the cut button are stops too.
    GameState::Arrangement position = ninesPosition();
    position.humanHand = cards("7C 4H 3D");
    position.discardPile = cards("3S 9C");
    arrange(position);
    press(Qt::Key_Tab);
    ASSERT_EQ(focus(), inHand("7C"));
    std::vector<QWidget*> seen;
    for (int i = 0; i < 4; ++i) {
        press(Qt::Key_Tab);
        seen.push_back(focus());
    }
    EXPECT_EQ(seen, (std::vector<QWidget*>{piles()->drawPile(), piles()->cutterCard(),
                                           bar()->cutButton(), bar()->drawButton()}));
}

TEST_F(Keys, LettersDrawPassCutAndMuteOncePerPress) {
    open();
    GameState::Arrangement position = ninesPosition();
    position.humanHand = cards("KH 4D");
    position.drawPile = cards("10S 10D 10C 5H");  // a draw that could be played
    arrange(position);

    press(Qt::Key_D);
    ASSERT_TRUE(landed());
    EXPECT_EQ(you().hand(), cards("KH 4D 10S"));
    EXPECT_TRUE(bar()->passButton()->isEnabled());
    press(Qt::Key_P);
    EXPECT_FALSE(state().isHumanTurn());

    // A held M switches the sound once, not once for every repeat.
    ASSERT_TRUE(audio_.enabled());
    QTest::keyPress(focus(), Qt::Key_M);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_M, Qt::NoModifier, QStringLiteral("m"), true);
        QApplication::sendEvent(focus(), &repeat);
    }
    QTest::keyRelease(focus(), Qt::Key_M);
    EXPECT_FALSE(audio_.enabled());
    press(Qt::Key_M);
    EXPECT_TRUE(audio_.enabled());

    // C cuts only where the cut button would: the cutter choice opens.
    GameState::Arrangement cut = ninesPosition();
    cut.humanHand = cards("7C 4H 3D");
    cut.discardPile = cards("3S 9C");
    arrange(cut);
    press(Qt::Key_C);
    ASSERT_NE(screen_->cutterDialog(), nullptr);
}

// ---- dialogs and the result panel -------------------------------------------------------------

TEST_F(Keys, NeitherTheSuitPickerNorTheCutterChoiceGoesOnEscapeAndFocusComesBack) {
    open();
    GameState::Arrangement position = ninesPosition();
    position.humanHand = cards("AH 4C");
    arrange(position);
    press(Qt::Key_Return);  // the Ace has the keyboard
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen_->suitPicker() != nullptr; }, 2000));
    SuitPickerDialog* picker = screen_->suitPicker();
    EXPECT_EQ(focus(picker), picker->suitButton(Suit::hearts));
    press(Qt::Key_Escape, picker);
    ASSERT_EQ(screen_->suitPicker(), picker);
    // The arrows go round the suits; Enter chooses the one that has the keyboard. A key that
    // reaches the game's window (a window manager left it the keyboard) answers the picker too.
    press(Qt::Key_Left);
    EXPECT_EQ(focus(picker), picker->suitButton(Suit::spades));
    press(Qt::Key_Right, picker);
    press(Qt::Key_Right, picker);
    press(Qt::Key_Return, picker);
    EXPECT_EQ(state().requiredSuit(), Suit::diamonds);
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen_->suitPicker() == nullptr; }, 2000));

    // The cutter choice: KEEP first and the default, then the enabled actions in order.
    GameState::Arrangement seven = ninesPosition();
    seven.humanHand = cards("7C KH QH 9H");  // too dear to cut, cards to sell
    arrange(seven);
    ASSERT_TRUE(walkTo(inHand("7C")));
    press(Qt::Key_Return);
    CutterChoiceDialog* dialog = screen_->cutterDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(focus(dialog), dialog->keepButton());
    press(Qt::Key_Escape, dialog);
    ASSERT_EQ(screen_->cutterDialog(), dialog);
    press(Qt::Key_Tab, dialog);
    EXPECT_EQ(focus(dialog), dialog->sellButton());
    press(Qt::Key_Tab, dialog);
    EXPECT_EQ(focus(dialog), dialog->keepButton());  // CUT is off
    press(Qt::Key_Return, dialog);
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen_->cutterDialog() == nullptr; }, 2000));
    EXPECT_EQ(you().hand(), cards("7C KH QH 9H"));  // kept
    EXPECT_EQ(focus(), inHand("7C"));            // where it was
}

TEST_F(Keys, EscapePausesAndEnterOrEscapeResumesWithTheFocusWhereItWas) {
    open();
    arrange(ninesPosition());
    press(Qt::Key_Tab);
    ASSERT_EQ(focus(), piles()->drawPile());
    for (const int answer : {Qt::Key_Return, Qt::Key_Escape}) {
        press(Qt::Key_Escape);
        PauseDialog* dialog = screen_->pauseDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(screen_->controller().isPaused());
        press(answer, dialog);
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen_->pauseDialog() == nullptr; }, 2000));
        EXPECT_FALSE(screen_->controller().isPaused());
        EXPECT_EQ(focus(), piles()->drawPile());
    }
}

TEST_F(Keys, OnTheResultPanelEnterPlaysAgainOnceAndEscapeGoesToTheMenu) {
    open();
    GameState::Arrangement position = ninesPosition();
    position.humanHand = cards("9H");
    arrange(position);
    press(Qt::Key_Return);
    ASSERT_TRUE(landed());
    clock_.advance(450ms);
    ASSERT_NE(screen_->resultLayer(), nullptr);
    EXPECT_EQ(focus(), screen_->resultLayer()->playAgainButton());
    press(Qt::Key_Tab);
    EXPECT_EQ(focus(), screen_->resultLayer()->menuButton());
    press(Qt::Key_Tab);
    EXPECT_EQ(focus(), screen_->resultLayer()->playAgainButton());

    const int events = state().eventCount();
    press(Qt::Key_Return);
    press(Qt::Key_Return);  // a second press while the first is handled
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen_->resultLayer() == nullptr; }, 2000));
    QTest::qWait(20);
    EXPECT_EQ(stats_.rounds(), 1);
    EXPECT_EQ(you().hand().size(), 7u);
    EXPECT_GT(state().eventCount(), events);

    position = ninesPosition();
    position.humanHand = cards("9H");
    arrange(position);
    ASSERT_TRUE(walkTo(inHand("9H")));
    press(Qt::Key_Return);
    ASSERT_TRUE(landed());
    clock_.advance(450ms);
    ASSERT_NE(screen_->resultLayer(), nullptr);
    press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack_->depth() == 1; }, 2000));
    EXPECT_EQ(stats_.rounds(), 2);
}

// ---- whole rounds -----------------------------------------------------------------------------

class KeyRounds : public Keys {
protected:
    // One step of the player by keys; false when there was nothing to do.
    bool act() {
        if (SuitPickerDialog* picker = screen_->suitPicker()) {
            press(Qt::Key_S, picker);
            ++done_["suits"];
            return true;
        }
        if (CutterChoiceDialog* dialog = screen_->cutterDialog()) {
            QPushButton* want = dialog->cutButton()->isEnabled()    ? dialog->cutButton()
                                : dialog->sellButton()->isEnabled() ? dialog->sellButton()
                                                                    : dialog->keepButton();
            for (int i = 0; i < 3 && focus(dialog) != want; ++i) press(Qt::Key_Tab, dialog);
            EXPECT_EQ(focus(dialog), want);
            press(Qt::Key_Return, dialog);
            kept_ = want == dialog->keepButton();
            ++done_["cutter"];
            return true;
        }
        if (screen_->isAnimating() || !state().isHumanTurn() ||
            state().phase() != GamePhase::playing) {
            return false;
        }
        // A drawn card that could be played is kept: the turn passes.
        if (bar()->passButton()->isEnabled()) {
            press(Qt::Key_P);
            ++done_["passes"];
            kept_ = false;
            return true;
        }
        if (bar()->cutButton()->isVisible() && state().canCut(you())) {
            press(Qt::Key_C);
            return true;
        }
        for (PlayingCardWidget* widget : screen_->handCards()) {
            const PlayingCard card = widget->card();
            if (!state().canPlayerPlayCard(you(), card) || !widget->isEnabled()) continue;
            if (kept_ && state().needsCutterDecision(you(), card)) continue;
            EXPECT_TRUE(walkTo(widget));
            press(Qt::Key_Return);
            ++done_["cards"];
            kept_ = false;
            return true;
        }
        if (bar()->drawButton()->isEnabled()) {
            press(Qt::Key_D);
            ++done_["draws"];
            return true;
        }
        return false;
    }

    std::map<std::string, int> done_;
    bool kept_ = false;
};

TEST_F(KeyRounds, KeysAloneTakeRoundsToTheResultPanelThroughEveryKindOfMove) {
    open(GameMode::classic, {1280, 720}, 5);
    int rounds = 0;
    const auto allSeen = [&] {
        for (const char* kind : {"cards", "draws", "passes", "suits", "cutter"}) {
            if (done_[kind] == 0) return false;
        }
        return true;
    };
    while (rounds < 8 && (rounds == 0 || !allSeen())) {
        if (rounds > 0) {
            press(Qt::Key_Return);  // PLAY AGAIN
            ASSERT_TRUE(QTest::qWaitFor([&] { return screen_->resultLayer() == nullptr; }, 2000));
        }
        for (int step = 0; step < 3000 && screen_->resultLayer() == nullptr; ++step) {
            if (act()) {
                QApplication::processEvents();
            } else if (screen_->isAnimating() || !screen_->flights().empty() ||
                       !clock_.advanceToNext()) {
                QTest::qWait(5);
            }
        }
        ASSERT_NE(screen_->resultLayer(), nullptr) << "round " << rounds << " never ended";
        ++rounds;
        ASSERT_TRUE(QTest::qWaitFor([&] { return stats_.rounds() == rounds; }, 2000));
    }
    for (const char* kind : {"cards", "draws", "passes", "suits", "cutter"}) {
        EXPECT_GT(done_[kind], 0) << kind << " never happened in " << rounds << " rounds";
    }
    press(Qt::Key_Escape);  // MENU
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack_->depth() == 1; }, 2000));
    EXPECT_EQ(stats_.rounds(), rounds);
}

}  // namespace
}  // namespace tavumo
