// The MP3 music player: libmpg123 decodes a track on a thread of its own into a ring that the
// sound device's mixer reads; when the track has been heard to its end a MusicEnd message is
// posted to the main thread's queue.
#pragma once

#include "platform/audio.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace plat {

class MusicStream final : public MusicSource {
public:
    explicit MusicStream(AudioDevice& device);
    ~MusicStream() override;
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Opens a track; false when the file is missing or is no MP3 the decoder can read.
    bool open(const std::string& path);
    // Starts the opened track from its beginning; false when none is open.
    bool play();
    void close();
    void setVolume(int volume) { device_.setMusicVolume(volume); } // 0..1000
    // The track was heard to its end (position reached length).
    bool ended() const { return ended_; }
    // Frames of the track heard so far (its position).
    std::uint64_t framesPlayed() const { return played_; }

    void mixInto(float* out, int frames, float gain) override;

private:
    void decode();

    AudioDevice& device_;
    struct Decoder;
    std::unique_ptr<Decoder> decoder_;
    std::thread thread_;
    std::atomic<bool> stop_{false}, ended_{false};
    // Single producer (the decoder), single consumer (the audio thread); indexes count floats.
    std::vector<float> ring_;
    std::atomic<std::size_t> written_{0}, read_{0};
    std::atomic<std::uint64_t> played_{0};
};

} // namespace plat
