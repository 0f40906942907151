// Synthesises the twelve sound cues of the table into the asset folder, one WAV file each.
//
//   tavumo_sound_cues <output folder>
//
// Every cue is built from oscillators, filtered noise and envelopes, so the files are ours and
// identical on every build: the noise comes from a fixed-seed generator of our own, never from
// the standard library's distributions. The files are what the players load on every platform:
// 44.1 kHz, 16-bit PCM, mono, with a plain 44-byte header, because the Qt sound effect rejects
// anything else. Each cue ends with 200 ms of silence, since the Linux sound server drops the
// last ~100 ms of a short effect; the silence is cut instead of the sound.
//
// The cues are levelled by loudness, not by peak: a riffle of clicks and a held chord with the
// same peak differ by ten decibels to the ear. Each file is scaled so that, at the volume the
// sound service plays it at, the RMS of its sounding part meets one common level; the outcome of
// the round and the Ace of Spades stand a little above it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "services/game_sound.h"

namespace {

using tavumo::GameSound;

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
// The highest sample any cue may reach: far enough from full scale that nothing clips.
constexpr double kPeak = 0.8;
constexpr double kTailSeconds = 0.2;
// The common loudness of the cues at their player volumes, in dB of full scale (RMS of the
// sounding part), and how far the accents stand above it.
constexpr double kLoudness = -23.5;
constexpr double kAccent = 2.0;

using Signal = std::vector<double>;

int samples(double seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}

// xorshift32: the same noise on every compiler and standard library.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }
    // A value in [low, high], for the small irregularities that make a riffle sound played by hand.
    double between(double low, double high) { return low + (high - low) * (next() + 1.0) / 2.0; }

private:
    std::uint32_t state_;
};

// A second-order filter after the well-known audio-cookbook formulas.
class Biquad {
public:
    enum class Kind { lowpass, highpass, bandpass };
    Biquad(Kind kind, double frequency, double q) { tune(kind, frequency, q); }

    void tune(Kind kind, double frequency, double q) {
        const double w = 2.0 * kPi * frequency / kRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double c = std::cos(w);
        double b0 = 0, b1 = 0, b2 = 0;
        switch (kind) {
            case Kind::lowpass:
                b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
                break;
            case Kind::highpass:
                b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
                break;
            case Kind::bandpass:
                b0 = alpha, b1 = 0, b2 = -alpha;
                break;
        }
        const double a0 = 1 + alpha;
        b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0;
        a1_ = -2 * c / a0, a2_ = (1 - alpha) / a0;
    }

    double process(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }

