#pragma once

// The two reasons for a game without any sound, each told in one line on standard error, the
// same on every platform's sound library.

#include <QString>

namespace tavumo {

// Nothing can sound: no sound server or device answers. Said by the caller, once.
void reportNothingCanSound();

// A cue whose whole folder is missing: said once for the folder, not once per cue. A file that
// is missing from a folder that is there says nothing.
void reportMissingSoundFolder(const QString& filePath);

}  // namespace tavumo
