// The felt, the wood, the jester and the logo: drawn the same way every time, scaled with their
// size, and out of the pointer's way.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <QImage>
#include <QMutex>
#include <QSemaphore>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "services/card_artwork.h"
#include "theme/app_theme.h"
#include "widgets/felt_texture.h"
#include "widgets/jester.h"
#include "widgets/surface_picture.h"
#include "widgets/tavumo_logo.h"
#include "widgets/wood_surface.h"

namespace tavumo {
namespace {

TEST(FeltTextureTest, SameSizeSamePattern) {
    EXPECT_EQ(FeltTexture::renderPattern({320, 200}, 1).toImage(),
              FeltTexture::renderPattern({320, 200}, 1).toImage());
    EXPECT_NE(FeltTexture::renderPattern({320, 200}, 1).toImage(),
              FeltTexture::renderPattern({320, 200}, 1).toImage().mirrored());
    EXPECT_TRUE(FeltTexture::renderPattern({0, 200}, 1).isNull());
}

// The widget paints the tiles straight into the frame: over a plain page it shows the cloth the
// pattern holds, at every size, and a part of it repainted alone matches the whole.
TEST(FeltTextureTest, PaintsTheClothOfItsSize) {
    const auto over = [](const QImage& cloth, QColor page) {
        QImage image(cloth.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(page);
        QPainter painter(&image);
        painter.drawImage(0, 0, cloth);
        return image;
    };
    const auto largestDifference = [](const QImage& a, const QImage& b) {
        int most = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                 std::abs(qBlue(p) - qBlue(q))});
            }
        }
        return most;
    };
    QWidget page;
    page.setAutoFillBackground(true);
    page.setPalette(QPalette(QColor(0x154B3A)));
    auto* felt = new FeltTexture(&page);
    for (const QSize size : {QSize(320, 200), QSize(600, 300), QSize(600, 420)}) {
        SCOPED_TRACE(size.width() * 1000 + size.height());
        page.resize(size);
        felt->setGeometry(page.rect());
        const QImage expected = over(FeltTexture::renderPattern(size, 1).toImage(), 0x154B3A);
        const QImage shown = page.grab().toImage().convertToFormat(expected.format());
        ASSERT_EQ(shown.size(), size);
        EXPECT_LE(largestDifference(shown, expected), 2);  // two roundings of a blend
        // The seam's corner alone, as after a card passed over it.
        const QRect part(0, 0, 90, 90);
        EXPECT_LE(largestDifference(page.grab(part).toImage().convertToFormat(expected.format()),
                                    expected.copy(part)),
                  2);
    }
}

TEST(FeltTextureTest, ShowsAtItsOpacity) {
    QWidget page;
    page.resize(120, 120);
    page.setAutoFillBackground(true);
    page.setPalette(QPalette(Qt::black));
    auto* felt = new FeltTexture(&page);
    felt->setGeometry(page.rect());
    const QImage bare = [&] {
        felt->hide();
        const QImage image = page.grab().toImage();
        felt->show();
        return image;
    }();
    const auto lightness = [](const QImage& image) {
        qint64 sum = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) sum += qGray(image.pixel(x, y));
        }
        return sum;
    };
    felt->setOpacity(0);
    EXPECT_EQ(page.grab().toImage(), bare);
    felt->setOpacity(1);
    const qint64 full = lightness(page.grab().toImage()) - lightness(bare);
    felt->setOpacity(0.35);
    const qint64 part = lightness(page.grab().toImage()) - lightness(bare);
    EXPECT_GT(full, 0);
    EXPECT_NEAR(double(part) / double(full), 0.35, 0.1);
}

TEST(FeltTextureTest, LargerAreaHasProportionallyMoreFibres) {
    const auto fibrePixels = [](QSize size) {
        const QImage image = FeltTexture::renderPattern(size, 1).toImage();
        qint64 alpha = 0;
        for (int y = 20; y < size.height() - 20; ++y) {
            for (int x = 20; x < size.width() - 20; ++x) alpha += qAlpha(image.pixel(x, y));
        }
        return double(alpha) / double((size.width() - 40) * (size.height() - 40));
    };
    // The same density per pixel at both sizes.
    EXPECT_NEAR(fibrePixels({200, 200}), fibrePixels({400, 400}), 0.15 * fibrePixels({200, 200}));
    EXPECT_GT(fibrePixels({200, 200}), 0.5);
}

