#pragma once

// The sizes every part of the table is built from, worked out afresh from the table area on each
// build: whether the table is laid out compact, and the nominal size of a face-up card on it.
// The hands shrink their cards below this size when they must, never above it.

namespace tavumo {

struct TableMetrics {
    // A table area lower than this, or narrower than kCompactBelowWidth, is laid out compact.
    static constexpr double kCompactBelowHeight = 430;
    static constexpr double kCompactBelowWidth = 900;
    static constexpr double kMinCardHeight = 52;
    static constexpr double kMaxCompactCardHeight = 84;
    static constexpr double kMaxCardHeight = 156;

    // The unit of the table's fixed anchor points (where cards fly when a hand has no laid-out
    // box yet): the menu's card height, smaller in the compact layout.
    static constexpr double kAnchorUnit = 106;
    static constexpr double kCompactAnchorUnit = 76;

    bool compact = false;
    double anchorUnit = kAnchorUnit;
    double cardHeight = 0;
    double cardWidth = 0;  // five sevenths of the height, the shape of a playing card

    // The metrics of a table area of the given logical size.
    static TableMetrics forArea(double width, double height);

    friend bool operator==(const TableMetrics&, const TableMetrics&) = default;
};

}  // namespace tavumo
