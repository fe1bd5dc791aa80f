// The spoken phrases of every voice: for each voice and phrase code 10..42 a short list of
// alternatives, each the name of a recorded file, read once at start-up from the voice folders'
// codes.txt. A pick avoids the variant picked last time.
#pragma once

#include "platform/checked_array.h"
#include "platform/message_box.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

using TPhraseCode = int;

class TSCReader {
public:
    static constexpr int kVoices = 7, kFirstCode = 10, kLastCode = 42, kVariants = 13, kPhraseLength = 36;
    // A native box with the given buttons; answers 1 OK, 6 Yes, 7 No.
    using Ask = std::function<int(const std::string& text, const std::string& title, plat::BoxButtons buttons)>;

    // Reads voices 1, 2, 4 and 5 from <workdir>\data\sound\1<voice>\codes.txt and checks their files.
    explicit TSCReader(const std::string& workdir, Ask ask = defaultAsk);
    // The variant of the code for the voice; empty when the voice or code has none.
    void PickVariant(TPhraseCode code, int voice, std::string& phrase);

    // The user answered No to a missing recorded file: the program ends before its window opens.
    bool cancelled = false;

    plat::CArray<plat::CArray<plat::CArray<std::string, 1, kVariants>, kFirstCode, kLastCode>, 1, kVoices> phrases;
    plat::CArray<plat::CArray<std::int32_t, kFirstCode, kLastCode>, 1, kVoices> counts{};
    plat::CArray<plat::CArray<std::uint8_t, kFirstCode, kLastCode>, 1, kVoices> last{};

private:
    static int defaultAsk(const std::string& text, const std::string& title, plat::BoxButtons buttons);
    void readVoice(const std::string& workdir, int voice, std::string& missingFiles, bool& asked);

    Ask ask_;
    std::minstd_rand random_{std::random_device{}()};
};

extern std::unique_ptr<TSCReader> scode;
