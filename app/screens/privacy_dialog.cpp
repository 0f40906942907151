#include "screens/privacy_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWindow>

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
    // A dialog window rather than a popup: screen readers are told of dialogs, not of
    // popups. While it is open it takes the input of the whole game itself (see
    // eventFilter), which also lets a tap outside close it and go no further.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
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
    close_->setFocus(Qt::ActiveWindowFocusReason);
    qApp->installEventFilter(this);
}

bool PrivacyDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close && parentWidget() != nullptr &&
        watched == parentWidget()->window()) {
        reject();  // the game's window is closing: the note goes with it
        return false;
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            break;
        default:
            return false;
    }
    // Input for the dialog itself passes; anything meant for the rest of the game is taken,
    // and a press outside closes the dialog.
    const QWindow* target = nullptr;
    if (auto* widget = qobject_cast<QWidget*>(watched)) {
        target = widget->window()->windowHandle();
    } else {
        target = qobject_cast<QWindow*>(watched);
    }
    if (target == nullptr || target == windowHandle()) return false;
    if (event->type() == QEvent::MouseButtonPress) reject();
    return true;
}

void PrivacyDialog::hideEvent(QHideEvent* event) {
    qApp->removeEventFilter(this);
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
