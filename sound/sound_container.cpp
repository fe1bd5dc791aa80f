/*
 * Plays effects, spoken sayings and music, and derives their volumes from the options. Effects and
 * speech end in PlaySoundFile, which puts each sample into the next slot of a ring and notes its
 * kind, speaker and speech flag in parallel arrays. Sayings wait in a queue until
 * SpeechBusyAndDequeue finds no speech holding them up; one call starts at most one, so it has to
 * be called again and again. Music has its own stream, which MusicNotify restarts when a piece has
 * ended. Without a device, or after an error, the calls go on quietly.
 */
#include "sound/sound_container.h"

#include "engine/cards/piles.h"
#include "engine/services/env_param.h"
#include "engine/services/sound_services.h"
#include "engine/services/ui_services.h"
#include "platform/paths.h"
#include "talmu/options.h"

#include <algorithm>
#include <cmath>
#include <utility>

std::unique_ptr<TSoundContainer> snd;

namespace {

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
int roundEven(double v) { return int(std::nearbyint(v)); }

} // namespace

// Gives null for a number without a sound, which PlayEffect takes as nothing to play.
const char* effectSoundName(int effect) {
    struct Sound {
        int effect;
        const char* name;
    };
    static constexpr Sound kSounds[] = {
        {seUp, "up"},     {seDown, "down"},   {seOver, "over"},     {10, "_leg"},         {11, "_sel"},
        {13, "_sel"},     {15, "_sel"},       {12, "_zieh"},        {21, "_zieh"},        {31, "_zieh"},
        {14, "_x"},       {16, "_x"},         {17, "applaushigh1"}, {18, "applaushigh2"}, {20, "_cleg"},
        {25, "applaus0"}, {26, "applaus1"},   {27, "applaus2"},     {30, "_eleg"},        {34, "raunen0"},
        {35, "raunen1"},  {36, "raunen2"},    {37, "raunen3"},      {40, "mitleid"},      {41, "lachen1"},
        {42, "lachen2"},  {43, "lachstaun1"}, {44, "lachstaun2"},
    };
    for (const Sound& s : kSounds)
        if (s.effect == effect) return s.name;
    return nullptr;
}

// A higher level is quieter: 1 or less gives 100, 5 gives 12, and anything above 5 is off.
int volumeLevelPercent(int level) {
    static constexpr int kPercent[] = {100, 60, 40, 24, 12};
    level = std::max(level, 1);
    return level <= 5 ? kPercent[level - 1] : 0;
}

// The integer division makes steps of ten, so 80 to 89 all give -150. Below 10 the result is only
// quiet, not silent; PlaySoundFile handles 0 by not playing.
int percentAttenuation(int percent) {
    if (percent >= 90) return 0;
    if (percent < 10) return -1300;
    return -150 * (9 - percent / 10); // 80 -> -150 .. 10 -> -1200
}

void pileVolumePan(int pile, int slot, int& volume, int& pan) {
    volume = 100;
    pan = 0;
    // A sound without a valid place, such as pile -1, stays at full volume in the centre.
    if (pile <= 0 || slot <= 0 || pile > kPileCount || slot > kPileSlots) return;
    const TSpieler& p = spi[pile];
    int x = roundEven(p.currentPose.x + p.slots[slot].pose.x);
    int z = roundEven(p.currentPose.z);
    // Volume falls as z goes down: 0 gives 120, cut to 100, and -700 gives 70. Pan is 0 at x 650
    // and 50 at x 930; for pile 1 that 50 becomes 150 and is cut to 100.
    volume = std::clamp(roundEven(120 + z / 14.0), 0, 100);
    pan = roundEven((x - 650) / 5.6);
    if (pile == 1) pan *= 3; // the human's own cards
    pan = std::clamp(pan, -100, 100);
}

std::string musicFileName(int track, int part) {
    return "data\\music\\" + std::to_string(track) + std::to_string(part) + ".mp3";
}

TSoundContainer::TSoundContainer(const TTLMOptions& options, std::function<bool()> closing,
                                 std::unique_ptr<plat::AudioDevice> device)
    : options_(options), closing_(std::move(closing)), sound_(std::move(device)), random_(std::random_device{}()) {
    // Without a device player_ stays null, which is why the music methods test it before use.
    noDirectSound = !sound_.hasInterface();
    if (noDirectSound) {
        reportOnce("no sound device could be opened; the game plays without sound");
        return;
    }
    sound_.SetCooperativeLevel(0);
    player_ = std::make_unique<plat::MusicStream>(*sound_.device());
}

