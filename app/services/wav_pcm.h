#pragma once

// The sound cues as a player without a sound library reads them itself: a RIFF/WAVE file of
// plain 16-bit PCM, mono or stereo, at any rate. Nothing else is accepted, and nothing here
// needs the platform, so it is checked on every machine the game is built on.

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace tavumo {

struct WavPcm {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    QByteArray samples;  // interleaved little-endian frames, whole frames only
};

// The format and the samples of a WAV file, or nothing when it is not such a file. Chunks may
// come in any order; a chunk whose size runs past the end is cut at the end of the file.
std::optional<WavPcm> parseWavPcm(QByteArrayView bytes);

// Multiplies 16-bit little-endian samples by `volume`, rounded, held within the sample's range.
// A volume below 0 or not a number at all gives silence.
void scalePcm16(QByteArray& samples, double volume);

}  // namespace tavumo
