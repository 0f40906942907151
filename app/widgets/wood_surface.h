#pragma once

// The wooden table top that carries a page: a warm diagonal gradient, grain lines with a light
// edge beside each, plank seams, and a dark vignette at the edges. The content sits on it,
// filling it. Drawn once per size and reused.

#include <QPixmap>
#include <QPointer>
#include <QWidget>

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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QWidget> content_;
    QPixmap wood_;
};

}  // namespace tavumo
