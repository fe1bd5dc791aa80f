// The voices of data/sound/1<voice>: codes.txt in cp1252 and every phrase and word file of the
// phrase table, spoken by espeak-ng in the voice's German or English voice, as 22,050 Hz mono
// 16-bit WAV files with the trailing silence cut short.
//   speechgen <voice> <phrases.txt> <voices.txt> <data folder>
#include "platform/cp1252.h"
#include "platform/files.h"
#include "sound/announcements.h"
#include "sound/wave_writer.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Code {
    int code;
    std::string label;                // UTF-8
    std::vector<std::string> phrases; // UTF-8
};

struct VoiceSetting {
    std::string german, english;
    int pitch = 50, speed = 150;
};

// Cuts spaces only, so tabs stay; a string of nothing but spaces becomes empty.
std::string trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

std::vector<std::string> lines(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != ';') out.push_back(line);
    return out;
}

// "<code> <label> | <phrase> | ..." for the codes 10..42, in order.
std::vector<Code> readPhrases(const fs::path& file) {
    std::vector<Code> codes;
    for (const std::string& line : lines(file)) {
        std::istringstream parts(line);
        Code c;
        std::string rest;
        parts >> c.code;
        std::getline(parts, rest);
        // Without a bar the whole rest is the label and the code has no phrases. "12 Pik | a | b"
        // gives the label "Pik" and the phrases "a" and "b".
        std::size_t bar = rest.find('|');
        c.label = trim(rest.substr(0, bar));
        while (bar != std::string::npos) {
            std::size_t next = rest.find('|', bar + 1);
            c.phrases.push_back(
                trim(rest.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1)));
            bar = next;
        }
        // codes holds just the earlier lines here, so the first line must carry 10 and the third
        // 12; with the 33 entries demanded below, the last is 42.
        if (c.code != 10 + int(codes.size())) throw std::runtime_error("phrase codes out of order at " + line);
        if (c.phrases.size() > 12) throw std::runtime_error("more than 12 phrases for code " + std::to_string(c.code));
        // The length counts after conversion to cp1252, where an umlaut is one byte instead of
        // two. A # would split the phrase in codes.txt, where it is the separator.
        for (const std::string& p : c.phrases)
            if (plat::fromUtf8(p).size() > 36 || p.find('#') != std::string::npos)
                throw std::runtime_error("phrase too long or with #: " + p);
        codes.push_back(c);
    }
    if (codes.size() != 33) throw std::runtime_error("the phrase table needs the codes 10..42");
    return codes;
}

// A row holds number, German voice, English voice, pitch and speed, split at white space, so a
// voice name cannot contain a space. The first row with the wanted number wins.
VoiceSetting readVoice(const fs::path& file, int voice) {
    for (const std::string& line : lines(file)) {
        std::istringstream parts(line);
        int v = 0;
        VoiceSetting s;
        parts >> v >> s.german >> s.english >> s.pitch >> s.speed;
        if (v == voice) return s;
    }
    throw std::runtime_error("voice " + std::to_string(voice) + " is not in the voice table");
}

// Samples of the text being spoken. Global because the synthesis callback is a plain function that
// knows no Speaker; record empties it, collect fills it and evened reads it.
std::vector<short> spoken;

int collect(short* samples, int count, espeak_EVENT*) {
    if (samples) spoken.insert(spoken.end(), samples, samples + count);
    return 0;
}

// Holds the espeak-ng library open from constructor to destructor. The library's state and spoken
// belong to the whole process, so use one Speaker at a time and do not copy it.
class Speaker {
public:
    Speaker(const VoiceSetting& setting, const fs::path& folder) : setting_(setting), folder_(folder) {
        // Synchronous output hands the samples to the callback instead of a sound device. The
        // result is the sample rate in Hz, or negative on failure.
        rate_ = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
        if (rate_ <= 0) throw std::runtime_error("espeak-ng could not start");
        espeak_SetSynthCallback(collect);
    }
    ~Speaker() { espeak_Terminate(); }

