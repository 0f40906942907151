#pragma once

// How a hand of cards fits into its box: in one to three rows, each card as large as the box
// and the nominal card allow, neighbours standing 8 apart where there is room and otherwise
// overlapping so that each card still shows at least 80 % of its width. Both the player's hand
// and the opponent's face-down hand are laid out with it.

namespace tavumo {

class HandLayout {
public:
    // The gap between neighbouring cards where space allows, and between rows.
    static constexpr double kCardGap = 8;
    static constexpr double kRowGap = 4;
    // The share of a card's width its right-hand neighbour may cover at most.
    static constexpr double kMaxOverlap = 0.2;
    static constexpr int kMaxRows = 3;

    // The empty layout: no rows, all lengths 0.
    HandLayout() = default;

    // The layout of `count` cards in a box of the available size, given the nominal card size.
    // The cards keep the nominal card's shape and are never larger than it. Tries each row count
    // from one to three (never more rows than cards) and keeps the one with the widest cards,
    // the fewer rows on a tie.
    static HandLayout fit(int count, double availableHeight, double availableWidth,
                          double cardHeight, double cardWidth);

    // Number of rows, 1 to 3; 0 for an empty hand.
    int rows() const { return rows_; }
    // Cards per row; the last row may hold fewer.
    int perRow() const { return perRow_; }
    double cardWidth() const { return cardWidth_; }
    double cardHeight() const { return cardHeight_; }
    // Distance between the left edges of neighbouring cards in a row; 0 when a row holds one.
    double step() const { return step_; }
    // Distance between the tops of neighbouring rows: the card height and the row gap.
    double rowStep() const { return rowStep_; }

    // Where card `index` of `count` lies in a box `boxWidth` wide: rows fill from the first,
    // each row (a short last one too) centred across on its own; `top` is measured from the
    // first row's top.
    struct Place {
        double left = 0;
        double top = 0;
        bool operator==(const Place&) const = default;
    };
    Place place(int index, int count, double boxWidth) const;

    friend bool operator==(const HandLayout&, const HandLayout&) = default;

private:
    HandLayout(int rows, int perRow, double cardWidth, double cardHeight, double step,
               double rowStep);

    int rows_ = 0;
    int perRow_ = 0;
    double cardWidth_ = 0;
    double cardHeight_ = 0;
    double step_ = 0;
    double rowStep_ = 0;
};

}  // namespace tavumo
