#include "widgets/wood_surface.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

#include "theme/app_theme.h"
#include "services/start_up_worker.h"
#include "theme/decoration_painter.h"

namespace tavumo {
namespace {

void paintGrain(QPainter& painter, qreal width, qreal height) {
    if (width <= 0 || height <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const QPen dark(withAlpha(Qt::black, 0.07), 1);
    const QPen light(withAlpha(Qt::white, 0.035), 1);
    // Grain lines every 3.5 pixels, each wavering along two sines, with a faint light edge
    // 2 pixels to its right.
    for (qreal a = 0; a < width; a += 3.5) {
        QPainterPath line(QPointF(a, 0));
        for (qreal y = 0; y <= height + 16; y += 16) {
            line.lineTo(a + 4 * std::sin((y + a) * 0.009) + 1.6 * std::sin(y * 0.027 + a * 0.08),
                        y);
        }
        painter.setPen(dark);
        painter.drawPath(line);
        painter.setPen(light);
        painter.drawPath(line.translated(2, 0));
    }
    // Plank seams at 12%, 29%, 46%, 63%, 80% and 97% of the width.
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
    QPainter painter(&image);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    QLinearGradient warm(area.topLeft(), area.bottomRight());
    warm.setStops({{0.0, QColor::fromRgba(0xFF69482F)},
                   {0.5, QColor::fromRgba(0xFF39271E)},
                   {1.0, QColor::fromRgba(0xFF795439)}});
    painter.fillRect(area, warm);
    if (grain) paintGrain(painter, area.width(), area.height());
    // The vignette has no shadows: nothing here touches the shadow pictures of the UI thread.
    DecorationPainter::paintFillAndBorder(painter, area, AppTheme::vignetteDecoration());
    painter.end();
    return image;
}

void WoodSurface::prepare(QSize size, qreal devicePixelRatio) {
    if (size.isEmpty()) return;
    const QPixmap& wood = sharedWood();
    if (wood.deviceIndependentSize() == QSizeF(size) && wood.devicePixelRatio() == devicePixelRatio) {
        return;
    }
    static QObject context;
    QtConcurrent::run(&startUpWorker(),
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
