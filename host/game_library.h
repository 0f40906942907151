#pragma once

// The game library, data/app.so beside the executable, and its entry.

#include <QLibrary>
#include <QString>

#include <memory>

#include "app_entry.h"

namespace tavumo::host {

struct GameLibrary {
    // Destroying it leaves the library loaded: the game's code stays mapped until the end.
    std::unique_ptr<QLibrary> handle;
    AppEntry entry = nullptr;
    // When entry is null: one line saying what is missing where.
    QString error;
};

// Loads the library with every symbol bound at once, so that a library built against something
// that is not there fails here, before a window exists, and not halfway through a round. The
// library is never unloaded.
GameLibrary loadGameLibrary(const QString& path);

}  // namespace tavumo::host
