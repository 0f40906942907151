// The entry of the sound library, data/sound.so beside the game library: the only part of the
// game that links Qt Multimedia. The game opens it on a worker thread after it has started, so
// the multimedia module and the libraries it pulls in (network, codecs) are never on the way to
// the first frame.

#include "services/qt_sound_player.h"
#include "services/sound_module.h"

extern "C" Q_DECL_EXPORT tavumo::SoundPlayer* tavumoNewSoundPlayer() {
    // The game's own players: they ask once whether anything can sound, and say so if not.
    return tavumo::QtSoundPlayer::factory()().release();
}
