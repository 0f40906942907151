// The main menu as a player meets it: the layout it picks for the window it gets, the counts
// of the statistics row, the mode cards, the rules and the privacy note, with the mouse and
// with the keyboard.

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <utility>

#include "screen_test_support.h"
#include "screens/card_fan.h"
#include "screens/main_menu_screen.h"
#include "screens/mode_card.h"
#include "screens/page_stack.h"
#include "screens/pill_button.h"
#include "screens/privacy_dialog.h"
#include "screens/rules_screen.h"
#include "screens/game_screen.h"
#include "screens/table/action_bar.h"
#include "screens/table/table_button.h"
#include "screens/table/table_dialogs.h"
#include "services/game_audio.h"
#include "services/play_stats.h"
#include "widgets/felt_texture.h"

namespace tavumo {
namespace {

using namespace testing_support;

// Drives a real MainMenuScreen on a PageStack with simulated clicks and keys, then reads back
// sizes, texts, focus and the page on top. The fixture holds the statistics, their in-memory store
// and the audio service, which the menu is built on and which tests change or query directly. A
// test starts with build() or one of the open functions; openForKeys() is needed before press(),
// as a key needs an active window. leaveTable() expects a table on top. The parameterised suites
// derive from the fixture and run one scenario over a table of cases.
class Menu : public testing::Test {
protected:
    Menu()
        : stored_(std::make_shared<std::map<QString, int>>()),
          stats_(MemoryStore::factory(stored_)),
          audio_({}, {}) {}

    // Builds the page without showing it, so that a test can fill the store first and read the
    // labels before the event loop has run.
    void build() {
        stack_ = std::make_unique<PageStack>();
        menu_ = new MainMenuScreen(stats_, audio_);
        stack_->push(menu_);
    }

    void open(QSize size = {1280, 720}) {
        build();
        showAndWait(stack_.get(), size);
    }

    // Leaves the table on top through its pause dialog, as a player does.
    void leaveTable() {
        // The cast gives null when the top page is not a table. An ASSERT here leaves this helper
        // and not the test that called it, so callers check the resulting page themselves.
        auto* table = qobject_cast<GameScreen*>(stack_->top());
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !table->isAnimating(); }, 2000));
        click(table->actionBar()->pauseButton());
        // A pause asked as the table opens holds until the round is dealt.
        ASSERT_TRUE(QTest::qWaitFor([&] { return table->pauseDialog() != nullptr; }, 2000));
        // Does not wait for the table to go. A caller that needs the menu back on top waits or
        // checks for that itself.
        click(table->pauseDialog()->menuButton());
    }

    // Shown and active, so that the keyboard reaches the control in focus.
    void openForKeys(QSize size = {1280, 720}) {
        open(size);
        // Qt reports a focus widget just for the active window. Without this step focusWidget()
        // could be null and press() would fail its assertion.
        stack_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(stack_.get()));
    }

    // A key as the player presses it: to whatever has the focus.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        // Looked up afresh for each key, so after a Tab the next press goes to the control that
        // Tab reached.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    }

    // Gives a readable placeholder when nothing has the focus, so a comparison fails with a
    // message instead of reading through a null pointer.
    static QString focusName() {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QStringLiteral("(none)");
    }

    // Keeps the event loop running while it waits, so work queued to this thread can finish the
    // future. Gives false after two seconds. Tests read the labels straight after it, so the menu
    // must have been notified by then.
    bool settle(const QFuture<void>& future) {
        return QTest::qWaitFor([&] { return future.isFinished(); }, 2000);
    }

    // Declared before stats_, because members are initialised in this order and the store factory
    // takes this pointer. Tests keep access to the map and can put counts in it before the menu is
    // built.
    std::shared_ptr<std::map<QString, int>> stored_;
    PlayStats stats_;
    GameAudio audio_;
    // Declared after the services, so it is destroyed before them: the menu goes while the
    // statistics and the audio it was built on still exist.
    std::unique_ptr<PageStack> stack_;
    // Not owned here. It dangles once stack_ is reset, so nothing may use it after that.
    MainMenuScreen* menu_ = nullptr;
};

// ---- layout -------------------------------------------------------------------------------

