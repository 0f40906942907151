// The Windows players' own reading of the sound cues: which files they accept, what they make
// of files that are odd but playable, that a lying size never reads past the end, and how the
// volume is baked into the samples.

#include <gtest/gtest.h>

#include <QByteArray>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <vector>

#include "services/wav_pcm.h"

namespace {

using tavumo::parseWavPcm;
using tavumo::scalePcm16;

// Writes the lowest byte first and drops what does not fit in width: 1000 is 0x03E8, so two bytes
// give E8 03.
QByteArray le(std::uint32_t value, int width) {
    QByteArray bytes;
    for (int i = 0; i < width; ++i) bytes.append(static_cast<char>((value >> (8 * i)) & 0xff));
    return bytes;
}

QByteArray pcm16(std::initializer_list<int> samples) {
    QByteArray bytes;
    // The cast turns a negative sample into its two's complement pattern: -1000 becomes 64536, or
    // 0xFC18, stored as 18 FC.
    for (int s : samples) bytes += le(static_cast<std::uint16_t>(s), 2);
    return bytes;
}

// A chunk as written, padded to an even length; a `claimed` size makes it lie about its body.
QByteArray chunk(const char* id, const QByteArray& body,
                 std::optional<std::uint32_t> claimed = std::nullopt) {
    // The size field counts the body without its pad byte: abc is written with size 3 but takes 4
    // bytes after the header. With a claimed size no pad is added, even after an odd body.
    QByteArray bytes = QByteArray(id, 4) + le(claimed.value_or(body.size()), 4) + body;
    if (!claimed && body.size() % 2 != 0) bytes.append('\0');
    return bytes;
}

QByteArray fmt(int tag, int channels, int rate, int bits) {
    // Bytes in one frame: two channels of 16 bits give 4, so at 22050 frames a second the byte
    // rate is 88200.
    const int align = channels * bits / 8;
    return le(tag, 2) + le(channels, 2) + le(rate, 4) + le(rate * align, 4) + le(align, 2) +
           le(bits, 2);
}

QByteArray riff(const QByteArray& chunks) {
    // The size leaves out the RIFF tag and itself but counts the 4 bytes of WAVE, so it is the
    // file length minus 8.
    return "RIFF" + le(4 + chunks.size(), 4) + "WAVE" + chunks;
}

struct ParseCase {
    const char* name;
    QByteArray file;
    // Cases that must be refused leave out this field and those after it, and so get the 0.
    int channels = 0;  // 0: refused
    int rate = 0;
    QByteArray samples = {};
};

TEST(WavPcm, AcceptsPlainPcm16AndRefusesEverythingElse) {
    const QByteArray mono = pcm16({0, 1000, -1000, 32767, -32768});
    const QByteArray stereo = pcm16({1, -1, 2, -2});
    const QByteArray monoFmt = chunk("fmt ", fmt(1, 1, 44100, 16));
    // 16-bit stereo PCM again, but under the extensible tag.
    const QByteArray extensible = fmt(0xFFFE, 2, 48000, 16) + le(22, 2) + le(16, 2) + le(3, 4) +
                                  QByteArray::fromHex("0100000000001000800000aa00389b71");
    // The largest value a size field can hold; added to a position in 32 bits it would wrap round
    // to a small offset that looks valid.
    const std::uint32_t hugeSize = std::numeric_limits<std::uint32_t>::max();

    // The odd data case holds 8 bytes of stereo and 3 stray ones; with 4-byte frames, 11 / 4 gives
    // 2 whole frames, so 8 bytes remain. In the no whole frame case the body is 3 bytes plus a
    // pad, and counting the pad as data would make up a frame.
    const std::vector<ParseCase> cases = {
        {"mono", riff(monoFmt + chunk("data", mono)), 1, 44100, mono},
        {"stereo", riff(chunk("fmt ", fmt(1, 2, 22050, 16)) + chunk("data", stereo)), 2, 22050,
         stereo},
        {"list first, data before fmt",
         riff(chunk("LIST", "INFOISFT" + le(6, 4) + "tavumo") + chunk("data", mono) + monoFmt), 1,
         44100, mono},
        {"odd chunk padded", riff(chunk("junk", "abc") + monoFmt + chunk("data", mono)), 1, 44100,
         mono},
        {"odd data before fmt: pad skipped, stray bytes dropped",
         riff(chunk("data", stereo + "xyz") + chunk("fmt ", fmt(1, 2, 8000, 16))), 2, 8000, stereo},
        {"data size lies: cut at the end of the file",
         riff(monoFmt + chunk("data", mono, hugeSize)), 1, 44100, mono},
        {"lying chunk before fmt hides it",
         riff(chunk("LIST", "abcd", hugeSize - 16) + monoFmt + chunk("data", mono))},
        {"fmt cut short by the end of the file",
         riff(chunk("data", mono) + chunk("fmt ", fmt(1, 1, 44100, 16).first(10), 16))},
        {"float", riff(chunk("fmt ", fmt(3, 1, 44100, 32)) + chunk("data", mono + mono))},
        {"8-bit", riff(chunk("fmt ", fmt(1, 1, 8000, 8)) + chunk("data", mono))},
        {"extensible", riff(chunk("fmt ", extensible) + chunk("data", stereo))},
        {"three channels", riff(chunk("fmt ", fmt(1, 3, 44100, 16)) + chunk("data", mono + "x"))},
        {"no whole frame", riff(chunk("fmt ", fmt(1, 2, 44100, 16)) + chunk("data", "abc"))},
        {"no data", riff(monoFmt)},
        {"chunk header cut short", riff(monoFmt + "dat")},
        {"empty", QByteArray()},
        {"not RIFF", "RIFX" + riff(monoFmt + chunk("data", mono)).sliced(4)},
        {"not WAVE", "RIFF" + le(4, 4) + "AVI " + monoFmt + chunk("data", mono)},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pcm = parseWavPcm(c.file);
        if (c.channels == 0) {
            EXPECT_FALSE(pcm.has_value());
            continue;
        }
        // Ends the test on a refusal, because the checks below dereference the optional.
        ASSERT_TRUE(pcm.has_value());
        EXPECT_EQ(pcm->channels, c.channels);
        EXPECT_EQ(pcm->sampleRate, c.rate);
        EXPECT_EQ(pcm->bitsPerSample, 16);
        EXPECT_EQ(pcm->samples, c.samples);
    }
}

struct ScaleCase {
    const char* name;
    double volume;
    QByteArray samples = {};
    QByteArray scaled;
};

TEST(WavPcm, ScalesSamplesRoundedAndHeldInRange) {
    const QByteArray some = pcm16({1000, -1000, 3, -3, 1, -1, 32767, -32768});
    // With volume 0.5, 3 becomes 1.5 and then 2. With 2.0, -16385 becomes -32770, which is held at
    // -32768 instead of wrapping to a positive sample. NaN compares false with every number, so a
    // plain test for a negative volume would let it through.
    const std::vector<ScaleCase> cases = {
        {"half, halves away from zero", 0.5, some, pcm16({500, -500, 2, -2, 1, -1, 16384, -16384})},
        {"full leaves them", 1.0, some, some},
        {"zero silences", 0.0, some, pcm16({0, 0, 0, 0, 0, 0, 0, 0})},
        {"louder clips at both ends", 2.0, pcm16({20000, -20000, 100, -16385}),
         pcm16({32767, -32768, 200, -32768})},
        {"negative is silence", -0.5, pcm16({1000, -1000}), pcm16({0, 0})},
        {"not a number is silence", std::numeric_limits<double>::quiet_NaN(), pcm16({1000}),
         pcm16({0})},
        {"a stray last byte is left alone", 0.5, pcm16({1000}) + "\x7f", pcm16({500}) + "\x7f"},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // scalePcm16 changes the array in place, so it gets a copy and the case stays as written.
        QByteArray samples = c.samples;
        scalePcm16(samples, c.volume);
        EXPECT_EQ(samples, c.scaled);
    }
}

}  // namespace
