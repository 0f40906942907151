#pragma once

// The game's three font families, delivered in the asset folder: "ComicNeue", the default face
// of all lettering; "CardSymbols", which supplies the suit symbols (♥ ♦ ♣ ♠ ★) where a face
// lacks them; and "Roboto", the plain face of the menu and the drawn card faces. Start-up
// registers the files once; from then on the game asks for the three names and Qt finds the
// faces behind them.

#include <QString>
#include <QStringList>

namespace tavumo {

class GameFonts {
public:
    GameFonts() = delete;

    static const QString kDefaultFamily;  // "ComicNeue"
    static const QString kSymbolFamily;   // "CardSymbols"
    static const QString kPlainFamily;    // "Roboto"

    // Registers every font file under <assetRoot>/assets/fonts and maps the three names to the
    // faces they hold. A missing or broken file is reported once ("font <path>") and start-up
    // goes on with the system's faces for that name. Returns the files that failed.
    static QStringList registerAll(const QString& assetRoot);

    // The game's family names, each followed by the faces registered behind it, for
    // QFont::setFamilies: Qt 6.4 looks up no substitutes for a list of families, so a list of
    // the bare names would silently fall back to the system's face.
    static QStringList withFaces(const QStringList& names);
};

}  // namespace tavumo
