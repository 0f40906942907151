// The table without a mouse: every press goes to the widget that has the keyboard, as a real
// key would, and whole rounds are played with keys alone.

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <QAccessible>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "screens/result_screen.h"
#include "screens/table/discard_pile_view.h"
#include "screens/table/opponent_hand_view.h"
#include "screens/table/pile_group.h"
#include "screens/table/play_area.h"
#include "screens/table/player_hand_view.h"
#include "screens/table/table_button.h"
#include "screens/table/table_dialogs.h"
#include "screens/table/table_pill.h"
#include "app_entry.h"
#include "table_fixture.h"
#include "widgets/game_button.h"
#include "widgets/held_keys.h"
#include "widgets/playing_card_widget.h"
#include "widgets/sound_toggle.h"
#include "widgets/window_keys.h"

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

// A held arrow, Tab or Shift+Tab walks on: each repeat the window system sends is one more step,
// whichever of them is held.
TEST_F(Keys, AHeldArrowOrTabWalksOnOneStepPerRepeat) {
    open(GameMode::classic, {600, 900});
    GameState::Arrangement position = ninesPosition();
    position.humanHand = cards("2H 3H 4H 5H 6H 7H 8H 10H JH QH KH AH 2C 3C 4C 5C 6C");
    arrange(position);  // two rows
    const std::vector<PlayingCardWidget*> hand = page().handCards();
    ASSERT_EQ(hand.size(), 17u);
    const int perRow = page().playerHand()->layout().perRow();
    ASSERT_LT(perRow, 17);
    struct Held {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        QWidget* from;
        int repeats;
        QWidget* to;
    };
    const std::vector<Held> cases{
        {"Right", Qt::Key_Right, {}, hand[0], 2, hand[2]},
        {"Left, round the hand", Qt::Key_Left, {}, hand[0], 2, hand[15]},
        {"Down a row", Qt::Key_Down, {}, hand[0], 1, hand[static_cast<std::size_t>(perRow)]},
        {"Up a row", Qt::Key_Up, {}, hand[static_cast<std::size_t>(perRow)], 1, hand[0]},
        {"Tab", Qt::Key_Tab, {}, hand[0], 2, page().playArea()->discardPile()},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, hand[0], 2, bar()->soundToggle()},
    };
    for (const Held& c : cases) {
        SCOPED_TRACE(c.name);
        c.from->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(focus(), c.from);
        for (int i = 0; i < c.repeats; ++i) {
            QKeyEvent held(QEvent::KeyPress, c.key, c.modifiers, QString(), true);
            QApplication::sendEvent(focus(), &held);
        }
        EXPECT_EQ(focus(), c.to) << (focus() ? focus()->accessibleName().toStdString() : "none");
    }
}

// ---- Tab and the table's letters ----------------------------------------------------------

