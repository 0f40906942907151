// The generated sound cues as the players will meet them: a format QSoundEffect accepts on every
// platform, audible but unclipped, short, and followed by the silence that the Linux sound
// server may cut instead of the sound. At the volumes the game plays them at they sound about
// equally loud, and their energy lies where a laptop's small speakers reach. A rough pitch check
// keeps each cue in its own register.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "services/game_sound.h"

namespace {

using tavumo::GameSound;

constexpr int kRate = 44100;

struct Wav {
    std::string riff, wave, fmt, data;
    std::uint32_t riffSize = 0, fmtSize = 0, byteRate = 0, dataSize = 0, sampleRate = 0;
    std::uint16_t formatTag = 0, channels = 0, blockAlign = 0, bits = 0;
    std::size_t fileSize = 0;
    std::vector<std::int16_t> samples;
};

std::uint32_t le(const std::string& bytes, std::size_t at, int width) {
    std::uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return v;
}

Wav readWav(const std::string& name) {
    std::ifstream in(std::string(TAVUMO_TEST_ASSET_DIR) + "/audio/" + name + ".wav",
                     std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav w;
    w.fileSize = b.size();
    if (b.size() < 44) return w;
    w.riff = b.substr(0, 4), w.wave = b.substr(8, 4), w.fmt = b.substr(12, 4);
    w.data = b.substr(36, 4);
    w.riffSize = le(b, 4, 4), w.fmtSize = le(b, 16, 4);
    w.formatTag = static_cast<std::uint16_t>(le(b, 20, 2));
    w.channels = static_cast<std::uint16_t>(le(b, 22, 2));
    w.sampleRate = le(b, 24, 4), w.byteRate = le(b, 28, 4);
    w.blockAlign = static_cast<std::uint16_t>(le(b, 32, 2));
    w.bits = static_cast<std::uint16_t>(le(b, 34, 2));
    w.dataSize = le(b, 40, 4);
    for (std::size_t i = 44; i + 1 < b.size(); i += 2) {
        w.samples.push_back(static_cast<std::int16_t>(le(b, i, 2)));
    }
    return w;
}

double seconds(std::size_t samples) {
    return static_cast<double>(samples) / kRate;
}

// Half the zero-crossing rate over 80 ms from `from`: near the frequency that dominates there.
double dominantHz(const Wav& w, double from) {
    const auto begin = static_cast<std::size_t>(from * kRate);
    const auto end = std::min(w.samples.size(), begin + static_cast<std::size_t>(0.08 * kRate));
    int crossings = 0;
    for (std::size_t i = begin + 1; i < end; ++i) {
        crossings += (w.samples[i - 1] < 0) != (w.samples[i] < 0);
    }
    return crossings / seconds(end - begin) / 2;
}

struct CueCase {
    const char* name;
    double maxSoundSeconds;
};

void PrintTo(const CueCase& c, std::ostream* out) {
    *out << c.name;
}

class SoundCue : public testing::TestWithParam<CueCase> {};

TEST_P(SoundCue, IsPlainPcmAudibleUnclippedShortAndEndsInSilence) {
    const Wav w = readWav(GetParam().name);
    ASSERT_GT(w.fileSize, 44u) << "missing or empty";
    EXPECT_EQ(w.riff, "RIFF");
    EXPECT_EQ(w.wave, "WAVE");
    EXPECT_EQ(w.fmt, "fmt ");
    EXPECT_EQ(w.data, "data");
    EXPECT_EQ(w.fmtSize, 16u);
    EXPECT_EQ(w.formatTag, 1) << "only plain PCM loads everywhere";
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.sampleRate, 44100u);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.blockAlign, 2);
    EXPECT_EQ(w.byteRate, 88200u);
    EXPECT_EQ(w.dataSize, w.fileSize - 44);
    EXPECT_EQ(w.riffSize, w.fileSize - 8);

    int peak = 0;
    std::size_t lastSound = 0;
    for (std::size_t i = 0; i < w.samples.size(); ++i) {
        const int level = std::abs(static_cast<int>(w.samples[i]));
        peak = std::max(peak, level);
        if (level > 0) lastSound = i + 1;
    }
    EXPECT_GT(peak, 0.3 * 32768) << "too quiet to hear at the player's volume";
    EXPECT_LE(peak, 0.8 * 32768 + 1) << "too close to clipping";
    EXPECT_LE(seconds(lastSound), GetParam().maxSoundSeconds);
    const double tail = seconds(w.samples.size() - lastSound);
    EXPECT_GE(tail, 0.19) << "the end of the cue would be cut off";
    EXPECT_LE(tail, 0.25);
}

INSTANTIATE_TEST_SUITE_P(Cues, SoundCue,
                         testing::Values(CueCase{"deal", 0.7}, CueCase{"play", 0.7},
                                         CueCase{"draw", 0.7}, CueCase{"penalty", 0.7},
                                         CueCase{"sell", 0.7}, CueCase{"pass", 0.7},
                                         CueCase{"cut", 0.7}, CueCase{"master", 0.7},
                                         CueCase{"suit", 0.7}, CueCase{"invalid", 0.7},
                                         CueCase{"win", 1.5}, CueCase{"lose", 1.5}));

struct RegisterCase {
    const char* name;
    double lowHz, highHz;
};

void PrintTo(const RegisterCase& c, std::ostream* out) {
    *out << c.name;
}