TSoundContainer::~TSoundContainer() {
    // The stream was made on the same device, so it goes first as well.
    player_.reset();
    for (auto& sample : ringSample) sample.reset(); // before the device they play on
}

// All callers share the one flag, so after a failed sample a later music failure is not logged.
void TSoundContainer::reportOnce(const std::string& what) {
    if (reported_) return;
    reported_ = true;
    uiServices.logError("Sound: " + what);
}

bool TSoundContainer::autoplay() const { return options_.debug(dsFastMode); }

void TSoundContainer::PlayEffect(int effect, int pile, int slot) {
    if (effectsVolume <= 0 || autoplay()) return;
    const char* name = effectSoundName(effect);
    if (!name) return;
    if (effect <= 5) {
        PlaySoundFile(name, 0, 0, false, 0, effectsVolume);
        return;
    }
    int volume, pan;
    pileVolumePan(pile, slot, volume, pan);
    // A murmur without a pile is played as speech of kind 15, so the next saying waits for it.
    // Other effects never hold the queue up.
    bool queuedCrowd = effect >= seMurmur0 && effect <= seMurmur3 && pile == -1;
    // The two percentages multiply: a setting of 60 and a pile volume of 70 give 42.
    PlaySoundFile(name, 0, queuedCrowd ? 15 : 0, queuedCrowd, pan, effectsVolume * volume / 100);
}

void TSoundContainer::PlaySpeech(const std::string& file, int speaker, int kind) {
    if (autoplay()) return;
    // For speaker -1 the saying is a queued effect, and kind holds the effect number.
    if (speaker == -1) {
        PlayEffect(kind, -1, 0);
        return;
    }
    int pan = 0;
    // Spreads the other seats from left to right: with 4 seats, 2, 3 and 4 get -100, 0 and 100.
    // The test for 3 seats also keeps the divisor above zero.
    if (seatCount >= 3 && speaker != 1) pan = roundEven(double(2 * speaker - seatCount - 2) / (seatCount - 2) * 100);
    PlaySoundFile(file, speaker, kind, true, pan, speechVolume);
}

std::string TSoundContainer::findSoundFile(const std::string& name) {
    std::string candidates[4] = {name, "", "data\\sound\\" + name + ".wav", "data\\sound\\" + name + ".mp3"};
    // Second choice is the name without a "_" right before its four-character extension:
    // "abc_.wav" becomes "abc.wav".
    if (name.size() > 4 && name[name.size() - 5] == '_')
        candidates[1] = name.substr(0, name.size() - 5) + name.substr(name.size() - 4);
    std::string found;
    for (const std::string& c : candidates)
        if (!c.empty() && plat::fileExists(c)) {
            found = c;
            break;
        }
    if (found.size() < 4) return found;
    // Variants <stem>2<ext>, <stem>3<ext> .. counted while they run on without a gap.
    std::string stem = found.substr(0, found.size() - 4), ext = found.substr(found.size() - 4);
    auto variant = [&](int n) { return stem + std::to_string(n) + ext; };
    if (!plat::fileExists(variant(2))) return found;
    // With variants 2, 3 and 5 on disk n stops at 3, so 5 is never drawn. A draw of 1 stands for
    // the unnumbered file.
    int n = 2;
    while (plat::fileExists(variant(n + 1))) ++n;
    int r = std::uniform_int_distribution<int>(1, n)(random_);
    return r == 1 ? found : variant(r);
}

