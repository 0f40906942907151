#pragma once

// The fine fibre pattern of the green cloth, over all of the widget. About one fibre per 24
// square pixels, drawn once into a tile that repeats over the cloth; the widget paints the tiles
// straight into each frame, so it holds no picture of its own size. Nothing in it depends on time or on the game. Every pointer event passes through to the
// controls beneath.

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QWidget>

namespace tavumo {

class FeltTexture : public QWidget {
    Q_OBJECT

public:
    explicit FeltTexture(QWidget* parent = nullptr);

    // How strongly the cloth shows over what lies beneath, from 0 to 1 (the default).
    void setOpacity(qreal opacity);
    qreal opacity() const { return opacity_; }


    // The pattern for an area of `size` at `devicePixelRatio`, drawn afresh.
    static QPixmap renderPattern(QSize size, qreal devicePixelRatio);
    // The same as an image; safe on any thread.
    static QImage renderPatternImage(QSize size, qreal devicePixelRatio);

    // Starts drawing the tile at `devicePixelRatio` on the worker thread, while start-up does
    // other work; the first felt shown at that ratio takes it from there.
    static void prepare(qreal devicePixelRatio);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal opacity_ = 1;
};

}  // namespace tavumo
