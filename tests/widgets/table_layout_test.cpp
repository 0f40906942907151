// The table's metrics and the fitting of a hand into its box: the card sizes every part of the
// table is drawn at, and the rows the two hands break into as they grow.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "widgets/hand_layout.h"
#include "widgets/table_metrics.h"

namespace tavumo {
namespace {

// Lengths worked out by hand for the cases below are given to six decimals.
constexpr double kTolerance = 1e-5;

struct MetricsCase {
    double width;
    double height;
    bool compact;
    double cardHeight;
    double cardWidth;
};

void PrintTo(const MetricsCase& c, std::ostream* out) {
    *out << "table area " << c.width << "x" << c.height;
}

class TableMetricsTest : public testing::TestWithParam<MetricsCase> {};

TEST_P(TableMetricsTest, CompactFlagAndCardSizeFollowTheArea) {
    const MetricsCase& c = GetParam();
    const TableMetrics metrics = TableMetrics::forArea(c.width, c.height);
    EXPECT_EQ(metrics.compact, c.compact);
    EXPECT_NEAR(metrics.cardHeight, c.cardHeight, kTolerance);
    EXPECT_NEAR(metrics.cardWidth, c.cardWidth, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, TableMetricsTest,
    testing::Values(
        // The window's own size: a fifth of the height, five sevenths of that across.
        MetricsCase{1280, 720, false, 144, 102.857143},
        // Too narrow: compact, and the card held to 84 by 60.
        MetricsCase{880, 720, true, 84, 60}, MetricsCase{899, 720, true, 84, 60},
        // Exactly 900 wide and 430 high is the smallest full table.
        MetricsCase{900, 430, false, 86, 61.428571},
        // One pixel too low: compact, 85.8 held to 84.
        MetricsCase{1280, 429, true, 84, 60},
        // Very low: the card never drops below 52.
        MetricsCase{1280, 200, true, 52, 37.142857},
        // Very tall: the card never grows above 156.
        MetricsCase{1920, 1000, false, 156, 111.428571}));

struct FitCase {
    const char* what;
    int count;
    double availableHeight;
    double availableWidth;
    double nominalHeight;
    double nominalWidth;
    int rows;
    int perRow;
    double cardWidth;
    double step;
};

void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.what << ": " << c.count << " cards in " << c.availableWidth << "x"
         << c.availableHeight << ", nominal card " << c.nominalWidth << "x" << c.nominalHeight;
}

class HandLayoutFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(HandLayoutFitTest, FitsTheHandIntoItsBox) {
    const FitCase& c = GetParam();
    const HandLayout layout = HandLayout::fit(c.count, c.availableHeight, c.availableWidth,
                                              c.nominalHeight, c.nominalWidth);
    EXPECT_EQ(layout.rows(), c.rows);
    EXPECT_EQ(layout.perRow(), c.perRow);
    EXPECT_NEAR(layout.cardWidth(), c.cardWidth, kTolerance);
    EXPECT_NEAR(layout.step(), c.step, kTolerance);

