/*
 * Reads the phrase tables of the voices into memory, checks that the recordings exist and later
 * picks phrases at random. The constructor passes each table it finds to readVoice, which splits
 * it into fields and stores them by voice, code and variant, with variants counted from 1.
 * PickVariant then works only on those arrays and on the memory of its last picks. Two values run
 * through all readVoice calls, so one missing recording brings up a question and later ones are
 * gathered into a single log line.
 */
#include "sound/phrase_table.h"

#include "engine/services/ui_services.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "sound/announcements.h"

std::unique_ptr<TSCReader> scode;

namespace {

// The file's lines joined with CR LF after each (a line ends at LF or CR LF), split at "#".
std::vector<std::string> fieldsOf(const std::string& text) {
    std::string joined;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        joined += line + "\r\n";
        if (end == std::string::npos) break;
        start = end + 1;
    }
    std::vector<std::string> fields;
    start = 0;
    for (std::size_t hash; (hash = joined.find('#', start)) != std::string::npos; start = hash + 1)
        fields.push_back(joined.substr(start, hash - start));
    // The rest after the last "#" is a field too, so even an empty text gives one field.
    fields.push_back(joined.substr(start));
    return fields;
}

// Phrases failing this test are stored and can be picked, but no file is looked for.
bool recorded(const std::string& phrase) { return phrase.size() >= 2 && phrase != "%?" && phrase[0] != 'X'; }

} // namespace

int TSCReader::defaultAsk(const std::string& text, const std::string& title, plat::BoxButtons buttons) {
    return plat::messageBox(text, title, buttons, buttons == plat::BoxButtons::YesNo ? 6 : 1);
}

TSCReader::TSCReader(const std::string& workdir, Ask ask) : ask_(std::move(ask)) {
    std::string missingFiles;
    bool asked = false, toldMissingTable = false;
    for (int voice : {1, 2, 4, 5}) {
        std::string path = workdir + "\\data\\sound\\1" + std::to_string(voice) + "\\codes.txt";
        // A table that exists but cannot be read goes on to readVoice, which logs the reason
        // without a box.
        if (!plat::fileExists(path) && plat::readSmallFile(path).status == plat::ReadStatus::missing) {
            std::string message = "SCReader.Create: Datei " + path + " dont exist!";
            uiServices.logError(message);
            if (!toldMissingTable) ask_(message, "", plat::BoxButtons::Ok);
            toldMissingTable = true;
            // The voice keeps its counts of 0, so PickVariant gives an empty phrase for it.
            continue;
        }
        readVoice(workdir, voice, missingFiles, asked);
        if (cancelled) return;
    }
    if (!missingFiles.empty()) uiServices.logError("SCReader.Create: missing phrase files:" + missingFiles);
}

void TSCReader::readVoice(const std::string& workdir, int voice, std::string& missingFiles, bool& asked) {
    std::string folder = workdir + "\\data\\sound\\1" + std::to_string(voice) + "\\";
    const std::string table = folder + "codes.txt";
    const plat::TFileRead read = plat::readSmallFile(table);
    if (!read.ok() || read.bytes.empty()) {
        uiServices.logError(table + " " + (read.ok() ? std::string("is empty") : read.problem()) +
                            "; this voice says nothing");
        return;
    }
    std::vector<std::string> fields = fieldsOf(read.bytes);
    std::size_t next = 0;
    // Each code is a label, its phrases and an empty field. "10#Hallo#Gut##" followed by a new
    // line with "11#" gives "10", "Hallo", "Gut", "" and a line break with "11". Code 10 gets two
    // phrases, and the line break disappears with the next label.
    for (int code = kFirstCode; code <= kLastCode && next < fields.size(); ++code) {
        ++next; // the code's label
        int read = 0;
        while (read < kVariants && next < fields.size()) {
            std::string phrase = fields[next++].substr(0, kPhraseLength);
            ++read;
            if (phrase.empty()) break;
            // Stored before the file check, so a phrase whose recording is missing can still be
            // picked.
            phrases[voice][code][read] = phrase;
            if (!recorded(phrase)) continue;
            std::string file = folder + normaliseSoundWord(phrase) + ".wav";
            if (plat::fileExists(file)) continue;
            if (asked) {
                missingFiles += " " + file;
                continue;
            }
            asked = true;
            std::string where = "1" + std::to_string(voice) + "." + std::to_string(code) + "." + std::to_string(read);
            if (ask_("SCReader.Create(" + where + "): " + file + " dont exist. Continue?", "Error",
                     plat::BoxButtons::YesNo) == 7) {
                cancelled = true;
                return;
            }
        }
        // read has also counted the empty field that ended the list.
        counts[voice][code] = read - 1;
    }
}

void TSCReader::PickVariant(TPhraseCode code, int voice, std::string& phrase) {
    if (voice <= 0) return;
    // A voice of 0 or less leaves the caller's phrase untouched; from here on a failed pick
    // returns it empty.
    phrase.clear();
    if (voice > kVoices || code < kFirstCode || code > kLastCode) return; // a peer's or a save's value
    int count = counts[voice][code];
    if (count <= 0) return;
    int i = std::uniform_int_distribution<int>(1, count)(random_);
    // A repeat moves on to the next variant, wrapping at the end: with 3 variants, drawing 3 after
    // 3 gives 1. Two variants therefore alternate. last starts at 0, which no draw matches.
    if (count > 1 && i == last[voice][code]) i = i % count + 1;
    phrase = phrases[voice][code][i];
    last[voice][code] = std::uint8_t(i);
}