struct LayoutCase {
    int width, height;
    bool compact, wide;
    // Whether the hero has room for the design's sizes; side by side in a narrow window it
    // steps down instead.
    bool heroAtDesignSize = true;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case as 559x720 rather
// than as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.width << 'x' << c.height;
}

class MenuLayout : public Menu, public testing::WithParamInterface<LayoutCase> {};

TEST_P(MenuLayout, FlagsAndSizesFollowTheSpace) {
    const LayoutCase& c = GetParam();
    open({c.width, c.height});
    EXPECT_EQ(menu_->isCompact(), c.compact);
    EXPECT_EQ(menu_->isWide(), c.wide);

    // The card height follows the compact flag alone: at 559x720 the page is not wide, yet the
    // cards still have the full 140.
    EXPECT_EQ(menu_->modeCard(GameMode::classic)->height(), c.compact ? 94 : 140);
    EXPECT_EQ(menu_->modeCard(GameMode::joker)->height(), c.compact ? 94 : 140);
    const int logo = find(menu_, QStringLiteral("menu-logo"))->height();
    const auto* fan = find<CardFan>(menu_, QStringLiteral("menu-card-fan"));
    const int headline = find<QLabel>(menu_, QStringLiteral("menu-headline"))->font().pixelSize();
    if (c.heroAtDesignSize) {
        EXPECT_EQ(logo, c.compact ? 38 : 96);
        EXPECT_EQ(fan->boxSize(), c.compact ? QSize(170, 50) : QSize(280, 128));
        EXPECT_EQ(fan->cardSize(), c.compact ? QSize(34, 48) : QSize(76, 106));
        EXPECT_EQ(headline, c.compact ? 24 : 46);
    } else {
        // Reached by the 560x720 case, which is wide but not compact. The fan takes its compact
        // box of 170x50 and the headline must be strictly below 46, while the logo may be smaller
        // than 96 or stay at it.
        EXPECT_LE(logo, c.compact ? 38 : 96);
        EXPECT_EQ(fan->boxSize(), QSize(170, 50));
        EXPECT_LT(headline, c.compact ? 24 : 46);
    }

    // Side by side in the wide layout, the modes under the presentation otherwise.
    const QWidget* hero = find(menu_, QStringLiteral("menu-hero"));
    const QWidget* modes = find(menu_, QStringLiteral("menu-modes"));
    if (c.wide) {
        // QRect::right() is x + width - 1, so modes that begin directly after the hero pass. The
        // matching top edges show that the two share a row.
        EXPECT_GE(modes->x(), hero->geometry().right());
        EXPECT_EQ(modes->y(), hero->y());
    } else {
        EXPECT_GE(modes->y(), hero->geometry().bottom());
        EXPECT_EQ(modes->x(), hero->x());
    }
}

// The cases sit on both sides of each limit. Heights 499 and 500 at the same width switch compact,
// widths 559 and 560 at the same height switch wide. 400x300 is compact without being wide, so the
// two flags are independent.
INSTANTIATE_TEST_SUITE_P(
    Breakpoints, MenuLayout,
    testing::Values(LayoutCase{1280, 720, false, true}, LayoutCase{800, 499, true, true},
                    LayoutCase{800, 500, false, true}, LayoutCase{559, 720, false, false},
                    LayoutCase{560, 720, false, true, false}, LayoutCase{400, 300, true, false}));