TEST_F(Keys, TabGoesFromTheHandToThePilesAndTheBarAndRoundAgain) {
    open();
    arrange(ninesPosition());
    ASSERT_EQ(focus(), inHand("KH"));
    // The opponent's hand and the discard pile are stops to be read, left to right across the
    // table, the discard pile with its single card too.
    const std::vector<QWidget*> order{page().opponentHand(), page().playArea()->discardPile(),
                                      piles()->drawPile(),   bar()->drawButton(),
                                      bar()->soundToggle(),  bar()->pauseButton(),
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
    for (int i = 0; i < 6; ++i) {
        press(Qt::Key_Tab);
        seen.push_back(focus());
    }
    EXPECT_EQ(seen, (std::vector<QWidget*>{page().opponentHand(), page().playArea()->discardPile(),
                                           piles()->drawPile(), piles()->cutterCard(),
                                           bar()->cutButton(), bar()->drawButton()}));
}

// Every stop of the table's keyboard is something a screen reader can name: a button, or a text
// read with its description, never an unnamed control or a container.
TEST_F(Keys, EveryStopOfTheTabRingIsNamedAndNoContainer) {
    open();
    GameState::Arrangement position = ninesPosition();
    position.humanHand = cards("7C 4H 3D");  // a cut possible: every stop there is
    position.discardPile = cards("3S 9C");
    arrange(position);
    std::set<QWidget*> visited;
    for (int i = 0; i < 12 && !visited.contains(focus()); ++i) {
        QWidget* stop = focus();
        visited.insert(stop);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(stop);
        ASSERT_NE(node, nullptr);
        const std::string name = node->text(QAccessible::Name).toStdString();
        EXPECT_FALSE(name.empty()) << stop->metaObject()->className();
        EXPECT_TRUE(node->role() == QAccessible::Button || node->role() == QAccessible::StaticText)
            << name << " is read as role " << node->role();
        EXPECT_TRUE(node->state().focusable) << name;
        press(Qt::Key_Tab);
    }
    // The hand's card, the two to read, the draw pile and the cutter card, then the cut, draw,
    // sound and pause buttons.
    EXPECT_EQ(visited.size(), 9u);
    QAccessibleInterface* opponent = QAccessible::queryAccessibleInterface(page().opponentHand());
    EXPECT_EQ(opponent->text(QAccessible::Name), QStringLiteral("Opponent's hand"));
    EXPECT_EQ(opponent->text(QAccessible::Description), QStringLiteral("5 cards"));
    QAccessibleInterface* pile =
        QAccessible::queryAccessibleInterface(page().playArea()->discardPile());
    EXPECT_EQ(pile->text(QAccessible::Description), QStringLiteral("Top card: Nine of clubs"));
}

// ---- the table on demand --------------------------------------------------------------------

struct TellCase {
    const char* name;
    std::function<void(GameState::Arrangement&)> change;
    const char* said;
};

TEST_F(Keys, TTellsTheTableAtAnyMomentOncePerPress) {
    const std::vector<TellCase> cases{
        {"plain", [](GameState::Arrangement&) {},
         "Top card: Nine of spades. Cutter suit: clubs. You: 3 cards, 26 points. "
         "Opponent: 5 cards"},
        {"a suit named by an Ace",
         [](GameState::Arrangement& p) {
             p.discardPile = cards("9S AH");
             p.turn.requiredSuit = Suit::diamonds;
         },
         "Top card: Ace of hearts. Suit to play: diamonds. Cutter suit: clubs. You: 3 cards, 26 "
         "points. Opponent: 5 cards"},
        {"a pick waiting, the opponent down to one card",
         [](GameState::Arrangement& p) {
             p.discardPile = cards("9S 2S");
             p.aiHand = cards("QC");
             p.humanHand = cards("4C");
             p.turn.pendingPickCount = 2;
             p.turn.pickValue = CardValue::two;
         },
         "Top card: Two of spades. Pick 2 pending. Cutter suit: clubs. You: 1 card, 4 points. "
         "Opponent: 1 card"},
        {"the computer's card in the air",
         [](GameState::Arrangement& p) {
             p.aiHand = cards("2D 5S QD");
             p.turn.currentPlayerIndex = 1;
         },
         "Top card: Nine of spades. Cutter suit: clubs. You: 3 cards, 26 points. "
         "Opponent: 3 cards"},
    };
    open();
    for (const TellCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameState::Arrangement position = ninesPosition();
        c.change(position);
        arrange(position);
        QTest::qWait(TableAnnouncer::kMomentMs + 100);  // what the change itself said
        if (!state().isHumanTurn()) {
            clock_.advance(440ms);
            ASSERT_EQ(page().flights().size(), 1u);
        }
        QApplication::processEvents();
        Heard heard(screen_);
        press(Qt::Key_T);
        repeat(Qt::Key_T);  // held: said once
        heard.settle();
        // Said once, after whatever moved in the same moment (the computer's card landing).
        EXPECT_EQ(heard.said().join(u' ').count(QString::fromUtf8(c.said)), 1)
            << heard.said().join(u'|').toStdString();
        ASSERT_TRUE(landed());
    }
}

// A refused draw by key says why, exactly as a tap on the draw pile does.
TEST_F(Keys, DWhenADrawIsRefusedSaysTheReasonAsATapOnThePileDoes) {
    open();
    GameState::Arrangement position = ninesPosition();
    position.turn.hasDrawnThisTurn = true;  // one draw a turn
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "D" : "a tap on the pile");
        arrange(position);
        QTest::qWait(TableAnnouncer::kMomentMs + 100);  // what the change itself said
        sounds_->clear();
        Heard heard(screen_);
        if (byKey) {
            press(Qt::Key_D);
        } else {
            click(piles()->drawPile());
        }
        heard.settle();
        EXPECT_EQ(you().hand(), cards("KH 9H 4C"));
        const QString reason = QStringLiteral("You already picked from the deck. Play a card.");
        EXPECT_EQ(page().statusLine()->text(), reason);
        EXPECT_EQ(heard.said(), QStringList{reason}) << heard.said().join(u'|').toStdString();
        EXPECT_EQ(played(QStringLiteral("invalid")), 1) << sounds_->join(u' ').toStdString();
    }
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