// False means only that no file was found; a missing device, a closing program or a failed load
// still gives true.
bool TSoundContainer::PlaySoundFile(const std::string& name, int speaker, int kind, bool isSpeech, int pan,
                                    int volume) {
    std::string file = findSoundFile(name);
    if (file.empty()) return false;
    if (noDirectSound || (closing_ && closing_())) return true;

    // Slots run from 1 to kRing, and the oldest one is reused even if it is still playing.
    ringIndex = ringIndex % kRing + 1;
    ringSample[ringIndex].reset(); // stops what still plays there; the slot stays empty on failure
    ringKind[ringIndex] = kind;
    // Cleared before the load, so a sample that fails is not taken for running speech.
    ringSpeech[ringIndex] = false;
    ringSpeaker[ringIndex] = 0;
    try {
        auto sample = std::make_unique<TKybSoundFileSample>(sound_, file);
        int attenuation = percentAttenuation(volume);
        // These kinds are played more softly, but not below the lowest step: at volume 80, -150
        // becomes -500.
        if (kind == 13 || kind == 14 || kind == 19 || kind == 20) attenuation = std::max(attenuation - 350, -1300);
        if (kind == 12 || kind == 18) attenuation = std::max(attenuation - 200, -1300);
        sample->SetVol(attenuation);
        // Turns -100..100 into -1200..1200, a small part of the range SetPan accepts.
        sample->SetPan(pan * 12);
        // At volume 0 the sample is loaded but neither started nor marked as speech, so it delays
        // no saying.
        if (volume > 0) {
            sample->Play(false);
            ringSpeaker[ringIndex] = speaker > 0 ? speaker : 0;
            ringSpeech[ringIndex] = isSpeech;
        }
        ringSample[ringIndex] = std::move(sample);
    } catch (const EKybSoundError& e) {
        reportOnce(e.what());
    }
    return true;
}

void TSoundContainer::QueueSaying(const std::string& file, std::string& text, int speaker, int kind) {
    // On a refusal text keeps its contents, so the caller can tell that the saying was not queued.
    if (queueCount >= kQueue || (envparam.speechOutput <= 1 && kind != 21)) return;
    ++queueCount;
    queueFile[queueCount] = file;
    queueText[queueCount] = text;
    queueSpeaker[queueCount] = speaker;
    queueKind[queueCount] = kind;
    if (speaker != -1) text.clear(); // the bubble text travels with the saying now
}

// With a speaker above 0 this only reports whether that seat is still talking; otherwise it may
// also start the next saying. The answer is 3 for busy and 0 for free.
std::uint8_t TSoundContainer::SpeechBusyAndDequeue(int speaker) {
    if (noDirectSound) return 0;
    int c = envparam.gameSpeed >= 6 ? 12 : envparam.gameSpeed == 5 ? 8 : envparam.gameSpeed == 4 ? 5 : 2;
    bool busy = false;
    for (int i = 1; i <= kRing; ++i) {
        TKybSoundFileSample* sample = ringSample[i].get();
        if ((speaker > 0 && ringSpeaker[i] != speaker) || !sample || !ringSpeech[i]) continue;
        // Inside the loop, so a sample that fails is reported and the others are still checked.
        try {
            if (!sample->GetPlayStatus()) continue;
            int kind = ringKind[i];
            if (kind >= 22 && kind <= 25)
                c = 0;
            else if (kind == 13 || kind == 14 || kind == 19 || kind == 20)
                c /= 2;
            else if (kind == 15)
                c = 2;
            // The sample counts as done c / 2 x 8000 bytes before its end; short ones only at their end.
            std::int64_t limit = std::int64_t(sample->size()) - std::int64_t(c) * 4000;
            // These floors keep short samples from being cut off. At gameSpeed 4 with c at 5, a
            // sample of 30000 bytes gets the limit 10000, raised to 35000, so it is busy until it
            // stops. From gameSpeed 6 there is no floor, and the limit may turn negative, which
            // the signed type allows.
            if (envparam.gameSpeed == 5) limit = std::max<std::int64_t>(limit, 25000);
            if (envparam.gameSpeed <= 4) limit = std::max<std::int64_t>(limit, 35000);
            if (sample->GetCursorPos() < limit) busy = true;
        } catch (const EKybSoundError& e) {
            reportOnce(e.what());
        }
    }
    if (speaker > 0) return busy ? 3 : 0;
    if (!busy && queueCount > 0) {
        std::string file = std::move(queueFile[1]), text = std::move(queueText[1]);
        int who = queueSpeaker[1], kind = queueKind[1];
        for (int i = 1; i < queueCount; ++i) {
            queueFile[i] = std::move(queueFile[i + 1]);
            queueText[i] = std::move(queueText[i + 1]);
            queueSpeaker[i] = queueSpeaker[i + 1];
            queueKind[i] = queueKind[i + 1];
        }
        // The entry is gone before it is played, so a file that fails cannot block the queue.
        --queueCount;
        // PlaySoundFile moves ringIndex only when it really uses a slot, so a changed index tells
        // that a sample was tried.
        const int before = ringIndex;
        PlaySpeech(file, who, kind);
        // The bubble appears when the saying's turn comes, even if its sound could not be started.
        if (who != -1 && !text.empty()) soundServices.say(text, who, 0, false);
        // Busy only when speech was really started: a saying at speech volume "Aus", a missing
        // file or the queued chip sound holds nothing up.
        TKybSoundFileSample* started =
            ringIndex != before && ringSpeech[ringIndex] ? ringSample[ringIndex].get() : nullptr;
        return started && started->GetPlayStatus() ? 3 : 0;
    }
    return busy ? 3 : 0;
}