// Wherever a player puts the window, the page shows every control whole and every text whole:
// nothing runs off the right edge, nothing is cut or shortened with an ellipsis. Low windows
// scroll down to what is below, never sideways.
TEST_F(Menu, EveryControlAndTextFitsAtEverySize) {
    // One window goes through all of these in turn, so a size left over from the previous layout
    // shows up as a failure. Just 480x360 is below the width limit of 560; four sizes are below
    // the height limit of 500.
    const QSize sizes[] = {{480, 360},  {560, 800}, {640, 480},  {700, 700},  {760, 600},
                           {800, 480},  {1024, 600}, {1280, 720}, {2560, 1440}, {560, 499},
                           {600, 900},  {780, 720}};
    build();
    showAndWait(stack_.get(), sizes[0]);
    const auto* scroll = find<QScrollArea>(menu_, QStringLiteral("menu-scroll"));
    for (const QSize size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << 'x' << size.height());
        stack_->resize(size);
        // Until the layouts have settled: a size hint that changes asks for another pass.
        for (int pass = 0; pass < 4; ++pass) QApplication::processEvents();
        // Had the window refused the size, for example because of a minimum, everything below
        // would be measured at another size than the trace names.
        ASSERT_EQ(menu_->size(), size);
        const QWidget* content = scroll->widget();
        EXPECT_LE(content->width(), scroll->viewport()->width()) << "wider than the window";

        for (const QAbstractButton* control : menu_->controls()) {
            // Measured in the coordinates of the scrolled content, so the scroll position plays no
            // part. The width is held to the viewport but the height to the content, because a
            // control further down can be scrolled to and one off to the side cannot.
            const QRect box(control->mapTo(content, QPoint(0, 0)), control->size());
            EXPECT_TRUE(QRect(0, 0, scroll->viewport()->width(), content->height()).contains(box))
                << control->objectName().toStdString();
        }
        for (const QLabel* label : content->findChildren<QLabel*>()) {
            // A label the current layout hides may have a stale geometry, so it is left out.
            // isVisibleTo() still counts labels that are merely scrolled out of view.
            if (!label->isVisibleTo(menu_) || label->text().isEmpty()) continue;
            const QRect room = label->contentsRect();
            // The same alignment and wrapping as the label itself uses. With wrapping the text
            // breaks at the room's width and grows downwards: three lines in a label with room for
            // two fail on height, and one word that is too long fails on width.
            const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
            const QRect needed = label->fontMetrics().boundingRect(room, flags, label->text());
            EXPECT_LE(needed.width(), room.width()) << label->text().toStdString();
            EXPECT_LE(needed.height(), room.height()) << label->text().toStdString();
            const QRect box(label->mapTo(content, QPoint(0, 0)), label->size());
            EXPECT_LE(box.right(), scroll->viewport()->width()) << label->text().toStdString();
        }
        for (const GameMode mode : {GameMode::classic, GameMode::joker}) {
            const ModeCard* card = menu_->modeCard(mode);
            const QFontMetricsF title(card->titleFont());
            const QFontMetricsF subtitle(card->subtitleFont());
            const QRectF titleRoom = card->titleRect();
            const QRectF subtitleRoom = card->subtitleRect();
            EXPECT_LE(title.horizontalAdvance(card->title()), titleRoom.width());
            // The box is 10000 high so that just the width limits the wrapping, and the result has
            // the height the text really needs. That height is then checked from the subtitle's
            // top against the bottom of the card.
            const QRectF wrapped = subtitle.boundingRect(QRectF(0, 0, subtitleRoom.width(), 1e4),
                                                         Qt::TextWordWrap, card->subtitle());
            EXPECT_LE(wrapped.width(), subtitleRoom.width());
            EXPECT_GE(subtitleRoom.top(), titleRoom.bottom());
            EXPECT_LE(subtitleRoom.top() + wrapped.height(), card->height());
            EXPECT_GE(titleRoom.top(), 0);
        }
    }
}

TEST_F(Menu, ResizingLaysOutAgainWithoutScaling) {
    open({1280, 720});
    // Below the height limit of 500, so the page has to turn compact after it was first laid out
    // at full size.
    stack_->resize(800, 480);
    QApplication::processEvents();
    EXPECT_TRUE(menu_->isCompact());
    EXPECT_EQ(menu_->size(), QSize(800, 480));
    EXPECT_EQ(menu_->modeCard(GameMode::joker)->height(), 94);

    // A big window gets the same sizes as 1280x720, not a magnified page.
    stack_->resize(1920, 1080);
    QApplication::processEvents();
    EXPECT_FALSE(menu_->isCompact());
    EXPECT_TRUE(menu_->isWide());
    EXPECT_EQ(menu_->modeCard(GameMode::joker)->height(), 140);
    EXPECT_EQ(find(menu_, QStringLiteral("menu-logo"))->height(), 96);
    EXPECT_EQ(find<QLabel>(menu_, QStringLiteral("menu-headline"))->font().pixelSize(), 46);
    // The body stops growing at 1180, so in a window 1920 wide the rest stays margin.
    EXPECT_LE(find(menu_, QStringLiteral("menu-body"))->width(), 1180);
}

