#pragma once

// The game's logo picture at a given height, its width following the picture's proportions;
// without the picture, the word "TAVUMO" in the gold title lettering at 0.42 of the height.

#include <QImage>
#include <QWidget>

namespace tavumo {

class TavumoLogo : public QWidget {
    Q_OBJECT

public:
    explicit TavumoLogo(qreal height, QWidget* parent = nullptr);

    qreal logoHeight() const { return height_; }
    void setLogoHeight(qreal height);

    // Starts decoding the picture on a worker, for the first logo to take.
    static void prepare();

    // Whether the picture was found; otherwise the word is shown.
    bool hasImage() const { return !image_.isNull(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal height_;
    QImage image_;
};

}  // namespace tavumo
