#pragma once

// A face-down card at exactly its size: the blue back, or a dark blue back with a grid symbol
// when the picture is missing. Announced as "Face-down card"; it takes no pointer input.

#include <QSizeF>
#include <QWidget>

namespace tavumo {

class BoxShadowEffect;

class CardBackWidget : public QWidget {
    Q_OBJECT

public:
    explicit CardBackWidget(QSizeF size, QWidget* parent = nullptr);

    QSizeF cardSize() const { return size_; }
    void setCardSize(QSizeF size);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSizeF size_;
    BoxShadowEffect* shadow_;
};

}  // namespace tavumo
