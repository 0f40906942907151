#include "services/windows_sound_player.h"

#include "services/sound_reports.h"
#include "services/wav_pcm.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

// The wave output API needs the types windows.h declares.
#include <mmsystem.h>

namespace tavumo {

namespace {

// ---- whether anything can sound -------------------------------------------------------------

// Set once nothing can sound: from then on every player refuses without a word.
std::atomic<bool> silent{false};

void sayNothingCanSound() {
    if (silent.exchange(true)) return;
    reportNothingCanSound();
}

// Asked once per process, before the first stream opens; a stream that later finds no driver
// says the same, and only if nobody has said it yet.
bool soundCanPlay() {
    static const bool anyOutput = [] {
        if (waveOutGetNumDevs() > 0) return true;
        sayNothingCanSound();
        return false;
    }();
    return anyOutput && !silent.load();
}

}  // namespace

// One open waveOut stream and the one block of samples it plays, prepared once and written
// again for every start. The samples must stay where they are while the header is prepared.
struct WindowsSoundPlayer::Stream {
    HWAVEOUT out = nullptr;
    QByteArray samples;
    WAVEHDR header{};

    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    ~Stream() {
        if (out == nullptr) return;
        // Unpreparing a block still queued is refused, so the stream is emptied first.
        waveOutReset(out);
        if (header.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(out, &header, sizeof header);
        waveOutClose(out);
    }

    // Whether the device still holds the block; writing it again then would queue it twice.
    bool sounding() const { return (header.dwFlags & WHDR_INQUEUE) != 0; }
};

WindowsSoundPlayer::WindowsSoundPlayer() = default;
WindowsSoundPlayer::~WindowsSoundPlayer() = default;

void WindowsSoundPlayer::setVolume(double volume) {
    volume_ = volume;
}

QFuture<bool> WindowsSoundPlayer::setSource(const QString& filePath) {
    stream_.reset();
    if (!QFileInfo(filePath).isFile()) {
        reportMissingSoundFolder(filePath);
        return QtFuture::makeReadyFuture(false);
    }
    if (!soundCanPlay()) return QtFuture::makeReadyFuture(false);

    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) return QtFuture::makeReadyFuture(false);
    std::optional<WavPcm> pcm = parseWavPcm(file.readAll());
    if (!pcm || pcm->samples.size() > qsizetype{std::numeric_limits<DWORD>::max()})
        return QtFuture::makeReadyFuture(false);
    // waveOut has no volume of its own per stream, only per device: the samples carry it.
    scalePcm16(pcm->samples, volume_);

    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(pcm->channels);
    format.nSamplesPerSec = static_cast<DWORD>(pcm->sampleRate);
    format.wBitsPerSample = static_cast<WORD>(pcm->bitsPerSample);
    format.nBlockAlign = static_cast<WORD>(pcm->channels * pcm->bitsPerSample / 8);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;

    auto stream = std::make_unique<Stream>();
    const MMRESULT opened = waveOutOpen(&stream->out, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL);
    if (opened != MMSYSERR_NOERROR) {
        stream->out = nullptr;
        if (opened == MMSYSERR_NODRIVER || opened == MMSYSERR_BADDEVICEID) sayNothingCanSound();
        return QtFuture::makeReadyFuture(false);
    }
    stream->samples = std::move(pcm->samples);
    stream->header.lpData = stream->samples.data();
    stream->header.dwBufferLength = static_cast<DWORD>(stream->samples.size());
    if (waveOutPrepareHeader(stream->out, &stream->header, sizeof stream->header) !=
        MMSYSERR_NOERROR)
        return QtFuture::makeReadyFuture(false);
    stream_ = std::move(stream);
    return QtFuture::makeReadyFuture(true);
}

// Every start plays the block from its first sample.
QFuture<bool> WindowsSoundPlayer::seekToStart() {
    return QtFuture::makeReadyFuture(stream_ != nullptr);
}

// A cue asked for again while it sounds starts over, as it does on the other platforms. The
// reset gives the block back at once, so nothing here waits for the sound.
QFuture<bool> WindowsSoundPlayer::start() {
    if (!stream_) return QtFuture::makeReadyFuture(false);
    if (stream_->sounding()) waveOutReset(stream_->out);
    const MMRESULT written = waveOutWrite(stream_->out, &stream_->header, sizeof stream_->header);
    return QtFuture::makeReadyFuture(written == MMSYSERR_NOERROR);
}

QFuture<bool> WindowsSoundPlayer::stop() {
    if (stream_) waveOutReset(stream_->out);
    return QtFuture::makeReadyFuture(true);
}

}  // namespace tavumo
