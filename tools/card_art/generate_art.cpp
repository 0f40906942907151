// Draws the game's card images, logos and icon into the asset folder:
//   tavumo_card_art <data folder> <fonts folder>
// The card files take the names the artwork cache looks for, from the cache itself.
// Everything is drawn in code with fixed constants, so every build writes the same pictures.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdio>

#include "branding.h"
#include "card_faces.h"
#include "plain_png.h"
#include "services/card_files.h"

namespace {

using namespace tavumo;

// Returns the family name stored inside the font file, which may differ from the file's name, or
// an empty string once the failure is reported. Qt's font database needs the QGuiApplication, so
// main creates that first.
QString registerFont(const QString& file) {
    const int id = QFontDatabase::addApplicationFont(file);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty()) {
        std::fprintf(stderr, "card_art: cannot load font %s\n", qPrintable(file));
        return {};
    }
    return families.first();
}

// Writes the SVG text byte for byte; a short write counts as a failure just like a file that will
// not open.
bool saveSvg(const QByteArray& svg, const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(svg) == svg.size()) return true;
    std::fprintf(stderr, "card_art: cannot write %s\n", qPrintable(path));
    return false;
}

bool save(const QImage& image, const QString& path) {
    // Straight alpha in the file: every decoder reads it the same way.
    if (image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) return true;
    std::fprintf(stderr, "card_art: cannot write %s\n", qPrintable(path));
    return false;
}

// The pictures the game decodes while it starts and deals.
bool savePlain(const QImage& image, const QString& path) {
    if (art::savePlainPng(image, path)) return true;
    std::fprintf(stderr, "card_art: cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application object is constructed, so this has to
    // come before it. The offscreen plugin lets the tool run without a display, and a value the
    // caller has already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Taken from Qt rather than argv, after Qt has removed the options it handles itself. The
    // program's name counts as one, so two folders make three.
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: tavumo_card_art <data folder> <fonts folder>\n");
        return 2;
    }
    const QDir data(args.at(1));
    const QDir fonts(args.at(2));
    art::Lettering lettering{registerFont(fonts.filePath(QStringLiteral("Roboto-Bold.ttf"))),
                             registerFont(fonts.filePath(QStringLiteral("ComicNeue-Bold.otf")))};
    // Both fonts have been tried by now, so one run names each that is missing. Stopping here
    // keeps Qt from drawing the cards in a substitute font.
    if (lettering.indexFamily.isEmpty() || lettering.displayFamily.isEmpty()) return 1;
    // mkpath also creates missing parents and succeeds when the folder is already there, so the
    // tool can be run again over its own output.
    if (!data.mkpath(QStringLiteral("assets/cards")) ||
        !data.mkpath(QStringLiteral("assets/images"))) {
        std::fprintf(stderr, "card_art: cannot create folders in %s\n", qPrintable(data.path()));
        return 1;
    }

    // From here on `&=` still runs its right-hand side when `ok` is already false: if one card
    // cannot be written, the others still are, and the exit code is 1.
    bool ok = savePlain(art::renderBack(), data.filePath(card_files::backPath()));
    const auto face = [&](const PlayingCard& card) {
        ok &= savePlain(art::renderFace(card, lettering), data.filePath(card_files::pathFor(card)));
    };
    for (const Suit suit : kAllSuits) {
        for (const CardValue value : kSuitValues) face(PlayingCard(suit, value));
    }
    // The Jokers lie outside the suit and value loops and have their own constructor function.
    face(PlayingCard::joker(JokerColor::red));
    face(PlayingCard::joker(JokerColor::black));

    ok &= savePlain(art::renderLogo(lettering.displayFamily),
               data.filePath(QStringLiteral("assets/images/logo.png")));
    ok &= save(art::renderGlassLogo(lettering.displayFamily),
               data.filePath(QStringLiteral("assets/images/glass_logo_transparent.png")));
    for (const int size : art::kIconSizes) {
        ok &= save(art::renderIcon(size),
                   data.filePath(QStringLiteral("assets/images/icon_%1.png").arg(size)));
    }
    ok &= saveSvg(art::renderIconSvg(), data.filePath(QStringLiteral("assets/images/icon.svg")));
    ok &= saveSvg(art::renderSymbolicIconSvg(),
                  data.filePath(QStringLiteral("assets/images/icon-symbolic.svg")));
    return ok ? 0 : 1;
}
