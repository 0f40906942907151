#include "widgets/tavumo_logo.h"

#include <QDir>
#include <QFuture>
#include <QHash>
#include <QPainter>

#include <cmath>

#include "services/card_artwork.h"
#include "services/start_up_worker.h"
#include "theme/app_theme.h"
#include "theme/decoration_painter.h"

namespace tavumo {
namespace {

const QString kWord = QStringLiteral("TAVUMO");

QString logoPath() {
    return QDir(CardArtwork::assetRoot()).filePath(QStringLiteral("assets/images/logo.png"));
}

// The logo file, decoded once per asset folder on a worker: start-up asks for it ahead, while
// it builds the rest of the menu, and the logo takes it when it is made.
QFuture<QImage> logoDecoding(const QString& path) {
    static QHash<QString, QFuture<QImage>> decodings;
    const auto found = decodings.constFind(path);
    if (found != decodings.constEnd()) return *found;
    const QFuture<QImage> decoding =
        runOn(startUpWorker(), [path] { return QImage(path); });
    decodings.insert(path, decoding);
    return decoding;
}

TextStyle wordStyle(qreal height) {
    return AppTheme::titleTextStyle().withSize(0.42 * height);
}

}  // namespace

TavumoLogo::TavumoLogo(qreal height, QWidget* parent)
    : QWidget(parent), height_(height), image_(logoDecoding(logoPath()).result()) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The picture is decoration; the word in its place is read out.
    setAccessibleName(hasImage() ? QString() : kWord);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedHeight(static_cast<int>(std::ceil(height_)));
}

void TavumoLogo::prepare() {
    logoDecoding(logoPath());
}

void TavumoLogo::setLogoHeight(qreal height) {
    if (height == height_) return;
    height_ = height;
    // Exactly this high at once, whatever the layout around it does next.
    setFixedHeight(static_cast<int>(std::ceil(height_)));
    updateGeometry();
    update();
}

QSize TavumoLogo::sizeHint() const {
    const int height = static_cast<int>(std::ceil(height_));
    if (hasImage()) {
        const qreal aspect = qreal(image_.width()) / qreal(image_.height());
        return {static_cast<int>(std::ceil(height_ * aspect)), height};
    }
    const QSizeF text = DecorationPainter::textSize(kWord, wordStyle(height_), font());
    return {static_cast<int>(std::ceil(text.width())), height};
}

void TavumoLogo::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (hasImage()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const qreal aspect = qreal(image_.width()) / qreal(image_.height());
        QSizeF size(height_ * aspect, height_);
        size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
        painter.drawImage(QRectF(QPointF(0, (height() - size.height()) / 2), size), image_);
        return;
    }
    DecorationPainter::paintText(painter, QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter, kWord,
                                 wordStyle(height_), font());
}

}  // namespace tavumo
