#include "screens/menu_decor.h"

#include "screens/screen_style.h"
#include "services/card_artwork.h"
#include "services/game_audio.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>
#include <random>

namespace tavumo {
namespace {
const QColor kGold = QColor::fromRgba(0xFFE9C66B);
}

MenuLogo::MenuLogo(int height, QWidget* parent) : QWidget(parent) {
    image_.load(QDir(CardArtwork::assetRoot()).filePath(QStringLiteral("assets/images/logo.png")));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setLogoHeight(height);
}

void MenuLogo::setLogoHeight(int height) {
    height_ = height;
    if (!image_.isNull()) {
        setFixedSize(
            static_cast<int>(std::lround(image_.width() * double(height) / image_.height())),
            height);
    } else {
        const QFont font = TextLook::title(0.42 * height).font(this->font());
        setFixedSize(QFontMetrics(font).horizontalAdvance(QStringLiteral("TAVUMO")) + 24, height);
    }
    update();
}

void MenuLogo::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!image_.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), image_);
        return;
    }
    const TextLook look = TextLook::title(0.42 * height_);
    const QFont font = look.font(this->font());
    const int flags = Qt::AlignVCenter | Qt::AlignLeft;
    const QRectF box = QRectF(rect()).adjusted(8, 0, 0, 0);
    paintLetteringShadows(painter, box, flags, QStringLiteral("TAVUMO"), font, look.shadows);
    painter.setFont(font);
    painter.setPen(look.color);
    painter.drawText(box, flags, QStringLiteral("TAVUMO"));
}

CardFan::CardFan(bool compact, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setCompact(compact);
}

void CardFan::setCompact(bool compact) {
    compact_ = compact;
    // Room above and beside the box for the tilted cards that reach out of it.
    setFixedSize(boxSize() + QSize(24, 12));
    update();
}

QSize CardFan::boxSize() const {
    return compact_ ? QSize(170, 50) : QSize(280, 128);
}
QSize CardFan::cardSize() const {
    return compact_ ? QSize(34, 48) : QSize(76, 106);
}

void CardFan::paintEvent(QPaintEvent*) {
    static const PlayingCard kCards[] = {{Suit::spades, CardValue::king},
                                         {Suit::hearts, CardValue::ace},
                                         {Suit::clubs, CardValue::queen}};
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QSize box = boxSize();
    const QSizeF card = cardSize();
    const QPointF boxOrigin((width() - box.width()) / 2.0, height() - box.height());
    const double shift = compact_ ? 36 : 58;
    const double radius = 0.075 * card.width();
    for (int i = 0; i < 3; ++i) {
        const double offset = i - 1;
        const QPointF centre(boxOrigin.x() + box.width() / 2.0 + offset * shift,
                             boxOrigin.y() + box.height() - card.height() / 2.0 - (i == 1 ? 5 : 0));
        painter.save();
        painter.translate(centre);
        painter.rotate(offset * 0.18 * 180.0 / std::numbers::pi);
        const QRectF face(-card.width() / 2, -card.height() / 2, card.width(), card.height());
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 92));
        painter.drawRoundedRect(face.translated(1, 3), radius, radius);
        QPainterPath clip;
        clip.addRoundedRect(face, radius, radius);
        painter.setBrush(QColor::fromRgba(0xFFFBF8F0));
        painter.drawPath(clip);
        if (const auto image = CardArtwork::image(CardArtwork::pathFor(kCards[i]))) {
            painter.setClipPath(clip);
            painter.drawImage(face, *image);
            painter.setClipping(false);
        } else {
            QFont font;
            font.setFamilies(
                familiesWithFaces({QStringLiteral("Roboto"), QStringLiteral("CardSymbols")}));
            font.setBold(true);
            font.setPixelSize(std::max(1, static_cast<int>(0.3 * card.width())));
            painter.setFont(font);
            painter.setPen(kCards[i].isRed() ? QColor::fromRgba(0xFFD41F27)
                                             : QColor::fromRgba(0xFF111820));
            painter.drawText(face, Qt::AlignCenter,
                             QString::fromStdString(std::string(kCards[i].valueLabel())) + u'\n' +
                                 QString::fromUtf8(symbol(*kCards[i].suit()).data(),
                                                   symbol(*kCards[i].suit()).size()));
        }
        painter.setPen(QPen(QColor::fromRgba(0xFFCCC9C0), 0.65));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(clip);
        painter.restore();
    }
}

QPixmap feltPixmap(QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    if (size.isEmpty()) return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    std::mt19937 random(27);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double w = size.width();
    const double h = size.height();
    const long fibres = static_cast<long>(w * h / 24);
    QVector<QLineF> light;
    QVector<QLineF> dark;
    for (long i = 0; i < fibres; ++i) {
        const double x = unit(random) * w;
        const double y = unit(random) * h;
        const double dx = 1 + 2 * unit(random);
        const double dy = -1 + 2 * unit(random);
        (i % 2 == 0 ? light : dark).append(QLineF(x, y, x + dx, y + dy));
    }
    painter.setPen(QPen(QColor::fromRgba(0x12DBE5CF), 0.6));
    painter.drawLines(light);
    painter.setPen(QPen(QColor::fromRgba(0x1805150F), 0.6));
    painter.drawLines(dark);
    painter.setPen(QPen(QColor::fromRgba(0x437FAA8D), 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(12, 12, w - 24, h - 24), 52, 52);
    return pixmap;
}

MenuSoundToggle::MenuSoundToggle(GameAudio& audio, QWidget* parent)
    : QAbstractButton(parent), audio_(audio) {
    setObjectName(QStringLiteral("sound-toggle"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, [this] { audio_.toggle(); });
    subscription_ = audio_.addListener([this] { follow(); });
    follow();
}

void MenuSoundToggle::follow() {
    const QString label =
        audio_.enabled() ? QStringLiteral("Mute sounds") : QStringLiteral("Enable sounds");
    setToolTip(label);
    setAccessibleName(label);
    update();
}

void MenuSoundToggle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = 21.0 / 24.0;
    p.translate((width() - 21) / 2.0, (height() - 21) / 2.0);
    p.scale(s, s);
    QPen pen(kGold, 2);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    QPainterPath speaker;
    speaker.moveTo(3, 9);
    speaker.lineTo(7, 9);
    speaker.lineTo(12, 4.5);
    speaker.lineTo(12, 19.5);
    speaker.lineTo(7, 15);
    speaker.lineTo(3, 15);
    speaker.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawPath(speaker);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (audio_.enabled()) {
        p.drawArc(QRectF(9, 8, 8, 8), -50 * 16, 100 * 16);
        p.drawArc(QRectF(7, 4.5, 15, 15), -50 * 16, 100 * 16);
    } else {
        p.drawLine(QPointF(15.5, 9), QPointF(21, 14.5));
        p.drawLine(QPointF(21, 9), QPointF(15.5, 14.5));
    }
    if (showsFocus(this)) {
        p.resetTransform();
        p.setPen(QPen(kGold, 1, Qt::DotLine));
        p.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    }
}

}  // namespace tavumo
