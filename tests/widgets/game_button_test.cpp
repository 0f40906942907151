// GameButton: it sinks while held, runs its action once on a completed press, and nothing when
// the press is dragged off; the accessibility press runs it like a click.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

#include "widgets/game_button.h"

namespace tavumo {
namespace {

// Drives a shown GameButton with synthetic mouse events and the accessibility press, and judges it
// by what its action leaves behind. The action calls onPressed(), which counts runs in runs_ and
// notes whether the button still reported itself down at that moment. Since the sink is animated,
// the tests poll for its end value, and some read runs_ again after a wait to catch a late second
// run.
class GameButtonTest : public testing::Test {
protected:
    // The action writes members declared after button_, so it must not run while button_ is still
    // being constructed.
    GameButtonTest() : button_(QStringLiteral("PLAY AGAIN"), [this] { onPressed(); }) {
        button_.resize(button_.sizeHint());
        button_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&button_));
    }

    void onPressed() {
        ++runs_;
        downWhileRunning_ = button_.isDown();
    }
    // The comparison is exact, so the animation has to land on the end value itself; after 500 ms
    // this returns false.
    bool settlesAt(qreal sink) {
        return QTest::qWaitFor([&] { return button_.sink() == sink; }, 500);
    }

    GameButton button_;
    int runs_ = 0;
    // Starts true so that the later EXPECT_FALSE passes only if onPressed() ran and found the
    // button up.
    bool downWhileRunning_ = true;
};

TEST_F(GameButtonTest, SinksWhileHeldAndRunsOnceOnRelease) {
    const QPoint centre = button_.rect().center();
    QTest::mousePress(&button_, Qt::LeftButton, {}, centre);
    EXPECT_TRUE(button_.isDown());
    EXPECT_EQ(runs_, 0);
    EXPECT_TRUE(settlesAt(GameButton::kSink));

    QTest::mouseRelease(&button_, Qt::LeftButton, {}, centre);
    EXPECT_EQ(runs_, 1);
    EXPECT_FALSE(downWhileRunning_);
    EXPECT_TRUE(settlesAt(0));
    EXPECT_EQ(runs_, 1);
}

TEST_F(GameButtonTest, DraggingOffCancelsThePress) {
    const QPoint centre = button_.rect().center();
    const QPoint outside(button_.width() + 30, centre.y());
    QTest::mousePress(&button_, Qt::LeftButton, {}, centre);
    QTest::mouseMove(&button_, outside);
    EXPECT_FALSE(button_.isDown());
    EXPECT_TRUE(settlesAt(0));
    // Coming back before letting go does not renew the cancelled press.
    QTest::mouseMove(&button_, centre);
    EXPECT_FALSE(button_.isDown());
    QTest::mouseRelease(&button_, Qt::LeftButton, {}, centre);
    EXPECT_EQ(runs_, 0);

    QTest::mousePress(&button_, Qt::LeftButton, {}, centre);
    // No move comes between press and release, so the release position alone has to cancel.
    QTest::mouseRelease(&button_, Qt::LeftButton, {}, outside);
    EXPECT_EQ(runs_, 0);
    EXPECT_TRUE(settlesAt(0));

    // The next press works as ever.
    QTest::mouseClick(&button_, Qt::LeftButton, {}, centre);
    EXPECT_EQ(runs_, 1);
}

TEST_F(GameButtonTest, IsAnAccessibleButtonNamedByItsLabel) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&button_);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::Button);
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("PLAY AGAIN"));
    ASSERT_NE(node->actionInterface(), nullptr);
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs_ == 1; }, 500));
    QTest::qWait(50);
    EXPECT_EQ(runs_, 1);
}

TEST_F(GameButtonTest, GoldOrRed) {
    const auto middle = [&] {
        return button_.grab().toImage().pixelColor(8, button_.height() / 2);
    };
    const QColor gold = middle();
    // The green channel tells the two apart: above 120 for gold, below 80 for red.
    EXPECT_GT(gold.green(), 120);
    button_.setGold(false);
    const QColor red = middle();
    EXPECT_GT(red.red(), 150);
    EXPECT_LT(red.green(), 80);
}

}  // namespace
}  // namespace tavumo
