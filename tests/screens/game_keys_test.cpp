// The table without a mouse: every press goes to the widget that has the keyboard, as a real
// key would, and whole rounds are played with keys alone.

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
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
#include "widgets/held_keys.h"
#include "widgets/playing_card_widget.h"
#include "widgets/sound_toggle.h"

namespace tavumo {
namespace {

class Keys : public Table {
protected:
    // A held key acts once, as in the game.
    Keys() { HeldKeys::install(*qApp); }

    // The window system's repeats of a key held down, to whatever has the keyboard in that
    // window.
    void repeat(int key, QWidget* window = nullptr) {
        QWidget* top = window ? window : stack_.get();
        for (int i = 0; i < 3; ++i) {
            QWidget* target = top->focusWidget() ? top->focusWidget() : top;
            QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(target, &repeat);
        }
    }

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

    QWidget* handArea() { return page().handArea(); }
    PileGroup* piles() { return page().playArea()->pileGroup(); }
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
    EXPECT_TRUE(page().flights().empty());
    EXPECT_EQ(you().hand(), cards("KH 9H 4C"));

    press(Qt::Key_Right);
    press(Qt::Key_Space);
    EXPECT_EQ(page().flyingCard(), card("9H"));
    // While it flies its neighbour has the keyboard, though no card can be played.
    EXPECT_EQ(focus(), inHand("4C"));
    ASSERT_TRUE(landed());
    EXPECT_EQ(state().discardPile().back(), card("9H"));
}

// Every control the keyboard goes to while the player plays, draws and passes and the computer
// answers: a screen reader speaks each, so none may be the hand itself or another container.
class FocusTrail {
public:
    FocusTrail() {
        QObject::connect(qApp, &QApplication::focusChanged, &context_,
                         [this](QWidget*, QWidget* now) { trail_.emplace_back(now); });
    }
    std::vector<QString> notCards() const {
        std::vector<QString> found;
        for (const QPointer<QWidget>& widget : trail_) {
            if (widget && qobject_cast<PlayingCardWidget*>(widget) == nullptr) {
                found.push_back(widget->objectName() + QStringLiteral(" ") +
                                widget->accessibleName());
            }
        }
        return found;
    }
    std::size_t size() const { return trail_.size(); }

private:
    QObject context_;
    std::vector<QPointer<QWidget>> trail_;
};

TEST_F(Keys, AsACardTakesOffItsNeighbourTakesTheKeyboardAndKeepsItThroughTheComputersTurn) {
    open();
    GameState::Arrangement position = ninesPosition();
    position.humanHand = cards("KH 9H 4C 9D");
    position.aiHand = cards("5D 6D QC");  // nothing on a nine of hearts: the computer draws
    arrange(position);
    ASSERT_TRUE(walkTo(inHand("9H")));
    FocusTrail trail;
    press(Qt::Key_Return);
    // Before the played card leaves the hand, its right-hand neighbour has the keyboard.
    ASSERT_NE(page().flyingCard(), std::nullopt);
    ASSERT_NE(inHand("9H"), nullptr);
    EXPECT_EQ(focus(), inHand("4C"));
    ASSERT_TRUE(landed());
    ASSERT_FALSE(state().isHumanTurn());
    EXPECT_EQ(focus(), inHand("4C"));
    letTheComputerPlay();
    ASSERT_TRUE(state().isHumanTurn());
    EXPECT_EQ(focus(), inHand("4C"));

    // A draw leaves it where it was, whether the drawn card plays or the turn passes.
    press(Qt::Key_D);
    ASSERT_TRUE(landed());
    EXPECT_EQ(focus(), inHand("4C"));
    if (bar()->passButton()->isEnabled()) press(Qt::Key_P);
    letTheComputerPlay();
    EXPECT_EQ(focus(), inHand("4C"));
    EXPECT_EQ(trail.notCards(), std::vector<QString>{});
    EXPECT_EQ(trail.size(), 1u);  // the one step to the neighbour, nothing re-read

    // The last card's neighbour is on its left.
    GameState::Arrangement last = ninesPosition();
    last.humanHand = cards("KH 4C 9H");
    arrange(last);
    ASSERT_TRUE(walkTo(inHand("9H")));
    press(Qt::Key_Return);
    EXPECT_EQ(focus(), inHand("4C"));
    ASSERT_TRUE(landed());
    letTheComputerPlay();
    ASSERT_TRUE(state().isHumanTurn());
    EXPECT_EQ(focus(), inHand("4C"));
    EXPECT_EQ(trail.notCards(), std::vector<QString>{});
}

// ---- Tab and the table's letters ----------------------------------------------------------

TEST_F(Keys, TabGoesFromTheHandToThePilesAndTheBarAndRoundAgain) {
    open();
    arrange(ninesPosition());
    ASSERT_EQ(focus(), inHand("KH"));
    const std::vector<QWidget*> order{piles()->drawPile(), bar()->drawButton(),
                                      bar()->soundToggle(), bar()->pauseButton(), inHand("KH")};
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
    ASSERT_NE(page().cutterDialog(), nullptr);
}

// ---- dialogs and the result panel -------------------------------------------------------------

TEST_F(Keys, NeitherTheSuitPickerNorTheCutterChoiceGoesOnEscapeAndFocusComesBack) {
    open();
    GameState::Arrangement position = ninesPosition();
    position.humanHand = cards("AH 4C");
    arrange(position);
    press(Qt::Key_Return);  // the Ace has the keyboard
    ASSERT_TRUE(QTest::qWaitFor([&] { return page().suitPicker() != nullptr; }, 2000));
    SuitPickerDialog* picker = page().suitPicker();
    EXPECT_EQ(focus(picker), picker->suitButton(Suit::hearts));
    press(Qt::Key_Escape, picker);
    ASSERT_EQ(page().suitPicker(), picker);
    // The arrows go round the suits; Enter chooses the one that has the keyboard. A key that
    // reaches the game's window (a window manager left it the keyboard) answers the picker too.
    press(Qt::Key_Left);
    EXPECT_EQ(focus(picker), picker->suitButton(Suit::spades));
    press(Qt::Key_Right, picker);
    press(Qt::Key_Right, picker);
    press(Qt::Key_Return, picker);
    EXPECT_EQ(state().requiredSuit(), Suit::diamonds);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page().suitPicker() == nullptr; }, 2000));

    // The cutter choice: KEEP first and the default, then the enabled actions in order.
    GameState::Arrangement seven = ninesPosition();
    seven.humanHand = cards("7C KH QH 9H");  // too dear to cut, cards to sell
    arrange(seven);
    ASSERT_TRUE(walkTo(inHand("7C")));
    press(Qt::Key_Return);
    CutterChoiceDialog* dialog = page().cutterDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(focus(dialog), dialog->keepButton());
    press(Qt::Key_Escape, dialog);
    ASSERT_EQ(page().cutterDialog(), dialog);
    press(Qt::Key_Tab, dialog);
    EXPECT_EQ(focus(dialog), dialog->sellButton());
    press(Qt::Key_Tab, dialog);
    EXPECT_EQ(focus(dialog), dialog->keepButton());  // CUT is off
    press(Qt::Key_Return, dialog);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page().cutterDialog() == nullptr; }, 2000));
    EXPECT_EQ(you().hand(), cards("7C KH QH 9H"));  // kept
    EXPECT_EQ(focus(), inHand("7C"));               // where it was
}

