/*
 * Follows sounds from the request through the loading of their files to playing and release.
 * Background music is chosen by the wall clock at the moment of the call, and crossing into the
 * other half of the day releases the old file's group. An effect gets a handle and an asset group
 * of its own, which goes when the effect ends, is stopped or cannot play. A request returns before
 * its file has arrived, so the tests call settle to finish the loading, and change mute, pause or
 * the slot before it to catch a late arrival.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <memory>

#include "engine/asset/AssetFixture.h"
#include "engine/sound/CSoundManager.h"
#include "engine/sound/QELSoundLoader.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundSystem.h"
#include "platform/sound/TestWav.h"
#include "support/FixedTimeZone.h"

namespace zentrove {
namespace {

using platform::sound::SoundSystem;

// The wall clock's milliseconds for a local date and time.
int64_t localMillis(int hour, int minute, int second = 0) {
    // One fixed day serves the whole file, as the choice of music depends on the time of day.
    return test::localMillis(2026, 5, 12, hour, minute, second);
}

class SoundLoading : public test::AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        // The length grows by about 26 ms per unit: 400 give 10.4 s and 20 give 0.52 s. Advancing
        // 600 ms therefore outlasts one pass of the chat sound.
        put("bg_test_0.mp3", test::makeMp3(400));  // about 10.4 s
        put("bg_test_1.mp3", test::makeMp3(300));
        put("otherSound/chat/chat_nan_3.mp3", test::makeMp3(20));  // about 0.52 s
    }
    CSoundManager& sm() { return CSoundManager::getInstance(); }
    void at(int hour, int minute, int second = 0) { vclock().setWallMillis(localMillis(hour, minute, second)); }
};

TEST_F(SoundLoading, BackgroundMusicFollowsTheTimeOfDay) {
    struct Case {
        int hour, minute;
        const char* music;
    };
    // The rows sit on both edges: 17:59 is still day and 18:00 night, 5:59 is still night and 6:00
    // day. Midnight, hour 0, has to count as night although it is less than 18.
    const Case cases[] = {{17, 59, "bg_test_0"}, {18, 0, "bg_test_1"}, {5, 59, "bg_test_1"},
                          {6, 0, "bg_test_0"},   {0, 0, "bg_test_1"},  {12, 0, "bg_test_0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        // A new manager and an empty group for each row; otherwise the loaded flags and the stored
        // sound of an earlier row would carry over.
        CSoundManager::destroyInstance();
        groups().disposeAssetsByGroup(CSoundManager::ASSET_GROUP_BGM);
        at(c.hour, c.minute);
        sm().LoadAndPlayBackgroundMusic();
        // The name is settled by the call itself, before the file has loaded.
        EXPECT_EQ(sm().currentBgmName(), c.music);
        ASSERT_TRUE(settle());
        auto sound = store->getSound(c.music);
        ASSERT_TRUE(sound);
        EXPECT_EQ(sm().curMusic().sound, sound);
        EXPECT_TRUE(sm().curMusic().playing);
        EXPECT_EQ(sm().curMusic().loops, CSoundManager::LOOP_FOREVER);
        const bool night = std::string(c.music) == "bg_test_1";
        EXPECT_EQ(sm().bgm1Loaded(), night);
        EXPECT_EQ(sm().bgm0Loaded(), !night);
        // Stopped without a fade, so no channel sounds on into the next row.
        sm().stopMusic(false);
    }
}

TEST_F(SoundLoading, CrossingSixPmStopsTheDayMusicAndPlaysTheNightMusic) {
    at(17, 59);
    sm().LoadAndPlayBackgroundMusic(true);
    ASSERT_TRUE(settle());
    auto dayChannel = sm().curMusic().channel;
    ASSERT_TRUE(dayChannel);
    EXPECT_DOUBLE_EQ(dayChannel->volume(), 0);  // asked to fade in
    // Past the 3 s fade-in, but well within the 10.4 s tune.
    advance(3100);
    // Another call the same side of the day only plays on.
    sm().LoadAndPlayBackgroundMusic();
    EXPECT_EQ(sm().curMusic().channel, dayChannel);

    at(18, 0, 30);
    sm().LoadAndPlayBackgroundMusic();
    EXPECT_FALSE(store->getSound("bg_test_0"));  // its group is released at once
    EXPECT_FALSE(sm().bgm0Loaded());
    EXPECT_TRUE(sm().bgm1Loaded());
    EXPECT_TRUE(dayChannel->playing());  // fading out
    // The night file is loaded only now, so the day music is already fading before its successor
    // can start.
    ASSERT_TRUE(settle());
    auto nightChannel = sm().curMusic().channel;
    ASSERT_TRUE(nightChannel);
    EXPECT_EQ(sm().curMusic().sound, store->getSound("bg_test_1"));
    advance(2100);
    EXPECT_FALSE(dayChannel->playing());
    EXPECT_TRUE(nightChannel->playing());
    EXPECT_EQ(SoundSystem::playingChannels(), 1);
}

TEST_F(SoundLoading, ASecondCallBeforeTheFileArrivedPlaysWhenTheLoadEnds) {
    at(10, 0);
    sm().LoadAndPlayBackgroundMusic();
    sm().LoadAndPlayBackgroundMusic();
    EXPECT_FALSE(sm().curMusic().sound);  // nothing at once
    EXPECT_EQ(SoundSystem::playingChannels(), 0);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(sm().curMusic().playing);
    EXPECT_EQ(sm().curMusic().sound, store->getSound("bg_test_0"));
    // Two requests, one channel: the arrival of the file starts the music once.
    EXPECT_EQ(SoundSystem::playingChannels(), 1);
}

TEST_F(SoundLoading, MusicDroppedWhileItsFileLoadsNeverStarts) {
    at(20, 0);
    // Another group wants the same file, so it still arrives in the store.
    groups().enqueueInGroup("preload", {"bg_test_1.mp3"});
    sm().LoadAndPlayBackgroundMusic();
    // Comes between the request and the arrival. The file still reaches the store through the
    // other group, so the music stays silent because it was dropped, not because the file is
    // lacking.
    sm().disposeAllMusic();
    EXPECT_FALSE(sm().bgm1Loaded());
    ASSERT_TRUE(settle());
    ASSERT_TRUE(store->getSound("bg_test_1"));
    EXPECT_FALSE(sm().curMusic().sound);
    EXPECT_EQ(SoundSystem::playingChannels(), 0);
}

TEST_F(SoundLoading, ALoadedEffectPlaysAndItsGroupGoesWhenItEnds) {
    auto handle = sm().LoadAndPlaySoundByName("otherSound/chat/", "chat_nan_3", 1, 0.5);
    ASSERT_TRUE(handle->groupName);
    // The group is named after the sound with a running index behind it. The first request takes 0
    // and the next takes 1, which leaves soundIndex at 2.
    EXPECT_EQ(*handle->groupName, "chat_nan_3_0");
    EXPECT_FALSE(handle->hasLoaded);
    EXPECT_FALSE(handle->soundChannel);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(handle->hasLoaded);
    ASSERT_TRUE(handle->soundChannel);
    EXPECT_TRUE(handle->soundChannel->playing());
    EXPECT_TRUE(store->getSound("chat_nan_3"));
    EXPECT_FALSE(handle->hasDisposed);
    advance(600);
    EXPECT_FALSE(handle->soundChannel->playing());
    // The end of the channel disposes the handle, which releases the group and takes the sound out
    // of the store.
    EXPECT_TRUE(handle->hasDisposed);
    EXPECT_FALSE(store->getSound("chat_nan_3"));
    // Each load-and-play has a group of its own.
    auto next = sm().LoadAndPlaySoundByName("otherSound/chat/", "chat_nan_3");
    EXPECT_EQ(*next->groupName, "chat_nan_3_1");
    EXPECT_EQ(sm().soundIndex(), 2);
}

TEST_F(SoundLoading, AHandleNobodyKeepsStillPlaysAndLetsGo) {
    // The returned handle is discarded, so something besides the caller has to keep it alive until
    // the sound ends, or its group would stay loaded.
    sm().LoadAndPlaySoundByName("otherSound/chat/", "chat_nan_3");
    ASSERT_TRUE(settle());
    EXPECT_EQ(SoundSystem::playingChannels(), 1);
    advance(600);
    EXPECT_EQ(SoundSystem::playingChannels(), 0);
    EXPECT_FALSE(store->getSound("chat_nan_3"));
}

TEST_F(SoundLoading, MutedEffectsGiveAHandleWithoutAGroup) {
    sm().setIsSoundMute(true);
    auto handle = sm().LoadAndPlaySoundByName("otherSound/chat/", "chat_nan_3");
    // Without a group the name is unset, so it must be tested before it is dereferenced. The index
    // is not used up either.
    EXPECT_FALSE(handle->groupName);
    EXPECT_EQ(sm().soundIndex(), 0);
    EXPECT_EQ(groups().state(), AssetGroupManager::STATE_FREE);  // nothing loads
    handle->stop();
    EXPECT_TRUE(handle->hasStopped);
    // With no group there is nothing to release, so hasDisposed stays false even after dispose is
    // called outright.
    EXPECT_FALSE(handle->hasDisposed);
    handle->dispose();
    EXPECT_FALSE(handle->hasDisposed);
}

TEST_F(SoundLoading, StoppedBeforeItsFileArrivedItNeverPlays) {
    auto handle = sm().LoadAndPlaySoundByName("otherSound/chat/", "chat_nan_3");
    handle->stop();
    EXPECT_TRUE(handle->hasStopped);
    // The stop releases the group at once and does not wait for the load.
    EXPECT_TRUE(handle->hasDisposed);
    ASSERT_TRUE(settle());
    advance(100);
    // Settling the loads must not revive a stopped handle: it is not marked loaded and gets no
    // channel.
    EXPECT_FALSE(handle->hasLoaded);
    EXPECT_FALSE(handle->soundChannel);
    EXPECT_EQ(SoundSystem::playingChannels(), 0);
    EXPECT_FALSE(store->getSound("chat_nan_3"));
    handle->stop();  // later calls do nothing
}

TEST_F(SoundLoading, StoppedWhilePlayingTheChannelStopsAndTheGroupGoes) {
    // A hundred passes take about 52 s, so the channel cannot have ended by itself when it is
    // checked.
    auto handle = sm().LoadAndPlaySoundByName("otherSound/chat/", "chat_nan_3", 100);
    ASSERT_TRUE(settle());
    auto channel = handle->soundChannel;
    ASSERT_TRUE(channel && channel->playing());
    handle->stop();
    EXPECT_FALSE(channel->playing());
    EXPECT_TRUE(handle->hasDisposed);
    EXPECT_FALSE(store->getSound("chat_nan_3"));
}

TEST_F(SoundLoading, ALoadedEffectStoppedOrPausedThroughTheEffectSlotLetsItsGroupGo) {
    // Its channel then never reports an end, so the handle must not wait for one.
    struct Case {
        // The lambdas below capture nothing, so they convert to plain function pointers and take
        // the manager as an argument.
        const char* name;
        void (*halt)(CSoundManager&);
        bool resumes;
    };
    const Case cases[] = {
        {"stopSound", [](CSoundManager& s) { s.stopSound(); }, false},
        {"stopSound with a fade", [](CSoundManager& s) { s.stopSound(true, 0.5); }, false},
        {"PauseSound", [](CSoundManager& s) { s.PauseSound(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto handle = sm().LoadAndPlaySoundByName("otherSound/chat/", "chat_nan_3", 100);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(handle->soundChannel);
        // The slot and the handle share one channel, which is how a halt through the slot reaches
        // the handle's sound.
        ASSERT_EQ(sm().curSound().channel, handle->soundChannel);
        advance(100);
        c.halt(sm());
        // Longer than the half-second fade of the second row, so the channel has stopped in all
        // three.
        advance(600);
        EXPECT_FALSE(handle->soundChannel->playing());
        EXPECT_TRUE(handle->hasDisposed);
        EXPECT_FALSE(store->getSound("chat_nan_3"));
        // Gone from the group manager as well as from the store, so no other group holds the file.
        EXPECT_FALSE(groups().loadedAsset("otherSound/chat/chat_nan_3.mp3"));
        if (c.resumes) {
            // The effect slot still holds the sound: coming back plays it on.
            sm().ResumeSound();
            ASSERT_TRUE(sm().curSound().channel);
            EXPECT_TRUE(sm().curSound().channel->playing());
            EXPECT_NEAR(sm().curSound().channel->position(), 100, 30);
            // Ends the resumed effect so that the count below is zero and the next row starts in
            // silence.
            sm().stopSound();
        }
        EXPECT_EQ(SoundSystem::playingChannels(), 0);
    }
}

TEST_F(SoundLoading, EffectsMutedOrPausedMeanwhileDisposeTheHandle) {
    for (bool pauseInstead : {false, true}) {
        SCOPED_TRACE(pauseInstead ? "paused" : "muted");
        auto handle = sm().LoadAndPlaySoundByName("otherSound/chat/", "chat_nan_3");
        if (pauseInstead) {
            // The flag is set directly, because the effect is not playing yet and there is nothing
            // for a pause to act on.
            sm().setIsSoundPause(true);
        } else {
            sm().setIsSoundMute(true);
        }
        ASSERT_TRUE(settle());
        // The file could be loaded, but the switches are looked at again when it arrives, so the
        // handle is disposed without being marked loaded.
        EXPECT_FALSE(handle->hasLoaded);
        EXPECT_TRUE(handle->hasDisposed);
        EXPECT_FALSE(store->getSound("chat_nan_3"));
        EXPECT_EQ(SoundSystem::playingChannels(), 0);
        // Both flags are cleared whichever was set, so the next row can request its effect with
        // effects on.
        sm().setIsSoundMute(false);
        sm().setIsSoundPause(false);
    }
}

TEST_F(SoundLoading, AFileThatCannotBeHadNeverPlays) {
    // This file exists but holds text, so it fails as a sound, while "missing" has no file at all.
    // Both must end the same way.
    put("otherSound/chat/broken.mp3", std::string("this is no sound"));
    for (const char* name : {"missing", "broken"}) {
        SCOPED_TRACE(name);
        auto handle = sm().LoadAndPlaySoundByName("otherSound/chat/", name);
        // A failed load still lets the queue settle; the failure shows in the handle, which is
        // disposed and never marked loaded.
        ASSERT_TRUE(settle());
        advance(10);
        EXPECT_FALSE(handle->hasLoaded);
        EXPECT_TRUE(handle->hasDisposed);
        EXPECT_EQ(SoundSystem::playingChannels(), 0);
    }
}

}  // namespace
}  // namespace zentrove
