#pragma once

// The fine fibre pattern of the green cloth, over all of the widget. About one fibre per 24
// square pixels (38,400 at 1280 by 720), so the pattern is drawn once per size into a pixmap
// and reused; nothing in it depends on time or on the game. Every pointer event passes through
// to the controls beneath.

#include <QPixmap>
#include <QSize>
#include <QWidget>

namespace tavumo {

class FeltTexture : public QWidget {
    Q_OBJECT

public:
    explicit FeltTexture(QWidget* parent = nullptr);

    // The pattern at the widget's current size, drawn now if the size is new.
    QPixmap pattern() const;

    // The pattern for an area of `size` at `devicePixelRatio`, drawn afresh.
    static QPixmap renderPattern(QSize size, qreal devicePixelRatio);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    mutable QPixmap pattern_;
};

}  // namespace tavumo
