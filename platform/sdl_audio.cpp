// The system sound device: SDL's default output at 44,100 Hz stereo float (SDL converts to what
// the hardware wants), with our mixer in its callback.
#include "platform/audio_mixer.h"

#include <SDL.h>

#include <atomic>
#include <chrono>

namespace plat {

namespace {

std::function<void(const float*, int)> captureHook;

using Clock = std::chrono::steady_clock;

class SdlAudio final : public MixerDevice {
public:
    static constexpr int kRate = 44100, kPeriod = 1024;
    SdlAudio() : MixerDevice(kRate, kPeriod) {}
    ~SdlAudio() override {
        if (device_) SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool open() {
        SDL_AudioSpec want{};
        want.freq = kRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = kPeriod;
        want.callback = &SdlAudio::callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (!device_) return false;
        lastCallback_ = Clock::now().time_since_epoch().count();
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    // Lost when SDL stopped the device (it was removed) or when the callback has not run for two
    // seconds while something plays.
    bool alive() override {
        if (lost_) return false;
        auto silentFor = Clock::now() - Clock::time_point(Clock::duration(lastCallback_.load()));
        if (SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_PLAYING ||
            (silentFor > std::chrono::seconds(2) && anyPlaying())) {
            lost_ = true;
            stopAll();
        }
        return !lost_;
    }

private:
    static void callback(void* self, Uint8* stream, int length) {
        auto* audio = static_cast<SdlAudio*>(self);
        int frames = length / int(2 * sizeof(float));
        float* out = reinterpret_cast<float*>(stream);
        audio->mix(out, frames);
        audio->lastCallback_ = Clock::now().time_since_epoch().count();
        if (captureHook) captureHook(out, frames);
    }

    SDL_AudioDeviceID device_ = 0;
    std::atomic<Clock::rep> lastCallback_{0};
    bool lost_ = false;
};

} // namespace

std::unique_ptr<AudioDevice> openSystemAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    auto audio = std::make_unique<SdlAudio>();
    if (!audio->open()) return nullptr;
    return audio;
}

void setAudioCaptureHook(std::function<void(const float* frames, int count)> hook) { captureHook = std::move(hook); }

} // namespace plat
