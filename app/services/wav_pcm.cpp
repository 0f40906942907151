/*
 * Turns the bytes of a WAV file into samples ready for playback, then scales them in place for
 * volume. The parser walks the chunks until it holds one format and one data view, checks the
 * format, and only then copies the samples out, so the result outlives the input bytes. The scaler
 * assumes what the parser ensures: 16-bit samples, low byte first.
 */
#include "services/wav_pcm.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tavumo {

namespace {

constexpr std::uint16_t kPlainPcm = 1;
constexpr std::uint64_t kChunkHeader = 8;
constexpr std::uint64_t kFormatBody = 16;  // tag, channels, rate, byte rate, block, bits

// Goes from the last byte down, so 44 AC (hex) at width 2 gives 0xAC44, 44100. The caller must
// have checked that the bytes are there, and width may be at most 4.
std::uint32_t readLe(QByteArrayView bytes, std::uint64_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        const auto byte = static_cast<unsigned char>(bytes[static_cast<qsizetype>(at) + i]);
        value = (value << 8) | byte;
    }
    return value;
}

struct Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

}  // namespace

std::optional<WavPcm> parseWavPcm(QByteArrayView bytes) {
    if (bytes.size() < 12 || bytes.first(4) != QByteArrayView("RIFF") ||
        bytes.sliced(8, 4) != QByteArrayView("WAVE"))
        return std::nullopt;

    // The RIFF size is not trusted: writers that stream leave it wrong, and the file's own
    // length is what can be read anyway.
    const auto end = static_cast<std::uint64_t>(bytes.size());
    std::optional<Format> format;
    std::optional<QByteArrayView> data;
    // Offsets are 64-bit because a chunk may claim nearly 4 GiB, and a 32-bit sum could wrap back
    // into the file. The first chunk of each kind wins.
    for (std::uint64_t at = 12; at + kChunkHeader <= end && !(format && data);) {
        const QByteArrayView id = bytes.sliced(static_cast<qsizetype>(at), 4);
        const std::uint64_t size = readLe(bytes, at + 4, 4);
        const std::uint64_t body = at + kChunkHeader;
        const std::uint64_t present = std::min(size, end - body);
        if (id == QByteArrayView("fmt ") && !format) {
            if (present < kFormatBody) return std::nullopt;
            format = Format{static_cast<std::uint16_t>(readLe(bytes, body, 2)),
                            static_cast<std::uint16_t>(readLe(bytes, body + 2, 2)),
                            readLe(bytes, body + 4, 4),
                            static_cast<std::uint16_t>(readLe(bytes, body + 12, 2)),
                            static_cast<std::uint16_t>(readLe(bytes, body + 14, 2))};
        } else if (id == QByteArrayView("data") && !data) {
            // A file cut short still plays what it holds.
            data = bytes.sliced(static_cast<qsizetype>(body), static_cast<qsizetype>(present));
        }
        // Steps by the claimed size, not the present one, so a chunk cut short ends the loop. A
        // size of 5 moves on by 8 + 6 bytes.
        at = body + size + (size & 1);  // odd chunks carry a pad byte
    }
    if (!format || !data) return std::nullopt;

    const Format& f = *format;
    if (f.tag != kPlainPcm || f.bits != 16 || (f.channels != 1 && f.channels != 2) ||
        f.blockAlign != f.channels * 2 || f.sampleRate == 0 ||
        f.sampleRate > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    // The check above leaves blockAlign at 2 or 4, never 0. Ten bytes of stereo make 2 frames, and
    // the last 2 bytes are dropped.
    const qsizetype wholeFrames = data->size() / f.blockAlign;
    if (wholeFrames == 0) return std::nullopt;

    return WavPcm{f.channels, static_cast<int>(f.sampleRate), f.bits,
                  data->first(wholeFrames * f.blockAlign).toByteArray()};
}

void scalePcm16(QByteArray& samples, double volume) {
    // Infinity counts as silence too.
    if (!std::isfinite(volume) || volume < 0) volume = 0;
    if (volume == 1) return;
    char* bytes = samples.data();
    for (qsizetype i = 0; i + 1 < samples.size(); i += 2) {
        const auto low = static_cast<unsigned char>(bytes[i]);
        const auto high = static_cast<unsigned char>(bytes[i + 1]);
        const auto sample = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
        // Volumes above 1 are allowed: 30000 at 1.5 would be 45000 and is held at 32767, where a
        // bare cast would wrap to a negative sample.
        const double scaled = std::clamp(std::round(sample * volume), -32768.0, 32767.0);
        const auto out = static_cast<std::uint16_t>(static_cast<int>(scaled));
        bytes[i] = static_cast<char>(out & 0xff);
        bytes[i + 1] = static_cast<char>(out >> 8);
    }
}

}  // namespace tavumo
