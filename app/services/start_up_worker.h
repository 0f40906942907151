#pragma once

// One low-priority worker thread for the game's own background work while it starts and after
// (the logo's and the cloth's pictures, opening the sound library). Not Qt's global thread pool:
// the raster painter splits every tall fill and blend into pieces for that pool and waits for
// them, so a frame painted while a long job holds the global pool's threads would wait for it.
// The worker is stopped and joined before the application object goes.

#include <QThreadPool>

namespace tavumo {

QThreadPool& startUpWorker();

}  // namespace tavumo
