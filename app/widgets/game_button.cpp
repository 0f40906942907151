/*
 * Turns mouse and keyboard presses into one run of a stored action while the pill sinks and rises.
 * The base class's pressed and released signals go through moveTo() to the animation, whose values
 * reach applySink() and shift the shadow effect. That effect also holds the current decoration,
 * which applyDecoration() sets and paintEvent() reads back.
 */
#include "widgets/game_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

#include "theme/app_theme.h"
#include "theme/decoration_painter.h"
#include "widgets/box_shadow_effect.h"

namespace tavumo {
namespace {

constexpr qreal kRadius = 28;
constexpr qreal kHorizontalMargin = 20;
constexpr qreal kVerticalMargin = 10;

// Shared by sizeHint() and paintEvent(), so the text is measured in the style it is drawn in.
TextStyle labelStyle() {
    return AppTheme::buttonTextStyle().withSize(14);
}

}  // namespace

GameButton::GameButton(const QString& label, std::function<void()> onPressed, bool gold,
                       QWidget* parent)
    : QAbstractButton(parent),
      onPressed_(std::move(onPressed)),
      gold_(gold),
      shadow_(new BoxShadowEffect(this)),
      sinkAnimation_(new QVariantAnimation(this)) {
    setText(label);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setGraphicsEffect(shadow_);
    // The sink is added because the shadow travels that much further down while the button is
    // held.
    shadow_->setReach(AppTheme::goldButtonDecoration(kRadius).shadowReach() + kSink);
    applyDecoration();

    sinkAnimation_->setDuration(kAnimationMs);
    connect(sinkAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { applySink(value.toReal()); });
    connect(this, &QAbstractButton::pressed, this, [this] { moveTo(kSink); });
    connect(this, &QAbstractButton::released, this, [this] { moveTo(0); });
    connect(this, &QAbstractButton::clicked, this, [this] {
        // A copy: the action may close the page that holds this button.
        if (const std::function<void()> action = onPressed_) action();
    });
}

GameButton::~GameButton() = default;

void GameButton::setLabel(const QString& label) {
    setText(label);
    setAccessibleName(label);
    // The size policy is fixed and the hint follows the text, so the layout must ask for the hint
    // again.
    updateGeometry();
    update();
}

void GameButton::setOnPressed(std::function<void()> onPressed) {
    onPressed_ = std::move(onPressed);
}

void GameButton::setGold(bool gold) {
    if (gold == gold_) return;
    gold_ = gold;
    applyDecoration();
}

QSize GameButton::sizeHint() const {
    // Rounded up so that the label keeps its margins: a text 61.3 wide gives 61.3 + 40 = 101.3, so
    // 102.
    const QSizeF label = DecorationPainter::textSize(text(), labelStyle(), font());
    return {static_cast<int>(std::ceil(label.width() + 2 * kHorizontalMargin)),
            static_cast<int>(std::ceil(label.height() + 2 * kVerticalMargin))};
}

QSize GameButton::minimumSizeHint() const {
    return sizeHint();
}

void GameButton::paintEvent(QPaintEvent*) {
    // The pill fills the button; its shadows are drawn around it and the sink moves both.
    QPainter painter(this);
    const QRectF box(rect());
    DecorationPainter::paintFillAndBorder(painter, box, shadow_->decoration());
    DecorationPainter::paintText(painter, box, Qt::AlignCenter, text(), labelStyle(), font());
}

void GameButton::mousePressEvent(QMouseEvent* event) {
    cancelled_ = false;
    QAbstractButton::mousePressEvent(event);
}

void GameButton::mouseMoveEvent(QMouseEvent* event) {
    // Leaving the button while held cancels the press for good: coming back does not renew it.
    if (cancelled_) {
        // Kept from the base class, which would set the button down again once the pointer is back
        // over it.
        event->accept();
        return;
    }
    if (isDown() && !hitButton(event->position().toPoint())) {
        cancelled_ = true;
        // setDown() emits nothing by itself; the signal sent by hand is what makes the pill rise.
        setDown(false);
        Q_EMIT released();
        event->accept();
        return;
    }
    QAbstractButton::mouseMoveEvent(event);
}

void GameButton::mouseReleaseEvent(QMouseEvent* event) {
    // After a cancel the button is no longer down, so the release completes nothing.
    if (event->button() == Qt::LeftButton) cancelled_ = false;
    QAbstractButton::mouseReleaseEvent(event);
}

void GameButton::moveTo(qreal sink) {
    sinkAnimation_->stop();
    if (!isVisible()) {
        applySink(sink);
        return;
    }
    // Starts from where the pill is now, so a quick release does not jump: let go at 1.2, it rises
    // from 1.2 to 0, still over the full duration.
    sinkAnimation_->setStartValue(sink_);
    sinkAnimation_->setEndValue(sink);
    sinkAnimation_->start();
}

void GameButton::applySink(qreal sink) {
    sink_ = sink;
    shadow_->setOffset({0, sink});
}

void GameButton::applyDecoration() {
    shadow_->setDecoration(gold_ ? AppTheme::goldButtonDecoration(kRadius)
                                 : AppTheme::redButtonDecoration(kRadius));
    update();
}

}  // namespace tavumo
