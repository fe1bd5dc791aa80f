/*
 * Turns a spoken text into queued sound files and a speech bubble at the speaker's seat. say looks
 * up a phrase for the seat's voice, merges the text into it, and builds file names by normalising
 * the words and adding the voice's folder. If speech is already under way, the bubble text travels
 * with the queued files and no bubble is shown here. The seat's shared bubble record is updated
 * whenever one is shown.
 */
#include "sound/announcements.h"

#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/env_param.h"
#include "engine/services/sound_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"
#include "platform/ticks.h"
#include "sound/phrase_table.h"
#include "talmu/options.h"

#include <cmath>

namespace {
bool isAnnouncement(int mode) { return mode >= 10 && mode <= 21; }
} // namespace

std::string normaliseSoundWord(const std::string& text) {
    std::string word;
    for (char c : text) {
        // The cast matters: where char is signed, é would be negative and match no case. The codes
        // are single bytes, so UTF-8 text would not be recognised.
        switch (static_cast<unsigned char>(c)) {
        case 0xE9:
            word += 'e';
            break; // é
        case 0xC4:
        case 0xE4:
            word += "ae";
            break; // Ä ä
        case 0xD6:
        case 0xF6:
            word += "oe";
            break; // Ö ö
        case 0xDC:
        case 0xFC:
            word += "ue";
            break; // Ü ü
        case ' ':
        case '\'':
        case '-':
        case '.':
        case '?':
            word += '_';
            break;
        // These leave no trace in the name: "50% Pot?" becomes "50_Pot_".
        case '%':
        case ',':
            break;
        default:
            word += c;
        }
    }
    return word;
}

std::string soundFilePath(const std::string& word, int seat) {
    // A seat outside 1 to 8 speaks with voice 0. Voice 3 saying "fold" gives
    // data\sound\13\fold.wav.
    int voice = seat >= 1 && seat <= 8 ? gs.stimme[seat] : 0;
    return "data\\sound\\1" + std::to_string(voice) + "\\" + word + ".wav";
}

void say(std::string text, int seat, int mode, bool noBubble) {
    std::string bubbleText;
    bool busy = false;
    if (mode >= 1) {
        if (soundServices.speechBusyAndDequeue(0) != 0) {
            busy = true;
            bubbleText = text;
        }
        std::string wordFile = soundFilePath(normaliseSoundWord(text), seat);
        if (mode >= TSCReader::kFirstCode && mode <= TSCReader::kLastCode) {
            std::string phrase;
            if (scode && seat >= 1 && seat <= 8) scode->PickVariant(mode, gs.stimme[seat], phrase);
            if (phrase.empty()) return; // a mute voice or code: nothing to say or show
            std::string spoken = phrase;
            std::size_t p = phrase.find('%');
            if (p != std::string::npos)
                spoken = phrase == "%?" ? text + "?" : phrase.substr(0, p) + text + phrase.substr(p + 1);
            // A queued saying carries the text as it will be heard; announcements carry none.
            if (busy) bubbleText = isAnnouncement(mode) ? "" : spoken;
            std::string phraseWord = normaliseSoundWord(phrase);
            auto queue = [&](const std::string& file, int kind) {
                soundServices.queueSaying(file, bubbleText, seat, kind);
            };
            if (p == std::string::npos) {
                queue(soundFilePath(phraseWord, seat), mode);
            } else if (phrase == "%?") {
                // Swaps ".wav" for "_.wav", the name that normalising the text with its question
                // mark would give.
                queue(wordFile.substr(0, wordFile.size() - 4) + "_.wav", mode);
            } else {
                if (p == 0) queue(wordFile, mode);
                if (!phraseWord.empty()) queue(soundFilePath(phraseWord, seat), 0);
                if (p > 0) queue(wordFile, mode);
            }
            text = spoken;
        }
    }
    text = "?" + text;
    // The seat check also guards the array accesses below.
    if (isAnnouncement(mode) || busy || uiServices.debugFlag(dsFastMode) || seat < 1 || seat > 8) return;

    const int element = ipanel.statusLabels[seat];
    TSprechblase& bubble = gs.blasen.bubble[seat];
    // A bubble still showing in another element is hidden before the new one shows.
    if (gs.blasen.state[seat] == 3 && bubble.dialog > 0 && bubble.element > 0 && bubble.element != element)
        uiServices.setVisible(bubble.dialog, bubble.element, false);
    uiServices.setCaption(ipanel.dialog, element, text);
    uiServices.setVisible(ipanel.dialog, element, true);
    ++gs.blasen.count;
    gs.blasen.state[seat] = 3;
    bubble.start = std::int32_t(plat::ticks());
    bubble.duration =
        pk_fastAfterFold() ? std::int32_t(std::nearbyint(envparam.bubbleTime / pk_speedFactor())) : envparam.bubbleTime;
    bubble.dialog = std::int16_t(ipanel.dialog);
    // With noBubble the caption still appears, but element 0 makes the check above skip hiding it
    // when the next bubble comes.
    bubble.element = std::int16_t(noBubble ? 0 : element);
}
