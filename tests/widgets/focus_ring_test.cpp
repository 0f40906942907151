// The keyboard's focus ring on plain widgets: when it shows and hides, where it lies as the
// control moves, how it survives the control's end and windows coming and going, and that it
// is painted in the highlight gold.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <cctype>
#include <cstdlib>
#include <memory>

#include "theme/app_theme.h"
#include "widgets/focus_ring.h"

namespace tavumo {
namespace {

// A window with two buttons side by side inside a panel, and a page-like widget that holds the
// focus without being a control; the first button has the focus.
class Ring : public testing::Test {
protected:
    void SetUp() override {
        ring_ = &FocusRing::install(*qApp);
        ring_->setKeyboardMode(false);
        window_ = std::make_unique<QWidget>();
        window_->resize(400, 300);
        panel_ = new QWidget(window_.get());
        panel_->setGeometry(20, 20, 360, 200);
        first_ = button(QStringLiteral("first"), {30, 40, 120, 40});
        second_ = button(QStringLiteral("second"), {180, 40, 120, 160});
        page_ = new QWidget(window_.get());
        page_->setGeometry(0, 240, 400, 60);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        first_->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), first_);
    }

    void TearDown() override { ring_->setKeyboardMode(false); }

    QPushButton* button(const QString& name, QRect geometry) {
        auto* b = new QPushButton(name, panel_);
        b->setObjectName(name);
        b->setGeometry(geometry);
        return b;
    }

    // The ring's bounds expected around a control, in its window's coordinates.
    static QRect around(const QWidget* control) {
        const int reach = FocusRing::kReach;
        return QRect(control->mapTo(control->window(), QPoint()), control->size())
            .adjusted(-reach, -reach, reach, reach);
    }

    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    FocusRing* ring_ = nullptr;
    std::unique_ptr<QWidget> window_;
    QWidget* panel_ = nullptr;
    QPushButton* first_ = nullptr;
    QPushButton* second_ = nullptr;
    QWidget* page_ = nullptr;
};

TEST_F(Ring, HiddenUntilTabThenAroundTheFocusAndGoneAtAMousePress) {
    EXPECT_EQ(FocusRing::instance(), ring_);
    EXPECT_EQ(&FocusRing::install(*qApp), ring_) << "one ring for the application";
    EXPECT_FALSE(ring_->isShowing());
    EXPECT_TRUE(ring_->ringRect().isEmpty());

    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), second_);
    EXPECT_TRUE(ring_->isShowing());
    EXPECT_EQ(ring_->target(), second_);
    EXPECT_EQ(ring_->ringRect(), around(second_));

    // Clicking a control moves the focus without a ring; the keyboard brings it back.
    QTest::mouseClick(first_, Qt::LeftButton);
    EXPECT_FALSE(ring_->isShowing());
    EXPECT_FALSE(ring_->isKeyboardMode());
    press(Qt::Key_Space);
    EXPECT_TRUE(ring_->isShowing());
    EXPECT_EQ(ring_->ringRect(), around(first_));
}

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool shows;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class RingKeys : public Ring, public testing::WithParamInterface<KeyCase> {};

TEST_P(RingKeys, KeysThatMoveOrActShowIt) {
    // Sent to the page, so that no key moves the focus away from the first button.
    QTest::keyClick(page_, GetParam().key, GetParam().modifiers);
    EXPECT_EQ(ring_->isShowing(), GetParam().shows);
}

INSTANTIATE_TEST_SUITE_P(Keys, RingKeys,
                         testing::Values(KeyCase{"Right", Qt::Key_Right, {}, true},
                                         KeyCase{"Enter", Qt::Key_Return, {}, true},
                                         KeyCase{"Escape", Qt::Key_Escape, {}, true},
                                         KeyCase{"letter D", Qt::Key_D, {}, true},
                                         KeyCase{"digit 2", Qt::Key_2, {}, true},
                                         KeyCase{"Shift alone", Qt::Key_Shift, Qt::ShiftModifier,
                                                 false},
                                         KeyCase{"Ctrl+Q", Qt::Key_Q, Qt::ControlModifier, false},
                                         KeyCase{"F5", Qt::Key_F5, {}, false}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

TEST_F(Ring, FollowsTheControlAndWhatItSitsIn) {
    ring_->setKeyboardMode(true);
    ASSERT_EQ(ring_->ringRect(), around(first_));

    first_->move(50, 100);
    EXPECT_EQ(ring_->ringRect(), around(first_));
    first_->resize(200, 60);
    EXPECT_EQ(ring_->ringRect(), around(first_));
    panel_->move(0, 0);
    EXPECT_EQ(ring_->ringRect(), around(first_));

    first_->hide();  // Qt hands the focus on to the next control
    ASSERT_EQ(ring_->target(), second_);
    EXPECT_EQ(ring_->ringRect(), around(second_));
}

TEST_F(Ring, StaysOnTopOfWidgetsAddedOrRaisedInItsWindow) {
    ring_->setKeyboardMode(true);
    const auto topmost = [&] { return window_->children().last()->objectName(); };
    ASSERT_EQ(topmost(), QStringLiteral("focus-ring"));
    auto* cover = new QWidget(window_.get());
    cover->setGeometry(window_->rect());
    cover->show();
    QApplication::processEvents();
    EXPECT_EQ(topmost(), QStringLiteral("focus-ring"));
    panel_->raise();
    QApplication::processEvents();
    EXPECT_EQ(topmost(), QStringLiteral("focus-ring"));
}

// A page that takes the focus to hear its keys is no control: no ring lies around it.
TEST_F(Ring, NoRingAroundAWidgetThatTakesNoFocusItself) {
    ring_->setKeyboardMode(true);
    page_->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), page_);
    EXPECT_FALSE(ring_->isShowing());
}

