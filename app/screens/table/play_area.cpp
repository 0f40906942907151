#include "screens/table/play_area.h"

#include <QDir>
#include <QMutex>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "screens/table/discard_pile_view.h"
#include "screens/table/pile_group.h"
#include "services/card_artwork.h"
#include "theme/app_theme.h"
#include "theme/decoration_painter.h"
#include "widgets/felt_texture.h"
#include "widgets/pixel_geometry.h"

namespace tavumo {
namespace {

constexpr qreal kClothRadius = 56;
constexpr qreal kLogoOpacity = 0.12;
const QString kWord = QStringLiteral("TAVUMO");
const QColor kDropGreen = QColor::fromRgba(0xFF28D76A);

qreal sideMargin(bool compact) {
    return compact ? 14 : 38;
}
qreal pileInset(bool compact) {
    return compact ? 8 : 20;
}
qreal discardDrop(bool compact) {
    return compact ? 2 : 4;
}
qreal logoWidth(bool compact) {
    return compact ? 260 : 420;
}
qreal wordSize(bool compact) {
    return compact ? 46 : 74;
}

QString logoPath() {
    return QDir(CardArtwork::assetRoot())
        .filePath(QStringLiteral("assets/images/glass_logo_transparent.png"));
}

// The faint logo on the cloth, read once per asset folder and kept only at the width it is
// drawn (`width` logical pixels at `dpr`; the file's own size for a width of 0): the file's
// picture is several times larger than the logo on the table.
QImage tableLogo(qreal width = 0, qreal dpr = 1) {
    struct Logo {
        QString path;
        int pixels = -1;
        QImage image;
    };
    // The play area's picture is drawn on the worker; the UI thread asks whether the logo loaded.
    static QMutex lock;
    const QMutexLocker locked(&lock);
    static Logo kept;
    const QString path = logoPath();
    const int pixels = static_cast<int>(std::lround(width * dpr));
    if (kept.path == path && kept.pixels == pixels) return kept.image;
    QImage image(path);
    if (!image.isNull() && pixels > 0) {
        image = image.scaledToWidth(pixels, Qt::SmoothTransformation);
        image.setDevicePixelRatio(dpr);
    }
    kept = {path, pixels, image};
    return image;
}

// The cloth's pattern with its corners rounded off.
QImage roundedCloth(QImage cloth) {
    QPainter painter(&cloth);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    QPainterPath corners;
    corners.addRoundedRect(QRectF(QPointF(0, 0), cloth.deviceIndependentSize()), kClothRadius,
                           kClothRadius);
    painter.fillPath(corners, Qt::black);
    return cloth;
}

// The green glow over the box while a card that would be taken is dragged over it. Drawn above
// the discard pile and below the draw pile; it takes no input. The dragged card repaints it on
// every move, so it is drawn once per size and then copied.
class DropHighlight : public QWidget {
public:
    explicit DropHighlight(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const qreal dpr = devicePixelRatioF();
        if (picture_.isNull() || picture_.deviceIndependentSize() != QSizeF(size()) ||
            picture_.devicePixelRatio() != dpr) {
            picture_ = drawn(dpr);
        }
        QPainter(this).drawPixmap(0, 0, picture_);
    }

private:
    QPixmap drawn(qreal dpr) const {
        QPixmap picture(size() * dpr);
        picture.setDevicePixelRatio(dpr);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        constexpr qreal kBorder = 2;
        constexpr qreal kRadius = 22;
        QPainterPath outer;
        outer.addRoundedRect(QRectF(rect()), kRadius, kRadius);
        QPainterPath inner;
        inner.addRoundedRect(QRectF(rect()).adjusted(kBorder, kBorder, -kBorder, -kBorder),
                             kRadius - kBorder, kRadius - kBorder);
        painter.fillPath(inner, withAlpha(kDropGreen, 0.08));
        painter.fillPath(outer.subtracted(inner), withAlpha(kDropGreen, 0.65));
        return picture;
    }

    QPixmap picture_;
};

}  // namespace

PlayArea::PlayArea(QWidget* parent)
    : QWidget(parent),
      background_(this, backgroundRender(), quickBackground()),
      discard_(new DiscardPileView(this)),
      highlightLayer_(new DropHighlight(this)),
      piles_(new PileGroup(this)) {
    connect(discard_, &DiscardPileView::boxSizeChanged, this, [this] { place(); });
}

void PlayArea::setMetrics(bool compact, QSizeF cardSize) {
    if (compact == compact_ && cardSize == cardSize_) return;
    if (compact != compact_) {
        compact_ = compact;
        background_.setRender(backgroundRender());
    }
    cardSize_ = cardSize;
    discard_->setCardSize(cardSize);
    piles_->setCardSize(cardSize);
    place();
    update();
}

void PlayArea::setDropHighlight(bool on) {
    if (on == highlight_) return;
    highlight_ = on;
    highlightLayer_->setVisible(on);
}

QRectF PlayArea::boxRect() const {
    return boxRectFor(size(), compact_);
}

bool PlayArea::logoLoaded() {
    // Asked on every layout: the file's header says whether it is a picture, without decoding
    // the picture, which is several times larger than the logo on the table.
    static QString checked;
    static bool readable = false;
    const QString path = logoPath();
    if (path != checked) {
        checked = path;
        readable = QImageReader(path).canRead();
    }
    return readable;
}

void PlayArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    background_.paint(painter);
}

