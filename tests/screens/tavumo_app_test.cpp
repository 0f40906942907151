// The root of the UI: the application-wide look it sets, the menu as the first page, and the
// frame that hands every page the whole window without scaling it.

#include <QApplication>
#include <QFontInfo>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>

#include "landscape_viewport.h"
#include "screen_test_support.h"
#include "screens/main_menu_screen.h"
#include "screens/mode_card.h"
#include "screens/page_stack.h"
#include "screens/pill_button.h"
#include "screens/privacy_dialog.h"
#include "screens/rules_screen.h"
#include "services/game_fonts.h"
#include "tavumo_app.h"
#include "theme/app_theme.h"
#include "theme/color_scheme.h"
#include "widgets/focus_ring.h"

namespace tavumo {
namespace {

using namespace testing_support;

class App : public testing::Test {
protected:
    static void SetUpTestSuite() {
        QStandardPaths::setTestModeEnabled(true);
        static const bool registered =
            GameFonts::registerAll(QStringLiteral(TAVUMO_TEST_ASSET_ROOT)).isEmpty();
        ASSERT_TRUE(registered) << "fonts missing under " << TAVUMO_TEST_ASSET_ROOT;
    }
};

TEST_F(App, SetsTheApplicationWideLook) {
    TavumoApp app;
    EXPECT_EQ(app.windowTitle(), QStringLiteral("TAVUMO"));
    EXPECT_TRUE(QGuiApplication::applicationDisplayName() != QStringLiteral("TAVUMO"));
    EXPECT_EQ(QLocale().name(), QStringLiteral("en_US"));
    // The game's names in order, and text really set in Comic Neue.
    QStringList names = QApplication::font().families();
    names.removeIf([](const QString& f) {
        return f != QStringLiteral("ComicNeue") && f != QStringLiteral("CardSymbols") &&
               f != QStringLiteral("Roboto");
    });
    EXPECT_EQ(names, QStringList({QStringLiteral("ComicNeue"), QStringLiteral("CardSymbols"),
                                  QStringLiteral("Roboto")}));
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("Comic Neue"));
    EXPECT_EQ(QFontInfo(app.menu()->font()).family(), QStringLiteral("Roboto"));

    // Dark standard controls, gold where they are emphasised.
    const QPalette palette = QApplication::palette();
    EXPECT_LT(palette.color(QPalette::Window).lightnessF(), 0.25);
    EXPECT_GT(palette.color(QPalette::WindowText).lightnessF(), 0.75);
    const QColor gold = palette.color(QPalette::Highlight);
    EXPECT_NEAR(gold.hueF(), ColorScheme::kGoldSeed.hueF(), 0.03);
    EXPECT_EQ(palette.color(QPalette::ButtonText), gold);

    EXPECT_EQ(app.palette().color(QPalette::Window), QColor::fromRgba(0xFF132B28));
    EXPECT_TRUE(app.autoFillBackground());
}

TEST_F(App, MenuIsTheRootPageInsideTheViewport) {
    TavumoApp app;
    showAndWait(&app, {1280, 720});
    ASSERT_NE(app.pages(), nullptr);
    EXPECT_EQ(app.pages()->depth(), 1);
    EXPECT_EQ(app.pages()->top(), app.menu());
    EXPECT_EQ(app.viewport()->child(), app.pages());
    EXPECT_EQ(app.menu()->size(), QSize(1280, 720));
}

TEST_F(App, ResizingGivesEveryPageTheNewSizeUnscaled) {
    TavumoApp app;
    showAndWait(&app, {1280, 720});
    click(app.menu()->findChild<QWidget*>(QStringLiteral("rules-button")));
    auto* rules = qobject_cast<RulesScreen*>(app.pages()->top());
    ASSERT_NE(rules, nullptr);
    const QSize pill = rules->backButton()->size();

    for (const QSize size : {QSize(800, 480), QSize(1920, 1080), QSize(560, 499)}) {
        app.resize(size);
        QApplication::processEvents();
        EXPECT_EQ(app.viewport()->size(), size);
        EXPECT_EQ(rules->size(), size);
        EXPECT_EQ(rules->backButton()->size(), pill) << "scaled at " << size.width();
    }
    // Back on the menu, it is laid out for the window as it is now.
    click(rules->backButton());
    ASSERT_EQ(app.pages()->top(), app.menu());
    EXPECT_EQ(app.menu()->size(), QSize(560, 499));
    EXPECT_TRUE(app.menu()->isCompact());
    EXPECT_TRUE(app.menu()->isWide());
}

// The game brings the keyboard's ring: Tab on the menu puts it, gold, around the next mode card
// on the dark cloth, and a click takes it away.
TEST_F(App, KeyboardRingShowsOnTheMenuAfterTabAndGoesAtAClick) {
    TavumoApp app;
    showAndWait(&app, {1280, 720});
    app.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app));
    FocusRing* ring = FocusRing::instance();
    ASSERT_NE(ring, nullptr);
    ring->setKeyboardMode(false);
    EXPECT_FALSE(ring->isShowing());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    const ModeCard* joker = app.menu()->modeCard(GameMode::joker);
    ASSERT_EQ(ring->target(), joker);
    ASSERT_TRUE(ring->isShowing());
    const int reach = FocusRing::kReach;
    EXPECT_EQ(
        ring->ringRect(),
        QRect(joker->mapTo(&app, QPoint()), joker->size()).adjusted(-reach, -reach, reach, reach));
    const QImage shot = app.grab(ring->ringRect()).toImage();
    const int middle = shot.width() / 2;
    EXPECT_EQ(shot.pixelColor(middle, FocusRing::kOutline + 1).rgb(),
              AppTheme::kHighlightGold.rgb());
    EXPECT_LT(shot.pixelColor(middle, 0).lightnessF(), 0.2);

    click(app.menu()->findChild<QWidget*>(QStringLiteral("menu-footer")));
    EXPECT_FALSE(ring->isShowing());
}

