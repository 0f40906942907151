#pragma once

// The small jester emblem: a three-pointed hat with bells, a pale face with a red nose and a
// zigzag collar, drawn from a 100 by 100 design scaled to the widget, the outline strokes
// included.

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QWidget>

namespace tavumo {

class Jester : public QWidget {
    Q_OBJECT

public:
    explicit Jester(qreal size = 24, QColor color = QColor(0xF4, 0xC8, 0x54),
                    QWidget* parent = nullptr);

    qreal emblemSize() const { return size_; }
    void setEmblemSize(qreal size);
    QColor color() const { return color_; }
    void setColor(const QColor& color);

    QSize sizeHint() const override;

    // The emblem scaled into `box`.
    static void paint(QPainter& painter, const QRectF& box, const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal size_;
    QColor color_;
};

}  // namespace tavumo
