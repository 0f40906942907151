#include "widgets/playing_card_widget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHashFunctions>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>

#include "services/card_artwork.h"
#include "theme/app_theme.h"
#include "widgets/box_shadow_effect.h"
#include "widgets/card_painter.h"
#include "widgets/pixel_geometry.h"

namespace tavumo {
namespace {

// A card with a tap action is a button that a screen reader can press; without one it is a
// picture with a name and nothing to press.
class CardAccessible : public QAccessibleWidget {
public:
    explicit CardAccessible(PlayingCardWidget* card)
        : QAccessibleWidget(card, QAccessible::Button) {}

    PlayingCardWidget* card() const { return static_cast<PlayingCardWidget*>(widget()); }

    QAccessible::Role role() const override {
        return card()->hasOnTap() ? QAccessible::Button : QAccessible::Graphic;
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (!card()->hasOnTap()) {
            state.focusable = false;
            state.disabled = true;
        }
        return state;
    }
    QStringList actionNames() const override {
        if (!card()->hasOnTap()) return {};
        return {pressAction(), setFocusAction()};
    }
    void doAction(const QString& action) override {
        if (action == pressAction() && card()->hasOnTap()) {
            card()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* cardAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(PlayingCardWidget::staticMetaObject.className())) {
        if (auto* card = qobject_cast<PlayingCardWidget*>(object)) return new CardAccessible(card);
    }
    return nullptr;
}

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

PlayingCardWidget::PlayingCardWidget(PlayingCard card, QSizeF size, QWidget* parent)
    : QAbstractButton(parent),
      card_(card),
      targetSize_(size),
      drawnSize_(size),
      shadow_(new BoxShadowEffect(this)),
      selectionAnimation_(new QVariantAnimation(this)),
      sizeAnimation_(new QVariantAnimation(this)) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(cardAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);

    resize(pixelSize(size));
    setGraphicsEffect(shadow_);
    connect(&CardRefinements::instance(), &CardRefinements::arrived, this,
            &PlayingCardWidget::refineFace);
    // Room for the lift and the gold glow, so the repainted area stays put while they move.
    shadow_->setReach(kSelectedLift + AppTheme::cardDecoration(true).shadowReach());

    selectionAnimation_->setDuration(kAnimationMs);
    connect(selectionAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { applySelection(value.toReal()); });
    sizeAnimation_->setDuration(kAnimationMs);
    connect(sizeAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        drawnSize_ = value.toSizeF();
        resize(pixelSize(drawnSize_));
        applySelection(selection_);
    });
    connect(this, &QAbstractButton::clicked, this, [this] {
        // A copy: the action may replace the card's action, or remove the card.
        if (const std::function<void()> onTap = onTap_) onTap();
    });

    setAccessibleName(semanticLabel(card_));
    applySelection(0);
    applyInteractivity();
}

PlayingCardWidget::~PlayingCardWidget() {
    // The card's glow and shadow lie outside its box, where the window would not repaint on its
    // own once the card goes (a lifted card dropped, a card leaving the hand): that area is
    // painted afresh too.
    QWidget* parent = parentWidget();
    if (parent == nullptr || !isVisible()) return;
    const QRectF around = shadow_->boundingRectFor(QRectF(rect()));
    parent->update(around.translated(pos()).toAlignedRect());
}

void PlayingCardWidget::setCard(PlayingCard card) {
    if (card == card_) return;
    card_ = card;
    face_ = QPixmap();
    setAccessibleName(semanticLabel(card_));
    applySelection(selection_);
}

void PlayingCardWidget::setCardSize(QSizeF size) {
    if (size == targetSize_) return;
    targetSize_ = size;
    sizeAnimation_->stop();
    if (!isVisible()) {
        drawnSize_ = size;
        resize(pixelSize(size));
        applySelection(selection_);
        return;
    }
    sizeAnimation_->setStartValue(drawnSize_);
    sizeAnimation_->setEndValue(size);
    // The sizes passed through are drawn from the picture at hand; the one it grows to is scaled
    // meanwhile, so the card is sharp in the frame it arrives.
    CardPainter::prepareFace(card_, QSizeF(pixelSize(size)), devicePixelRatioF());
    sizeAnimation_->start();
}

void PlayingCardWidget::setSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    selectionAnimation_->stop();
    const qreal target = selected ? 1.0 : 0.0;
    if (!isVisible()) {
        applySelection(target);
        return;
    }
    selectionAnimation_->setStartValue(selection_);
    selectionAnimation_->setEndValue(target);
    selectionAnimation_->start();
}