class SoundCueRegister : public testing::TestWithParam<RegisterCase> {};

// Knocks and the buzz are low, clicks, snips and the coin are bright: a cue generated into the
// wrong file, or a filter gone wrong, lands outside its band.
TEST_P(SoundCueRegister, OpensInItsOwnBand) {
    const double hz = dominantHz(readWav(GetParam().name), 0.0);
    EXPECT_GE(hz, GetParam().lowHz);
    EXPECT_LE(hz, GetParam().highHz);
}

INSTANTIATE_TEST_SUITE_P(Cues, SoundCueRegister,
                         testing::Values(RegisterCase{"pass", 100, 300},
                                         RegisterCase{"invalid", 300, 1500},
                                         RegisterCase{"deal", 1200, 8000},
                                         RegisterCase{"cut", 3000, 12000},
                                         RegisterCase{"sell", 1500, 4000}));

// From the first to the last sample above 1 % of the peak (-40 dB): the part of a cue that is
// heard, without the fade of a ring below hearing and without the silent tail.
std::vector<double> soundingPart(const Wav& w) {
    int peak = 0;
    for (const std::int16_t x : w.samples) peak = std::max(peak, std::abs(int{x}));
    std::size_t first = w.samples.size(), last = 0;
    for (std::size_t i = 0; i < w.samples.size(); ++i) {
        if (std::abs(int{w.samples[i]}) * 100 <= peak) continue;
        first = std::min(first, i);
        last = i + 1;
    }
    std::vector<double> part;
    for (std::size_t i = first; i < last; ++i) part.push_back(w.samples[i] / 32768.0);
    return part;
}

// The RMS of the sounding part as the player delivers it at the game's volume, in dB of full
// scale: what one cue sounds like next to another on the same speakers.
double loudnessDb(GameSound sound) {
    const std::vector<double> part =
        soundingPart(readWav(std::string(tavumo::gameSoundName(sound))));
    double energy = 0;
    for (const double x : part) energy += x * x;
    const double rms = part.empty() ? 0 : std::sqrt(energy / static_cast<double>(part.size()));
    return 20 * std::log10(rms * tavumo::gameSoundVolume(sound) + 1e-12);
}

// The outcome of the round and the Ace of Spades are meant to stand out; every other cue sounds
// about as loud as the rest, so none drowns the table and none goes unheard.
TEST(SoundCueLoudness, CuesMatchAtThePlayersVolumesAndOnlyTheAccentsStandAbove) {
    const auto accent = [](GameSound s) {
        return s == GameSound::win || s == GameSound::lose || s == GameSound::master;
    };
    double quietest = 0, loudest = -200, loudestAccent = -200, quietestAccent = 0;
    std::ostringstream table;
    for (const GameSound sound : tavumo::kAllGameSounds) {
        const double db = loudnessDb(sound);
        table << tavumo::gameSoundName(sound) << ' ' << db << " dB\n";
        if (accent(sound)) {
            loudestAccent = std::max(loudestAccent, db);
            quietestAccent = std::min(quietestAccent, db);
        } else {
            quietest = std::min(quietest, db);
            loudest = std::max(loudest, db);
        }
    }
    SCOPED_TRACE(table.str());
    EXPECT_LE(loudest - quietest, 3.0) << "the ordinary cues differ too much in loudness";
    EXPECT_GE(quietestAccent, quietest) << "an accent is quieter than the table's own cues";
    EXPECT_LE(loudestAccent - loudest, 6.0) << "an accent drowns the table";
    EXPECT_GT(quietest, -30.0) << "the whole set is too quiet to hear";
}

// The share of the sounding part's energy above `hz`, from the discrete Fourier transform:
// the energy below is summed bin by bin, the rest is the whole (Parseval).
double shareAbove(const std::vector<double>& x, double hz) {
    const std::size_t n = x.size();
    double total = 0;
    for (const double v : x) total += v * v;
    double below = 0;
    const auto lastBin = static_cast<std::size_t>(hz * static_cast<double>(n) / kRate);
    for (std::size_t k = 0; k <= lastBin && k < n / 2; ++k) {
        double re = 0, im = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double angle =
                2 * std::numbers::pi * static_cast<double>(k * i % n) / static_cast<double>(n);
            re += x[i] * std::cos(angle);
            im -= x[i] * std::sin(angle);
        }
        // Every bin but the constant one has its mirror among the negative frequencies.
        below += (k == 0 ? 1.0 : 2.0) * (re * re + im * im) / static_cast<double>(n);
    }
    return total > 0 ? 1.0 - below / total : 0.0;
}

// Laptop and phone speakers give almost nothing below about 300 Hz: a refusal that lived down
// there would go unheard exactly where it is needed.
TEST(SoundCueBand, TheRefusalSoundsWhereSmallSpeakersReach) {
    const double share = shareAbove(soundingPart(readWav("invalid")), 300);
    EXPECT_GT(share, 0.8) << "share of the energy above 300 Hz";
}

TEST(SoundCueContour, WinRisesAndLoseFalls) {
    const Wav win = readWav("win");
    const Wav lose = readWav("lose");
    EXPECT_GT(dominantHz(win, 0.42), 1.8 * dominantHz(win, 0.0));
    EXPECT_LT(dominantHz(lose, 0.5), 0.7 * dominantHz(lose, 0.0));
}

}  // namespace