TEST_F(Keys, EscapeLeavesTheSuitPickerOpenKeepsTheCutterSevenAndFocusComesBack) {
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
    press(Qt::Key_Tab, dialog);
    EXPECT_EQ(focus(dialog), dialog->sellButton());
    press(Qt::Key_Tab, dialog);
    EXPECT_EQ(focus(dialog), dialog->keepButton());  // CUT is off
    press(Qt::Key_Return, dialog);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page().cutterDialog() == nullptr; }, 2000));
    EXPECT_EQ(you().hand(), cards("7C KH QH 9H"));  // kept
    EXPECT_EQ(focus(), inHand("7C"));               // where it was

    // Escape in the cutter choice is KEEP, whichever action has the keyboard.
    press(Qt::Key_Return);
    dialog = page().cutterDialog();
    ASSERT_NE(dialog, nullptr);
    press(Qt::Key_Tab, dialog);
    ASSERT_EQ(focus(dialog), dialog->sellButton());
    press(Qt::Key_Escape, dialog);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page().cutterDialog() == nullptr; }, 2000));
    EXPECT_EQ(you().hand(), cards("7C KH QH 9H"));
    EXPECT_EQ(focus(), inHand("7C"));
}

TEST_F(Keys, EscapePausesAndEnterOrEscapeResumesWithTheFocusWhereItWas) {
    open();
    arrange(ninesPosition());
    for (int i = 0; i < 3; ++i) press(Qt::Key_Tab);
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

// ---- the least window ----------------------------------------------------------------------------

// At the least size the window can be given, every dialog of the table and the result panel lie
// whole inside it, their buttons too, and the keys still reach them.
TEST_F(Keys, AtTheLeastWindowSizeTheDialogsAndTheResultPanelAreWhole) {
    open(GameMode::classic, kMinimumWindowSize);
    const QRect window = stack_->rect();
    const auto whole = [&](const QWidget* widget) {
        return widget != nullptr && widget->isVisible() &&
               window.contains(QRect(widget->mapTo(stack_.get(), QPoint()), widget->size()));
    };
    GameState::Arrangement seven = ninesPosition();
    seven.humanHand = cards("7C KH QH 9H");
    arrange(seven);
    ASSERT_TRUE(walkTo(inHand("7C")));
    press(Qt::Key_Return);
    CutterChoiceDialog* cutter = page().cutterDialog();
    ASSERT_NE(cutter, nullptr);
    for (const QWidget* button : {cutter->keepButton(), cutter->sellButton(), cutter->cutButton()})
        EXPECT_TRUE(whole(button));
    press(Qt::Key_Return, cutter);  // KEEP
    ASSERT_TRUE(QTest::qWaitFor([&] { return page().cutterDialog() == nullptr; }, 2000));

    GameState::Arrangement ace = ninesPosition();
    ace.humanHand = cards("AH 4C");
    arrange(ace);
    press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page().suitPicker() != nullptr; }, 2000));
    for (const Suit suit : {Suit::hearts, Suit::diamonds, Suit::clubs, Suit::spades})
        EXPECT_TRUE(whole(page().suitPicker()->suitButton(suit)));
    press(Qt::Key_S, page().suitPicker());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page().suitPicker() == nullptr; }, 2000));
    letTheComputerPlay();

    arrange(ninesPosition());
    press(Qt::Key_Escape);
    PauseDialog* pause = page().pauseDialog();
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(whole(pause->resumeButton()));
    EXPECT_TRUE(whole(pause->menuButton()));
    press(Qt::Key_Return, pause);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page().pauseDialog() == nullptr; }, 2000));

    goOut();
    ResultScreen* result = page().resultLayer();
    EXPECT_TRUE(whole(result->panel()));
    // Nothing in it squeezed below the height it asks for.
    EXPECT_GE(result->panel()->height(), result->panel()->sizeHint().height());
    EXPECT_TRUE(whole(result->playAgainButton()));
    EXPECT_TRUE(whole(result->menuButton()));
}