TEST(FeltTextureTest, ClicksReachTheControlsBeneath) {
    QWidget page;
    page.resize(200, 100);
    auto* button = new QPushButton(QStringLiteral("PLAY"), &page);
    button->setGeometry(50, 30, 100, 40);
    auto* felt = new FeltTexture(&page);
    felt->setGeometry(page.rect());
    felt->raise();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_EQ(page.childAt(100, 50), button);
    QTest::mouseClick(page.windowHandle(), Qt::LeftButton, {}, QPoint(100, 50));
    EXPECT_EQ(clicks, 1);
}

// The jester's nose, a red circle of radius 6 at (50, 57) of its design.
TEST(JesterTest, ScalesEveryPartWithItsSize) {
    for (const int size : {20, 48, 100}) {
        const Jester jester(size);
        EXPECT_EQ(jester.size(), QSize(size, size));
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        Jester::paint(painter, QRectF(0, 0, size, size), jester.color());
        painter.end();
        const qreal scale = size / 100.0;
        EXPECT_EQ(image.pixelColor(int(50 * scale), int(57 * scale)), QColor::fromRgba(0xFFD8273F))
            << size;
        // The tip of the collar, in the jester's gold, and the empty corner beside it.
        EXPECT_EQ(image.pixelColor(int(50 * scale), int(94 * scale)), AppTheme::kJesterGold)
            << size;
        EXPECT_EQ(qAlpha(image.pixel(int(95 * scale), int(95 * scale))), 0) << size;
    }
}

TEST(JesterTest, StrokesScaleWithTheFigure) {
    // Every part, the 3-wide outlines included, grows with the size: the jester's painted area
    // at 400 is four times that at 200. Outlines of a fixed width would fall short of it.
    const auto inkedArea = [](int size) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        Jester::paint(painter, QRectF(0, 0, size, size), Qt::blue);
        painter.end();
        qint64 area = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x)
                area += qBlue(image.pixel(x, y)) - qRed(image.pixel(x, y));
        }
        return double(area) / 255;
    };
    EXPECT_NEAR(inkedArea(400) / inkedArea(200), 4.0, 0.04);
    EXPECT_NEAR(inkedArea(20) / inkedArea(200), 0.01, 0.001);
}

// A surface whose picture is one colour per width, drawn on the worker; the test holds the
// worker back to see what the window shows meanwhile.
class ColourSurface : public QWidget {
public:
    ColourSurface()
        : picture_(this, [this](QSize size, qreal dpr) { return render(size, dpr); }) {}
    // A drawing still held on the worker finishes: the worker is joined at exit.
    ~ColourSurface() override { gate.release(1 << 20); }

    static QRgb colourFor(int width) { return QColor::fromHsv(width % 360, 200, 200).rgb(); }

    SurfacePicture& picture() { return picture_; }
    QSemaphore gate{1000};  // taken once per drawing
    std::atomic<int> renders{0};
    std::vector<QSize> drawn() {
        const QMutexLocker locked(&lock_);
        return drawn_;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        picture_.paint(painter);
    }

private:
    QImage render(QSize size, qreal dpr) {
        gate.acquire();
        ++renders;
        {
            const QMutexLocker locked(&lock_);
            drawn_.push_back(size);
        }
        QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
        image.fill(colourFor(size.width()));
        return image;
    }

    SurfacePicture picture_;
    QMutex lock_;
    std::vector<QSize> drawn_;
};

QRgb colourAt(QWidget& widget, QPoint at) {
    return widget.grab().toImage().pixel(at);
}

TEST(SurfacePictureTest, AResizeShowsTheLastPictureAtOnceAndTheNewOneWhenItIsDrawn) {
    ColourSurface surface;
    surface.resize(200, 100);
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
    // Nothing to stretch the first time: drawn on the spot.
    EXPECT_EQ(colourAt(surface, {199, 99}), ColourSurface::colourFor(200));
    EXPECT_TRUE(surface.picture().settled());

    // The worker is held: the new size shows the old picture over all of it, never a blank.
    surface.gate.acquire(surface.gate.available());
    surface.resize(300, 150);
    EXPECT_EQ(colourAt(surface, {299, 149}), ColourSurface::colourFor(200));
    EXPECT_FALSE(surface.picture().settled());

    // While it waits, the edge is dragged on: only the newest size is drawn next.
    for (const int width : {310, 320, 330, 340}) {
        surface.resize(width, 150);
        EXPECT_EQ(colourAt(surface, {width - 1, 149}), ColourSurface::colourFor(200));
    }
    surface.gate.release(10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return surface.picture().settled(); }, 5000));
    EXPECT_EQ(colourAt(surface, {339, 149}), ColourSurface::colourFor(340));
    const std::vector<QSize> drawn = surface.drawn();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back(), QSize(340, 150));
    EXPECT_LE(drawn.size(), 3u) << "a size passed by was drawn";  // 200, the one in flight, 340
}

