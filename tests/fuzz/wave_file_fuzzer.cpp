// libFuzzer target of the WAV reader and the file samples: the input is parsed from memory and
// read in blocks of the sizes its first byte gives, then written to a file and loaded as a
// sample on the pulled device, mixed and freed.
#include "engine/services/null_services.h"
#include "platform/audio_mixer.h"
#include "platform/files.h"
#include "sound/kyb_sound.h"
#include "sound/wave_file.h"

#include <unistd.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (installNullServices(), true);
    (void)ready;
    std::string bytes(reinterpret_cast<const char*>(data), size);

    TWaveFile wave;
    if (waveParse(std::make_unique<std::istringstream>(bytes), wave)) {
        std::uint32_t block = size > 0 ? 1u + data[0] * 7u : 64u;
        std::vector<std::uint8_t> buffer(block);
        while (waveRead(wave, block, buffer.data()) > 0) {
        }
        waveClose(wave);
    }

    static const std::string file = "/tmp/wave_file_fuzzer_" + std::to_string(::getpid()) + ".wav";
    plat::writeFileSafely(file, bytes);
    TKybSound sound(std::make_unique<plat::PulledAudio>());
    try {
        TKybSoundFileSample sample(sound, file);
        sample.SetVol(-300);
        sample.SetPan(-2000);
        sample.Play(false);
        static_cast<plat::PulledAudio*>(sound.device())->pull(512);
        sample.GetCursorPos();
    } catch (const EKybSoundError&) {
        // Formats the mixer cannot play are refused with an error; nothing else may escape.
    }
    return 0;
}
