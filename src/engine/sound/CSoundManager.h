#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Guard.h"

namespace zentrove {

namespace platform::sound {
class Sound;
class SoundChannel;
}  // namespace platform::sound

class QELSoundLoader;

// The game's music and sound effects: one music slot, whose music changes
// with a cross-fade, and one effect slot that remembers only the newest
// effect (effects overlap). Follows the music and effect switches, pauses
// with the application, picks the background music by the time of day, and
// plays effect files loaded on demand.
class CSoundManager {
public:
    using SoundPtr = std::shared_ptr<platform::sound::Sound>;
    using ChannelPtr = std::shared_ptr<platform::sound::SoundChannel>;

    // What a slot holds.
    struct Slot {
        SoundPtr sound;
        ChannelPtr channel;
        double lastPos = 0;  // ms, where it was paused
        double vol = 0;      // asked for and recorded; plays go at full volume or fade to it
        bool playing = false;
        std::optional<int> loops;  // of the last play
    };

    static constexpr const char* ASSET_GROUP_BGM = "backgroundmusic";
    static constexpr const char* ASSET_GROUP_BATTLE = "battlemusic";
    static constexpr const char* ASSET_GROUP_CARDAWAKEN = "cardawakenmusic";
    static constexpr const char* ASSET_GROUP_CARDSMELT = "cardsmeltmusic";
    static constexpr const char* ASSET_GROUP_PLAYERLV = "playerlevelup";
    // The largest signed 32-bit number: in effect endless, and the music's default.
    static constexpr int LOOP_FOREVER = 2147483647;
    static constexpr double FADE_IN_SECONDS = 3;
    static constexpr double FADE_OUT_SECONDS = 2;

    static CSoundManager& getInstance();
    // Drops the instance with what it still waits for; for a fresh start in tests.
    static void destroyInstance();

    CSoundManager();
    ~CSoundManager();
    CSoundManager(const CSoundManager&) = delete;
    CSoundManager& operator=(const CSoundManager&) = delete;

    // Effects loaded on demand: dir + soundName + ".mp3" in a group of its own.
    std::shared_ptr<QELSoundLoader> LoadAndPlaySoundByName(const std::string& dir, const std::string& soundName,
                                                           int loops = 1, double vol = 1);
    // The day or night music, loaded into "backgroundmusic" when the side of the day changed.
    void LoadAndPlayBackgroundMusic(bool fadeIn = false);
    void disposeAllMusic();

    void PauseMusic(bool fadeOut = true);
    void ResumeMusic(bool fadeIn = true);
    void PauseSound(bool fadeOut = false);
    void ResumeSound(bool fadeIn = false);

    void stopMusic(bool fadeOut = true);
    void stopSound(bool fadeOut = false, double fadeTime = 2);

    void playMusicByName(const std::string& name, int loops = LOOP_FOREVER, double vol = 1, bool fadeIn = false);
    void playMusic(const SoundPtr& sound, int loops = LOOP_FOREVER, double vol = 1, bool fadeIn = false);
    ChannelPtr playSoundByName(const std::string& name, int loops = 1, double vol = 1, double startTime = 0);
    ChannelPtr playSound(const SoundPtr& sound, int loops = 1, double vol = 1, double startTime = 0);

    bool isSoundMute() const { return _isSoundMute; }
    // Only stored: an effect that plays goes on, later ones do not start.
    void setIsSoundMute(bool mute) { _isSoundMute = mute; }
    bool isMusicMute() const { return _isMusicMute; }
    // Off stops the music at once and keeps it in the slot; on starts it again from the beginning.
    void setIsMusicMute(bool mute);

    const Slot& curMusic() const { return _curMusic; }
    void setCurMusic(const Slot& slot) { _curMusic = slot; }
    const Slot& curSound() const { return _curSound; }
    void setCurSound(const Slot& slot) { _curSound = slot; }
    bool isSoundPause() const { return _isSoundPause; }
    void setIsSoundPause(bool pause) { _isSoundPause = pause; }
    bool isMusicPause() const { return _isMusicPause; }
    void setIsMusicPause(bool pause) { _isMusicPause = pause; }

    void playClickSound();
    void playOpenPanelSound();
    void playClosePanelSound();

    bool bgm0Loaded() const { return _bgm0Loaded; }
    bool bgm1Loaded() const { return _bgm1Loaded; }
    const std::string& currentBgmName() const { return _currentBgmName; }
    int soundIndex() const { return _soundIndex; }

    // The store's sound of that name, or none.
    static SoundPtr soundByName(const std::string& name);

private:
    void stopSoundChannel(const ChannelPtr& channel, bool fadeOut = true, double fadeTime = 2);
    ChannelPtr playSoundInChannel(const SoundPtr& sound, double startTime, int loops, bool fadeIn = true);
    // The end of a resumed music's first pass: the loop from the start follows.
    void onSoundPlayComplete(const ChannelPtr& ended);
    void queueBackgroundMusic(const char* file, const char* name);
    // A stopped channel never reports its end: the load-and-play handle that
    // waits for it is disposed here instead.
    void disposeLoaderOf(const ChannelPtr& channel);

    bool _isSoundMute = false;
    bool _isMusicMute = false;
    Slot _curMusic;
    Slot _curSound;
    bool _isMusicPause = false;
    bool _isSoundPause = false;
    bool _bgm0Loaded = false;
    bool _bgm1Loaded = false;
    std::string _currentBgmName;
    int _soundIndex = 0;

    // Counts background-music loads, so that one overtaken by a later load or
    // by disposeAllMusic does not start its music when it arrives.
    uint64_t _bgmLoad = 0;
    // Load-and-play handles until they are disposed.
    std::vector<std::shared_ptr<QELSoundLoader>> _loaders;
    platform::Guard _guard;
};

}  // namespace zentrove
