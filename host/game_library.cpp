#include "game_library.h"

#include <QFileInfo>

namespace tavumo::host {

GameLibrary loadGameLibrary(const QString& path) {
    GameLibrary result;
    if (!QFileInfo(path).isFile()) {
        result.error = QStringLiteral("the game library is missing: %1").arg(path);
        return result;
    }
    auto library = std::make_unique<QLibrary>(path);
    library->setLoadHints(QLibrary::ResolveAllSymbolsHint | QLibrary::PreventUnloadHint);
    if (!library->load()) {
        QString reason = library->errorString();
        reason.replace(QLatin1Char('\n'), QLatin1Char(' '));
        result.error = QStringLiteral("the game library %1 cannot be loaded: %2").arg(path, reason);
        return result;
    }
    result.entry = reinterpret_cast<AppEntry>(library->resolve(kAppEntryName));
    result.handle = std::move(library);
    if (result.entry == nullptr) {
        result.error = QStringLiteral("the game library %1 has no entry point %2")
                           .arg(path, QLatin1String(kAppEntryName));
    }
    return result;
}

}  // namespace tavumo::host