    // Speaks the UTF-8 text into <folder>/<word>.wav, once per file name.
    void record(const std::string& text, const std::string& word, bool english) {
        // The first text for a name wins: a later call with the same word does nothing, even with
        // another text or language.
        if (word.empty() || !written_.insert(word).second) return;
        // Must come before the lower-casing, since std::tolower is undefined for negative char
        // values.
        if (std::any_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            throw std::runtime_error("file word is not ASCII: " + text);
        std::string lower = word;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return char(std::tolower(c)); });
        // "Ja" and "ja" would be one file on a file system that ignores case.
        if (!lowerCase_.insert(lower).second) throw std::runtime_error("two file words differ only in case: " + word);
        espeak_SetVoiceByName((english ? setting_.english : setting_.german).c_str());
        espeak_SetParameter(espeakRATE, setting_.speed, 0);
        espeak_SetParameter(espeakPITCH, setting_.pitch, 0);
        spoken.clear();
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
        espeak_Synchronize();
        if (!writeWaveFile((folder_ / (word + ".wav")).string(), std::uint32_t(rate_), 1, evened(spoken)))
            throw std::runtime_error("cannot write " + word + ".wav");
    }

private:
    // Trailing silence cut to 40 ms, the peak raised or lowered to the same loudness.
    std::vector<std::int16_t> evened(const std::vector<short>& in) const {
        std::size_t last = 0;
        // Starting at 1 keeps the scale below finite for silent or empty input.
        int peak = 1;
        for (std::size_t i = 0; i < in.size(); ++i) {
            if (std::abs(in[i]) > 300) last = i;
            peak = std::max(peak, std::abs(int(in[i])));
        }
        std::size_t end = std::min(in.size(), last + std::size_t(rate_) / 25);
        std::vector<std::int16_t> out(end);
        double scale = 26000.0 / peak;
        for (std::size_t i = 0; i < end; ++i) {
            // The last 200 samples fade out, so the cut makes no click. Adding 200 to i, not
            // taking it from end, keeps the unsigned numbers from wrapping when end is below 200.
            double fade = i + 200 > end ? double(end - i) / 200 : 1.0;
            out[i] = std::int16_t(std::clamp(std::lround(in[i] * scale * fade), -32767L, 32767L));
        }
        return out;
    }

    VoiceSetting setting_;
    fs::path folder_;
    int rate_ = 0;
    std::set<std::string> written_, lowerCase_;
};

std::string fileWord(const std::string& utf8) { return normaliseSoundWord(plat::fromUtf8(utf8)); }

void writeVoice(int voice, const std::vector<Code>& codes, const VoiceSetting& setting, const fs::path& data) {
    fs::path folder = data / "sound" / ("1" + std::to_string(voice));
    fs::create_directories(folder);
    Speaker speaker(setting, folder);
    // The label "Pik" with the phrases "%" and "%?" becomes the line "Pik#%#%?##".
    std::string table;
    for (const Code& c : codes) {
        bool english = c.code >= 16 && c.code <= 21; // the actions in English poker terms
        table += plat::fromUtf8(c.label);
        for (const std::string& p : c.phrases) {
            table += "#" + plat::fromUtf8(p);
            if (p == "%?") {
                speaker.record(c.label + "?", fileWord(c.label) + "_", english);
                continue;
            }
            std::string text = p;
            std::size_t percent = text.find('%');
            // The label is recorded apart from the rest of the phrase: with the label "Pik", "%
            // sticht" records "Pik" and "sticht". A lone % records just the label, as the length
            // test below stops it.
            if (percent != std::string::npos) {
                speaker.record(c.label, fileWord(c.label), english); // the word itself
                text = trim(text.erase(percent, 1));
            }
            // A phrase that starts with X stays in the table but gets no recording.
            if (p.size() >= 2 && p[0] != 'X') speaker.record(text, fileWord(p), english);
        }
        table += "##\r\n";
    }
    // Written after the recordings, so codes.txt is not touched when one of them throws.
    if (!plat::writeFileSafely((folder / "codes.txt").string(), table))
        throw std::runtime_error("cannot write codes.txt");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: speechgen <voice> <phrases.txt> <voices.txt> <data folder>\n";
        return 2;
    }
    try {
        int voice = std::stoi(argv[1]);
        // Both tables are read and checked before writeVoice creates the folder, so a bad table
        // leaves no output behind.
        writeVoice(voice, readPhrases(argv[2]), readVoice(argv[3], voice), argv[4]);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "speechgen: " << e.what() << "\n";
        return 1;
    }
}
