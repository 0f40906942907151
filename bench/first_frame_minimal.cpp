// The yardstick for the game's start-up: the least a Qt Widgets program does to put one painted
// window on screen. It exits right after its first paint, the same moment at which
// `TAVUMO_EXIT_AFTER_FIRST_FRAME=1 tavumo` exits, so timing both whole processes compares
// the time to the first frame:
//
//   xvfb-run -a /usr/bin/time -v ./build/bench/first_frame_minimal
//   TAVUMO_EXIT_AFTER_FIRST_FRAME=1 xvfb-run -a /usr/bin/time -v ./build/tavumo
//
// With --stay-open it stays and paints itself whole at every new size: the yardstick the
// window drawing benchmark resizes beside the game (bench/window_drawing_bench.sh).

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

class PaintedWindow : public QWidget {
public:
    explicit PaintedWindow(bool stayOpen) : stayOpen_(stayOpen) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xFF132B28));
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("first frame"));
        if (!stayOpen_ && !painted_) {
            painted_ = true;
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
    }

private:
    const bool stayOpen_;
    bool painted_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const bool stayOpen = QCoreApplication::arguments().contains(QStringLiteral("--stay-open"));
    PaintedWindow window(stayOpen);
    window.setWindowTitle(QStringLiteral("first frame"));
    window.setGeometry(10, 10, 1280, 720);
    window.show();
    return app.exec();
}
