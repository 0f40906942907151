#pragma once

// The middle of the table: a box no wider than 1440 with side margins of 38 (14 compact),
// decorated as the play area, holding the felt (clipped to corners of 56), the faint table logo,
// the discard pile (centred, moved left by half a card and down by 4, or 2 compact), the green
// highlight while a card that would be accepted is dragged over it, and the pile group against
// its right edge (inset 20, or 8 compact). The discard pile and the pile group are children,
// placed here; the table sets their contents.

#include <QPixmap>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include "widgets/surface_picture.h"

namespace tavumo {

class DiscardPileView;
class PileGroup;

class PlayArea : public QWidget {
    Q_OBJECT

public:
    static constexpr double kMaxWidth = 1440;

    explicit PlayArea(QWidget* parent = nullptr);

    void setMetrics(bool compact, QSizeF cardSize);
    bool isCompact() const { return compact_; }

    DiscardPileView* discardPile() const { return discard_; }
    PileGroup* pileGroup() const { return piles_; }

    // The drop highlight: green at 8 % with a 2-pixel border at 65 %, radius 22.
    void setDropHighlight(bool on);
    bool dropHighlight() const { return highlight_; }

    // The decorated box in the widget's coordinates; cards dropped inside it are on the table.
    QRectF boxRect() const;
    static QRectF boxRectFor(QSize size, bool compact);
    // Whether the picture of the box, felt and logo shown is the one drawn for this size.
    bool settled() const { return background_.settled(); }
    // Whether the glass logo picture loaded; otherwise the engraved word stands in its place.
    static bool logoLoaded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void place();
    // Draws the box, felt and logo for a size, on the worker, for this layout.
    SurfacePicture::Render backgroundRender() const;
    // Draws the box alone, on the UI thread.
    SurfacePicture::Render quickBackground() const;
    // `onUiThread`: the shadows come from the UI thread's cached blurred tiles (cheap enough for
    // the frame that has no picture yet) instead of being blurred afresh for the worker.
    static QImage boxPicture(QSize size, qreal dpr, bool compact, bool onUiThread = false);

    bool compact_ = false;
    SurfacePicture background_;
    QSizeF cardSize_;
    bool highlight_ = false;
    DiscardPileView* discard_;
    QWidget* highlightLayer_;
    PileGroup* piles_;
};

}  // namespace tavumo
