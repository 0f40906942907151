#pragma once

// A picture that covers a whole widget and costs more to draw than a frame allows once the
// window is large (the wood of a page, the cloth of the play area). When the widget takes a new
// size, the last picture is shown stretched over it at once, so the frame right after a resize is
// whole; the picture for the new size is drawn on the worker thread and shown as soon as it is
// there. While a window's edge is dragged, only the newest size is ever drawn: the sizes passed
// by on the way are skipped.

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QSize>

#include <functional>
#include <memory>

class QPainter;
class QWidget;

namespace tavumo {

class SurfacePicture {
public:
    // Draws the picture for an area of `size` logical pixels at `devicePixelRatio`. Runs on the
    // worker thread: QImage and QPainter only, nothing shared without a lock.
    using Render = std::function<QImage(QSize size, qreal devicePixelRatio)>;

    // `quick`, when given, draws a plainer picture cheaply enough for the UI thread (no grain,
    // no cloth): what the first frame shows when there is no picture at all to stretch.
    SurfacePicture(QWidget* owner, Render render, Render quick = {});
    ~SurfacePicture();
    SurfacePicture(const SurfacePicture&) = delete;
    SurfacePicture& operator=(const SurfacePicture&) = delete;

    // A new way of drawing (the layout inside the surface changed): the picture shown stays,
    // stretched as needed, until the new one is drawn.
    void setRender(Render render);

    // Paints the picture over the owner's whole rectangle: the one for its size when it is
    // there, else the last one stretched (and the right one is asked for). With nothing to
    // stretch, the quick picture is drawn on the spot while the right one is asked for, or
    // without a quick one the right one is drawn on the spot.
    void paint(QPainter& painter);
    // Whether the picture shown is drawn for the owner's size and pixel ratio.
    bool settled() const;
    // The picture for the owner's size, drawn on the spot if it is not there yet.
    QPixmap exact();
    // Forgets the picture (the owner is hidden); the next paint draws it again.
    void release();

    // Starts with a picture drawn elsewhere (the same surface on another page, or drawn ahead
    // while the menu was idle): shown as it is when it fits, else stretched until the right one
    // is drawn, instead of drawing on the spot.
    void adopt(const QPixmap& picture);
    // Called on the owner's thread whenever a new exact picture is in (to share it).
    void setOnDrawn(std::function<void(const QPixmap&)> onDrawn) { onDrawn_ = std::move(onDrawn); }

private:
    bool fits(const QPixmap& picture) const;
    void request();
    void start(QSize size, qreal devicePixelRatio);
    void take(QImage image, qreal devicePixelRatio);
    void arrive(QSize size, qreal devicePixelRatio, int generation, QImage image);

    QWidget* owner_;
    Render render_;
    Render quick_;
    std::function<void(const QPixmap&)> onDrawn_;
    QPixmap picture_;
    bool quickShown_ = false;  // picture_ is the quick one
    int generation_ = 0;  // of the render; a picture drawn by an earlier one is stale
    int pictureGeneration_ = 0;
    std::unique_ptr<QObject> context_;  // continuations end with it
    QSize wantedSize_;
    qreal wantedRatio_ = 0;
    bool drawing_ = false;
};

}  // namespace tavumo
