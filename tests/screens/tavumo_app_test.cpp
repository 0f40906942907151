// The root of the UI: the application-wide look it sets, the menu as the first page, and the
// frame that hands every page the whole window without scaling it.

#include <QApplication>
#include <QFontInfo>
#include <QStandardPaths>

#include "landscape_viewport.h"
#include "screen_test_support.h"
#include "screens/main_menu_screen.h"
#include "screens/mode_card.h"
#include "screens/page_stack.h"
#include "screens/pill_button.h"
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

}  // namespace
}  // namespace tavumo
