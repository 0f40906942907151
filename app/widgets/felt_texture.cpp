#include "widgets/felt_texture.h"

#include <QMutex>
#include <QPainter>
#include <QPainterPath>

#include "services/start_up_worker.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace tavumo {
namespace {

// The same size always gives the same cloth: a fixed generator with a fixed seed, anew for
// every drawing, and our own conversion to [0, 1) so every standard library agrees.
class FibreRandom {
public:
    FibreRandom() : engine_(27) {}
    qreal next() { return static_cast<qreal>(engine_() >> 8) / static_cast<qreal>(1u << 24); }

private:
    std::mt19937 engine_;
};

// The fibres repeat every kTile logical pixels each way: a tile holds about a fourteenth of the
// fibres of a 1280 by 720 cloth and costs that much less to draw, and at their faint colours the
// repeat cannot be seen. The tile wraps around: a fibre leaving one edge comes back in at the
// other, so no seam shows where tiles meet.
constexpr int kTile = 256;

void paintFibres(QPainter& painter, qreal side) {
    painter.setRenderHint(QPainter::Antialiasing);
    FibreRandom random;
    // About one fibre per 24 square pixels, alternating light and dark; each 1 to 3 long to
    // the right, leaning at most 1 up or down. Drawn in two batches, one per colour: a fibre
    // crossing another of the other colour is not worth thousands of separate draw calls.
    const qreal count = side * side / 24;
    std::vector<QLineF> light;
    std::vector<QLineF> dark;
    light.reserve(static_cast<std::size_t>(count) + 1);
    dark.reserve(static_cast<std::size_t>(count) + 1);
    for (std::int64_t i = 0; static_cast<qreal>(i) < count; ++i) {
        const qreal r1 = random.next();
        const qreal r2 = random.next();
        const qreal r3 = random.next();
        const qreal r4 = random.next();
        const QLineF fibre(r1 * side, r2 * side, r1 * side + 1 + 2 * r3, r2 * side - 1 + 2 * r4);
        auto& batch = i % 2 == 0 ? light : dark;
        // Within 4 pixels of an edge (the longest fibre and its smoothing), again on the far
        // side.
        for (const qreal dx : {-side, 0.0, side}) {
            for (const qreal dy : {-side, 0.0, side}) {
                const QRectF reach = QRectF(fibre.p1(), fibre.p2()).normalized().adjusted(
                    dx - 2, dy - 2, dx + 2, dy + 2);
                if (reach.intersects(QRectF(0, 0, side, side)))
                    batch.push_back(fibre.translated(dx, dy));
            }
        }
    }
    painter.setPen(QPen(QColor::fromRgba(0x12DBE5CF), 0.6));
    painter.drawLines(light.data(), static_cast<int>(light.size()));
    painter.setPen(QPen(QColor::fromRgba(0x1805150F), 0.6));
    painter.drawLines(dark.data(), static_cast<int>(dark.size()));
}

// The tile, drawn once per pixel ratio: a cloth at a new size only repeats it. Cloths are drawn
// on the worker as well as on the UI thread.
QImage fibreTile(qreal devicePixelRatio) {
    static QMutex lock;
    static QImage kept;
    const QMutexLocker locked(&lock);
    if (!kept.isNull() && kept.devicePixelRatio() == devicePixelRatio) return kept;
    QImage tile(QSize(kTile, kTile) * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    tile.setDevicePixelRatio(devicePixelRatio);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    paintFibres(painter, kTile);
    painter.end();
    kept = tile;
    return tile;
}

void paintFelt(QPainter& painter, qreal width, qreal height, qreal devicePixelRatio) {
    if (width <= 0 || height <= 0) return;
    const QImage tile = fibreTile(devicePixelRatio);
    painter.save();
    painter.setClipRect(QRectF(0, 0, width, height), Qt::IntersectClip);
    for (int y = 0; y < height; y += kTile) {
        for (int x = 0; x < width; x += kTile) painter.drawImage(QPoint(x, y), tile);
    }
    painter.restore();
    // The inner seam of the cloth.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(0x437FAA8D), 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(12, 12, width - 24, height - 24), 52, 52);
}

}  // namespace

FeltTexture::FeltTexture(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FeltTexture::setOpacity(qreal opacity) {
    if (opacity == opacity_) return;
    opacity_ = opacity;
    update();
}

QPixmap FeltTexture::renderPattern(QSize size, qreal devicePixelRatio) {
    return QPixmap::fromImage(renderPatternImage(size, devicePixelRatio));
}

QImage FeltTexture::renderPatternImage(QSize size, qreal devicePixelRatio) {
    if (size.isEmpty()) return {};
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintFelt(painter, size.width(), size.height(), devicePixelRatio);
    painter.end();
    return image;
}

void FeltTexture::prepare(qreal devicePixelRatio) {
    // Drawn on the worker: the first felt shown finds the tile there, or waits for it on the lock.
    startUpWorker().start([devicePixelRatio] { fibreTile(devicePixelRatio); });
}

void FeltTexture::paintEvent(QPaintEvent*) {
    if (opacity_ <= 0) return;
    QPainter painter(this);
    painter.setOpacity(opacity_);
    // Straight onto the window, tile by tile: no cloth of the window's size is put together
    // first, so a new size costs no more than a frame of the old one, and no memory.
    paintFelt(painter, width(), height(), devicePixelRatioF());
}

}  // namespace tavumo
