// The chip-change histogram of the simulated tables: counted in the autoplay statistics mode,
// turned into per-mille shares, kept per limit type in sim.txt, and drawn from in every
// simulated hand. Bins 0..10 gains of k big blinds, 11..16 larger gains in steps of five big
// blinds, 20..36 the losses binned alike; entry 41 counts the samples.
#include "engine/game_object.h"
#include "engine/services/ui_services.h"
#include "engine/tournament/poker_simulator.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/rounding.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kLastBin = 40;
constexpr int kSamples = 41;
constexpr int kLossBins = 20;
constexpr std::int32_t kPerMille = 1000;
constexpr double kKeepChance = 0.14;
constexpr double kDampChance = 0.28;

std::int32_t bigBlind() { return std::max(gs.bigblind, 1); }

// The bin of an absolute amount a: 0..10 by whole big blinds, then 11..16 by five big blinds.
int binOfAmount(std::int32_t a) {
    const std::int32_t bb = bigBlind();
    const std::int32_t k = a / bb;
    if (k <= 10) return k;
    if (k > 40) return 16;
    return 10 + (a - 10 * bb) / (5 * bb);
}

// The histogram slots of a file as the simulator holds them; every bin a share 0..1000 and a
// sample count that is not negative.
bool plausible(const plat::CArray<TSimHistogram, 0, 15>& image) {
    for (const TSimHistogram& h : image) {
        for (int i = 0; i <= kLastBin; ++i)
            if (h[i] < 0 || h[i] > kPerMille) return false;
        if (h[kSamples] < 0) return false;
    }
    return true;
}

} // namespace

void TPokerSimulator::RecordChipChange(std::int32_t change) {
    const int bin = binOfAmount(std::abs(change));
    livehist[change >= 0 ? bin : kLossBins + bin] += 1;
    livehist[kSamples] += 1;
}

void TPokerSimulator::ClearHistogram() { livehist = TSimHistogram{}; }

void TPokerSimulator::NormaliseHistogram() {
    const std::int32_t samples = livehist[kSamples];
    for (int i = 0; i <= kLastBin; ++i)
        livehist[i] = samples == 0 ? 0 : plat::roundHalfEven(livehist[i] * double(kPerMille) / samples);
}

void TPokerSimulator::StoreHistogram() { histimage[limitModeIndex()] = livehist; }

std::int32_t TPokerSimulator::DrawChipChange() const {
    const std::int32_t bb = gs.bigblind;
    float r = static_cast<float>(plat::randomReal());
    int bin = 0;
    for (int i = 0; i <= kLastBin; ++i) {
        const float p = static_cast<float>(livehist[i]) / kPerMille;
        if (p > r) {
            bin = i;
            break;
        }
        r -= p;
    }
    const bool loss = bin >= kLossBins;
    const std::int32_t m = loss ? bin - kLossBins : bin;
    std::int32_t d = 0;
    if (m >= 1 && m <= 10) {
        d = m * (bb + plat::random(2));
        if (d > 1) d = d * (bb + plat::random(2)) + plat::random(5);
    } else if (m >= 11) {
        d = 5 * m * bb + 10 * bb + plat::random(5);
    }
    if (loss) d = -d;
    if (plat::randomReal() > kKeepChance) d = 0;
    if (gs.spielnr >= 4 && gs.spielnr <= 12 && plat::randomReal() > 0.5) d = 0;
    if (d > 4 * bb) d /= 2;
    if (plat::randomReal() > kDampChance && d > bb) d /= 2;
    if (plat::randomReal() > kDampChance && d >= bb) d /= 4;
    return d;
}

bool TPokerSimulator::LoadFile(const std::string& path) {
    const plat::TFileRead read = plat::readSmallFile(path);
    if (read.status == plat::ReadStatus::missing) return false;
    if (!read.ok()) {
        uiServices.logError("The tournament histograms " + path + " " + read.problem() +
                            "; the simulated tables stay unchanged and the file is kept as it is.");
        return false;
    }
    decltype(histimage) image;
    const bool whole = read.bytes.size() == kSimFileBytes;
    if (whole) std::memcpy(&image, read.bytes.data(), kSimFileBytes);
    if (!whole || !plausible(image)) {
        uiServices.logError("The tournament histograms " + path + " are damaged; the simulated tables stay unchanged.");
        histimage = {};
        return false;
    }
    histimage = image;
    return true;
}

bool TPokerSimulator::SaveFile(const std::string& path) const {
    const std::string_view bytes(reinterpret_cast<const char*>(&histimage), kSimFileBytes);
    if (plat::writeFileSafely(path, bytes)) return true;
    uiServices.logError("The tournament histograms could not be written to " + path + ".");
    return false;
}
