// The result panel over the table: what it says for a won, a lost and a cut round, and that
// only its two buttons act.

#include <QApplication>
#include <QMouseEvent>

#include "screen_test_support.h"
#include "screens/result_screen.h"
#include "screens/screen_icons.h"
#include "screens/screen_style.h"
#include "widgets/game_button.h"

namespace tavumo {
namespace {

using namespace testing_support;

const QColor kLightGold = QColor::fromRgba(0xFFFFE28A);
const QColor kOffWhite = QColor::fromRgba(0xFFFFFAEF);

// Stands for the table under the panel: counts the taps that reach it.
class Table : public QWidget {
public:
    int taps = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++taps; }
};

struct ResultCase {
    const char* name;
    const char* winner;
    int player, opponent;
    bool cut;
    // expected
    bool won;
    const char* title;
    const char* winnerColumn;
};

void PrintTo(const ResultCase& c, std::ostream* out) {
    *out << c.name;
}

class ResultVariants : public testing::TestWithParam<ResultCase> {};

TEST_P(ResultVariants, ShowWhatTheyAreGiven) {
    const ResultCase& c = GetParam();
    Table table;
    auto* result =
        new ResultScreen(QString::fromUtf8(c.winner), c.player, c.opponent, c.cut, {}, {}, &table);
    showAndWait(&table, {1280, 720});
    EXPECT_EQ(result->won(), c.won);
    EXPECT_EQ(result->geometry(), table.rect());

    const auto* title = find<StyledLabel>(result, QStringLiteral("result-title"));
    EXPECT_EQ(title->text().toStdString(), c.title);
    EXPECT_EQ(title->style().color, c.won ? kLightGold : QColor::fromRgba(0xFFFF4048));
    EXPECT_EQ(title->style().size, 34);
    EXPECT_EQ(find<IconView>(result, QStringLiteral("result-icon"))->icon(),
              c.won ? ScreenIcon::trophy : ScreenIcon::flag);
    EXPECT_EQ(result->findChild<QWidget*>(QStringLiteral("cut-badge")) != nullptr, c.cut);

    // Both scores, each in its column; exactly one column is the winner's.
    const QString winnerColumn = QString::fromUtf8(c.winnerColumn);
    for (const auto& [column, score] : {std::pair{QStringLiteral("score-you"), c.player},
                                        std::pair{QStringLiteral("score-opponent"), c.opponent}}) {
        const QWidget* box = find(result, column);
        const auto* value = find<StyledLabel>(box, QStringLiteral("score"));
        EXPECT_EQ(value->text(), QString::number(score));
        const bool isWinner = column == winnerColumn;
        EXPECT_EQ(value->style().color, isWinner ? kLightGold : kOffWhite) << column.toStdString();
        const auto* mark = box->findChild<QLabel*>(QStringLiteral("winner-mark"));
        EXPECT_EQ(mark != nullptr, isWinner) << column.toStdString();
        if (mark) {
            EXPECT_EQ(mark->text(), QStringLiteral("WINNER"));
        }
    }
    EXPECT_EQ(result->findChildren<QLabel*>(QStringLiteral("winner-mark")).size(), 1);

    // The panel keeps its width, centred.
    EXPECT_EQ(find<DecoratedPanel>(result, QStringLiteral("result-panel"))->boxRect().width(), 430);
    const QRect panel = result->panel()->geometry();
    EXPECT_NEAR(panel.center().x(), table.rect().center().x(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, ResultVariants,
    testing::Values(
        ResultCase{"won", "You", 0, 37, false, true, "YOU WIN!", "score-you"},
        ResultCase{"lost", "Opponent", 42, 0, false, false, "YOU LOSE", "score-opponent"},
        ResultCase{"cutWon", "You", 12, 55, true, true, "YOU WIN!", "score-you"},
        // Equal scores after a cut: the name decides, not the numbers.
        ResultCase{"cutLostOnEqualScores", "Opponent", 14, 14, true, false, "YOU LOSE",
                   "score-opponent"},
        // Only the exact name is a win.
        ResultCase{"nameInOtherCase", "you", 3, 9, false, false, "YOU LOSE", "score-opponent"},
        ResultCase{"emptyName", "", 3, 9, false, false, "YOU LOSE", "score-opponent"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResultScreen, EachButtonRunsItsOwnCallbackOnEveryRelease) {
    Table table;
    int playAgain = 0;
    int menu = 0;
    auto* result = new ResultScreen(
        QStringLiteral("You"), 0, 20, false, [&] { ++playAgain; }, [&] { ++menu; }, &table);
    showAndWait(&table, {800, 480});
    ASSERT_EQ(result->playAgainButton()->text(), QStringLiteral("PLAY AGAIN"));
    ASSERT_EQ(result->menuButton()->text(), QStringLiteral("MENU"));
    EXPECT_EQ(result->playAgainButton()->accessibleName(), QStringLiteral("PLAY AGAIN"));
    EXPECT_EQ(result->menuButton()->accessibleName(), QStringLiteral("MENU"));
    // Red on the left, gold on the right.
    EXPECT_LT(result->playAgainButton()->x(), result->menuButton()->x());

    // Pressed, nothing yet; released, the callback runs.
    QTest::mousePress(result->playAgainButton(), Qt::LeftButton);
    EXPECT_EQ(playAgain, 0);
    QTest::mouseRelease(result->playAgainButton(), Qt::LeftButton);
    EXPECT_EQ(playAgain, 1);
    click(result->playAgainButton());
    EXPECT_EQ(playAgain, 2);
    click(result->menuButton());
    EXPECT_EQ(menu, 1);
    EXPECT_EQ(playAgain, 2);

    // Pressed and released away from the button: nothing runs.
    QTest::mousePress(result->menuButton(), Qt::LeftButton);
    QTest::mouseRelease(result->menuButton(), Qt::LeftButton, {}, QPoint(-30, -30));
    EXPECT_EQ(menu, 1);
}

TEST(ResultScreen, TapsAroundThePanelNeverReachTheTable) {
    Table table;
    int calls = 0;
    auto* result = new ResultScreen(
        QStringLiteral("Opponent"), 30, 2, true, [&] { ++calls; }, [&] { ++calls; }, &table);
    showAndWait(&table, {1280, 720});
    click(result, {20, 20});
    click(result, {1260, 700});
    click(result->panel(), {result->panel()->width() / 2, 4});
    EXPECT_EQ(table.taps, 0);
    EXPECT_EQ(calls, 0);

    // It keeps covering the table when the window changes size.
    table.resize(900, 500);
    QApplication::processEvents();
    EXPECT_EQ(result->geometry(), table.rect());
}

// In a window too low for the whole panel the icon above the title gives way, so that nothing
// else is squeezed; it comes back when the window grows. A cut round's badge makes the panel
// taller.
TEST(ResultScreen, ALowWindowDropsTheIconAndSqueezesNothing) {
    struct Case {
        bool cut;
        int height;
        bool iconShows;
    };
    for (const Case c : {Case{false, 400, true}, Case{true, 400, false}, Case{false, 340, false}}) {
        Table table;
        auto* result = new ResultScreen(QStringLiteral("You"), 0, 54, c.cut, {}, {}, &table);
        showAndWait(&table, {640, c.height});
        const auto* icon = find(result, QStringLiteral("result-icon"));
        EXPECT_EQ(icon->isVisible(), c.iconShows) << c.cut << ' ' << c.height;
        EXPECT_GE(result->panel()->height(), result->panel()->sizeHint().height()) << c.height;
        EXPECT_TRUE(table.rect().contains(result->panel()->geometry())) << c.height;

        table.resize(1280, 720);
        QApplication::processEvents();
        EXPECT_TRUE(icon->isVisible());
        EXPECT_GE(result->panel()->height(), result->panel()->sizeHint().height());
    }
}

}  // namespace
}  // namespace tavumo
