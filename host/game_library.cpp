/*
 * Loads the game library from a path and looks up its entry function. Each failure returns early
 * or falls through with a null entry and a one-line error, so callers test the entry, not the
 * handle.
 */
#include "game_library.h"

#include <QDir>
#include <QFileInfo>

namespace tavumo::host {

GameLibrary loadGameLibrary(const QString& path) {
    GameLibrary result;
    // Named to the player as the system writes paths (backslashes on Windows).
    const QString shown = QDir::toNativeSeparators(path);
    if (!QFileInfo(path).isFile()) {
        result.error = QStringLiteral("the game library is missing: %1").arg(shown);
        return result;
    }
    auto library = std::make_unique<QLibrary>(path);
    // Must precede load, which is when the hints take effect.
    library->setLoadHints(QLibrary::ResolveAllSymbolsHint | QLibrary::PreventUnloadHint);
    if (!library->load()) {
        QString reason = library->errorString();
        // The system's reason may span several lines; the error must stay on one.
        reason.replace(QLatin1Char('\n'), QLatin1Char(' '));
        result.error =
            QStringLiteral("the game library %1 cannot be loaded: %2").arg(shown, reason);
        return result;
    }
    result.entry = reinterpret_cast<AppEntry>(library->resolve(kAppEntryName));
    // The handle is kept even when the entry was not found.
    result.handle = std::move(library);
    if (result.entry == nullptr) {
        result.error = QStringLiteral("the game library %1 has no entry point %2")
                           .arg(shown, QLatin1String(kAppEntryName));
    }
    return result;
}

}  // namespace tavumo::host