TEST_F(Keys, EscapePausesAndEnterOrEscapeResumesWithTheFocusWhereItWas) {
    open();
    arrange(ninesPosition());
    press(Qt::Key_Tab);
    ASSERT_EQ(focus(), piles()->drawPile());
    for (const int answer : {Qt::Key_Return, Qt::Key_Escape}) {
        press(Qt::Key_Escape);
        PauseDialog* dialog = page().pauseDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(page().controller().isPaused());
        press(answer, dialog);
        EXPECT_TRUE(QTest::qWaitFor([&] { return page().pauseDialog() == nullptr; }, 2000));
        EXPECT_FALSE(page().controller().isPaused());
        EXPECT_EQ(focus(), piles()->drawPile());
    }
}

// Escape pressed as the table opens, before its round is dealt: the pause holds once the round
// starts, and the dialog and the round never disagree.
TEST_F(Keys, EscapeAsTheTableOpensPausesTheRoundOnceItIsDealt) {
    show(GameMode::classic, {1280, 720}, 1);
    QTest::keyClick(screen_, Qt::Key_Escape);  // the deal is still to come
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().eventCount() > 0; }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page().pauseDialog() != nullptr; }, 2000));
    EXPECT_TRUE(page().controller().isPaused());
    const std::vector<PlayingCard> table = state().discardPile();
    clock_.advance(3000ms);  // the computer waits while the game is paused
    EXPECT_EQ(state().discardPile(), table);
    EXPECT_FALSE(bar()->drawButton()->isEnabled());

    press(Qt::Key_Return, page().pauseDialog());  // RESUME
    ASSERT_TRUE(QTest::qWaitFor([&] { return page().pauseDialog() == nullptr; }, 2000));
    EXPECT_FALSE(page().controller().isPaused());
}