    Signal process(Signal signal) {
        for (double& x : signal) x = process(x);
        return signal;
    }

private:
    double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

void mix(Signal& into, const Signal& sound, double atSeconds, double gain = 1.0) {
    const auto start = static_cast<std::size_t>(samples(atSeconds));
    if (into.size() < start + sound.size()) into.resize(start + sound.size(), 0.0);
    for (std::size_t i = 0; i < sound.size(); ++i) into[start + i] += gain * sound[i];
}

// A burst of noise with a fast attack and an exponential decay: the raw material of every
// tap, slap, knock and click.
Signal noiseBurst(Noise& noise, double seconds, double attack, double decay) {
    Signal out(static_cast<std::size_t>(samples(seconds)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = t < attack ? t / attack : std::exp(-(t - attack) / decay);
        out[i] = noise.next() * env;
    }
    return out;
}

// Fades the last part of a sound out smoothly, so that a note cut short never clicks.
void taper(Signal& s, double fraction) {
    const auto n = static_cast<std::size_t>(static_cast<double>(s.size()) * fraction);
    for (std::size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(n);
        s[s.size() - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * x);
    }
}

struct Partial {
    double ratio;  // of the fundamental
    double amplitude;
    double decay;  // seconds to fall to 1/e
};

// Struck or plucked partials that ring and fade: bells, coins, knocks and jingle notes.
Signal ring(double frequency, double seconds, const std::vector<Partial>& partials,
            double attack = 0.002) {
    Signal out(static_cast<std::size_t>(samples(seconds)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double onset = std::min(1.0, t / attack);
        double v = 0;
        for (const Partial& p : partials) {
            v += p.amplitude * std::exp(-t / p.decay) * std::sin(2 * kPi * frequency * p.ratio * t);
        }
        out[i] = onset * v;
    }
    taper(out, 0.3);
    return out;
}

// A brass-like note: a sawtooth built from its harmonics, the upper ones swelling in more
// slowly than the fundamental, which gives the blare of a horn's attack.
Signal brass(double frequency, double seconds, double release) {
    Signal out(static_cast<std::size_t>(samples(seconds)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double attack = std::min(1.0, t / 0.025);
        const double sustain = 0.75 + 0.25 * std::exp(-t / 0.06);
        const double left = seconds - t;
        const double env = attack * sustain * std::min(1.0, left / release);
        const double vibrato = 1.0 + 0.004 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.15);
        double v = 0;
        for (int n = 1; n <= 12 && n * frequency < 9000; ++n) {
            const double brightness = std::pow(env, 1.0 + 0.35 * (n - 1));
            v += brightness / n * std::sin(2 * kPi * n * frequency * vibrato * t);
        }
        out[i] = v;
    }
    return out;
}

double peakOf(const Signal& s) {
    double peak = 0;
    for (const double x : s) peak = std::max(peak, std::abs(x));
    return peak;
}

// The stretch of a cue that sounds: from the first to the last sample above 1 % of its peak
// (-40 dB), leaving out the fade of a ring below hearing at the table's volumes.
std::pair<std::size_t, std::size_t> soundingPart(const Signal& s) {
    const double peak = peakOf(s);
    std::size_t first = s.size(), last = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (std::abs(s[i]) <= 0.01 * peak) continue;
        first = std::min(first, i);
        last = i + 1;
    }
    return {first, last};
}

double soundingRms(const Signal& s) {
    const auto [first, last] = soundingPart(s);
    if (first >= last) return 0;
    double energy = 0;
    for (std::size_t i = first; i < last; ++i) energy += s[i] * s[i];
    return std::sqrt(energy / static_cast<double>(last - first));
}

// Rounds off the rare highest peaks of noise, which would otherwise hold a whole riffle or snip
// down: above a knee 3 dB under the ceiling, peaks bend smoothly towards a ceiling `crestDb`
// above the sounding RMS. On noise this changes nothing the ear can tell; on a tone it would
// buzz, so the ringing parts of a cue are mixed in afterwards.
Signal tame(Signal s, double crestDb) {
    const double rms = soundingRms(s);
    if (rms == 0) return s;
    const double ceiling = rms * std::pow(10.0, crestDb / 20);
    const double knee = ceiling * std::pow(10.0, -3.0 / 20);
    for (double& x : s) {
        const double level = std::abs(x);
        if (level <= knee) continue;
        const double bent = knee + (ceiling - knee) * std::tanh((level - knee) / (ceiling - knee));
        x = std::copysign(bent, x);
    }
    return s;
}

struct Formant {
    double hertz;
    double gain;
    double q;
};

// A voice humming with a closed mouth: a band-limited buzz at a gliding pitch, shaped by the
// resonances of a vowel. `pitch` gives the frequency at each moment (0 to 1 of the length).
Signal hum(double seconds, const std::function<double(double)>& pitch,
           const std::vector<Formant>& formants) {
    Signal buzz(static_cast<std::size_t>(samples(seconds)));
    double phase = 0;
    for (std::size_t i = 0; i < buzz.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = pitch(t / seconds);
        phase += 2 * kPi * f / kRate;
        const double env = std::min({1.0, t / 0.015, (seconds - t) / 0.035});
        // Harmonics in Schroeder's phases: the same timbre as a sawtooth, without its spikes.
        double v = 0;
        for (int n = 1; n * f < 6000; ++n) v += std::sin(n * phase + kPi * n * (n - 1) / 27) / n;
        buzz[i] = env * v;
    }
    Signal out;
    for (const Formant& formant : formants) {
        Biquad resonance(Biquad::Kind::bandpass, formant.hertz, formant.q);
        mix(out, resonance.process(buzz), 0.0, formant.gain);
    }
    return out;
}

// ---- the cues -----------------------------------------------------------------------------

// Deal: a riffle, cards flicking off the thumb ever faster over the rustle of the deck, then the
// deck settles.
Signal deal() {
    Noise noise(0x0DEA1u);
    Signal out;
    double t = 0.01;
    double gap = 0.040;
    for (int k = 0; k < 15; ++k) {
        Biquad band(Biquad::Kind::bandpass, noise.between(2200, 3800), 0.9);
        Signal flick = band.process(noiseBurst(noise, 0.03, 0.0006, 0.005));
        const double swell = 0.65 + 0.35 * std::sin(kPi * k / 14.0);
        mix(out, flick, t, swell * noise.between(0.75, 1.0));
        t += gap + noise.between(-0.004, 0.004);
        gap = std::max(0.024, gap * 0.965);
    }
    // The paper rustling between the flicks, swelling with them.
    Signal rustle(static_cast<std::size_t>(samples(t)));
    Biquad paper(Biquad::Kind::bandpass, 3000, 0.7);
    for (std::size_t i = 0; i < rustle.size(); ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(rustle.size());
        rustle[i] = std::sin(kPi * std::pow(x, 0.7)) * paper.process(noise.next());
    }
    mix(out, rustle, 0.01, 0.2);
    Biquad low(Biquad::Kind::lowpass, 1400, 0.8);
    mix(out, low.process(noiseBurst(noise, 0.07, 0.001, 0.016)), t + 0.01, 1.2);
    return tame(out, 13);
}

// Play: a card slapped softly onto the felt, a papery crack over a dull thump.
Signal play() {
    Noise noise(0x51A9u);
    Biquad paper(Biquad::Kind::lowpass, 3000, 0.7);
    Biquad felt(Biquad::Kind::highpass, 300, 0.7);
    Signal out = tame(felt.process(paper.process(noiseBurst(noise, 0.16, 0.0015, 0.03))), 11);
    Signal thump(static_cast<std::size_t>(samples(0.14)));
    double phase = 0;
    for (std::size_t i = 0; i < thump.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += 2 * kPi * (110 + 70 * std::exp(-t / 0.02)) / kRate;
        thump[i] = std::min(1.0, t / 0.002) * std::exp(-t / 0.03) * std::sin(phase);
    }
    taper(thump, 0.3);
    mix(out, thump, 0.0, 0.12);
    return out;
}

// Draw: a card pulled off the pile, a swish of noise whose band sweeps upward.
Signal draw() {
    Noise noise(0xD4A3u);
    const double seconds = 0.36;
    Signal out(static_cast<std::size_t>(samples(seconds)));
    Biquad first(Biquad::Kind::bandpass, 700, 1.6);
    Biquad second(Biquad::Kind::bandpass, 700, 1.6);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(out.size());
        if (i % 32 == 0) {
            const double centre = 700 * std::pow(5000.0 / 700.0, x);
            first.tune(Biquad::Kind::bandpass, centre, 1.6);
            second.tune(Biquad::Kind::bandpass, centre, 1.6);
        }
        // Rises quickly, fades slowly: the hand's stroke is faster at the start.
        const double env = std::pow(x, 0.6) * std::pow(1 - x, 1.4) * 2.6;
        out[i] = env * second.process(first.process(noise.next()));
    }
    return out;
}

// Penalty: an attack card slapped down, and a wooden "uh-oh" from a marimba, two notes falling a
// minor third: the next player has cards to pick up.
Signal penalty() {
    Noise noise(0x9E7Au);
    const std::vector<Partial> bar = {{1.0, 1.0, 0.2}, {3.93, 0.3, 0.045}, {9.2, 0.1, 0.012}};
    Biquad paper(Biquad::Kind::bandpass, 1800, 0.6);
    Signal out = paper.process(noiseBurst(noise, 0.08, 0.0008, 0.014));
    Biquad mallet(Biquad::Kind::lowpass, 3000, 0.7);
    mix(out, ring(783.99, 0.26, bar, 0.001), 0.05, 0.5);
    mix(out, mallet.process(noiseBurst(noise, 0.01, 0.0003, 0.0015)), 0.05, 0.35);
    mix(out, ring(659.25, 0.4, bar, 0.001), 0.2, 0.55);
    mix(out, mallet.process(noiseBurst(noise, 0.01, 0.0003, 0.0015)), 0.2, 0.35);
    return out;
}

// Sell: a coin on the counter, two bright metallic dings, the second higher.
Signal sell() {
    Noise noise(0xC011u);
    const std::vector<Partial> metal = {
        {1.0, 1.0, 0.16}, {2.0, 0.3, 0.09}, {2.92, 0.3, 0.06}, {4.13, 0.18, 0.035}};
    Signal out = ring(1760, 0.5, metal);
    mix(out, ring(2349, 0.5, metal), 0.09);
    Biquad clink(Biquad::Kind::highpass, 6000, 0.7);
    mix(out, clink.process(noiseBurst(noise, 0.01, 0.0002, 0.0015)), 0.0, 0.8);
    mix(out, clink.process(noiseBurst(noise, 0.01, 0.0002, 0.0015)), 0.09, 0.8);
    return out;
}

// Pass: two low knocks on the wooden table rim.
Signal pass() {
    Noise noise(0x9A55u);
    const std::vector<Partial> wood = {{1.0, 1.0, 0.028}, {2.47, 0.9, 0.02}, {4.8, 0.5, 0.01}};
    Biquad tap(Biquad::Kind::lowpass, 2000, 0.7);
    Signal knock = ring(220, 0.18, wood, 0.001);
    mix(knock, tap.process(noiseBurst(noise, 0.02, 0.0003, 0.003)), 0.0, 0.6);
    Signal out;
    mix(out, knock, 0.0);
    mix(out, knock, 0.15, 0.85);
    return out;
}

// Cut: the decisive seven goes down with scissors closing twice, each a slide of the blades that
// ends in a sharp snip and a short metallic ring.
Signal cut() {
    Noise noise(0xC07u);
    const double slideSeconds = 0.06;
    Signal blades;
    Signal rings;
    for (int k = 0; k < 2; ++k) {
        const double at = 0.15 * k;
        const double gain = k == 0 ? 0.85 : 1.0;
        Signal blade(static_cast<std::size_t>(samples(slideSeconds)));
        Biquad slide(Biquad::Kind::bandpass, 3500, 1.5);
        for (std::size_t i = 0; i < blade.size(); ++i) {
            const double x = static_cast<double>(i) / static_cast<double>(blade.size());
            if (i % 32 == 0) slide.tune(Biquad::Kind::bandpass, 3500 + 2500 * x, 1.5);
            blade[i] = std::pow(x, 1.5) * slide.process(noise.next());
        }
        mix(blades, blade, at, 0.8 * gain);
        Biquad sharp(Biquad::Kind::highpass, 3000, 0.7);
        mix(blades, sharp.process(noiseBurst(noise, 0.04, 0.0004, 0.006)), at + slideSeconds,
            0.6 * gain);
        mix(rings,
            ring(4100, 0.2, {{1.0, 0.2, 0.07}, {1.51, 0.12, 0.045}, {2.02, 0.08, 0.025}}, 0.003),
            at + slideSeconds + 0.004, gain);
    }
    // The blades ring out just after the snap, which keeps most of the two peaks apart; where
    // they still meet, the snap's noise covers the rounding of the ring's first moments.
    Signal out = tame(blades, 12);
    mix(out, rings, 0.0);
    return tame(out, 15);
}

// Master: the Ace of Spades arrives with a short brass fanfare, a rising triad held as a chord.
Signal master() {
    Signal out;
    const double notes[] = {392.0, 523.25, 659.25};
    for (int k = 0; k < 3; ++k) mix(out, brass(notes[k], 0.09, 0.015), 0.09 * k);
    for (const double f : {523.25, 659.25, 783.99}) mix(out, brass(f, 0.36, 0.12), 0.27, 0.6);
    return out;
}

// Suit: a named suit rings like a small hand bell, with a bell's inharmonic partials.
Signal suit() {
    Noise noise(0x5017u);
    Signal out = ring(880, 0.65,
                      {{0.5, 0.3, 0.45},
                       {1.0, 1.0, 0.35},
                       {1.19, 0.45, 0.25},
                       {1.51, 0.35, 0.2},
                       {2.0, 0.4, 0.15},
                       {2.52, 0.2, 0.09},
                       {2.67, 0.15, 0.08},
                       {3.01, 0.12, 0.06}});
    Biquad strike(Biquad::Kind::highpass, 4000, 0.7);
    mix(out, strike.process(noiseBurst(noise, 0.008, 0.0002, 0.001)), 0.0, 0.5);
    return out;
}

// Invalid: a quiet hummed "uh-uh", two short syllables, the second lower: a gentle "no". Its pitch
// is low, but the vowel's resonances carry it well above the low end that small speakers lose.
Signal invalid() {
    const std::vector<Formant> vowel = {{640, 1.0, 3.0}, {1190, 0.7, 4.0}, {2390, 0.25, 5.0}};
    const auto first = [](double x) { return 220 - 12 * x; };
    const auto second = [](double x) { return 175 - 15 * x; };
    Signal out = hum(0.12, first, vowel);
    mix(out, hum(0.15, second, vowel), 0.16);
    // Keep the hum's own fundamental weak: it is felt, not heard, on a laptop.
    Biquad clear(Biquad::Kind::highpass, 300, 0.7);
    return clear.process(out);
}

const std::vector<Partial> kPluck = {
    {1.0, 1.0, 0.3}, {2.0, 0.35, 0.15}, {3.0, 0.18, 0.08}, {4.0, 0.08, 0.05}};

// Win: a bright jingle climbing a major arpeggio, its top note ringing over the chord.
Signal win() {
    Signal out;
    const double notes[] = {523.25, 659.25, 783.99, 1046.5, 1318.5};
    for (int k = 0; k < 5; ++k) mix(out, ring(notes[k], 0.5, kPluck), 0.1 * k);
    for (const double f : {783.99, 1046.5, 1318.5}) mix(out, ring(f, 0.75, kPluck), 0.5, 0.45);
    mix(out, ring(2637.0, 0.4, {{1.0, 0.25, 0.08}, {2.0, 0.1, 0.04}}), 0.56);
    return out;
}

// Lose: the same kind of jingle walking down a minor arpeggio, slower and darker.
Signal lose() {
    const std::vector<Partial> dark = {{1.0, 1.0, 0.35}, {2.0, 0.2, 0.12}, {3.0, 0.06, 0.06}};
    Signal out;
    const double notes[] = {783.99, 622.25, 523.25, 392.0};
    for (int k = 0; k < 4; ++k) mix(out, ring(notes[k], 0.55, dark, 0.008), 0.16 * k);
    for (const double f : {261.63, 392.0}) mix(out, ring(f, 0.7, dark, 0.01), 0.48, 0.45);
    return out;
}

// ---- finishing and writing ------------------------------------------------------------------

// A soft end, the level at which the game will play it, and the silent tail every cue needs.
Signal finish(Signal s, double loudnessDb, double volume) {
    const std::size_t edge = static_cast<std::size_t>(samples(0.003));
    for (std::size_t i = 0; i < edge && i < s.size(); ++i) {
        const double g = static_cast<double>(i) / static_cast<double>(edge);
        s[s.size() - 1 - i] *= g;
    }
    const double rms = soundingRms(s);
    if (rms > 0) {
        const double gain = std::pow(10.0, loudnessDb / 20) / volume / rms;
        for (double& x : s) x *= gain;
    }
    s.resize(s.size() + static_cast<std::size_t>(samples(kTailSeconds)), 0.0);
    return s;
}

void put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

void put32(std::string& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

bool writeWav(const std::string& path, const Signal& s) {
    const auto dataBytes = static_cast<std::uint32_t>(s.size() * 2);
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    put32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    put32(bytes, 16);  // size of the format block
    put16(bytes, 1);   // PCM
    put16(bytes, 1);   // mono
    put32(bytes, kRate);
    put32(bytes, kRate * 2);  // bytes per second
    put16(bytes, 2);          // bytes per frame
    put16(bytes, 16);         // bits per sample
    bytes += "data";
    put32(bytes, dataBytes);
    for (const double x : s) {
        const long v = std::lround(std::clamp(x, -1.0, 1.0) * 32767.0);
        put16(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

struct Cue {
    GameSound sound;
    Signal (*make)();
    double lift;  // dB above or below the common loudness
};

// In the order of the game's sounds. The clatter of cards played and drawn sits a touch under
// the common level and the refusal a little more, so they never nag; the cut, the round's
// decisive moment, a touch over it.
constexpr Cue kCues[] = {
    {GameSound::deal, deal, 0.0},   {GameSound::play, play, -0.5},
    {GameSound::draw, draw, -0.5},  {GameSound::penalty, penalty, 0.0},
    {GameSound::sell, sell, 0.0},   {GameSound::pass, pass, 0.0},
    {GameSound::cut, cut, 0.5},     {GameSound::master, master, kAccent},
    {GameSound::suit, suit, 0.0},   {GameSound::invalid, invalid, -1.0},
    {GameSound::win, win, kAccent}, {GameSound::lose, lose, kAccent},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (const Cue& cue : kCues) {
        const std::string name(tavumo::gameSoundName(cue.sound));
        const Signal sound =
            finish(cue.make(), kLoudness + cue.lift, tavumo::gameSoundVolume(cue.sound));
        if (peakOf(sound) > kPeak) {
            std::fprintf(stderr, "sound_cues: %s would clip at its loudness (peak %.2f)\n",
                         name.c_str(), peakOf(sound));
            return 1;
        }
        const std::string path = folder + "/" + name + ".wav";
        if (!writeWav(path, sound)) {
            std::fprintf(stderr, "sound_cues: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
