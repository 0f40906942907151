#pragma once

// The fine fibre pattern of the green cloth, over all of the widget. About one fibre per 24
// square pixels, drawn once into a tile that repeats over the cloth; the cloth is put together
// once per size into a pixmap and reused while it is shown, and let go while it is hidden.
// Nothing in it depends on time or on the game. Every pointer event passes through to the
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

    // The pattern at the widget's current size, drawn now if the size is new.
    QPixmap pattern() const;

    // The pattern for an area of `size` at `devicePixelRatio`, drawn afresh.
    static QPixmap renderPattern(QSize size, qreal devicePixelRatio);
    // The same as an image; safe on any thread.
    static QImage renderPatternImage(QSize size, qreal devicePixelRatio);

    // Starts drawing the pattern for `size` on a worker thread, while start-up does other work.
    // The first felt that needs that size and ratio takes it, waiting for it if need be,
    // instead of drawing it again; a felt of another size draws its own and drops it.
    static void prepare(QSize size, qreal devicePixelRatio);

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    mutable QPixmap pattern_;
    qreal opacity_ = 1;
};

}  // namespace tavumo