    if (c.rows == 0) {
        EXPECT_EQ(layout, HandLayout());
        return;
    }
    // Every card has a place and no row stands empty.
    EXPECT_GE(layout.rows() * layout.perRow(), c.count);
    EXPECT_LT((layout.rows() - 1) * layout.perRow(), c.count);
    // The cards keep the nominal card's shape, never grow past it, and the rows stand 4 apart.
    const double aspect = c.nominalWidth > 0 ? c.nominalHeight / c.nominalWidth : 0;
    EXPECT_NEAR(layout.cardHeight(), aspect * layout.cardWidth(), kTolerance);
    EXPECT_LE(layout.cardWidth(), c.nominalWidth + kTolerance);
    EXPECT_NEAR(layout.rowStep(), layout.cardHeight() + 4, kTolerance);
    if (layout.perRow() > 1) {
        // A neighbour covers at most a fifth of a card, and stands no further off than 8.
        EXPECT_GE(layout.step(), 0.8 * layout.cardWidth() - kTolerance);
        EXPECT_LE(layout.step(), layout.cardWidth() + 8 + kTolerance);
    }
}

// The player's hand at the 1280x720 table: a box 1224 wide and 150 high, cards of 144 high.
// The opponent's hand there: a box 106.56 high for backs of 0.74 times that card.
constexpr double kCardHeight = 144;
constexpr double kCardWidth = 144.0 * 5 / 7;
constexpr double kBackHeight = 0.74 * kCardHeight;
constexpr double kBackWidth = 0.74 * kCardWidth;

INSTANTIATE_TEST_SUITE_P(
    Hands, HandLayoutFitTest,
    testing::Values(
        FitCase{"empty hand", 0, 150, 1224, kCardHeight, kCardWidth, 0, 0, 0, 0},
        FitCase{"fewer than no cards", -2, 150, 1224, kCardHeight, kCardWidth, 0, 0, 0, 0},
        FitCase{"one card stands alone", 1, 150, 1224, kCardHeight, kCardWidth, 1, 1, kCardWidth,
                0},
        FitCase{"seven cards 8 apart", 7, 150, 1224, 144, 102.9, 1, 7, 102.9, 110.9},
        FitCase{"fifteen cards overlap in one row", 15, 150, 1224, kCardHeight, kCardWidth, 1, 15,
                100.327869, 80.262295},
        FitCase{"29 cards still one row", 29, 150, 1224, kCardHeight, kCardWidth, 1, 29, 52.307692,
                41.846154},
        // Two rows of 15 cards as tall as half the box allows, 8 apart again.
        FitCase{"30 cards in two rows", 30, 150, 1224, kCardHeight, kCardWidth, 2, 15, 52.142857,
                60.142857},
        FitCase{"41 backs still one row", 41, kBackHeight, 1224, kBackHeight, kBackWidth, 1, 41,
                37.090909, 29.672727},
        FitCase{"42 backs in two rows", 42, kBackHeight, 1224, kBackHeight, kBackWidth, 2, 21,
                36.628571, 44.628571},
        // Four rows of 25 would give wider cards, but a hand takes three rows at most; 100 / 3
        // rounds up to 34 a row.
        FitCase{"three rows at most", 100, 600, 1224, kCardHeight, kCardWidth, 3, 34, 44.671533,
                35.737226},
        // One row and two rows both give full-size cards: the single row wins.
        FitCase{"a tie keeps fewer rows", 2, 1000, 1224, kCardHeight, kCardWidth, 1, 2, kCardWidth,
                kCardWidth + 8},
        // A narrow, tall box: one card to a row, so no step.
        FitCase{"one card to a row", 2, 1000, 100, kCardHeight, kCardWidth, 2, 1, 100, 0},
        FitCase{"box squeezed below nothing", 3, -10, -50, kCardHeight, kCardWidth, 1, 3, 0, 0},
        FitCase{"card of no size", 3, 150, 1224, 0, 0, 1, 3, 0, 8}));

// Both hands place their cards with one routine: rows fill from the first, and every row, the
// short last one too, stands centred across the box on its own.
TEST(HandLayoutPlace, FillsRowsFromTheFirstAndCentresEachRowShortOnesToo) {
    const struct {
        int count;
        double height;
        double width;
        int rows;
    } cases[] = {{7, 300, 200, 3}, {17, 400, 600, 3}, {5, 220, 150, 2}, {3, 100, 900, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        const HandLayout layout = HandLayout::fit(c.count, c.height, c.width, 140, 100);
        ASSERT_EQ(layout.rows(), c.rows);
        for (int row = 0; row < layout.rows(); ++row) {
            const int first = row * layout.perRow();
            const int last = std::min(c.count, first + layout.perRow()) - 1;
            const HandLayout::Place left = layout.place(first, c.count, c.width);
            const HandLayout::Place right = layout.place(last, c.count, c.width);
            EXPECT_NEAR(left.top, row * layout.rowStep(), kTolerance);
            EXPECT_NEAR(right.top, left.top, kTolerance);
            // As much room on either side of the row.
            EXPECT_NEAR(left.left, c.width - (right.left + layout.cardWidth()), kTolerance);
            EXPECT_NEAR(right.left - left.left, (last - first) * layout.step(), kTolerance);
        }
    }
    // A short last row is narrower than a full one, so it starts further in.
    const HandLayout layout = HandLayout::fit(7, 300, 200, 140, 100);
    EXPECT_GT(layout.place(6, 7, 200).left, layout.place(3, 7, 200).left);
}

}  // namespace
}  // namespace tavumo
