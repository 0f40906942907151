// Draws the game's card images, logos and icon into the asset folder:
//   tavumo_card_art <asset folder> <fonts folder>
// Everything is drawn in code with fixed constants, so every build writes the same pictures.

#include <QByteArray>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdio>

#include "branding.h"
#include "card_faces.h"

namespace {

using namespace tavumo;

QString registerFont(const QString& file) {
    const int id = QFontDatabase::addApplicationFont(file);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty()) {
        std::fprintf(stderr, "card_art: cannot load font %s\n", qPrintable(file));
        return {};
    }
    return families.first();
}

QString rankWord(CardValue value) {
    switch (value) {
        case CardValue::ace:
            return QStringLiteral("ace");
        case CardValue::jack:
            return QStringLiteral("jack");
        case CardValue::queen:
            return QStringLiteral("queen");
        case CardValue::king:
            return QStringLiteral("king");
        default:
            return QString::number(static_cast<int>(value) + 1);
    }
}

QString suitWord(Suit suit) {
    static const char* const words[] = {"hearts", "diamonds", "clubs", "spades"};
    return QString::fromLatin1(words[static_cast<int>(suit)]);
}

bool save(const QImage& image, const QString& path) {
    // Straight alpha in the file: every decoder reads it the same way.
    if (image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) return true;
    std::fprintf(stderr, "card_art: cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: tavumo_card_art <asset folder> <fonts folder>\n");
        return 2;
    }
    const QDir assets(args.at(1));
    const QDir fonts(args.at(2));
    art::Lettering lettering{registerFont(fonts.filePath(QStringLiteral("Roboto-Bold.ttf"))),
                             registerFont(fonts.filePath(QStringLiteral("ComicNeue-Bold.otf")))};
    if (lettering.indexFamily.isEmpty() || lettering.displayFamily.isEmpty()) return 1;
    if (!assets.mkpath(QStringLiteral("cards")) || !assets.mkpath(QStringLiteral("images"))) {
        std::fprintf(stderr, "card_art: cannot create folders in %s\n", qPrintable(assets.path()));
        return 1;
    }

    bool ok = save(art::renderBack(), assets.filePath(QStringLiteral("cards/back_blue.png")));
    for (const Suit suit : kAllSuits) {
        for (const CardValue value : kSuitValues) {
            const QString name = rankWord(value) + QLatin1Char('_') + suitWord(suit);
            ok &= save(art::renderFace(PlayingCard(suit, value), lettering),
                       assets.filePath(QStringLiteral("cards/%1.png").arg(name)));
        }
    }
    ok &= save(art::renderFace(PlayingCard::joker(JokerColor::red), lettering),
               assets.filePath(QStringLiteral("cards/joker_red.png")));
    ok &= save(art::renderFace(PlayingCard::joker(JokerColor::black), lettering),
               assets.filePath(QStringLiteral("cards/joker_black.png")));

    ok &= save(art::renderLogo(lettering.displayFamily),
               assets.filePath(QStringLiteral("images/logo.png")));
    ok &= save(art::renderGlassLogo(lettering.displayFamily),
               assets.filePath(QStringLiteral("images/glass_logo_transparent.png")));
    for (const int size : art::kIconSizes) {
        ok &= save(art::renderIcon(size),
                   assets.filePath(QStringLiteral("images/icon_%1.png").arg(size)));
    }
    return ok ? 0 : 1;
}
