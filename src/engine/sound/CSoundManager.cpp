/*
 * Runs one music slot and one effect slot on top of the platform's sound channels. Plays fill a
 * slot through playSoundInChannel, while stops, pauses and muting end its channel through
 * stopSoundChannel. A slot's playing flag records what was asked for, not whether the channel
 * still sounds, so code that needs the latter asks the channel. Files loaded on demand come back
 * through guarded callbacks, which check the state again before playing, because a mute, a pause
 * or a newer load may have come in between.
 */
#include "engine/sound/CSoundManager.h"

#include <algorithm>

#include "engine/asset/AssetGroupManager.h"
#include "engine/sound/QELSoundLoader.h"
#include "engine/utils/CToolDate.h"
#include "engine/utils/CToolLog.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenLib.h"

namespace zentrove {

using platform::sound::SoundChannel;

namespace {
// Holding the instance in a unique_ptr lets destroyInstance empty it and the next getInstance
// build a fresh manager.
std::unique_ptr<CSoundManager>& slot() {
    static std::unique_ptr<CSoundManager> s;
    return s;
}

// Clears all but loops. With sound gone, switching the music on later finds nothing to restart.
void emptySlot(CSoundManager::Slot& s) {
    s.sound.reset();
    s.channel.reset();
    s.lastPos = 0;
    s.vol = 0;
    s.playing = false;
}
}  // namespace

CSoundManager& CSoundManager::getInstance() {
    if (!slot()) slot() = std::make_unique<CSoundManager>();
    return *slot();
}

void CSoundManager::destroyInstance() { slot().reset(); }

CSoundManager::CSoundManager() = default;

CSoundManager::~CSoundManager() {
    // The handles' completions and the loads still on their way die with the guard.
    for (auto& loader : _loaders) loader->setOnDisposed(nullptr);
}

CSoundManager::SoundPtr CSoundManager::soundByName(const std::string& name) {
    auto store = AssetGroupManager::o().defaultGpuAsset();
    return store ? store->getSound(name) : nullptr;
}

void CSoundManager::stopSoundChannel(const ChannelPtr& channel, bool fadeOut, double fadeTime) {
    if (!channel) return;
    if (!fadeOut) {
        // A fade still running on this channel is ended before the hard stop.
        platform::TweenLib::killTweensOf(channel.get());
        channel->stop();
        return;
    }
    // Held weakly, so the completion callback does not itself keep the channel alive.
    std::weak_ptr<SoundChannel> weak = channel;
    // Takes the volume over from a fade-in still running.
    platform::TweenLib::to(channel, fadeTime,
                           {.props = {{"volume", 0}}, .ease = platform::Ease::linear, .onComplete = [weak] {
                                if (auto c = weak.lock()) c->stop();
                            }});
}

CSoundManager::ChannelPtr CSoundManager::playSoundInChannel(const SoundPtr& sound, double startTime, int loops,
                                                            bool fadeIn) {
    if (!sound) return nullptr;
    if (!fadeIn) return sound->play(startTime, loops, 1);
    ChannelPtr channel;
    // Example: a music paused at 42000 ms plays once from there, and SOUND_COMPLETE then leads to
    // onSoundPlayComplete, which starts the endless loop at 0. Passing 42000 with the endless
    // count would leave the later passes to the platform's handling of the start time.
    if (startTime != 0 && loops == LOOP_FOREVER) {
        // A resumed music plays its rest once; the endless loop then starts from 0.
        channel = sound->play(startTime, 1, 0);
        if (channel) {
            std::weak_ptr<SoundChannel> weak = channel;
            channel->addEventListener(SoundChannel::SOUND_COMPLETE,
                                      platform::listener(_guard.wrap([this, weak](auto&&...) {
                                          if (auto c = weak.lock()) onSoundPlayComplete(c);
                                      })));
        }
    } else {
        // Started at volume 0, like the resumed pass above, so that nothing is heard at full
        // volume before the fade begins.
        channel = sound->play(startTime, loops, 0);
    }
    if (channel) {
        channel->setVolume(0);
        platform::TweenLib::to(channel, FADE_IN_SECONDS, {.props = {{"volume", 1}}, .ease = platform::Ease::linear});
    }
    return channel;
}

void CSoundManager::onSoundPlayComplete(const ChannelPtr& ended) {
    // Only while that pass is still the slot's music and plays: a music
    // stopped, muted, replaced or paused (its fade-out may outlast the pass)
    // meanwhile must not come back.
    if (!ended || _curMusic.channel != ended || !_curMusic.sound || !_curMusic.playing) return;
    _curMusic.channel = _curMusic.sound->play(0, LOOP_FOREVER, 1);
}

std::shared_ptr<QELSoundLoader> CSoundManager::LoadAndPlaySoundByName(const std::string& dir,
                                                                      const std::string& soundName, int loops,
                                                                      double vol) {
    auto handle = std::make_shared<QELSoundLoader>();
    if (_isSoundMute || _isSoundPause) return handle;
    // The counter gives each load a group of its own: two loads of "hit" use, say, hit_0 and
    // hit_1, so disposing one handle does not release the other's group.
    const int index = _soundIndex++;
    handle->groupName = soundName + "_" + std::to_string(index);
    // This list owns the handle, so a caller may ignore the result. The callbacks below hold it
    // weakly, as a strong capture in its own onDisposed would make the handle keep itself alive.
    _loaders.push_back(handle);
    std::weak_ptr<QELSoundLoader> weak = handle;
    handle->setOnDisposed(_guard.wrap([this, weak] {
        // dispose holds a reference while it calls this, so the lock succeeds and the entry is
        // found.
        auto h = weak.lock();
        _loaders.erase(std::remove(_loaders.begin(), _loaders.end(), h), _loaders.end());
    }));
    AssetGroupManager::o().enqueueInGroup(*handle->groupName, {dir + soundName + ".mp3"});
    AssetGroupManager::o().loadQueue(_guard.wrap([this, weak, soundName, loops, vol](double ratio) {
        if (ratio < 1) return;
        auto h = weak.lock();
        // A handle stopped or disposed while its file was loading must not start, and hasLoaded
        // turns away a second report of completion.
        if (!h || h->hasStopped || h->hasLoaded || h->hasDisposed) return;
        ChannelPtr channel = playSoundByName(soundName, loops, vol);
        if (!channel) {
            // Muted or paused meanwhile, or the file gave no sound.
            h->dispose();
            return;
        }
        h->hasLoaded = true;
        // From here the end of the channel disposes the handle, which releases the group and takes
        // the handle off _loaders.
        h->takeChannel(channel);
    }));
    return handle;
}

void CSoundManager::queueBackgroundMusic(const char* file, const char* name) {
    AssetGroupManager::o().enqueueInGroup(ASSET_GROUP_BGM, {file});
    _currentBgmName = name;
}

// Example: at night with the day track loaded, other is _bgm0Loaded, so the day music is stopped,
// its group disposed, and bg_test_1 queued and loaded. A second call that night skips both
// branches and goes straight to playMusic, which leaves the music alone if it is already playing.
void CSoundManager::LoadAndPlayBackgroundMusic(bool fadeIn) {
    const bool night = CToolDate::isCurrentTimeAtNight();
    bool queued = false;
    bool& other = night ? _bgm0Loaded : _bgm1Loaded;
    bool& mine = night ? _bgm1Loaded : _bgm0Loaded;
    if (other) {
        stopMusic();
        AssetGroupManager::o().disposeAssetsByGroup(ASSET_GROUP_BGM);
        other = false;
    }
    if (!mine) {
        if (night) {
            queueBackgroundMusic("bg_test_1.mp3", "bg_test_1");
        } else {
            queueBackgroundMusic("bg_test_0.mp3", "bg_test_0");
        }
        // Set when the file is queued, not when it arrives. A second call during the load
        // therefore queues nothing and leaves _bgmLoad as it is, so the first load's callback can
        // still start the music.
        mine = true;
        queued = true;
    }
    if (!queued) {
        playMusic(soundByName(_currentBgmName), LOOP_FOREVER, 1, fadeIn);
        return;
    }
    const uint64_t load = ++_bgmLoad;
    const std::string name = _currentBgmName;
    AssetGroupManager::o().loadQueue(_guard.wrap([this, load, name, fadeIn](double ratio) {
        // If load 1 is overtaken by load 2, its callback compares 1 with 2 and returns.
        if (ratio < 1 || load != _bgmLoad) return;
        playMusic(soundByName(name), LOOP_FOREVER, 1, fadeIn);
    }));
}

void CSoundManager::disposeAllMusic() {
    stopMusic();
    AssetGroupManager::o().disposeAssetsByGroup(ASSET_GROUP_BGM);
    _bgm0Loaded = false;
    _bgm1Loaded = false;
    _isMusicPause = false;
    _isSoundPause = false;
    ++_bgmLoad;
}

void CSoundManager::PauseMusic(bool fadeOut) {
    // A music that has played to its end is over: resuming it would start it
    // again, endlessly.
    if (!_curMusic.channel || !_curMusic.channel->playing()) return;
    // Read before the stop, because ResumeMusic opens a new channel at this position.
    _curMusic.lastPos = _curMusic.channel->position();
    _curMusic.playing = false;
    stopSoundChannel(_curMusic.channel, fadeOut);
    _isMusicPause = true;
}

void CSoundManager::ResumeMusic(bool fadeIn) {
    // While muted, the pause flag stays set. If unmuting then starts the music from the beginning,
    // the next call only clears the flag and returns at the check below.
    if (!_isMusicPause || !_curMusic.sound || _isMusicMute) return;
    _isMusicPause = false;
    // A music started while paused (a load that arrived, the switch turned on)
    // plays already; a second channel of it would never be stopped.
    if (_curMusic.playing) return;
    _curMusic.channel = playSoundInChannel(_curMusic.sound, _curMusic.lastPos, LOOP_FOREVER, fadeIn);
    _curMusic.playing = true;
}

void CSoundManager::disposeLoaderOf(const ChannelPtr& channel) {
    if (!channel) return;
    // Disposing lets the manager drop the handle: walk a copy.
    const auto loaders = _loaders;
    for (const auto& loader : loaders) {
        if (loader->soundChannel == channel) loader->dispose();
    }
}

void CSoundManager::PauseSound(bool fadeOut) {
    // The slot keeps the last effect long after it ended; only one still
    // sounding is taken up again on return.
    if (!_curSound.channel || !_curSound.channel->playing()) return;
    _curSound.lastPos = _curSound.channel->position();
    _curSound.playing = false;
    stopSoundChannel(_curSound.channel, fadeOut);
    // The slot keeps the sound for the resume; the group need not.
    disposeLoaderOf(_curSound.channel);
    // Reached only if an effect was sounding; otherwise the early return leaves new effects
    // allowed. Once set, playSound and LoadAndPlaySoundByName start nothing until the flag is
    // cleared.
    _isSoundPause = true;
}

void CSoundManager::ResumeSound(bool fadeIn) {
    if (!_isSoundPause || !_curSound.sound || _isSoundMute) return;
    // Calls playSoundInChannel directly, since playSound refuses while the pause flag is set.
    _curSound.channel = playSoundInChannel(_curSound.sound, _curSound.lastPos, 0, fadeIn);
    _isSoundPause = false;
    _curSound.playing = true;
}

void CSoundManager::stopMusic(bool fadeOut) {
    if (!_curMusic.channel || !_curMusic.playing) return;
    stopSoundChannel(_curMusic.channel, fadeOut, FADE_OUT_SECONDS);
    // The slot is free at once, so another music can take it while the old channel is still
    // fading.
    emptySlot(_curMusic);
}

void CSoundManager::stopSound(bool fadeOut, double fadeTime) {
    if (!_curSound.channel || !_curSound.playing) return;
    stopSoundChannel(_curSound.channel, fadeOut, fadeTime);
    // Must come before emptySlot, which clears the channel that the handle is matched by.
    disposeLoaderOf(_curSound.channel);
    emptySlot(_curSound);
}

void CSoundManager::playMusicByName(const std::string& name, int loops, double vol, bool fadeIn) {
    CToolLog::o().debug("[ play music ] : " + name);
    playMusic(soundByName(name), loops, vol, fadeIn);
}

void CSoundManager::playMusic(const SoundPtr& sound, int loops, double vol, bool fadeIn) {
    if (!sound) return;
    // Asking for the music that already plays lets it run on instead of restarting it.
    if (_curMusic.playing && _curMusic.sound == sound) return;
    const bool wasPlaying = _curMusic.playing;
    // Cross-fade: the old channel fades out over 2 seconds while the new one, forced to fade in by
    // wasPlaying, rises over 3.
    if (wasPlaying) stopSoundChannel(_curMusic.channel, true, FADE_OUT_SECONDS);
    _curMusic.sound = sound;
    _curMusic.loops = loops;
    _curMusic.vol = vol;
    // The slot already holds the request, so switching the music on later starts the newest one
    // asked for.
    if (_isMusicMute) return;
    _curMusic.channel = playSoundInChannel(sound, 0, loops, wasPlaying || fadeIn);
    _curMusic.playing = true;
}

CSoundManager::ChannelPtr CSoundManager::playSoundByName(const std::string& name, int loops, double vol,
                                                         double startTime) {
    return playSound(soundByName(name), loops, vol, startTime);
}

CSoundManager::ChannelPtr CSoundManager::playSound(const SoundPtr& sound, int loops, double vol, double startTime) {
    if (!sound || _isSoundMute || _isSoundPause) return nullptr;
    _curSound.vol = vol;
    _curSound.loops = loops;
    // The previous effect's channel is replaced, not stopped: it plays on, but stopSound and
    // PauseSound no longer reach it.
    _curSound.channel = playSoundInChannel(sound, startTime, loops, false);
    _curSound.sound = sound;
    _curSound.playing = true;
    return _curSound.channel;
}

void CSoundManager::setIsMusicMute(bool mute) {
    _isMusicMute = mute;
    if (!mute) {
        // Can be repeated freely: with the music playing, playMusic returns at its same-sound
        // check, so a settings change that leaves the switch on does not restart it.
        playMusic(_curMusic.sound, _curMusic.loops.value_or(LOOP_FOREVER), _curMusic.vol, false);
    } else if (_curMusic.playing) {
        stopSoundChannel(_curMusic.channel, false);
        // Without a channel, PauseMusic returns early and a muted music is not marked as paused.
        _curMusic.channel.reset();
        _curMusic.playing = false;
    }
}

void CSoundManager::playClickSound() { playSoundByName("s_click"); }
void CSoundManager::playOpenPanelSound() { playSoundByName("s_open"); }
void CSoundManager::playClosePanelSound() { playSoundByName("s_close"); }

}  // namespace zentrove