// The cloth lies faintly over the whole page and under everything on it, at every size.
TEST_F(Menu, FeltCoversThePageUnderItsContent) {
    open({1280, 720});
    const auto* felt = find<FeltTexture>(menu_, QStringLiteral("menu-felt"));
    EXPECT_EQ(felt->opacity(), 0.35);
    EXPECT_EQ(felt->geometry(), menu_->rect());
    const QWidget* scroll = find(menu_, QStringLiteral("menu-scroll"));
    const QObjectList& layers = menu_->children();
    // Sibling widgets are stacked in the order of their parent's child list, so the lower index is
    // painted underneath.
    EXPECT_LT(layers.indexOf(felt), layers.indexOf(scroll));
    stack_->resize(800, 480);
    QApplication::processEvents();
    EXPECT_EQ(felt->geometry(), menu_->rect());
}

TEST_F(Menu, LowWindowScrollsInsteadOfCuttingOff) {
    open({800, 300});
    const auto* scroll = find<QScrollArea>(menu_, QStringLiteral("menu-scroll"));
    // The content is taller than the 300 of the window, so the page has to scroll. Were it
    // squeezed to fit, this would fail.
    EXPECT_GT(scroll->widget()->height(), 300);
    // Footer still there at the end of the column.
    EXPECT_TRUE(find(menu_, QStringLiteral("menu-footer"))->isVisibleTo(menu_));
}

// ---- statistics ---------------------------------------------------------------------------

TEST_F(Menu, StatisticsRowFollowsEveryNotification) {
    (*stored_)[QStringLiteral("free_rounds")] = 4;
    (*stored_)[QStringLiteral("free_wins")] = 2;
    build();
    // Until the stored counts arrive, both read 0.
    EXPECT_EQ(labelText(menu_, QStringLiteral("stat-guest")), QStringLiteral("GUEST"));
    EXPECT_EQ(labelText(menu_, QStringLiteral("stat-rounds")), QStringLiteral("0 ROUNDS"));
    EXPECT_EQ(labelText(menu_, QStringLiteral("stat-wins")), QStringLiteral("0 WINS"));
    // The menu asked for them itself: the event loop alone brings them.
    showAndWait(stack_.get(), {1280, 720});
    // Waits on the rounds label alone and then reads both, so the two counts must be updated
    // together.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return labelText(menu_, QStringLiteral("stat-rounds")) != QStringLiteral("0 ROUNDS");
    }));
    EXPECT_EQ(labelText(menu_, QStringLiteral("stat-rounds")), QStringLiteral("4 ROUNDS"));
    EXPECT_EQ(labelText(menu_, QStringLiteral("stat-wins")), QStringLiteral("2 WINS"));

    // A won round adds one to both counts and a lost one to the rounds alone: 4 and 2 become 5 and
    // 3, then 6 and 3.
    ASSERT_TRUE(settle(stats_.record(true)));
    EXPECT_EQ(labelText(menu_, QStringLiteral("stat-rounds")), QStringLiteral("5 ROUNDS"));
    EXPECT_EQ(labelText(menu_, QStringLiteral("stat-wins")), QStringLiteral("3 WINS"));
    ASSERT_TRUE(settle(stats_.record(false)));
    EXPECT_EQ(labelText(menu_, QStringLiteral("stat-rounds")), QStringLiteral("6 ROUNDS"));
    EXPECT_EQ(labelText(menu_, QStringLiteral("stat-wins")), QStringLiteral("3 WINS"));
}

TEST_F(Menu, FirstWonRoundReadsOneInThePlural) {
    open();
    // The store starts empty, so one win gives 1 and 1. The wording stays the same for one as for
    // many.
    ASSERT_TRUE(settle(stats_.record(true)));
    EXPECT_EQ(labelText(menu_, QStringLiteral("stat-rounds")), QStringLiteral("1 ROUNDS"));
    EXPECT_EQ(labelText(menu_, QStringLiteral("stat-wins")), QStringLiteral("1 WINS"));
}