// ---- the window's keys ------------------------------------------------------------------------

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

// The game alone in its window, as the player sees it, with the keyboard in it.
class AppKeys : public App {
protected:
    void SetUp() override {
        showAndWait(&app_, {640, 400});
        app_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&app_));
        // The test goes on after the window closes.
        QGuiApplication::setQuitOnLastWindowClosed(false);
    }
    void TearDown() override { QGuiApplication::setQuitOnLastWindowClosed(true); }

    TavumoApp app_;
};

// Where the player is when a window key is pressed.
enum class Where { menu, rules, privacyNote };

void PrintTo(Where where, std::ostream* out) {
    *out << (where == Where::menu ? "menu" : where == Where::rules ? "rules" : "privacyNote");
}

class WindowKeysOn : public AppKeys, public testing::WithParamInterface<Where> {
protected:
    void goThere() {
        if (GetParam() == Where::rules) click(find(app_.menu(), QStringLiteral("rules-button")));
        if (GetParam() == Where::privacyNote) {
            click(find(app_.menu(), QStringLiteral("privacy-button")));
            ASSERT_NE(app_.menu()->privacyDialog(), nullptr);
            // The keyboard is on the note's button, not on the game behind it.
            ASSERT_EQ(QApplication::focusWidget(), app_.menu()->privacyDialog()->closeButton());
        }
    }
};

// F11 puts the window in full screen and back to its own size, once per press however long it
// is held; Ctrl+Q closes it as its close button does. From every page, whatever has the keyboard.
TEST_P(WindowKeysOn, F11SwitchesFullScreenAndCtrlQClosesTheWindow) {
    goThere();
    const int depth = app_.pages()->depth();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    const QRect normal = app_.geometry();

    systemKey(&app_, Qt::Key_F11, {}, 1);  // held: one press and a repeat
    EXPECT_TRUE(app_.isFullScreen());
    // The window system answers with the new size.
    EXPECT_TRUE(QTest::qWaitFor([&] { return app_.geometry() == app_.screen()->geometry(); }));
    EXPECT_EQ(app_.pages()->top()->size(), app_.size());
    systemKey(&app_, Qt::Key_F11);
    EXPECT_FALSE(app_.isFullScreen());
    EXPECT_TRUE(QTest::qWaitFor([&] { return app_.geometry() == normal; }));
    EXPECT_EQ(app_.pages()->top()->size(), normal.size());
    // Nothing else happened: the same page, the keyboard where it was.
    EXPECT_EQ(app_.pages()->depth(), depth);
    EXPECT_EQ(QApplication::focusWidget(), focus);

    const CloseCount closes(&app_);
    systemKey(&app_, Qt::Key_Q, Qt::ControlModifier, 2);
    EXPECT_EQ(closes.count, 1);
    EXPECT_FALSE(app_.isVisible());
    // An open dialog goes with the window, as it does when the window is closed.
    EXPECT_EQ(app_.menu()->privacyDialog(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Pages, WindowKeysOn,
                         testing::Values(Where::menu, Where::rules, Where::privacyNote));

// Q alone, or with Alt, is not the quit key.
TEST_F(AppKeys, OnlyCtrlQCloses) {
    const CloseCount closes(&app_);
    systemKey(&app_, Qt::Key_Q);
    systemKey(&app_, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(closes.count, 0);
    EXPECT_TRUE(app_.isVisible());
}

// F1 opens the rules from the menu, once however long it is held, and back on the menu the
// keyboard is on the rules button; it does nothing on the rules page or over the privacy note.
TEST_F(AppKeys, F1OpensTheRulesFromTheMenu) {
    ASSERT_EQ(QApplication::focusWidget(), app_.menu()->modeCard(GameMode::classic));
    systemKey(&app_, Qt::Key_F1, {}, 2);
    ASSERT_EQ(app_.pages()->depth(), 2);
    auto* rules = qobject_cast<RulesScreen*>(app_.pages()->top());
    ASSERT_NE(rules, nullptr);
    systemKey(&app_, Qt::Key_F1);
    EXPECT_EQ(app_.pages()->depth(), 2);

    click(rules->backButton());
    ASSERT_EQ(app_.pages()->top(), app_.menu());
    EXPECT_EQ(QApplication::focusWidget(), find(app_.menu(), QStringLiteral("rules-button")));

    click(find(app_.menu(), QStringLiteral("privacy-button")));
    ASSERT_NE(app_.menu()->privacyDialog(), nullptr);
    systemKey(&app_, Qt::Key_F1);
    EXPECT_EQ(app_.pages()->depth(), 1);
    EXPECT_NE(app_.menu()->privacyDialog(), nullptr);
}

}  // namespace
}  // namespace tavumo