TEST(SurfacePictureTest, AnAdoptedPictureSavesTheFirstDrawing) {
    ColourSurface surface;
    surface.resize(120, 80);
    QPixmap ahead(120, 80);
    ahead.fill(Qt::red);
    surface.picture().adopt(ahead);
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
    EXPECT_EQ(colourAt(surface, {60, 40}), QColor(Qt::red).rgb());
    EXPECT_EQ(surface.renders.load(), 0);
}

TEST(WoodSurfaceTest, DarkerAtTheEdgesAndCarriesItsContent) {
    const QImage wood = WoodSurface::renderWood({400, 300}, 1).toImage();
    // The corner is well below its gradient colour #FF69482F: the vignette is at its darkest.
    EXPECT_LT(qGray(wood.pixel(1, 1)), qGray(QColor::fromRgba(0xFF69482F).rgb()) - 10);
    EXPECT_TRUE(WoodSurface::renderWood({0, 300}, 1).isNull());

    WoodSurface surface;
    auto* content = new QWidget;
    surface.setContent(content);
    surface.resize(300, 200);
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
    EXPECT_EQ(content->geometry(), surface.rect());
    QPointer<QWidget> old(content);
    surface.setContent(new QWidget);
    EXPECT_TRUE(old.isNull());
}

// The grain as the design gives it, stroked by Qt's own antialiased pens: the picture the wood's
// fast grain must match.
QImage strokedGrain(QImage image) {
    const QSizeF area = image.deviceIndependentSize();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (qreal a = 0; a < area.width(); a += 3.5) {
        QPainterPath line(QPointF(a, 0));
        for (qreal y = 0; y <= area.height() + 16; y += 16) {
            line.lineTo(a + 4 * std::sin((y + a) * 0.009) + 1.6 * std::sin(y * 0.027 + a * 0.08), y);
        }
        painter.setPen(QPen(withAlpha(Qt::black, 0.07), 1));
        painter.drawPath(line);
        painter.setPen(QPen(withAlpha(Qt::white, 0.035), 1));
        painter.drawPath(line.translated(2, 0));
    }
    painter.setPen(QPen(withAlpha(Qt::black, 0.06), 2));
    for (qreal b = 0.12 * area.width(); b < area.width(); b += 0.17 * area.width()) {
        painter.drawLine(QPointF(b, 0), QPointF(b, area.height()));
    }
    painter.end();
    return image;
}

// The grain laid straight into the wood's pixels is the grain a general antialiased stroke draws:
// every line in its place, as dark and as light, at each pixel ratio (only the top edge, where
// each line begins with a short stroke across, differs by a few levels in a pixel).
TEST(WoodSurfaceTest, TheGrainIsTheDesignsStrokedLines) {
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        QImage plain(QSize(420, 300) * ratio, QImage::Format_RGB32);
        plain.setDevicePixelRatio(ratio);
        plain.fill(QColor::fromRgba(0xFF69482F));
        const QImage expected = strokedGrain(plain);
        QImage grain = plain;
        WoodSurface::paintGrain(grain);
        int worstBelowTheEdge = 0;
        int worst = 0;
        double total = 0;
        for (int y = 0; y < grain.height(); ++y) {
            for (int x = 0; x < grain.width(); ++x) {
                const int off = std::abs(qGray(grain.pixel(x, y)) - qGray(expected.pixel(x, y)));
                worst = std::max(worst, off);
                if (y >= ratio) worstBelowTheEdge = std::max(worstBelowTheEdge, off);
                total += off;
            }
        }
        EXPECT_LE(worstBelowTheEdge, 3);
        EXPECT_LE(worst, 8);
        EXPECT_LT(total / (grain.width() * grain.height()), 0.2);
        EXPECT_NE(grain, plain);
    }
}

TEST(TavumoLogoTest, PictureOrTheWordInItsPlace) {
    const QString previous = CardArtwork::assetRoot();
    CardArtwork::setAssetRoot(QStringLiteral(TAVUMO_TEST_DATA_DIR));
    TavumoLogo picture(96);
    ASSERT_TRUE(picture.hasImage());
    EXPECT_EQ(picture.sizeHint().height(), 96);
    EXPECT_TRUE(picture.accessibleName().isEmpty());

    QTemporaryDir empty;
    CardArtwork::setAssetRoot(empty.path());
    TavumoLogo word(96);
    EXPECT_FALSE(word.hasImage());
    EXPECT_EQ(word.accessibleName(), QStringLiteral("TAVUMO"));
    EXPECT_EQ(word.sizeHint().height(), 96);
    EXPECT_GT(word.sizeHint().width(), 96);
    CardArtwork::setAssetRoot(previous);
}

}  // namespace
}  // namespace tavumo
