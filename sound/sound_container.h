// The game's one sound player `snd`: effects placed and softened by where their card lies,
// speech panned by the speaking seat, a ring of 14 samples (a sample plays to its end or is cut
// when its slot is reused), the queue of five sayings, the music, and the three volumes of the
// framework's sound options. Main thread only. Sound never stops the game: a failure of the
// device or of a file leaves that sound silent and is written once to errors.txt.
#pragma once

#include "platform/checked_array.h"
#include "platform/music_stream.h"
#include "sound/kyb_sound.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

struct TTLMOptions;

// The sound of an effect code (data\sound\<name>), or none: such codes play nothing.
const char* effectSoundName(int effect);
// Volume level 1..6 of the options to percent: 100, 60, 40, 24, 12, 0.
int volumeLevelPercent(int level);
// Percent to attenuation in hundredths of a decibel (a percent of 0 or less plays nothing).
int percentAttenuation(int percent);
// Volume 0..100 and pan -100..100 of a sound made by the card in (pile, slot).
void pileVolumePan(int pile, int slot, int& volume, int& pan);
// data\music\<track><part>.mp3
std::string musicFileName(int track, int part);

class TSoundContainer {
public:
    static constexpr int kRing = 14, kQueue = 5;

    // `closing` tells whether the application is shutting down; `device` may be none.
    TSoundContainer(const TTLMOptions& options, std::function<bool()> closing,
                    std::unique_ptr<plat::AudioDevice> device);
    ~TSoundContainer();

    void PlayEffect(int effect, int pile, int slot);
    void PlaySpeech(const std::string& file, int speaker, int kind);
    // True when a file was found (whether or not it could be played).
    bool PlaySoundFile(const std::string& name, int speaker, int kind, bool isSpeech, int pan, int volume);
    void QueueSaying(const std::string& file, std::string& text, int speaker, int kind);
    // 3 while speech (of `speaker`, when above 0) is busy, or when a queued saying was just started.
    std::uint8_t SpeechBusyAndDequeue(int speaker);
    // Whether computer seat `player` speaks: type 3 a table comment of phrase code1, type 0 an
    // emotion between code1 and code2 (-3..3); `percentage` makes it likelier.
    bool ComputerSaying(int player, int type, int code1, int code2, int percentage);

    void ApplyMusicOption(bool restart);
    void ApplyVolumes(bool apply);
    void SetVolume(int percent, int channel, bool apply); // channel 0 all, 1 music, 2 speech, 3 effects
    void SetMusicStyle(const std::string& style);
    void PlayNextMusic();
    void MusicNotify(); // the music player's end-of-track message

    std::string musicStyle;
    std::int32_t musicPart = 1, musicTrack = 1;
    std::int32_t musicVolume = 100, effectsVolume = 100, speechVolume = 100; // percent
    bool musicStarted = false;
    bool noDirectSound = false;
    bool soundOff = false; // the music player failed twice: no more music (effects still play)
    bool musicStopped = false;
    std::int32_t ringIndex = 0; // slot 1..14 used last
    plat::CArray<std::unique_ptr<TKybSoundFileSample>, 1, kRing> ringSample;
    plat::CArray<std::int32_t, 1, kRing> ringKind{}, ringSpeaker{};
    plat::CArray<bool, 1, kRing> ringSpeech{};
    plat::CArray<std::string, 1, kQueue> queueFile, queueText;
    plat::CArray<std::int32_t, 1, kQueue> queueSpeaker{}, queueKind{};
    std::int32_t queueCount = 0;

private:
    bool autoplay() const;
    std::string findSoundFile(const std::string& name);
    bool startMusic(const std::string& file);
    void reportOnce(const std::string& what);

    const TTLMOptions& options_;
    std::function<bool()> closing_;
    TKybSound sound_;
    std::unique_ptr<plat::MusicStream> player_;
    std::minstd_rand random_; // cosmetic choices only, apart from the game's generator
    bool reported_ = false;
};

extern std::unique_ptr<TSoundContainer> snd;
