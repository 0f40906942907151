#include "screens/privacy_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tavumo {
namespace {

constexpr int kWidth = 400;
constexpr int kRadius = 28;

// Dims the window behind the dialog; it only paints.
class Scrim : public QWidget {
public:
    explicit Scrim(QWidget* window) : QWidget(window) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(window->rect());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor(0, 0, 0, 138));  // black at 54%
    }
};

}  // namespace

PrivacyDialog::PrivacyDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("privacy-dialog"));
    setWindowTitle(QStringLiteral("Your privacy"));
    setAccessibleName(QStringLiteral("Your privacy"));
    // A popup takes all input while it is open, so the menu behind cannot be operated; it
    // closes on a tap outside it, and that tap goes no further.
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_NoMouseReplay);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedWidth(kWidth);

    auto* title = new QLabel(QStringLiteral("Your privacy"));
    title->setObjectName(QStringLiteral("privacy-title"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(24);
    title->setFont(titleFont);

    auto* text = new QLabel(QStringLiteral(
        "Your round and win counts stay on this device. No account is required to play."));
    text->setObjectName(QStringLiteral("privacy-text"));
    text->setWordWrap(true);
    QPalette muted = text->palette();
    muted.setColor(QPalette::WindowText, palette().color(QPalette::PlaceholderText));
    text->setPalette(muted);

    close_ = new QPushButton(QStringLiteral("CLOSE"));
    close_->setObjectName(QStringLiteral("privacy-close"));
    close_->setFlat(true);
    close_->setDefault(true);
    close_->setCursor(Qt::PointingHandCursor);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    actions->addWidget(close_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 18);
    column->setSpacing(16);
    column->addWidget(title);
    column->addWidget(text);
    column->addLayout(actions);
}

PrivacyDialog::~PrivacyDialog() {
    delete scrim_;
}

void PrivacyDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
        if (!scrim_) scrim_ = new Scrim(owner);
        scrim_->setGeometry(owner->rect());
        scrim_->show();
        scrim_->raise();
        adjustSize();
        const QPoint centre = owner->mapToGlobal(owner->rect().center());
        move(centre - QPoint(width() / 2, height() / 2));
    }
    close_->setFocus(Qt::PopupFocusReason);
}

void PrivacyDialog::hideEvent(QHideEvent* event) {
    if (scrim_) scrim_->hide();
    QDialog::hideEvent(event);
}

void PrivacyDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Without a compositing window manager a translucent window shows black where it paints
    // nothing; the mask cuts the rounded corners out of the window itself.
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

void PrivacyDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Window));
    painter.drawRoundedRect(rect(), kRadius, kRadius);
}

}  // namespace tavumo