TEST_F(Menu, RowStaysCurrentWhileATableIsOpenAndTheMenuStopsListeningWhenGone) {
    open();
    click(menu_->modeCard(GameMode::classic));
    // Recorded while the table covers the menu, so the labels must follow without being on screen.
    ASSERT_TRUE(settle(stats_.record(true)));
    leaveTable();
    QApplication::processEvents();
    ASSERT_EQ(stack_->top(), menu_);
    EXPECT_EQ(labelText(menu_, QStringLiteral("stat-rounds")), QStringLiteral("1 ROUNDS"));

    stack_.reset();  // the menu goes with its window
    // The menu has to take its listener away as it is destroyed. The record that follows would
    // otherwise notify a menu that no longer exists.
    EXPECT_FALSE(stats_.hasListeners());
    ASSERT_TRUE(settle(stats_.record(false)));
}

// ---- navigation ---------------------------------------------------------------------------

class MenuModes : public Menu, public testing::WithParamInterface<GameMode> {};

TEST_P(MenuModes, ModeCardOpensTheTableOfItsModeAndMenuReturns) {
    open();
    click(menu_->modeCard(GetParam()));
    ASSERT_EQ(stack_->depth(), 2);
    // A QPointer turns null when its object is destroyed, which is how the test sees below that
    // the page is deleted and not merely taken off the stack. The deletion gets its own wait, as
    // it may come after the menu is back on top.
    const QPointer<GameScreen> page = qobject_cast<GameScreen*>(stack_->top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->mode(), GetParam());
    EXPECT_EQ(page->state().mode(), GetParam());
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(menu_->isVisible());

    leaveTable();
    EXPECT_TRUE(QTest::qWaitFor([&] { return stack_->top() == menu_; }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.isNull(); }, 1000));
    EXPECT_EQ(stack_->depth(), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, MenuModes, testing::Values(GameMode::classic, GameMode::joker),
                         [](const auto& info) {
                             return info.param == GameMode::joker ? "joker" : "classic";
                         });

TEST_F(Menu, RulesButtonOpensTheRulesAndTheWholePillClosesThem) {
    open();
    click(find(menu_, QStringLiteral("rules-button")));
    auto* rules = qobject_cast<RulesScreen*>(stack_->top());
    ASSERT_NE(rules, nullptr);
    // At the pill's edge, away from its text.
    QWidget* back = rules->backButton();
    const QRect pill = back->contentsRect();
    click(back, {pill.left() + 4, pill.center().y()});
    EXPECT_EQ(stack_->top(), menu_);
    EXPECT_EQ(stack_->depth(), 1);
}

TEST_F(Menu, PoppingNeverRemovesTheMenu) {
    open();
    // The menu is the bottom page here, so this pop must change nothing.
    stack_->pop();
    EXPECT_EQ(stack_->top(), menu_);
}

// ---- the keyboard --------------------------------------------------------------------------

struct MoveCase {
    // Used for failure messages and as the test's suffix, so it must be unique among the cases and
    // hold just letters, digits or underscores.
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool forward;
};

void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.name;
}

class MenuMoves : public Menu, public testing::WithParamInterface<MoveCase> {};

