#include "services/game_fonts.h"

#include <QDebug>
#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace tavumo {
namespace {

struct FontFile {
    const char* file;
    const QString* name;  // the game's name for the family this file belongs to
};

const FontFile kFontFiles[] = {
    {"ComicNeue-Regular.otf", &GameFonts::kDefaultFamily},
    {"ComicNeue-Bold.otf", &GameFonts::kDefaultFamily},
    {"DejaVuSans.ttf", &GameFonts::kSymbolFamily},
    {"Roboto-Regular.ttf", &GameFonts::kPlainFamily},
    {"Roboto-Bold.ttf", &GameFonts::kPlainFamily},
};

}  // namespace

const QString GameFonts::kDefaultFamily = QStringLiteral("ComicNeue");
const QString GameFonts::kSymbolFamily = QStringLiteral("CardSymbols");
const QString GameFonts::kPlainFamily = QStringLiteral("Roboto");

QStringList GameFonts::registerAll(const QString& assetRoot) {
    const QDir fonts(QDir(assetRoot).filePath(QStringLiteral("assets/fonts")));
    QStringList failed;
    for (const FontFile& font : kFontFiles) {
        const QString path = fonts.filePath(QString::fromLatin1(font.file));
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (id < 0 || families.isEmpty()) {
            qWarning().noquote() << QStringLiteral("font %1: cannot be loaded").arg(path);
            failed << path;
            continue;
        }
        // The files name their families their own way ("Comic Neue", "DejaVu Sans"): the
        // game's names become substitutes, so text asks for "CardSymbols" and gets the face.
        if (!families.contains(*font.name)) QFont::insertSubstitution(*font.name, families.first());
    }
    return failed;
}

QStringList GameFonts::withFaces(const QStringList& names) {
    QStringList families;
    for (const QString& name : names) families << name << QFont::substitutes(name);
    families.removeDuplicates();
    return families;
}

}  // namespace tavumo
