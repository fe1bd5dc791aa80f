#include "sound/sound_wiring.h"

#include "engine/services/sound_services.h"
#include "platform/audio.h"
#include "sound/announcements.h"
#include "sound/sound_container.h"

void installSoundServices(const TTLMOptions& options, std::function<bool()> closing) {
    snd = std::make_unique<TSoundContainer>(options, std::move(closing), plat::openSystemAudio());
    soundServices.playEffect = [](int effect, int pile, int slot) { snd->PlayEffect(effect, pile, slot); };
    soundServices.queueSaying = [](const std::string& file, std::string& text, int speaker, int kind) {
        snd->QueueSaying(file, text, speaker, kind);
    };
    soundServices.speechBusyAndDequeue = [](int speaker) { return snd->SpeechBusyAndDequeue(speaker); };
    soundServices.computerSaying = [](int player, int type, int code1, int code2, int percentage) {
        return snd->ComputerSaying(player, type, code1, code2, percentage);
    };
    soundServices.say = say;
}

void releaseSoundServices() {
    soundServices.playEffect = [](int, int, int) {};
    soundServices.queueSaying = [](const std::string&, std::string&, int, int) {};
    soundServices.speechBusyAndDequeue = [](int) -> std::uint8_t { return 0; };
    soundServices.computerSaying = [](int, int, int, int, int) { return false; };
    soundServices.say = [](const std::string&, int, int, bool) {};
    snd.reset();
}