// ---- the window's keys at the table -----------------------------------------------------------

// What the table shows when a window key is pressed.
enum class Moment { yourTurn, cardInTheAir, pauseDialog, resultPanel };

void PrintTo(Moment moment, std::ostream* out) {
    switch (moment) {
        case Moment::yourTurn: *out << "yourTurn"; break;
        case Moment::cardInTheAir: *out << "cardInTheAir"; break;
        case Moment::pauseDialog: *out << "pauseDialog"; break;
        case Moment::resultPanel: *out << "resultPanel"; break;
    }
}

// Counts the requests to close that reach a window, as its close button sends them.
class CloseCount : public QObject {
public:
    explicit CloseCount(QWidget* window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close) ++count;
        return false;
    }
};

class WindowKeysAt : public Keys, public testing::WithParamInterface<Moment> {
protected:
    void SetUp() override { QGuiApplication::setQuitOnLastWindowClosed(false); }
    void TearDown() override { QGuiApplication::setQuitOnLastWindowClosed(true); }

    void reach(Moment moment) {
        open();
        addWindowKeys(stack_.get());
        stack_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(stack_.get()));
        switch (moment) {
            case Moment::yourTurn: arrange(ninesPosition()); break;
            case Moment::cardInTheAir: computerCardInTheAir(); break;
            case Moment::pauseDialog:
                arrange(ninesPosition());
                press(Qt::Key_Escape);
                ASSERT_NE(page().pauseDialog(), nullptr);
                break;
            case Moment::resultPanel: goOut(); break;
        }
    }
};

// F11 switches full screen on and off with the table as it was, its keys answering as before;
// Ctrl+Q closes the window as its close button does, whatever the table is doing.
TEST_P(WindowKeysAt, F11KeepsTheTableAsItWasAndCtrlQClosesTheWindow) {
    reach(GetParam());
    const QSize normal = stack_->size();
    systemKey(stack_.get(), Qt::Key_F11);
    EXPECT_TRUE(stack_->isFullScreen());
    // The window system answers with the new size, and the table is laid out for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page().size() == stack_->screen()->size(); }));
    systemKey(stack_.get(), Qt::Key_F11);
    EXPECT_FALSE(stack_->isFullScreen());
    EXPECT_TRUE(QTest::qWaitFor([&] { return page().size() == normal; }));

    switch (GetParam()) {
        case Moment::yourTurn:
            // The table's own keys still answer: D draws.
            systemKey(stack_.get(), Qt::Key_D);
            ASSERT_TRUE(landed());
            EXPECT_EQ(you().hand().size(), 4u);
            break;
        case Moment::cardInTheAir:
            ASSERT_TRUE(landed());
            EXPECT_EQ(state().discardPile().back(), card("5S"));
            break;
        case Moment::pauseDialog:
            EXPECT_NE(page().pauseDialog(), nullptr);
            EXPECT_TRUE(page().controller().isPaused());
            break;
        case Moment::resultPanel:
            EXPECT_NE(page().resultLayer(), nullptr);
            break;
    }
    if (GetParam() == Moment::cardInTheAir) computerCardInTheAir();

    const CloseCount closes(stack_.get());
    systemKey(stack_.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(closes.count, 1);
    EXPECT_FALSE(stack_->isVisible());
    // A dialog goes with the window, as it does when the window is closed.
    EXPECT_EQ(page().pauseDialog(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Moments, WindowKeysAt,
                         testing::Values(Moment::yourTurn, Moment::cardInTheAir,
                                         Moment::pauseDialog, Moment::resultPanel));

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
