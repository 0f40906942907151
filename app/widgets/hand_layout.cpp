#include "widgets/hand_layout.h"

#include <algorithm>

namespace tavumo {

HandLayout::HandLayout(int rows, int perRow, double cardWidth, double cardHeight, double step,
                       double rowStep)
    : rows_(rows),
      perRow_(perRow),
      cardWidth_(cardWidth),
      cardHeight_(cardHeight),
      step_(step),
      rowStep_(rowStep) {}

HandLayout HandLayout::fit(int count, double availableHeight, double availableWidth,
                           double cardHeight, double cardWidth) {
    if (count <= 0) return {};
    // A box squeezed below nothing, or a card of no size, lays the cards out at no size rather
    // than at a negative one.
    availableHeight = std::max(availableHeight, 0.0);
    availableWidth = std::max(availableWidth, 0.0);
    cardHeight = std::max(cardHeight, 0.0);
    cardWidth = std::max(cardWidth, 0.0);
    const double aspect = cardWidth > 0 ? cardHeight / cardWidth : 0;

    HandLayout best;
    const int maxRows = std::min(kMaxRows, count);
    for (int rows = 1; rows <= maxRows; ++rows) {
        const int perRow = (count + rows - 1) / rows;
        const double rowHeight = std::max(availableHeight - kRowGap * (rows - 1), 0.0) / rows;
        // As wide as lets the row fit with each card showing 80 % of its width, as lets the card
        // fit the row's height, and no wider than the nominal card.
        double width = std::min(availableWidth / (1 + (1 - kMaxOverlap) * (perRow - 1)), cardWidth);
        if (aspect > 0) width = std::min(width, rowHeight / aspect);
        const double step =
            perRow == 1 ? 0 : std::min(width + kCardGap, (availableWidth - width) / (perRow - 1));
        const double height = aspect * width;
        if (rows == 1 || width > best.cardWidth_)
            best = HandLayout(rows, perRow, width, height, step, height + kRowGap);
    }
    return best;
}

HandLayout::Place HandLayout::place(int index, int count, double boxWidth) const {
    if (perRow_ <= 0) return {};
    const int row = index / perRow_;
    const int column = index % perRow_;
    const int inRow = std::min(perRow_, count - row * perRow_);
    const double rowWidth = cardWidth_ + (inRow - 1) * step_;
    return {(boxWidth - rowWidth) / 2 + column * step_, row * rowStep_};
}

}  // namespace tavumo
