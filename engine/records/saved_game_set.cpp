/*
 * Ties the companions of a saved game to its .pok through digests kept in the .pok's header. A
 * save first calls sealSave on the finished record and then writeSaveSet, because the seal has to
 * be in the bytes written. On loading, readSavePart measures each companion against that seal, and
 * recoverSaveSets does the same for files left over in a folder.
 */
#include "engine/records/saved_game_set.h"

#include "engine/records/saved_game_files.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

constexpr char kSealMark[4] = {'K', 'S', 'E', 'T'};

#pragma pack(push, 1)
// In the .pok's header, in bytes the game object keeps free.
struct TSaveSeal {
    char mark[4];
    std::uint64_t panelDigest;
    std::uint64_t queueDigest;
};
#pragma pack(pop)
KESTROVA_RECORD_SIZE(TSaveSeal, 20);
constexpr std::size_t kSealOffset = offsetof(TCG, reserved14200);
// The seal must end inside the header, the part of the game object that TSpielstand stores at its
// start, so the offset in TCG is also the offset in the file.
static_assert(sizeof(TSaveSeal) <= sizeof(TCG::reserved14200) && kSealOffset + sizeof(TSaveSeal) <= kSavedHeaderSize);

// FNV-1a, 64 bits: tells two saves apart, not a guard against deliberate forgery.
std::uint64_t digest(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    // unsigned char keeps a byte such as 0x80 from being sign-extended over the upper bits of h;
    // the product wraps at 64 bits.
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::optional<TSaveSeal> sealOf(std::string_view game) {
    if (game.size() != sizeof(TSpielstand)) return std::nullopt;
    TSaveSeal seal;
    std::memcpy(&seal, game.data() + kSealOffset, sizeof seal);
    if (std::memcmp(seal.mark, kSealMark, sizeof kSealMark) != 0) return std::nullopt;
    return seal;
}

bool belongs(const TSaveSeal& seal, SavePart part, std::string_view bytes) {
    return digest(bytes) == (part == SavePart::panel ? seal.panelDigest : seal.queueDigest);
}

void removeFile(const std::string& path) {
    // With the error code, a part that was never written or cannot be removed raises no exception.
    std::error_code ec;
    std::filesystem::remove(plat::resolvePath(path), ec);
}

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

} // namespace

void sealSave(std::string& game, std::string_view panel, std::string_view queue) {
    TSaveSeal seal{};
    std::memcpy(seal.mark, kSealMark, sizeof kSealMark);
    seal.panelDigest = digest(panel);
    seal.queueDigest = digest(queue);
    std::memcpy(game.data() + kSealOffset, &seal, sizeof seal);
}

bool writeSaveSet(const TSaveFile& game, const TSaveFile& panel, const TSaveFile& queue) {
    const std::string suffix(kSavePartSuffix);
    const auto removeParts = [&] {
        for (const TSaveFile* f : {&queue, &panel, &game}) removeFile(f->path + suffix);
    };
    for (const TSaveFile* f : {&queue, &panel, &game}) {
        if (!plat::writeFileSafely(f->path + suffix, f->bytes)) {
            removeParts();
            return false;
        }
    }
    // This rename decides: before it the old .pok matches the old companions, after it the new
    // seal matches the .new ones.
    if (!plat::renameFile(game.path + suffix, game.path)) {
        removeParts();
        return false;
    }
    // The save is in place: a companion that stays under its .new name is found there.
    for (const TSaveFile* f : {&panel, &queue}) plat::renameFile(f->path + suffix, f->path);
    return true;
}

std::optional<std::string> readSavePart(std::string_view game, SavePart part, const std::string& path, bool& mixed) {
    std::optional<std::string> inPlace = plat::readFile(path);
    const std::optional<TSaveSeal> seal = sealOf(game);
    // Without a seal there is nothing to compare, so the file in place is taken and mixed stays as
    // it was.
    if (!seal) return inPlace;
    if (inPlace && belongs(*seal, part, *inPlace)) return inPlace;
    std::optional<std::string> staged = plat::readFile(path + std::string(kSavePartSuffix));
    if (staged && belongs(*seal, part, *staged)) return staged;
    // mixed is only ever set here, so LoadGame can pass one flag through both calls.
    if (inPlace || staged) mixed = true;
    return std::nullopt;
}

void recoverSaveSets(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dir = plat::resolvePath(folder);
    // The names are gathered first, as renaming or removing files during the walk could change
    // what the iterator returns.
    std::vector<fs::path> parts;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && endsWith(it->path().filename().string(), kSavePartSuffix))
            parts.push_back(it->path());
    for (const fs::path& part : parts) {
        const std::string name = part.filename().string();
        const std::string target = name.substr(0, name.size() - kSavePartSuffix.size());
        // For a._pok.new the stem is a and the seal comes from a.pok. A .pok.new matches neither
        // extension, so it stays unkept and is removed.
        const bool panel = endsWith(target, savedPanelFile("")), queue = endsWith(target, savedQueueFile(""));
        bool kept = false;
        if (panel || queue) {
            const std::string stem =
                target.substr(0, target.size() - (panel ? savedPanelFile("") : savedQueueFile("")).size());
            const auto game = plat::readFile((dir / savedGameFile(stem)).string());
            const auto bytes = plat::readFile(part.string());
            const std::optional<TSaveSeal> seal = game ? sealOf(*game) : std::nullopt;
            kept = seal && bytes && belongs(*seal, panel ? SavePart::panel : SavePart::queue, *bytes) &&
                   plat::renameFile(part.string(), (dir / target).string());
        }
        if (!kept) fs::remove(part, ec);
    }
    plat::removeStaleTemporaries(folder);
}