// From the Classic card, six presses go once round the five controls and the statistics in the
// order they are seen (top to bottom, left to right), in either layout, and wrap.
TEST_P(MenuMoves, GoRoundTheControlsInTheOrderTheyAreSeen) {
    // 1280 gives the side by side layout; 500 is under the limit of 560 and puts the modes below
    // the hero. Each pass builds a new stack and menu, so the focus starts on the Classic card
    // again.
    for (const QSize size : {QSize(1280, 720), QSize(500, 900)}) {
        SCOPED_TRACE(size.width());
        openForKeys(size);
        ASSERT_EQ(focusName(), QStringLiteral("mode-classic"));

        std::vector<QWidget*> seen(menu_->controls().begin(), menu_->controls().end());
        ASSERT_EQ(seen.size(), 5U);
        seen.push_back(menu_->statisticsRow());
        // Compares positions in the menu's coordinates, by height first and from the left within
        // one height. The seen order thus comes from the real layout, and the fixed list below
        // then confirms it.
        std::sort(seen.begin(), seen.end(), [&](const QWidget* a, const QWidget* b) {
            const QPoint pa = a->mapTo(menu_, QPoint());
            const QPoint pb = b->mapTo(menu_, QPoint());
            return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
        });
        QStringList cycle;
        for (const QWidget* control : seen) cycle << control->objectName();
        EXPECT_EQ(cycle,
                  QStringList({QStringLiteral("sound-toggle"), QStringLiteral("privacy-button"),
                               QStringLiteral("rules-button"), QStringLiteral("mode-classic"),
                               QStringLiteral("mode-joker"), QStringLiteral("menu-statistics")}));
        // Starting on the Classic card, which is fourth.
        std::rotate(cycle.begin(), cycle.begin() + 3, cycle.end());
        // Classic stays first while the rest is turned round. Forwards the cycle is classic,
        // joker, statistics, sound, privacy, rules; backwards it is classic, rules, privacy,
        // sound, statistics, joker.
        if (!GetParam().forward) std::reverse(cycle.begin() + 1, cycle.end());
        // The first press already leaves Classic, so it moves to the end: the sixth press must
        // come back to it.
        std::rotate(cycle.begin(), cycle.begin() + 1, cycle.end());

        QStringList visited;
        for (int i = 0; i < 6; ++i) {
            press(GetParam().key, GetParam().modifiers);
            visited << focusName();
        }
        EXPECT_EQ(visited, cycle);
        EXPECT_EQ(stack_->depth(), 1) << "moving opened nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuMoves,
                         testing::Values(MoveCase{"Tab", Qt::Key_Tab, {}, true},
                                         MoveCase{"ShiftTab", Qt::Key_Backtab, Qt::ShiftModifier,
                                                  false},
                                         MoveCase{"Right", Qt::Key_Right, {}, true},
                                         MoveCase{"Down", Qt::Key_Down, {}, true},
                                         MoveCase{"Left", Qt::Key_Left, {}, false},
                                         MoveCase{"Up", Qt::Key_Up, {}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct OpenCase {
    const char* name;
    const char* focusOn;  // the control in focus when the key is pressed
    Qt::Key key;
    GameMode mode;
    // Not necessarily where the key was pressed. After 1 on the rules button the focus returns to
    // the Classic card, the one whose table was opened.
    const char* focusAfter;  // the control in focus back on the menu
};

void PrintTo(const OpenCase& c, std::ostream* out) {
    *out << c.name;
}

class MenuOpensByKey : public Menu, public testing::WithParamInterface<OpenCase> {};

TEST_P(MenuOpensByKey, OpensTheTableOfItsModeAndTheFocusComesBack) {
    const OpenCase& c = GetParam();
    openForKeys();
    find(menu_, QString::fromUtf8(c.focusOn))->setFocus(Qt::OtherFocusReason);
    press(c.key);
    ASSERT_EQ(stack_->depth(), 2);
    const auto* table = qobject_cast<GameScreen*>(stack_->top());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->mode(), c.mode);

    leaveTable();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack_->top() == menu_; }, 2000));
    // The focus can be read just in the active window, so the menu's window is made active again
    // before the name is compared.
    stack_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(stack_.get()));
    EXPECT_EQ(focusName(), QString::fromUtf8(c.focusAfter));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MenuOpensByKey,
    testing::Values(OpenCase{"EnterOnClassic", "mode-classic", Qt::Key_Return, GameMode::classic,
                             "mode-classic"},
                    OpenCase{"KeypadEnterOnJoker", "mode-joker", Qt::Key_Enter, GameMode::joker,
                             "mode-joker"},
                    OpenCase{"SpaceOnJoker", "mode-joker", Qt::Key_Space, GameMode::joker,
                             "mode-joker"},
                    OpenCase{"OneFromTheRulesButton", "rules-button", Qt::Key_1,
                             GameMode::classic, "mode-classic"},
                    OpenCase{"TwoFromTheSoundSwitch", "sound-toggle", Qt::Key_2, GameMode::joker,
                             "mode-joker"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Menu, EnterAndSpacePressTheHeaderButtons) {
    openForKeys();
    auto* toggle = find<QAbstractButton>(menu_, QStringLiteral("sound-toggle"));
    toggle->setFocus(Qt::OtherFocusReason);
    // Return switches the sound off and Space switches it on again, so each key has to work for
    // both checks to hold. Neither may move the focus or open a page.
    press(Qt::Key_Return);
    EXPECT_FALSE(audio_.enabled());
    press(Qt::Key_Space);
    EXPECT_TRUE(audio_.enabled());
    EXPECT_EQ(stack_->depth(), 1);
    EXPECT_EQ(focusName(), QStringLiteral("sound-toggle"));
}

// The rules by Enter, scrolled by the keys, left by Escape: the focus is back on their button.
TEST_F(Menu, RulesPageScrollsByKeyAndEscapeReturnsToTheRulesButton) {
    openForKeys({800, 480});
    find(menu_, QStringLiteral("rules-button"))->setFocus(Qt::OtherFocusReason);
    press(Qt::Key_Return);
    auto* rules = qobject_cast<RulesScreen*>(stack_->top());
    ASSERT_NE(rules, nullptr);
    QScrollBar* bar = rules->sectionsArea()->verticalScrollBar();
    // With less than a page of travel, PageDown would stop at the maximum and the sums below would
    // not hold.
    ASSERT_GT(bar->maximum(), bar->pageStep());
    ASSERT_EQ(bar->value(), 0);

    // With s for the single step and p for the page step, the value goes from 0 to s, s + p, p and
    // back to 0.
    press(Qt::Key_Down);
    EXPECT_EQ(bar->value(), bar->singleStep());
    press(Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), bar->singleStep() + bar->pageStep());
    press(Qt::Key_Up);
    EXPECT_EQ(bar->value(), bar->pageStep());
    press(Qt::Key_PageUp);
    EXPECT_EQ(bar->value(), 0);

    press(Qt::Key_Escape);
    EXPECT_EQ(stack_->top(), menu_);
    EXPECT_EQ(focusName(), QStringLiteral("rules-button"));
}

