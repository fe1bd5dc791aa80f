/*
 * Decodes one MP3 track ahead of playback: open prepares an mpg123 handle, play rewinds it and
 * starts a thread running decode, and that thread fills ring_ while mixInto drains it. During a
 * play written_ is advanced by decode alone and read_ by mixInto alone; both keep growing and are
 * reduced modulo the ring size on access. play and close detach from the device and join the
 * thread before they touch what it uses.
 */
#include "platform/music_stream.h"

#include "platform/messages.h"

#include <mpg123.h>

#include <algorithm>
#include <chrono>
#include <mutex>

namespace plat {

struct MusicStream::Decoder {
    mpg123_handle* handle = nullptr;
    // Frees the handle on the early returns of open too.
    ~Decoder() {
        if (handle) {
            mpg123_close(handle);
            mpg123_delete(handle);
        }
    }
};

namespace {
constexpr std::size_t kRingFloats = 1 << 17; // about 1.5 s of stereo at 44,100 Hz
}

MusicStream::MusicStream(AudioDevice& device) : device_(device) {}
// Joins the thread, since destroying a joinable std::thread ends the program.
MusicStream::~MusicStream() { close(); }

bool MusicStream::open(const std::string& path) {
    close();
    static std::once_flag initialised;
    std::call_once(initialised, [] { mpg123_init(); });
    auto decoder = std::make_unique<Decoder>();
    int error = 0;
    decoder->handle = mpg123_new(nullptr, &error);
    if (!decoder->handle) return false;
    // Stereo float at the device's rate, whatever the track holds; no messages on stderr.
    mpg123_param(decoder->handle, MPG123_FLAGS, MPG123_FORCE_STEREO | MPG123_FORCE_FLOAT | MPG123_QUIET, 0);
    mpg123_param(decoder->handle, MPG123_FORCE_RATE, long(device_.rate()), 0);
    if (mpg123_open(decoder->handle, path.c_str()) != MPG123_OK) return false;
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(decoder->handle, &rate, &channels, &encoding) != MPG123_OK) return false;
    decoder_ = std::move(decoder);
    return true;
}

bool MusicStream::play() {
    if (!decoder_) return false;
    device_.setMusicSource(nullptr);
    if (thread_.joinable()) {
        stop_ = true;
        thread_.join();
    }
    if (mpg123_seek(decoder_->handle, 0, SEEK_SET) < 0) return false;
    ring_.assign(kRingFloats, 0.0f);
    written_ = 0;
    read_ = 0;
    played_ = 0;
    stop_ = false;
    ended_ = false;
    device_.setMusicSource(this);
    thread_ = std::thread([this] { decode(); });
    return true;
}

void MusicStream::close() {
    device_.setMusicSource(nullptr);
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    decoder_.reset();
}

void MusicStream::decode() {
    using namespace std::chrono_literals;
    std::vector<float> block(4096);
    bool done = false;
    while (!stop_ && !done) {
        // With 131072 floats written and 4000 read, 4000 are free, less than a block of 4096, so
        // the thread sleeps until the mixer has read more.
        std::size_t free = kRingFloats - (written_ - read_);
        if (free < block.size()) {
            std::this_thread::sleep_for(5ms);
            continue;
        }
        std::size_t bytes = 0;
        int result = mpg123_read(decoder_->handle, block.data(), block.size() * sizeof(float), &bytes);
        std::size_t count = bytes / sizeof(float);
        std::size_t w = written_;
        for (std::size_t i = 0; i < count; ++i) ring_[(w + i) % kRingFloats] = block[i];
        // Published after the samples are stored, so mixInto cannot count floats that are not
        // there yet.
        written_ = w + count;
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) done = true; // the end, or damage
    }
    while (!stop_ && read_ != written_) std::this_thread::sleep_for(10ms);
    // A stopped track posts no MusicEnd.
    if (stop_) return;
    ended_ = true;
    Message m;
    m.kind = MessageKind::MusicEnd;
    postMessage(m);
}

void MusicStream::mixInto(float* out, int frames, float gain) {
    std::size_t r = read_;
    std::size_t available = written_ - r;
    // Takes whole stereo frames only: 1501 floats available give 1500, or 750 frames. When the
    // ring runs short, the rest of out stays as it was.
    std::size_t count = std::min<std::size_t>(available & ~std::size_t(1), std::size_t(frames) * 2);
    for (std::size_t i = 0; i < count; ++i) out[i] += ring_[(r + i) % kRingFloats] * gain;
    read_ = r + count;
    played_ += count / 2;
}

} // namespace plat
