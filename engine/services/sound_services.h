// The engine's view of sound and speech (`snd`, the spoken announcements). The sound
// subsystem fills `soundServices` once at start-up; the null services are silent.
// Tests install fakes. All calls run on the main thread and none of them blocks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Effect numbers of TSoundContainer.PlayEffect (every other number plays nothing).
enum TSoundEffect : int {
    seUp = 1,
    seDown = 2, // an element was pressed
    seOver = 3,
    seCardLands = 10,    // "_leg"
    seCardSelected = 15, // "_sel"
    seCardLeaves = 12,   // "_zieh"
    seChipQueued = 21,   // the chip sound queued by the chip animator
    seApplauseHigh1 = 17,
    seApplauseHigh2 = 18,
    seChipsLand = 20, // "_cleg"
    seApplause0 = 25,
    seApplause1 = 26,
    seApplause2 = 27,
    seCoinsLand = 30, // "_eleg"
    seMurmur0 = 34,   // 34..37 crowd murmur
    seMurmur3 = 37,
    sePity = 40,
    seLaugh1 = 41,
    seLaugh2 = 42,
    seLaughAmazed1 = 43,
    seLaughAmazed2 = 44,
};

// Phrase codes of the spoken action announcements in German terms; add kEnglishPhraseOffset for
// the English poker terms.
enum TAnnouncementPhrase : int {
    apRaise = 10, // "Erhöhe"
    apBet = 11,   // "Setze"
    apCall = 12,  // "Gehe mit"
    apCheck = 13, // "Weiter"
    apFold = 14,  // "Passe"
    apAllIn = 15, // "All-In"
};
inline constexpr int kEnglishPhraseOffset = 6;

struct TSoundServices {
    // TSoundContainer.PlayEffect: effect placed by the card in (pile, slot); pile or slot <= 0 plays centred.
    std::function<void(int effect, int pile, int slot)> playEffect;
    // TSoundContainer.SpeechBusyAndDequeue: 3 while speech of `speaker` (0 = any) plays, else 0;
    // with speaker 0 and nothing playing it starts the next queued saying (and returns 3 if it did).
    std::function<std::uint8_t(int speaker)> speechBusyAndDequeue;
    // say: speaks `text` (a word, or an announcement by phrase code) in the seat's voice; shows
    // the seat's speech bubble unless noBubble. Announcement codes 10..21 never show a bubble.
    std::function<void(const std::string& text, int seat, int phraseCode, bool noBubble)> say;
    // TSoundContainer.QueueSaying: appends a saying (speaker -1 = a crowd or chip sound of `kind`);
    // when the saying takes the text (speaker <> -1) the caller's text is emptied.
    std::function<void(const std::string& file, std::string& text, int speaker, int kind)> queueSaying;
    // TSoundContainer.ComputerSaying: whether computer seat `player` speaks; type 3 a table comment
    // of phrase code1, type 0 an emotion between code1 and code2; `percentage` makes it likelier.
    std::function<bool(int player, int type, int code1, int code2, int percentage)> computerSaying;

    // The singletons of the main form's life: `scode` (the phrase tables read) and `snd` (the
    // sound device and the music player), created at start and freed at shut-down.
    std::function<void()> createPhraseReader;
    std::function<void()> createSoundContainer;
    std::function<void()> freeSoundContainer;
    std::function<void()> freePhraseReader;
    // TSoundContainer.ApplyMusicOption: the music as the options say; restart starts its track anew.
    std::function<void(bool restart)> applyMusicOption;
    // The music player reached the end of its track (the music-end message).
    std::function<void()> musicEnded;
};

// Filled once at start-up; its slots are empty until then (engine/services/null_services.h).
extern TSoundServices soundServices;