// ---- the privacy note ---------------------------------------------------------------------

TEST_F(Menu, PrivacyNoteClosesWithCloseOrATapOutsideThatGoesNoFurther) {
    open();
    click(find(menu_, QStringLiteral("privacy-button")));
    PrivacyDialog* dialog = nullptr;
    // The note appears through the event loop, so the condition both waits for it and stores the
    // pointer on the pass that finds it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = menu_->privacyDialog()) != nullptr; }));
    EXPECT_EQ(labelText(dialog, QStringLiteral("privacy-title")), QStringLiteral("Your privacy"));
    EXPECT_EQ(labelText(dialog, QStringLiteral("privacy-text")),
              QStringLiteral("Your round and win counts stay on this device. No account is "
                             "required to play."));
    EXPECT_EQ(dialog->closeButton()->text(), QStringLiteral("CLOSE"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));

    click(dialog->closeButton());
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu_->privacyDialog() == nullptr; }));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    // Again, closed this time by a tap on the rules button beside it, which opens nothing.
    click(find(menu_, QStringLiteral("privacy-button")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu_->privacyDialog() != nullptr; }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    QWidget* rules = find(menu_, QStringLiteral("rules-button"));
    const QPoint outside = rules->mapTo(stack_.get(), rules->rect().center());
    // Were this point covered by the note, the click would land on the note and prove nothing
    // about taps outside it.
    ASSERT_FALSE(dialog->geometry().contains(outside));
    // Sent to the window and not to the rules button, so Qt decides what lies under the point as
    // it does for a real tap. A click sent to the button itself would bypass the note.
    QTest::mouseClick(stack_->windowHandle(), Qt::LeftButton, {}, outside);
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu_->privacyDialog() == nullptr; }));
    // Gives a tap that did slip through the chance to open a page before the stack is checked.
    QApplication::processEvents();
    EXPECT_EQ(stack_->top(), menu_);
    EXPECT_EQ(stack_->depth(), 1);
}

