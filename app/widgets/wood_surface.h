#pragma once

// The wooden table top that carries a page: a warm diagonal gradient, grain lines with a light
// edge beside each, plank seams, and a dark vignette at the edges. The content sits on it,
// filling it. Drawn once per size on the worker thread (a resized window shows the last wood
// stretched meanwhile) and shared by the pages: the table opens on the wood the last page drew,
// or the one drawn ahead while the menu was idle.

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "widgets/surface_picture.h"

namespace tavumo {

class WoodSurface : public QWidget {
    Q_OBJECT

public:
    explicit WoodSurface(QWidget* parent = nullptr);

    // Shows `content` over the wood, filling it; a previous content is deleted.
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }

    // The wood for an area of `size` at `devicePixelRatio`, drawn afresh.
    static QPixmap renderWood(QSize size, qreal devicePixelRatio);
    // The same as an image; safe on any thread. Without its grain it is drawn in a fraction of
    // the time: what a page shows for the moment the grain takes, when no wood was drawn ahead.
    static QImage renderWoodImage(QSize size, qreal devicePixelRatio, bool grain = true);
    // The grain lines and the plank seams over `image` (opaque, of the wood's size at its pixel
    // ratio), as renderWoodImage() lays them between the colour and the vignette.
    static void paintGrain(QImage& image);
    // Starts drawing the wood for `size` on the worker, for the next page that shows it.
    static void prepare(QSize size, qreal devicePixelRatio);

    // Whether the wood shown is the one drawn for this size (not the last one stretched).
    bool settled() const { return wood_.settled(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QPointer<QWidget> content_;
    SurfacePicture wood_;
};

}  // namespace tavumo
