// Cost of the sound subsystem's two hot paths: one 1,024-frame callback of the mixer with 14
// playing samples and the music, and making a 2-second sample from its WAV file.
#include "engine/services/null_services.h"
#include "platform/audio_mixer.h"
#include "sound/kyb_sound.h"
#include "sound/wave_writer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

struct SteadyMusic : plat::MusicSource {
    // Adds to what is already in the buffer instead of overwriting it. A frame is a left and a
    // right float, hence 2 * frames values.
    void mixInto(float* out, int frames, float gain) override {
        for (int i = 0; i < 2 * frames; ++i) out[i] += 0.1f * gain;
    }
};

void MixerCallback(benchmark::State& state) {
    plat::PulledAudio audio(44100, 1024);
    // Four seconds of mono speech at 22,050 Hz, half the mixer's 44,100.
    std::vector<std::int16_t> speech(22050 * 4);
    for (std::size_t i = 0; i < speech.size(); ++i) speech[i] = std::int16_t(3000 * std::sin(i * 0.05));
    for (int v = 0; v < 14; ++v) {
        int id = 0;
        audio.createBuffer({22050, 1, 16}, std::uint32_t(speech.size() * 2), id);
        std::uint8_t* bytes = nullptr;
        audio.bufferBytes(id, bytes);
        // The byte count must match the size given to createBuffer: 88,200 samples of 2 bytes,
        // 176,400 bytes.
        std::memcpy(bytes, speech.data(), speech.size() * 2);
        audio.setVolume(id, -600);
        // Spreads the samples from left to right: -4900 for the first, 0 for the eighth, 4200 for
        // the last.
        audio.setPan(id, v * 700 - 4900);
        audio.play(id, true);
    }
    SteadyMusic music;
    audio.setMusicSource(&music);
    std::vector<float> out(2048);
    for (auto _ : state) {
        audio.mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    // The music is declared after the mixer and so destroyed before it; detaching it leaves the
    // mixer no dangling pointer.
    audio.setMusicSource(nullptr);
}
BENCHMARK(MixerCallback)->Unit(benchmark::kMicrosecond);

void SampleFromFile(benchmark::State& state) {
    installNullServices();
    std::string file = (std::filesystem::temp_directory_path() / "sound_benchmark.wav").string();
    // Written once before the loop, so the timing leaves out making the file.
    writeWaveFile(file, 22050, 1, std::vector<std::int16_t>(44100, 1000)); // 2 s of speech
    TKybSound sound(std::make_unique<plat::PulledAudio>());
    for (auto _ : state) {
        // Built and destroyed in each pass, so the time covers releasing the sample too.
        TKybSoundFileSample sample(sound, file);
        benchmark::DoNotOptimize(sample.size());
    }
    std::filesystem::remove(file);
}
BENCHMARK(SampleFromFile)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