// Opened from the keyboard and closed by Escape, by Enter on CLOSE or by Space on it: each time
// the focus comes back to the privacy button. While it is open the menu's keys do nothing.
TEST_F(Menu, PrivacyNoteByKeyClosesByKeyAndHandsTheFocusBack) {
    openForKeys();
    auto* opener = find<QAbstractButton>(menu_, QStringLiteral("privacy-button"));
    for (const Qt::Key closing : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(closing);
        // Each round starts from the opener, so the focus found there at the end was handed back
        // by the note.
        opener->setFocus(Qt::OtherFocusReason);
        press(Qt::Key_Return);
        PrivacyDialog* dialog = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = menu_->privacyDialog()) != nullptr; }));
        // It lies in the menu's window and holds its keyboard.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->isAncestorOf(QApplication::focusWidget()); }));
        EXPECT_EQ(focusName(), QStringLiteral("privacy-close"));

        // Sent straight to the card, past the focus the note holds. Without the note this key
        // would open the Classic table.
        QTest::keyClick(menu_->modeCard(GameMode::classic), Qt::Key_1);
        QApplication::processEvents();
        EXPECT_EQ(stack_->depth(), 1) << "a key for the menu behind the note";

        // Goes to the CLOSE button, which has the focus: Return and Space press it, and Escape
        // closes the note from there.
        press(closing);
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu_->privacyDialog() == nullptr; }));
        // The window may become active again a little after the note is gone, and until then the
        // focus name would not be reliable.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == stack_.get(); }));
        EXPECT_EQ(focusName(), QStringLiteral("privacy-button"));
    }
}

// ---- accessibility ------------------------------------------------------------------------

// The statistics are a stop of the keyboard, read with their numbers in words.
TEST_F(Menu, TheStatisticsAreReadWithTheirNumbers) {
    open();
    // Qt keeps this interface and owns it, so the test does not delete it. The same node is read
    // again after the two rounds, and its description must then give the new counts.
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(menu_->statisticsRow());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::StaticText);
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("Your statistics"));
    EXPECT_EQ(node->text(QAccessible::Description),
              QStringLiteral("Guest. 0 rounds played. 0 won"));
    EXPECT_TRUE(node->state().focusable);
    ASSERT_TRUE(settle(stats_.record(true)));
    ASSERT_TRUE(settle(stats_.record(false)));
    EXPECT_EQ(node->text(QAccessible::Description),
              QStringLiteral("Guest. 2 rounds played. 1 won"));
}

TEST_F(Menu, EveryControlIsAButtonWithItsLabel) {
    open();
    std::map<QString, QAccessible::Role> found;
    for (QAbstractButton* button : menu_->findChildren<QAbstractButton*>()) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(node, nullptr);
        // Keyed by the spoken name, so buttons with the same name would share an entry. Further
        // buttons in the map do no harm, as just the five names below are looked up.
        found[node->text(QAccessible::Name)] = node->role();
    }
    for (const char* label :
         {"CLASSIC 52 cards", "JOKER 54 cards", "Ad privacy", "Zimoka rules", "Mute sounds"}) {
        // Checked before the lookup with [], which would add a missing name with a default role.
        // The switch is listed as "Mute sounds" because the sound starts switched on.
        ASSERT_TRUE(found.count(QString::fromUtf8(label))) << label;
        EXPECT_EQ(found[QString::fromUtf8(label)], QAccessible::Button) << label;
    }
}

TEST_F(Menu, SoundSwitchFlipsTheOneServiceAndShowsIt) {
    open();
    auto* toggle = find<QAbstractButton>(menu_, QStringLiteral("sound-toggle"));
    ASSERT_TRUE(audio_.enabled());
    EXPECT_EQ(toggle->toolTip(), QStringLiteral("Mute sounds"));
    click(toggle);
    EXPECT_FALSE(audio_.enabled());
    // The text names what the next click will do and not the current state: with the sound off it
    // offers to enable it. Tooltip and accessible name have to change together.
    EXPECT_EQ(toggle->toolTip(), QStringLiteral("Enable sounds"));
    EXPECT_EQ(toggle->accessibleName(), QStringLiteral("Enable sounds"));
}

}  // namespace
}  // namespace tavumo