// Channel 1 is music, 2 speech, 3 effects and 0 all of them. Only music is changed while it plays,
// with 60 percent passed on as 600; the others use the new value from their next sound.
void TSoundContainer::SetVolume(int percent, int channel, bool apply) {
    if (channel == 0 || channel == 1) {
        musicVolume = percent;
        if (apply && player_) player_->setVolume(percent * 10);
    }
    if (channel == 0 || channel == 3) effectsVolume = percent;
    if (channel == 0 || channel == 2) speechVolume = percent;
}

void TSoundContainer::ApplyVolumes(bool apply) {
    SetVolume(volumeLevelPercent(options_.speechvol), 2, apply);
    SetVolume(volumeLevelPercent(options_.effectsvol), 3, apply);
    SetVolume(volumeLevelPercent(options_.musicvol), 1, apply);
}

void TSoundContainer::ApplyMusicOption(bool restart) {
    // Has to come first, as the test for music being off below reads the musicVolume set here.
    ApplyVolumes(false);
    if (soundOff) return;
    static const char* const kTitles[] = {"1x", "11", "12", "13", "14", "15", "16"};
    std::string code = kTitles[std::clamp(options_.musictitle, 1, 7) - 1];
    if (musicVolume <= 0) {
        musicStopped = true;
        if (player_) player_->close();
        return;
    }
    // Unchanged music plays on without a break; after a stop the stream was closed and must be
    // opened again.
    if (code != musicStyle || restart || musicStopped) SetMusicStyle(code);
    ApplyVolumes(true);
    musicStopped = false;
}

void TSoundContainer::SetMusicStyle(const std::string& style) {
    musicStyle = style;
    PlayNextMusic();
}

bool TSoundContainer::startMusic(const std::string& file) {
    return player_ && player_->open(plat::resolvePath(file)) && player_->play();
}

void TSoundContainer::PlayNextMusic() {
    // "1x" mixes the titles: a random one first, then the next existing one at each end;
    // "11".."16" repeat their own.
    constexpr int kParts = 6;
    musicTrack = 1;
    if (musicStyle == "1x") {
        // After part 6 comes 1 again. The loop then looks for an existing file from there: a start
        // at 5 tries 5, 6, 1, 2, 3, 4.
        int start = musicStarted ? musicPart % kParts + 1 : std::uniform_int_distribution<int>(1, kParts)(random_);
        for (int i = 0; i < kParts; ++i) {
            musicPart = (start - 1 + i) % kParts + 1;
            if (plat::fileExists(musicFileName(musicTrack, musicPart))) break;
        }
    } else if (musicStyle.size() == 2) {
        musicTrack = musicStyle[0] - '0';
        musicPart = musicStyle[1] - '0';
    }
    std::string file = musicFileName(musicTrack, musicPart);
    // The second call is a retry. If that fails too, soundOff keeps MusicNotify and
    // ApplyMusicOption from trying again.
    if (!startMusic(file) && !startMusic(file)) {
        soundOff = true;
        if (player_) player_->close();
        if (!noDirectSound) reportOnce("the music " + file + " cannot be played; the game goes on without music");
        return;
    }
    musicStarted = true;
    // Passes the current music volume to the stream that has just been opened.
    ApplyVolumes(true);
}

// Has to be called regularly, since nothing else here notices the end of a piece. A fixed title
// repeats because PlayNextMusic opens the same file again.
void TSoundContainer::MusicNotify() {
    if (soundOff || musicStopped || musicVolume <= 0 || !player_) return;
    if (player_->ended()) PlayNextMusic();
}