// Holding the key that opens a dialog leaves the dialog open: its repeats answer nothing.
TEST_F(Keys, AHeldKeyOpensItsDialogAndTheRepeatsDoNotAnswerIt) {
    open();
    GameState::Arrangement seven = ninesPosition();
    seven.humanHand = cards("7C KH QH 9H");  // too dear to cut: the cutter choice asks
    arrange(seven);
    ASSERT_TRUE(walkTo(inHand("7C")));
    press(Qt::Key_Return);
    repeat(Qt::Key_Return);  // the game's window may still have the keyboard
    const QPointer<CutterChoiceDialog> choice = page().cutterDialog();
    ASSERT_FALSE(choice.isNull());
    repeat(Qt::Key_Return, choice);
    QTest::qWait(20);
    ASSERT_FALSE(choice.isNull());
    EXPECT_EQ(page().cutterDialog(), choice);
    press(Qt::Key_Return, choice);  // a fresh press answers KEEP
    ASSERT_TRUE(QTest::qWaitFor([&] { return page().cutterDialog() == nullptr; }, 2000));

    press(Qt::Key_Escape);
    repeat(Qt::Key_Escape);
    const QPointer<PauseDialog> pause = page().pauseDialog();
    ASSERT_FALSE(pause.isNull());
    repeat(Qt::Key_Escape, pause);
    QTest::qWait(20);
    EXPECT_EQ(page().pauseDialog(), pause);
    EXPECT_TRUE(page().controller().isPaused());
}

TEST_F(Keys, OnTheResultPanelEnterOnMenuGoesToTheMenu) {
    open();
    goOut();
    press(Qt::Key_Tab);
    ASSERT_EQ(focus(), page().resultLayer()->menuButton());
    press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen_.isNull(); }, 2000));
    EXPECT_EQ(stack_->depth(), 1);
    EXPECT_EQ(stats_.rounds(), 1);
}

TEST_F(Keys, OnTheResultPanelEnterPlaysAgainOnceAndEscapeGoesToTheMenu) {
    open();
    GameState::Arrangement position = ninesPosition();
    position.humanHand = cards("9H");
    arrange(position);
    press(Qt::Key_Return);
    ASSERT_TRUE(landed());
    clock_.advance(450ms);
    ASSERT_NE(page().resultLayer(), nullptr);
    EXPECT_EQ(focus(), page().resultLayer()->playAgainButton());
    press(Qt::Key_Tab);
    EXPECT_EQ(focus(), page().resultLayer()->menuButton());
    press(Qt::Key_Tab);
    EXPECT_EQ(focus(), page().resultLayer()->playAgainButton());

    const int events = state().eventCount();
    press(Qt::Key_Return);
    press(Qt::Key_Return);  // a second press while the first is handled
    ASSERT_TRUE(QTest::qWaitFor([&] { return page().resultLayer() == nullptr; }, 2000));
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
    ASSERT_NE(page().resultLayer(), nullptr);
    press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack_->depth() == 1; }, 2000));
    EXPECT_EQ(stats_.rounds(), 2);
}

// ---- whole rounds -----------------------------------------------------------------------------

class KeyRounds : public Keys {
protected:
    // One step of the player by keys; false when there was nothing to do.
    bool act() {
        if (SuitPickerDialog* picker = page().suitPicker()) {
            press(Qt::Key_S, picker);
            ++done_["suits"];
            return true;
        }
        if (CutterChoiceDialog* dialog = page().cutterDialog()) {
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
        if (page().isAnimating() || !state().isHumanTurn() ||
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
        for (PlayingCardWidget* widget : page().handCards()) {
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
            ASSERT_TRUE(QTest::qWaitFor([&] { return page().resultLayer() == nullptr; }, 2000));
        }
        for (int step = 0; step < 3000 && page().resultLayer() == nullptr; ++step) {
            if (act()) {
                QApplication::processEvents();
            } else if (page().isAnimating() || !page().flights().empty() ||
                       !clock_.advanceToNext()) {
                QTest::qWait(5);
            }
        }
        ASSERT_NE(page().resultLayer(), nullptr) << "round " << rounds << " never ended";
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
