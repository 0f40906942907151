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

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
// Loud enough at the player's volumes, far enough from full scale that nothing clips. Steady
// tones carry more energy than clicks at the same peak, so those cues are scaled lower.
constexpr double kPeak = 0.8;
constexpr double kTailSeconds = 0.2;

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

// A short tone with soft edges and only odd harmonics: square-ish, but not harsh.
Signal beep(double frequency, double seconds) {
    Signal out(static_cast<std::size_t>(samples(seconds)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::min({1.0, t / 0.004, (seconds - t) / 0.012});
        const double w = 2 * kPi * frequency * t;
        out[i] = env * (std::sin(w) + std::sin(3 * w) / 3.5 + std::sin(5 * w) / 7.0);
    }
    return out;
}

// ---- the cues -----------------------------------------------------------------------------

// Deal: a riffle, cards flicking off the thumb ever faster, then the deck settles.
Signal deal() {
    Noise noise(0x0DEA1u);
    Signal out;
    double t = 0.01;
    double gap = 0.040;
    for (int k = 0; k < 15; ++k) {
        Biquad band(Biquad::Kind::bandpass, noise.between(2600, 4200), 1.1);
        Signal click = band.process(noiseBurst(noise, 0.02, 0.0003, 0.0014));
        const double swell = 0.65 + 0.35 * std::sin(kPi * k / 14.0);
        mix(out, click, t, swell * noise.between(0.75, 1.0));
        t += gap + noise.between(-0.004, 0.004);
        gap = std::max(0.024, gap * 0.965);
    }
    Biquad low(Biquad::Kind::lowpass, 900, 0.8);
    mix(out, low.process(noiseBurst(noise, 0.06, 0.001, 0.012)), t + 0.01, 1.6);
    return out;
}

// Play: a card slapped softly onto the felt, a papery crack over a dull thump.
Signal play() {
    Noise noise(0x51A9u);
    Biquad paper(Biquad::Kind::lowpass, 2400, 0.7);
    Signal out = paper.process(noiseBurst(noise, 0.16, 0.001, 0.022));
    Signal thump(static_cast<std::size_t>(samples(0.14)));
    double phase = 0;
    for (std::size_t i = 0; i < thump.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += 2 * kPi * (85 + 60 * std::exp(-t / 0.02)) / kRate;
        thump[i] = std::min(1.0, t / 0.002) * std::exp(-t / 0.03) * std::sin(phase);
    }
    taper(thump, 0.3);
    mix(out, thump, 0.0, 0.35);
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

// Penalty: a two-tone alert, high-low-high-low, that says "pick up".
Signal penalty() {
    Signal out;
    for (int k = 0; k < 4; ++k) mix(out, beep(k % 2 == 0 ? 988 : 740, 0.12), 0.135 * k);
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
    const std::vector<Partial> wood = {{1.0, 1.0, 0.028}, {2.47, 0.5, 0.014}, {4.8, 0.25, 0.007}};
    Biquad tap(Biquad::Kind::lowpass, 1500, 0.7);
    Signal knock = ring(190, 0.18, wood, 0.001);
    mix(knock, tap.process(noiseBurst(noise, 0.02, 0.0003, 0.003)), 0.0, 0.6);
    Signal out;
    mix(out, knock, 0.0);
    mix(out, knock, 0.15, 0.85);
    return out;
}

// Cut: scissors closing twice, a short slide of the blades and a sharp snip each time.
Signal cut() {
    Noise noise(0xC07u);
    Signal out;
    for (int k = 0; k < 2; ++k) {
        Signal snip;
        Biquad slide(Biquad::Kind::bandpass, 5000, 2.0);
        Signal blade(static_cast<std::size_t>(samples(0.025)));
        for (std::size_t i = 0; i < blade.size(); ++i) {
            blade[i] = noise.next() * static_cast<double>(i) / static_cast<double>(blade.size());
        }
        mix(snip, slide.process(blade), 0.0, 0.25);
        Biquad sharp(Biquad::Kind::highpass, 3500, 0.7);
        mix(snip, sharp.process(noiseBurst(noise, 0.03, 0.0002, 0.0025)), 0.025);
        mix(snip, ring(6200, 0.06, {{1.0, 0.35, 0.010}, {1.44, 0.2, 0.006}}, 0.0005), 0.025);
        mix(out, snip, 0.12 * k);
    }
    return out;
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

// Invalid: a low, dull buzz that sinks a little, like a quiet "no".
Signal invalid() {
    const double seconds = 0.3;
    Signal out(static_cast<std::size_t>(samples(seconds)));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += 2 * kPi * (104 - 10 * t / seconds) / kRate;
        const double env = std::min({1.0, t / 0.01, (seconds - t) / 0.06});
        double v = 0;
        for (int n = 1; n <= 15; n += 2) v += std::sin(n * phase) / n;
        out[i] = env * v;
    }
    // Two gentle low-pass stages take the edge off the square wave.
    Biquad soften(Biquad::Kind::lowpass, 900, 0.6);
    Biquad again(Biquad::Kind::lowpass, 1400, 0.6);
    return again.process(soften.process(out));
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

// A soft end, the cue's peak level and the silent tail every cue needs.
Signal finish(Signal s, double level) {
    const std::size_t edge = static_cast<std::size_t>(samples(0.003));
    for (std::size_t i = 0; i < edge && i < s.size(); ++i) {
        const double g = static_cast<double>(i) / static_cast<double>(edge);
        s[s.size() - 1 - i] *= g;
    }
    double peak = 0;
    for (const double x : s) peak = std::max(peak, std::abs(x));
    if (peak > 0) {
        for (double& x : s) x *= level * kPeak / peak;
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
    const char* name;
    Signal (*make)();
    double level;  // of the common peak
};

// In the order of the game's sounds.
constexpr Cue kCues[] = {
    {"deal", deal, 1.0}, {"play", play, 1.0},       {"draw", draw, 1.0}, {"penalty", penalty, 0.6},
    {"sell", sell, 1.0}, {"pass", pass, 1.0},       {"cut", cut, 1.0},   {"master", master, 0.9},
    {"suit", suit, 1.0}, {"invalid", invalid, 0.7}, {"win", win, 1.0},   {"lose", lose, 1.0},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (const Cue& cue : kCues) {
        const std::string path = folder + "/" + cue.name + ".wav";
        if (!writeWav(path, finish(cue.make(), cue.level))) {
            std::fprintf(stderr, "sound_cues: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
