#include "widgets/wood_surface.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

#include "theme/app_theme.h"
#include "services/start_up_worker.h"
#include "theme/decoration_painter.h"

namespace tavumo {
namespace {

// Where a grain line that starts at x = a crosses the height y.
qreal grainX(qreal a, qreal y) {
    return a + 4 * std::sin((y + a) * 0.009) + 1.6 * std::sin(y * 0.027 + a * 0.08);
}

// Lays a stroke `wide` device pixels across one row, centred on x, over `row`: each pixel takes
// the colour's `alpha` (of 255) times the share of the pixel the stroke covers, darkening towards
// black or lightening towards white.
void strokeAcross(QRgb* row, int width, qreal x, qreal wide, int alpha, bool light) {
    const qreal left = x - wide / 2;
    const qreal right = x + wide / 2;
    const int first = std::max(0, static_cast<int>(std::floor(left)));
    const int last = std::min(width - 1, static_cast<int>(std::ceil(right)) - 1);
    for (int px = first; px <= last; ++px) {
        const qreal cover = std::min<qreal>(right, px + 1) - std::max<qreal>(left, px);
        if (cover <= 0) continue;
        const int a = static_cast<int>(alpha * cover * 256 + 0.5);  // of 255 * 256
        const auto toward = [a, light](int channel) {
            return light ? channel + (((255 - channel) * a + 32767) >> 16)
                         : channel - ((channel * a + 32767) >> 16);
        };
        const QRgb pixel = row[px];
        row[px] = qRgb(toward(qRed(pixel)), toward(qGreen(pixel)), toward(qBlue(pixel)));
    }
}

// Grain lines every 3.5 pixels, each a polyline through a point every 16 pixels down, wavering
// along two sines, stroked 1 wide in black at 7% with a faint white line 2 pixels to its right.
// The lines run almost straight down, so each row of the picture meets each line once: they are
// laid row by row straight into the pixels, a few milliseconds for a large window where a
// general line stroker took half a second.
void paintGrainLines(QImage& image, qreal width, qreal height, qreal dpr) {
    if (width <= 0 || height <= 0) return;
    std::vector<qreal> starts;
    for (qreal a = 0; a < width; a += 3.5) starts.push_back(a);
    const int points = static_cast<int>(std::floor((height + 16) / 16)) + 1;  // y = 0, 16, ...
    std::vector<qreal> xs(starts.size() * static_cast<std::size_t>(points));
    for (std::size_t line = 0; line < starts.size(); ++line) {
        for (int k = 0; k < points; ++k) xs[line * points + k] = grainX(starts[line], 16.0 * k);
    }
    const int dark = qRound(0.07 * 255);
    const int light = qRound(0.035 * 255);
    const int columns = image.width();
    // The polyline begins at (a, 0) and goes across to its first point on the top edge.
    for (int r = 0; r < image.height() && r < dpr / 2; ++r) {
        const qreal share = std::min<qreal>(r + 1, dpr / 2) - r;
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(r));
        for (std::size_t line = 0; line < starts.size(); ++line) {
            const qreal from = std::min(starts[line], xs[line * points]) * dpr;
            const qreal to = std::max(starts[line], xs[line * points]) * dpr;
            const qreal middle = (from + to) / 2;
            strokeAcross(row, columns, middle, to - from + dpr, qRound(dark * share), false);
            strokeAcross(row, columns, middle + 2 * dpr, to - from + dpr, qRound(light * share),
                         true);
        }
    }
    for (int r = 0; r < image.height(); ++r) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(r));
        const qreal y = (r + 0.5) / dpr;
        const int k = std::clamp(static_cast<int>(y / 16), 0, points - 2);
        const qreal t = (y - 16.0 * k) / 16;
        for (std::size_t line = 0; line < starts.size(); ++line) {
            const qreal x = (xs[line * points + k] * (1 - t) + xs[line * points + k + 1] * t) * dpr;
            strokeAcross(row, columns, x, dpr, dark, false);
            strokeAcross(row, columns, x + 2 * dpr, dpr, light, true);
        }
    }
}

// Plank seams at 12%, 29%, 46%, 63%, 80% and 97% of the width.
void paintSeams(QPainter& painter, qreal width, qreal height) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(withAlpha(Qt::black, 0.06), 2));
    for (qreal b = 0.12 * width; b < width; b += 0.17 * width) {
        painter.drawLine(QPointF(b, 0), QPointF(b, height));
    }
    painter.restore();
}

// The wood last drawn, for the next page that shows it (the pages of one window share its size).
QPixmap& sharedWood() {
    static QPixmap wood;
    return wood;
}

}  // namespace

WoodSurface::WoodSurface(QWidget* parent)
    : QWidget(parent),
      wood_(this, [](QSize size, qreal dpr) { return renderWoodImage(size, dpr); },
            [](QSize size, qreal dpr) { return renderWoodImage(size, dpr, false); }) {
    wood_.setOnDrawn([](const QPixmap& wood) { sharedWood() = wood; });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void WoodSurface::setContent(QWidget* content) {
    if (content == content_) return;
    delete content_;
    content_ = content;
    if (content) layout()->addWidget(content);
}

QPixmap WoodSurface::renderWood(QSize size, qreal devicePixelRatio) {
    return QPixmap::fromImage(renderWoodImage(size, devicePixelRatio));
}

QImage WoodSurface::renderWoodImage(QSize size, qreal devicePixelRatio, bool grain) {
    if (size.isEmpty()) return {};
    // Opaque pixels: the window copies the wood as it is, with no blending and no check for
    // transparent pixels when it becomes a pixmap.
    QImage image(size * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    QLinearGradient warm(area.topLeft(), area.bottomRight());
    warm.setStops({{0.0, QColor::fromRgba(0xFF69482F)},
                   {0.5, QColor::fromRgba(0xFF39271E)},
                   {1.0, QColor::fromRgba(0xFF795439)}});
    QPainter(&image).fillRect(area, warm);
    if (grain) paintGrain(image);
    QPainter painter(&image);
    // The vignette has no shadows: nothing here touches the shadow pictures of the UI thread.
    DecorationPainter::paintFillAndBorder(painter, area, AppTheme::vignetteDecoration());
    painter.end();
    return image;
}

void WoodSurface::paintGrain(QImage& image) {
    const qreal dpr = image.devicePixelRatio();
    const QSizeF area = image.deviceIndependentSize();
    paintGrainLines(image, area.width(), area.height(), dpr);
    QPainter painter(&image);
    paintSeams(painter, area.width(), area.height());
}

void WoodSurface::prepare(QSize size, qreal devicePixelRatio) {
    if (size.isEmpty()) return;
    const QPixmap& wood = sharedWood();
    if (wood.deviceIndependentSize() == QSizeF(size) && wood.devicePixelRatio() == devicePixelRatio) {
        return;
    }
    static QObject context;
    runOn(startUpWorker(),
          [size, devicePixelRatio] { return renderWoodImage(size, devicePixelRatio); })
        .then(&context, [devicePixelRatio](QImage image) {
            image.setDevicePixelRatio(devicePixelRatio);
            sharedWood() = QPixmap::fromImage(std::move(image));
        });
}

void WoodSurface::paintEvent(QPaintEvent*) {
    wood_.adopt(sharedWood());
    QPainter painter(this);
    wood_.paint(painter);
}

void WoodSurface::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A page under another shows nothing; the shared wood stays for the page that comes next.
    wood_.release();
}

}  // namespace tavumo