void PlayArea::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    background_.release();
}

void PlayArea::resizeEvent(QResizeEvent*) {
    place();
}

void PlayArea::place() {
    const QRectF box = boxRect();
    const qreal w = cardSize_.width();
    // The view is larger than the pile's box by the same room on every side, so centring the
    // view centres the box.
    QRectF discard(QPointF(0, 0), QSizeF(discard_->sizeHint()));
    discard.moveCenter(box.center() + QPointF(-w / 2, discardDrop(compact_)));
    discard_->setGeometry(rounded(discard));
    highlightLayer_->setGeometry(rounded(box));
    const qreal piles = piles_->sizeHint().width();
    piles_->setGeometry(
        rounded(QRectF(box.right() - pileInset(compact_) - piles, box.top(), piles, box.height())));
}

QRectF PlayArea::boxRectFor(QSize size, bool compact) {
    const qreal width = std::clamp(size.width() - 2 * sideMargin(compact), 0.0, kMaxWidth);
    return {std::floor((size.width() - width) / 2), 0, width, static_cast<qreal>(size.height())};
}

// The decorated box, shadows and all, in a picture of the play area's size. On the worker not
// through the shadow cache, which is the UI thread's: the picture is drawn once per size and
// keeps them.
QImage PlayArea::boxPicture(QSize size, qreal dpr, bool compact, bool onUiThread) {
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QRectF box = boxRectFor(size, compact);
    const BoxDecoration decoration = AppTheme::playAreaDecoration();
    if (onUiThread) {
        DecorationPainter::paintShadows(painter, box, decoration);
    } else {
        DecorationPainter::paintShadowsUncached(painter, box, decoration);
    }
    DecorationPainter::paintFillAndBorder(painter, box, decoration);
    painter.end();
    return image;
}

SurfacePicture::Render PlayArea::quickBackground() const {
    // The box without its cloth and logo: what the table's first frame shows for the moment the
    // cloth takes to be drawn on the worker. Only the layout can change; it is read each time.
    return [this](QSize size, qreal dpr) { return boxPicture(size, dpr, compact_, true); };
}

SurfacePicture::Render PlayArea::backgroundRender() const {
    const bool compact = compact_;
    // The engraved word stands in for a missing logo; its text shadows come from the UI thread's
    // cache, so it is drawn here, once per layout, and handed over as a finished layer.
    QImage word;
    if (!logoLoaded()) {
        const TextStyle style = AppTheme::engravedTextStyle(wordSize(compact));
        const QSizeF text = DecorationPainter::textSize(kWord, style, font());
        constexpr qreal kRoom = 12;  // for the shadows
        const qreal dpr = devicePixelRatioF();
        word = QImage(QSize(static_cast<int>(std::ceil((text.width() + 2 * kRoom) * dpr)),
                            static_cast<int>(std::ceil((text.height() + 2 * kRoom) * dpr))),
                      QImage::Format_ARGB32_Premultiplied);
        word.setDevicePixelRatio(dpr);
        word.fill(Qt::transparent);
        QPainter painter(&word);
        DecorationPainter::paintText(painter, QRectF(QPointF(kRoom, kRoom), text), Qt::AlignCenter,
                                     kWord, style, font());
    }
    return [compact, word](QSize size, qreal dpr) {
        QImage image = boxPicture(size, dpr, compact);
        QPainter painter(&image);
        const QRectF box = boxRectFor(size, compact);
        const BoxDecoration decoration = AppTheme::playAreaDecoration();
        const QRectF cloth = DecorationPainter::contentRect(box, decoration);
        // The cloth's pattern is drawn for this box and kept only inside the picture.
        if (!cloth.isEmpty()) {
            painter.drawImage(cloth.topLeft(), roundedCloth(FeltTexture::renderPatternImage(
                                                   cloth.size().toSize(), dpr)));
        }
        const QImage logo = tableLogo(logoWidth(compact), dpr);
        const QImage& mark = logo.isNull() ? word : logo;
        if (!mark.isNull()) {
            QRectF place(QPointF(0, 0), mark.deviceIndependentSize());
            place.moveCenter(box.center());
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.setOpacity(kLogoOpacity);
            painter.drawImage(place, mark);
        }
        painter.end();
        return image;
    };
}

}  // namespace tavumo
