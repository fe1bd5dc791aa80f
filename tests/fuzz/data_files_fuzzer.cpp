// libFuzzer target of the readers of the game's small data files that a user or a disk can
// damage: hs.dat (the highscores), brain.txt (the computer players' brain), lanhosts.txt (the
// LAN list) and codes.txt (a voice's phrase table). The first byte chooses the reader; whatever
// it takes is then used as the game uses it.
#include "engine/records/highscore.h"
#include "engine/services/null_services.h"
#include "net/host_helpers.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "players/brain.h"
#include "sound/phrase_table.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

enum Reader : std::uint8_t { kHighscores, kBrain, kHosts, kPhrases, kReaders };

// A working folder whose voice 1 phrase table each input replaces.
struct Folder {
    Folder() {
        plat::setHeadless(true);
        installNullServices();
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrova-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
        std::filesystem::create_directories(path + "/data/sound/11");
    }
    std::string path;
};

// A record image of `size` bytes from a short input: the input over and over.
std::string filled(std::string_view bytes, std::size_t size) {
    std::string image;
    while (!bytes.empty() && image.size() < size) image.append(bytes.substr(0, size - image.size()));
    return image;
}

// Odd second bytes give the input as it stands, of any size; even ones a whole record image.
void highscores(std::string_view bytes) {
    const bool raw = !bytes.empty() && (bytes[0] & 1);
    const auto table = highscoresFromBytes(raw ? bytes : filled(bytes, sizeof(THighscoreTable)));
    if (!table) return;
    std::size_t length = 0;
    for (const auto& block : *table)
        for (const auto& category : block)
            for (const THighscore& h : category) length += h.name.str().size() + h.text.str().size();
    if (length > 2 * 2 * 3 * 20 * 100) std::abort();
}

// The brain image is 400,024 bytes: the input fills it over and over, and its first four bytes
// are the stored count, so that short inputs reach the records behind a valid count.
void brain(std::string_view bytes) {
    static tClusterer clusterer("brain.txt", false);
    std::string image = filled(bytes, sizeof(TBrainBlock));
    if (image.size() >= sizeof(TBrainBlock) && bytes.size() >= 4)
        image.replace(offsetof(TBrainBlock, count), 4, bytes.substr(0, 4));
    if (!clusterer.LoadFromBytes(image, "brain.txt")) return;
    for (int i = 0; i < std::min(clusterer.count(), 50); ++i) clusterer.Lookup(clusterer.record(i));
}

void hosts(std::string_view bytes) {
    for (const std::string& host : hostsOfList(bytes))
        if (!validHostName(host) || host.size() > 253) std::abort();
}

void phrases(std::string_view bytes) {
    static Folder folder;
    if (!plat::writeFileSafely(folder.path + "/data/sound/11/codes.txt", bytes)) std::abort();
    TSCReader reader(folder.path, [](const std::string&, const std::string&, plat::BoxButtons) { return 6; });
    std::string phrase;
    for (int code = 10; code <= 42; ++code) reader.PickVariant(static_cast<TPhraseCode>(code), 1, phrase);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const bool ready = [] {
        plat::setHeadless(true);
        installNullServices();
        return true;
    }();
    (void)ready;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % kReaders) {
    case kHighscores:
        highscores(bytes);
        break;
    case kBrain:
        brain(bytes);
        break;
    case kHosts:
        hosts(bytes);
        break;
    default:
        phrases(bytes);
        break;
    }
    return 0;
}
