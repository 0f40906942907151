#pragma once

// The glossy beveled pill button with a physical press: it sinks 2 pixels while held and rises
// when let go, over 100 ms. Its action runs once, when a press is completed on the button;
// dragging off before letting go cancels the press and runs nothing. Gold or red. Named by its
// label for accessibility, where a press runs the action as a click does.

#include <QAbstractButton>
#include <QString>

#include <functional>

class QVariantAnimation;

namespace tavumo {

class BoxShadowEffect;

class GameButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr qreal kSink = 2;
    static constexpr int kAnimationMs = 100;

    GameButton(const QString& label, std::function<void()> onPressed, bool gold = true,
               QWidget* parent = nullptr);
    ~GameButton() override;

    QString label() const { return text(); }
    void setLabel(const QString& label);
    void setOnPressed(std::function<void()> onPressed);
    bool isGold() const { return gold_; }
    void setGold(bool gold);

    // How far the pill is drawn below its place now: 2 while held, 0 at rest, between while
    // it moves.
    qreal sink() const { return sink_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void moveTo(qreal sink);
    void applySink(qreal sink);
    void applyDecoration();

    std::function<void()> onPressed_;
    bool gold_;
    bool cancelled_ = false;
    qreal sink_ = 0;
    BoxShadowEffect* shadow_;
    QVariantAnimation* sinkAnimation_;
};

}  // namespace tavumo
