// The sounds of the data folder.
//   soundgen effects <data folder>            every effect of data/sound
//   soundgen music <title 1..6> <file.mp3>    one music title, encoded by lame
#include "effects.h"
#include "music.h"

#include "platform/process.h"
#include "sound/wave_writer.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A scratch folder of this process, removed at the end.
struct Scratch {
    fs::path path;
    // The process id keeps runs side by side apart. Lying next to the output, the folder shares
    // its file system, which the final rename in writeMusic relies on.
    explicit Scratch(const fs::path& near) : path(near / (".soundgen-" + std::to_string(::getpid()))) {
        fs::create_directories(path);
    }
    ~Scratch() {
        // The error code overload reports failure without throwing; an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

int writeEffects(const fs::path& data) {
    fs::path folder = data / "sound";
    fs::create_directories(folder);
    Scratch scratch(folder);
    std::vector<EffectSound> all = tableEffects();
    for (EffectSound& e : crowdEffects()) all.push_back(std::move(e));
    for (const EffectSound& e : all) {
        // Sounds are rendered one at a time and written at once. The first failed write stops the
        // run and leaves the earlier files in place.
        synth::Signal s = e.make(scratch.path.string());
        if (!writeWaveFile((folder / (e.stem + ".wav")).string(), synth::kRate, 1, synth::toPcm16(s))) {
            std::cerr << "soundgen: cannot write " << e.stem << ".wav\n";
            return 1;
        }
    }
    return 0;
}

int writeMusic(int title, const fs::path& target) {
    fs::create_directories(target.parent_path());
    Scratch scratch(target.parent_path());
    StereoSignal music = renderTitle(title);
    std::vector<std::int16_t> left = synth::toPcm16(music.left), right = synth::toPcm16(music.right), frames;
    frames.reserve(left.size() * 2);
    // Interleaves the sides as left 0, right 0, left 1, right 1. Both must have the same length,
    // which Track::take ensures.
    for (std::size_t i = 0; i < left.size(); ++i) frames.insert(frames.end(), {left[i], right[i]});
    std::string wav = (scratch.path / "title.wav").string(), mp3 = (scratch.path / "title.mp3").string();
    if (!writeWaveFile(wav, synth::kRate, 2, frames)) return 1;
    // The encoder writes into the scratch folder, so a failed run leaves an existing target
    // untouched.
    if (plat::runProgram("lame", {"--quiet", "-V", "4", wav, mp3}) != 0) {
        std::cerr << "soundgen: lame could not encode title " << title << "\n";
        return 1;
    }
    // Must happen before the scratch folder goes out of scope and takes the file with it.
    fs::rename(mp3, target);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        std::string mode = argc > 1 ? argv[1] : "";
        if (mode == "effects" && argc == 3) return writeEffects(argv[2]);
        if (mode == "music" && argc == 4) {
            // Text that is no number makes stoi throw and ends with exit code 1, while a number
            // outside the range falls through to the usage text and code 2.
            int title = std::stoi(argv[2]);
            if (title >= 1 && title <= kMusicTitles) return writeMusic(title, argv[3]);
        }
        std::cerr << "usage: soundgen effects <data folder> | soundgen music <1..6> <file.mp3>\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "soundgen: " << e.what() << "\n";
        return 1;
    }
}
