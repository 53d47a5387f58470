/*
 * Exercises the sound manager directly with sounds of known length, with time moved on by advance.
 * The manager keeps one slot for music and one for effects, and the tests read a slot's sound,
 * channel, loops and last position after playing, pausing, muting or stopping. Music changes
 * cross-fade on two channels, so a test keeps its own pointer to the old channel to follow it once
 * the slot has moved on. The cases where a resumed pass ends on its own matter most, since that
 * end may start the loop or has to be ignored.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/sound/CSoundManager.h"
#include "engine/sound/SoundStore.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundSystem.h"
#include "support/TestRuntime.h"

namespace zentrove {
namespace {

using platform::sound::SoundChannel;
using platform::sound::SoundSystem;

// A fade moves once per frame: allow a frame's worth of change.
constexpr double kFrameSlack = 0.03;

class SoundManager : public test::TestRuntime {
protected:
    void SetUp() override {
        TestRuntime::SetUp();
        // The numbers are lengths in milliseconds. No test here plays day or night for a whole
        // minute, so their channels stop only through the manager, while short, click and boom can
        // run out by themselves.
        day = store.add("day", 60000);
        night = store.add("night", 60000);
        shortTune = store.add("short", 10000);
        click = store.add("click", 400);
        boom = store.add("boom", 5000);
    }
    CSoundManager& sm() { return CSoundManager::getInstance(); }

    test::SoundStore store;
    std::shared_ptr<platform::sound::Sound> day, night, shortTune, click, boom;
};

TEST_F(SoundManager, TheSameMusicIsNotRestarted) {
    sm().playMusic(day);
    auto channel = sm().curMusic().channel;
    ASSERT_TRUE(channel);
    EXPECT_DOUBLE_EQ(channel->volume(), 1);  // no fade from silence
    EXPECT_EQ(sm().curMusic().loops, CSoundManager::LOOP_FOREVER);
    advance(1500);
    sm().playMusic(day);
    // Asking by name finds the same sound in the store, so it counts as the same music too and the
    // channel keeps its position.
    sm().playMusicByName("day");
    EXPECT_EQ(sm().curMusic().channel, channel);
    EXPECT_NEAR(channel->position(), 1500, 1e-6);
    EXPECT_EQ(SoundSystem::playingChannels(), 1);
    EXPECT_TRUE(logHas("[DEBUG] [ play music ] : day"));
}

TEST_F(SoundManager, AnotherMusicCrossFades) {
    sm().playMusic(day);
    auto oldChannel = sm().curMusic().channel;
    advance(500);
    sm().playMusic(night);
    auto newChannel = sm().curMusic().channel;
    ASSERT_TRUE(newChannel);
    ASSERT_NE(newChannel, oldChannel);
    EXPECT_EQ(sm().curMusic().sound, night);
    EXPECT_DOUBLE_EQ(newChannel->volume(), 0);
    // A row gives the time since the change and both volumes. At 500 ms the old channel stands at
    // 1 - 500/2000 = 0.75 and the new one at 500/3000 = 1/6.
    struct Step {
        double atMs, oldVolume, newVolume;
    };
    // Linear: out over 2 s, in over 3 s.
    const Step steps[] = {{500, 0.75, 1.0 / 6}, {1000, 0.5, 1.0 / 3}, {1500, 0.25, 0.5}};
    double now = 0;
    for (const auto& s : steps) {
        // The rows hold times since the change while advance takes a step, so the time already
        // passed is subtracted.
        advance(s.atMs - now);
        now = s.atMs;
        EXPECT_TRUE(oldChannel->playing()) << s.atMs;  // both sound during the change
        EXPECT_NEAR(oldChannel->volume(), s.oldVolume, kFrameSlack) << s.atMs;
        EXPECT_NEAR(newChannel->volume(), s.newVolume, kFrameSlack) << s.atMs;
    }
    advance(2100 - now);
    EXPECT_FALSE(oldChannel->playing());  // stopped at the end of its fall
    EXPECT_TRUE(newChannel->playing());
    // The fade-in runs on after the old channel has gone: 2100/3000 = 0.7.
    EXPECT_NEAR(newChannel->volume(), 0.7, kFrameSlack);
    advance(1000);
    EXPECT_DOUBLE_EQ(newChannel->volume(), 1);
    EXPECT_EQ(SoundSystem::playingChannels(), 1);
}

TEST_F(SoundManager, FadeInFromSilenceWhenAsked) {
    // The last argument asks for the fade even though no music was playing before. It takes 3 s,
    // so 1500 ms gives 0.5 and 3100 ms is past its end.
    sm().playMusic(day, CSoundManager::LOOP_FOREVER, 1, true);
    auto channel = sm().curMusic().channel;
    EXPECT_DOUBLE_EQ(channel->volume(), 0);
    advance(1500);
    EXPECT_NEAR(channel->volume(), 0.5, kFrameSlack);
    advance(1600);
    EXPECT_DOUBLE_EQ(channel->volume(), 1);
}

TEST_F(SoundManager, MutedMusicHoldsTheSlotAndUnmutingStartsItFromTheBeginning) {
    sm().playMusic(day);
    auto first = sm().curMusic().channel;
    advance(2000);
    sm().setIsMusicMute(true);
    EXPECT_FALSE(first->playing());  // at once, no fade
    EXPECT_FALSE(sm().curMusic().channel);
    EXPECT_FALSE(sm().curMusic().playing);
    EXPECT_EQ(sm().curMusic().sound, day);

    // While muted, a new music still replaces the held one, and its loop count and volume are kept
    // for the moment the switch goes on again.
    sm().playMusic(night, 7, 0.4);
    EXPECT_EQ(sm().curMusic().sound, night);
    EXPECT_FALSE(sm().curMusic().channel);
    EXPECT_EQ(SoundSystem::playingChannels(), 0);
    // Time passing under mute must not count: the position after unmuting is 0, not 3000.
    advance(3000);

    sm().setIsMusicMute(false);
    auto channel = sm().curMusic().channel;
    ASSERT_TRUE(channel);
    EXPECT_TRUE(sm().curMusic().playing);
    EXPECT_DOUBLE_EQ(channel->position(), 0);
    EXPECT_DOUBLE_EQ(channel->volume(), 1);
    EXPECT_EQ(sm().curMusic().loops, 7);
    EXPECT_DOUBLE_EQ(sm().curMusic().vol, 0.4);  // recorded only
    // Switching on again while it plays changes nothing.
    advance(100);
    sm().setIsMusicMute(false);
    EXPECT_EQ(sm().curMusic().channel, channel);
}

TEST_F(SoundManager, PauseAndResumeKeepThePosition) {
    sm().playMusic(day);
    advance(5000);
    // False skips the fade-out, so the channel stops within the call and lastPos is exact.
    sm().PauseMusic(false);
    auto paused = sm().curMusic().channel;
    EXPECT_FALSE(paused->playing());
    EXPECT_TRUE(sm().isMusicPause());
    EXPECT_NEAR(sm().curMusic().lastPos, 5000, 1e-6);
    advance(4000);
    sm().ResumeMusic(false);
    auto resumed = sm().curMusic().channel;
    ASSERT_TRUE(resumed);
    EXPECT_FALSE(sm().isMusicPause());
    EXPECT_TRUE(sm().curMusic().playing);
    // The four seconds spent paused are not added to the position.
    EXPECT_NEAR(resumed->position(), 5000, 1e-6);
    EXPECT_DOUBLE_EQ(resumed->volume(), 1);
    advance(1000);
    EXPECT_NEAR(resumed->position(), 6000, 1e-6);
    // A second resume without a pause plays nothing new.
    sm().ResumeMusic();
    EXPECT_EQ(sm().curMusic().channel, resumed);
}

TEST_F(SoundManager, ResumedWithFadeThePassEndsThenTheLoopStartsFromTheBeginning) {
    sm().playMusic(shortTune);
    // Leaves 3 s of the 10 s tune for the pass that follows the resume.
    advance(7000);
    sm().PauseMusic();  // with its fade-out
    auto fading = sm().curMusic().channel;
    EXPECT_TRUE(fading->playing());
    advance(2100);
    EXPECT_FALSE(fading->playing());
    sm().ResumeMusic();  // fade-in by default
    auto pass = sm().curMusic().channel;
    // The position is taken when the pause is asked for, so the two seconds heard during the
    // fade-out are played again: 7000, not 9000.
    EXPECT_NEAR(pass->position(), 7000, 30);
    EXPECT_DOUBLE_EQ(pass->volume(), 0);
    // The pass has about 10000 - 7000 = 3000 ms left. After 2900 ms it is still the channel in the
    // slot; at 3100 ms the loop has taken its place.
    advance(2900);
    EXPECT_EQ(sm().curMusic().channel, pass);
    advance(200);  // the rest (about 3 s) has played
    EXPECT_FALSE(pass->playing());
    auto loop = sm().curMusic().channel;
    ASSERT_TRUE(loop);
    ASSERT_NE(loop, pass);
    EXPECT_TRUE(loop->playing());
    // The fade-in belongs to the resumed pass; the loop that follows starts at full volume.
    EXPECT_DOUBLE_EQ(loop->volume(), 1);
    EXPECT_LT(loop->position(), 300);
    // Endless passes over the whole tune: one length later it stands where it stood.
    advance(4000);
    const double at = loop->position();
    // 30000 ms is three times the 10000 ms tune, so the position comes back to the same value.
    advance(30000);
    EXPECT_TRUE(loop->playing());
    EXPECT_NEAR(loop->position(), at, 1e-6);
    EXPECT_EQ(SoundSystem::playingChannels(), 1);
}

TEST_F(SoundManager, AResumedPassThatEndsAfterTheMusicChangedRestartsNothing) {
    sm().playMusic(shortTune);
    advance(9000);
    sm().PauseMusic(false);
    sm().ResumeMusic();  // about 1 s left in its pass
    auto pass = sm().curMusic().channel;
    advance(200);
    sm().playMusic(night);  // the pass fades out for 2 s, but its sound ends first
    auto next = sm().curMusic().channel;
    // At the change the pass has about 1000 - 200 = 800 ms left. It therefore ends by itself
    // within these 1500 ms, before its 2 s fade would stop it, and that end must not put the short
    // tune back in the slot.
    advance(1500);
    EXPECT_FALSE(pass->playing());
    EXPECT_EQ(sm().curMusic().channel, next);
    EXPECT_EQ(sm().curMusic().sound, night);
    EXPECT_EQ(SoundSystem::playingChannels(), 1);

    // Likewise after a stop: the slot stays empty.
    sm().stopMusic(false);
    sm().playMusic(shortTune);
    // Half a second is left, less than the fade of the stop below, so again the sound ends before
    // the fade does.
    advance(9500);
    sm().PauseMusic(false);
    sm().ResumeMusic();
    sm().stopMusic();
    advance(3000);
    EXPECT_FALSE(sm().curMusic().sound);
    EXPECT_EQ(SoundSystem::playingChannels(), 0);
}

TEST_F(SoundManager, AResumedPassEndingWhileItFadesOutForAPauseRestartsNothing) {
    sm().playMusic(shortTune);
    advance(7000);
    sm().PauseMusic(false);
    sm().ResumeMusic();  // a pass of about 3 s, then the loop
    auto pass = sm().curMusic().channel;
    advance(2000);
    sm().PauseMusic();  // fades out over 2 s, but the pass ends after 1 s
    // 7000 + 2000: the position at the pause. It must stay there although the fading pass runs on
    // to the end of the tune.
    EXPECT_NEAR(sm().curMusic().lastPos, 9000, 30);
    advance(2100);
    EXPECT_FALSE(pass->playing());
    // The slot still holds this very channel when it ends, so comparing channels alone could not
    // hold back the loop; the pause has to count as well.
    EXPECT_EQ(sm().curMusic().channel, pass);
    EXPECT_TRUE(sm().isMusicPause());
    EXPECT_EQ(SoundSystem::playingChannels(), 0);  // nothing sounds while paused

    sm().ResumeMusic(false);
    ASSERT_TRUE(sm().curMusic().channel);
    EXPECT_NEAR(sm().curMusic().channel->position(), 9000, 30);
    EXPECT_EQ(SoundSystem::playingChannels(), 1);
}

TEST_F(SoundManager, StopMusicWhilePausedLeavesTheSlot) {
    sm().playMusic(day);
    advance(3000);
    sm().PauseMusic(false);
    // A stop during a pause does not empty the slot, so a later resume still plays the paused
    // music on from 3000 ms.
    sm().stopMusic();
    EXPECT_EQ(sm().curMusic().sound, day);
    EXPECT_NEAR(sm().curMusic().lastPos, 3000, 1e-6);
    EXPECT_TRUE(sm().isMusicPause());
    sm().ResumeMusic(false);
    ASSERT_TRUE(sm().curMusic().channel);
    EXPECT_NEAR(sm().curMusic().channel->position(), 3000, 1e-6);
}

TEST_F(SoundManager, StopMusicFadesOutAndEmptiesTheSlot) {
    sm().playMusic(day);
    auto channel = sm().curMusic().channel;
    sm().stopMusic();
    // The slot is emptied at once while the channel goes on fading, so from here only the local
    // pointer reaches it.
    EXPECT_FALSE(sm().curMusic().sound);
    EXPECT_FALSE(sm().curMusic().channel);
    EXPECT_FALSE(sm().curMusic().playing);
    advance(1000);
    EXPECT_TRUE(channel->playing());
    EXPECT_NEAR(channel->volume(), 0.5, kFrameSlack);
    advance(1100);
    EXPECT_FALSE(channel->playing());
    // An empty slot: stopping again, or unmuting, plays nothing.
    sm().stopMusic();
    sm().setIsMusicMute(false);
    EXPECT_EQ(SoundSystem::playingChannels(), 0);
}

TEST_F(SoundManager, AMusicStartedWhilePausedIsNotPlayedTwiceOnResume) {
    sm().playMusic(day);
    advance(1000);
    sm().PauseMusic(false);
    sm().playMusic(night);  // e.g. a load that arrived in the background
    // The pause flag does not hold back playMusic; the new music sounds although isMusicPause is
    // still set.
    ASSERT_TRUE(sm().curMusic().playing);
    auto channel = sm().curMusic().channel;
    // Here the resume just clears the flag. Starting the slot again would give night a second
    // channel.
    sm().ResumeMusic();
    EXPECT_FALSE(sm().isMusicPause());
    EXPECT_EQ(sm().curMusic().channel, channel);
    EXPECT_EQ(SoundSystem::playingChannels(), 1);
}

TEST_F(SoundManager, EffectsOverlapAndStopSoundStopsTheNewest) {
    auto first = sm().playSound(boom);
    auto second = sm().playSound(click, 3, 0.2);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->playing());
    EXPECT_TRUE(second->playing());
    EXPECT_EQ(sm().curSound().sound, click);
    EXPECT_EQ(sm().curSound().loops, 3);
    EXPECT_DOUBLE_EQ(second->volume(), 1);  // full volume whatever was asked
    // The effect slot remembers the latest effect only, so stopSound cannot reach the older boom.
    sm().stopSound();
    EXPECT_FALSE(second->playing());
    EXPECT_TRUE(first->playing());
    EXPECT_FALSE(sm().curSound().sound);
    // The older one plays to its end.
    advance(5100);
    EXPECT_FALSE(first->playing());
}

TEST_F(SoundManager, StopSoundFadesOverTheGivenTime) {
    // A hundred passes of 5 s outlast the fade, so the channel stops because of the fade and not
    // because the sound ran out.
    auto channel = sm().playSound(boom, 100);
    // The fade time is in seconds: 6500 of 13000 ms gives 0.5, and 13100 ms is past the end.
    sm().stopSound(true, 13);
    advance(6500);
    EXPECT_TRUE(channel->playing());
    EXPECT_NEAR(channel->volume(), 0.5, kFrameSlack);
    advance(6600);
    EXPECT_FALSE(channel->playing());
}

TEST_F(SoundManager, EffectsMutedOrPausedGiveNoChannel) {
    auto channel = sm().playSound(click);
    sm().setIsSoundMute(true);
    EXPECT_TRUE(channel->playing());  // the switch only stops later effects
    EXPECT_FALSE(sm().playSound(boom));
    EXPECT_FALSE(sm().playSoundByName("boom"));
    // A refused effect leaves the slot as it was, with click and its channel.
    EXPECT_EQ(sm().curSound().sound, click);
    EXPECT_EQ(sm().curSound().channel, channel);
    sm().setIsSoundMute(false);
    sm().PauseSound();
    EXPECT_FALSE(sm().playSound(boom));
    EXPECT_FALSE(sm().playSoundByName("missing"));
    sm().ResumeSound();
    EXPECT_TRUE(sm().playSoundByName("boom"));
    // Effects are on again here, so the empty result comes from the name, which the store does not
    // have.
    EXPECT_FALSE(sm().playSoundByName("missing"));
}

TEST_F(SoundManager, AResumedEffectPlaysOnceFromWhereItWas) {
    sm().playSound(boom, 5);
    advance(2000);
    sm().PauseSound();
    EXPECT_TRUE(sm().isSoundPause());
    EXPECT_FALSE(sm().curSound().playing);
    advance(10000);
    sm().ResumeSound();
    auto channel = sm().curSound().channel;
    ASSERT_TRUE(channel);
    EXPECT_NEAR(channel->position(), 2000, 1e-6);
    // 5000 - 2000 = 3000 ms are left: still playing after 2900, over after 3100. The remaining
    // passes of the five asked for are dropped.
    advance(2900);
    EXPECT_TRUE(channel->playing());
    advance(200);
    EXPECT_FALSE(channel->playing());  // no further passes
}

TEST_F(SoundManager, WhatHasPlayedToItsEndIsNotTakenUpAgainOnReturn) {
    sm().playMusic(shortTune, 1);  // one pass of 10 s
    sm().playSound(click);
    advance(12000);
    ASSERT_FALSE(sm().curMusic().channel->playing());
    ASSERT_FALSE(sm().curSound().channel->playing());
    // Both channels have ended by now, so pausing sets no flag and the resumes below find nothing
    // to take up.
    sm().PauseMusic(false);
    sm().PauseSound();
    EXPECT_FALSE(sm().isMusicPause());
    EXPECT_FALSE(sm().isSoundPause());
    sm().ResumeMusic();
    sm().ResumeSound();
    advance(30000);
    EXPECT_EQ(SoundSystem::playingChannels(), 0);
}

TEST_F(SoundManager, NoFreeChannelLeavesTheSlotWithoutOne) {
    // Uses up the channels past the manager: play gives a null pointer once none is free, which
    // ends the loop. A hundred passes of 5 s keep them busy for the whole test.
    std::vector<std::shared_ptr<SoundChannel>> taken;
    while (auto c = boom->play(0, 100)) taken.push_back(c);
    sm().playMusic(day, CSoundManager::LOOP_FOREVER, 1, true);
    EXPECT_FALSE(sm().curMusic().channel);
    // The flag is set even without a channel, so code that uses the slot must check the channel
    // itself.
    EXPECT_TRUE(sm().curMusic().playing);
    EXPECT_FALSE(sm().playSound(click));
    advance(3500);  // nothing fades, nothing breaks
    sm().playMusic(night);
    sm().stopMusic();
    sm().PauseMusic();
    // The stop before has emptied the slot, so there is nothing to pause and the flag stays off.
    EXPECT_FALSE(sm().isMusicPause());
}

TEST_F(SoundManager, EngineShortcutsForwardToTheManager) {
    CEngine::playMusic(day);
    // LOOP_FOREVER written out: the largest 32-bit signed int.
    EXPECT_EQ(sm().curMusic().loops, 2147483647);
    EXPECT_EQ(sm().curMusic().sound, day);
    CEngine::playSound(click);
    EXPECT_EQ(sm().curSound().loops, 1);
    auto effect = sm().curSound().channel;
    CEngine::stopSound();
    EXPECT_FALSE(effect->playing());
    auto music = sm().curMusic().channel;
    CEngine::stopMusic();
    // By default the engine's stopMusic fades over 2 s, whereas stopSound above ended the effect
    // within the call.
    advance(2100);
    EXPECT_FALSE(music->playing());
    EXPECT_FALSE(CEngine::isMusicMute());
    sm().setIsMusicMute(true);
    sm().setIsSoundMute(true);
    EXPECT_TRUE(CEngine::isMusicMute());
    EXPECT_TRUE(CEngine::isSoundMute());
}

TEST_F(SoundManager, ButtonSoundsByTheirNames) {
    struct Case {
        void (CSoundManager::*play)();
        const char* name;
    };
    const Case cases[] = {{&CSoundManager::playClickSound, "s_click"},
                          {&CSoundManager::playOpenPanelSound, "s_open"},
                          {&CSoundManager::playClosePanelSound, "s_close"}};
    for (const auto& c : cases) {
        // The sound has to be in the store before the button method runs, because it is looked up
        // by its name; the slot then shows which sound was found.
        auto sound = store.add(c.name, 300);
        (sm().*c.play)();
        EXPECT_EQ(sm().curSound().sound, sound) << c.name;
    }
}

}  // namespace
}  // namespace zentrove