TEST_F(Ring, SurvivesTheControlsEndAndFollowsIntoAnotherWindowAndBack) {
    ring_->setKeyboardMode(true);
    delete first_;  // a played card: gone while the ring is around it
    QApplication::processEvents();
    EXPECT_TRUE(ring_->target() == nullptr || ring_->target()->isVisible());

    // A dialog window of its own takes the focus, and the ring goes with it.
    auto dialog = std::make_unique<QWidget>(window_.get(), Qt::Dialog | Qt::FramelessWindowHint);
    dialog->resize(200, 120);
    auto* close = new QPushButton(QStringLiteral("CLOSE"), dialog.get());
    close->setGeometry(40, 40, 100, 40);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    close->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(ring_->isShowing());
    EXPECT_EQ(ring_->target(), close);
    EXPECT_EQ(ring_->ringRect(), around(close));

    // The dialog goes, and the ring with it; back in the game's window it is made again.
    dialog.reset();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    second_->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(ring_->isShowing());
    EXPECT_EQ(ring_->ringRect(), around(second_));
}

// Without a window manager the game's window may never be activated; its keys still move the
// focus inside it, silently, and the ring follows them there.
TEST_F(Ring, FollowsTheKeysInAWindowThatWasNeverActivated) {
    QWidget quiet;
    quiet.resize(300, 200);
    auto* one = new QPushButton(QStringLiteral("one"), &quiet);
    one->setGeometry(20, 20, 100, 40);
    auto* two = new QPushButton(QStringLiteral("two"), &quiet);
    two->setGeometry(20, 100, 100, 40);
    quiet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&quiet));
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window_.get(); }));
    one->setFocus(Qt::OtherFocusReason);
    ASSERT_FALSE(one->hasFocus()) << "the quiet window is not active";

    QTest::keyClick(one, Qt::Key_Tab);
    ASSERT_EQ(quiet.focusWidget(), two);
    QApplication::processEvents();
    EXPECT_EQ(ring_->target(), two);
    EXPECT_TRUE(ring_->isShowing());
    EXPECT_EQ(ring_->ringRect(), around(two));
}

// The gold band lies just outside the control, between dark lines; the middle of the control is
// left as it is.
TEST_F(Ring, PaintsTheHighlightGoldAroundTheControl) {
    first_->setFlat(true);
    ring_->setKeyboardMode(true);
    const QRect ring = ring_->ringRect();
    const QImage shot = window_->grab().toImage();
    const auto at = [&](int x, int y) { return shot.pixelColor(x, y); };
    // Antialiasing may soften a curved stretch by a shade.
    const auto gold = [](const QColor& c) {
        const QColor g = AppTheme::kHighlightGold;
        return std::abs(c.red() - g.red()) <= 6 && std::abs(c.green() - g.green()) <= 6 &&
               std::abs(c.blue() - g.blue()) <= 6;
    };
    const int middleX = ring.center().x();
    const int goldY = ring.top() + FocusRing::kOutline + FocusRing::kStroke / 2;
    EXPECT_EQ(at(middleX, goldY).rgb(), AppTheme::kHighlightGold.rgb());
    EXPECT_TRUE(
        gold(at(ring.left() + FocusRing::kOutline + FocusRing::kStroke / 2, ring.center().y())))
        << "round end of the pill";
    EXPECT_LT(at(middleX, ring.top()).lightnessF(), 0.2) << "dark outer line";
    EXPECT_LT(at(middleX, goldY + 2).lightnessF(), 0.2) << "dark inner line";
    EXPECT_FALSE(gold(at(middleX, ring.center().y()))) << "the control's middle";
}

}  // namespace
}  // namespace tavumo