void PlayingCardWidget::setOnTap(std::function<void()> onTap) {
    onTap_ = std::move(onTap);
    applyInteractivity();
}

void PlayingCardWidget::setOpacity(qreal opacity) {
    shadow_->setOpacity(opacity);
}

qreal PlayingCardWidget::opacity() const {
    return shadow_->opacity();
}

QString PlayingCardWidget::assetPath() const {
    return CardArtwork::pathFor(card_);
}

QSize PlayingCardWidget::sizeHint() const {
    return pixelSize(targetSize_);
}

QString PlayingCardWidget::semanticLabel(const PlayingCard& card) {
    if (card.isJoker()) {
        return (card.isRed() ? QStringLiteral("red") : QStringLiteral("black")) +
               QStringLiteral(" Joker card");
    }
    static const char* const kValueWords[] = {"Ace",  "Two",   "Three", "Four", "Five",
                                              "Six",  "Seven", "Eight", "Nine", "Ten",
                                              "Jack", "Queen", "King"};
    const auto value = static_cast<std::size_t>(card.value());
    const QString valueWord =
        value < std::size(kValueWords) ? QString::fromLatin1(kValueWords[value]) : QString();
    const QString suitName =
        card.suit() ? fromView(name(*card.suit())) : QStringLiteral("unknown suit");
    return valueWord + QStringLiteral(" of ") + suitName;
}

void PlayingCardWidget::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (face_.size() != pixels || face_.devicePixelRatio() != ratio ||
        faceSelection_ != selection_ || face_.isNull()) {
        face_ = QPixmap(pixels);
        face_.setDevicePixelRatio(ratio);
        face_.fill(Qt::transparent);
        QPainter card(&face_);
        // The shadows fall around the card through the effect; the lift moves it as a whole.
        const bool growing = sizeAnimation_->state() == QAbstractAnimation::Running;
        faceDraft_ = !CardPainter::paintFace(
            card, QRectF(rect()), card_, selection_, false,
            growing ? CardPainter::Sizing::passing : CardPainter::Sizing::settled);
        faceSelection_ = selection_;
    }
    QPainter(this).drawPixmap(0, 0, face_);
}

void PlayingCardWidget::applySelection(qreal selection) {
    selection_ = selection;
    const qreal radius = CardPainter::cornerRadius(width());
    shadow_->setDecorations(AppTheme::cardDecoration(false).withRadius(radius),
                            AppTheme::cardDecoration(true).withRadius(radius), selection);
    shadow_->setOffset({0, -selection * kSelectedLift});
    // The card's looks are its face, its size and its selection: while they stay, the effect
    // copies one picture of it and its shadows (a card dragged, or under a flight).
    updateSourceKey();
    update();
}

void PlayingCardWidget::updateSourceKey() {
    shadow_->setSourceKey(qHashMulti(0, cardIndex(card_), width(), height(),
                                     qRound(selection_ * 4096), refinedFaces_) |
                          1);
}

void PlayingCardWidget::refineFace() {
    // A face drawn from another size of the card's picture, now that the right size is in.
    if (!faceDraft_) return;
    face_ = QPixmap();
    ++refinedFaces_;
    updateSourceKey();
    update();
}

void PlayingCardWidget::applyInteractivity() {
    const bool interactive = hasOnTap();
    // Without an action the card is decoration: the pointer reaches whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents, !interactive);
    setFocusPolicy(interactive ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(interactive ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        changed.disabled = true;
        changed.focusable = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace tavumo
