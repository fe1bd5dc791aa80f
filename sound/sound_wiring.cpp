/*
 * Connects the engine's sound slots to the phrase reader `scode` and the player `snd`. Installing
 * stores lambdas and opens nothing; the two objects come into being when their create slots run.
 * Slots that forward to the player test `snd` first, so before creation and after freeing they do
 * nothing, or answer 0 or false.
 */
#include "sound/sound_wiring.h"

#include "engine/services/sound_services.h"
#include "platform/audio.h"
#include "sound/announcements.h"
#include "sound/phrase_table.h"
#include "sound/sound_container.h"

#include <cstdlib>

void installSoundServices(const TTLMOptions& options, std::function<bool()> closing, const std::string& workdir) {
    soundServices.createPhraseReader = [workdir] {
        scode = std::make_unique<TSCReader>(workdir);
        if (scode->cancelled) std::exit(EXIT_SUCCESS); // the user chose not to go on without a recording
    };
    soundServices.freePhraseReader = [] { scode.reset(); };
    // `options` is captured by reference and the player keeps a reference too, so the record must
    // outlive both. `closing` is copied, so the caller's function object may go.
    soundServices.createSoundContainer = [&options, closing] {
        snd = std::make_unique<TSoundContainer>(options, closing, plat::openSystemAudio());
    };
    soundServices.freeSoundContainer = [] { snd.reset(); };
    soundServices.applyMusicOption = [](bool restart) {
        if (snd) snd->ApplyMusicOption(restart);
    };
    soundServices.musicEnded = [] {
        if (snd) snd->MusicNotify();
    };
    soundServices.playEffect = [](int effect, int pile, int slot) {
        if (snd) snd->PlayEffect(effect, pile, slot);
    };
    soundServices.queueSaying = [](const std::string& file, std::string& text, int speaker, int kind) {
        if (snd) snd->QueueSaying(file, text, speaker, kind);
    };
    soundServices.speechBusyAndDequeue = [](int speaker) -> std::uint8_t {
        return snd ? snd->SpeechBusyAndDequeue(speaker) : 0;
    };
    soundServices.computerSaying = [](int player, int type, int code1, int code2, int percentage) {
        return snd && snd->ComputerSaying(player, type, code1, code2, percentage);
    };
    soundServices.say = say;
}
