#include "widgets/surface_picture.h"

#include <QCoreApplication>
#include <QPainter>
#include <QWidget>

#include <utility>

#include "services/start_up_worker.h"

namespace tavumo {

SurfacePicture::SurfacePicture(QWidget* owner, Render render, Render quick)
    : owner_(owner),
      render_(std::move(render)),
      quick_(std::move(quick)),
      context_(std::make_unique<QObject>()) {}

SurfacePicture::~SurfacePicture() = default;

void SurfacePicture::setRender(Render render) {
    render_ = std::move(render);
    ++generation_;
}

bool SurfacePicture::fits(const QPixmap& picture) const {
    return !picture.isNull() && !quickShown_ && pictureGeneration_ == generation_ && picture.deviceIndependentSize() == QSizeF(owner_->size()) &&
           picture.devicePixelRatio() == owner_->devicePixelRatioF();
}

bool SurfacePicture::settled() const {
    return fits(picture_);
}

void SurfacePicture::adopt(const QPixmap& picture) {
    if (picture.isNull() || settled()) return;
    picture_ = picture;
    pictureGeneration_ = generation_;
    quickShown_ = false;
}

void SurfacePicture::take(QImage image, qreal devicePixelRatio) {
    image.setDevicePixelRatio(devicePixelRatio);
    picture_ = QPixmap::fromImage(std::move(image));
    picture_.setDevicePixelRatio(devicePixelRatio);
    pictureGeneration_ = generation_;
    quickShown_ = false;
    if (onDrawn_) onDrawn_(picture_);
}

QPixmap SurfacePicture::exact() {
    if (!settled() && !owner_->size().isEmpty()) {
        const qreal dpr = owner_->devicePixelRatioF();
        take(render_(owner_->size(), dpr), dpr);
    }
    return picture_;
}

void SurfacePicture::release() {
    picture_ = QPixmap();
}

void SurfacePicture::paint(QPainter& painter) {
    if (owner_->size().isEmpty()) return;
    if (picture_.isNull() && quick_) {
        const qreal dpr = owner_->devicePixelRatioF();
        QImage image = quick_(owner_->size(), dpr);
        image.setDevicePixelRatio(dpr);
        picture_ = QPixmap::fromImage(std::move(image));
        picture_.setDevicePixelRatio(dpr);
        quickShown_ = true;
        request();
    } else if (picture_.isNull()) {
        exact();
    } else if (!settled()) {
        request();
    }
    if (picture_.isNull()) return;
    if (settled() || picture_.deviceIndependentSize() == QSizeF(owner_->size())) {
        painter.drawPixmap(0, 0, picture_);
    } else {
        // Stretched without smoothing: this frame only has to be whole, and a smooth scale of a
        // window-sized picture costs what the worker is there to save.
        painter.drawPixmap(QRectF(owner_->rect()), picture_, QRectF(picture_.rect()));
    }
}

void SurfacePicture::request() {
    wantedSize_ = owner_->size();
    wantedRatio_ = owner_->devicePixelRatioF();
    if (!drawing_) start(wantedSize_, wantedRatio_);
}

void SurfacePicture::start(QSize size, qreal devicePixelRatio) {
    drawing_ = true;
    const int generation = generation_;
    // Taken in on a later turn of the event loop, never inside the paint that asked for it, and
    // only while this picture's owner is there: the owner may go while the worker draws (a page
    // left mid-resize), and a continuation bound to an object must not outlive it.
    QPointer<QObject> alive(context_.get());
    runOn(startUpWorker(),
          [render = render_, size, devicePixelRatio] { return render(size, devicePixelRatio); })
        .then([this, alive, size, devicePixelRatio, generation](QImage image) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [this, alive, size, devicePixelRatio, generation, image]() {
                    if (alive) arrive(size, devicePixelRatio, generation, image);
                },
                Qt::QueuedConnection);
        });
}

void SurfacePicture::arrive(QSize size, qreal devicePixelRatio, int generation, QImage image) {
    drawing_ = false;
    if (size != wantedSize_ || devicePixelRatio != wantedRatio_ || generation != generation_) {
        // The window moved on while this was drawn: draw the newest size instead.
        start(wantedSize_, wantedRatio_);
        return;
    }
    take(std::move(image), devicePixelRatio);
    owner_->update();
}

}  // namespace tavumo
