#include "widgets/table_metrics.h"

#include <algorithm>

namespace tavumo {

TableMetrics TableMetrics::forArea(double width, double height) {
    TableMetrics metrics;
    metrics.compact = height < kCompactBelowHeight || width < kCompactBelowWidth;
    // A fifth of the height, but never so small that a card cannot be read, and in the compact
    // layout never so tall that the two hands and the piles crowd each other out.
    metrics.cardHeight = std::clamp(0.2 * height, kMinCardHeight,
                                    metrics.compact ? kMaxCompactCardHeight : kMaxCardHeight);
    metrics.cardWidth = metrics.cardHeight * 5 / 7;
    metrics.anchorUnit = metrics.compact ? kCompactAnchorUnit : kAnchorUnit;
    return metrics;
}

}  // namespace tavumo
