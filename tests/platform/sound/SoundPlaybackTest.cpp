/*
 * Tests playing sounds, from Sound::play through the SoundChannel it returns to the completion
 * event, on two backends. NullSound moves the runtime's clock with advance, so positions and end
 * times can be compared almost exactly. MixerSound plays through the real mixer, where time passes
 * by itself, so it pumps the loop until reports arrive and checks mainly that they came, and to
 * whom. CompleteLog records those reports for both. SoundSystem is shared by all channels: it
 * limits how many play at once and keeps a playing channel alive when no handle is left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/fs/WholeFile.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundFormat.h"
#include "platform/sound/SoundSystem.h"
#include "platform/sound/TestWav.h"
#include "support/TestRuntime.h"

namespace zentrove::platform::sound {
namespace {

// Counts the channel's "soundComplete" reports and when they came.
struct CompleteLog {
    std::vector<double> at;
    Listener fn;
    CompleteLog(SoundChannel& channel, Runtime& rt) {
        // The lambda holds this, so a log must stay where it was built for as long as its channel
        // may report.
        fn = listener([this, &rt] { at.push_back(rt.clock().nowMillis()); });
        channel.addEventListener(SoundChannel::SOUND_COMPLETE, fn);
    }
};

class NullSound : public test::TestRuntime {};

TEST_F(NullSound, DecodedLengthAndBadBytes) {
    auto sound = Sound::fromBytes(test::makeWav(750));
    ASSERT_TRUE(sound);
    // At the default 22050 Hz, 750 ms is 16537.5 frames, rounded to 16538, or about 750.02 ms;
    // hence the tolerance.
    EXPECT_NEAR(sound->length(), 750, 0.05);
    EXPECT_FALSE(Sound::fromBytes(Bytes{}));
    EXPECT_FALSE(Sound::fromBytes(Bytes{'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'}));
}

TEST_F(NullSound, PositionLoopsAndCompletionFollowTheClock) {
    auto sound = Sound::silence(1000);
    auto channel = sound->play(400, 3, 0.5);  // three passes of 600 ms, each from 400
    ASSERT_TRUE(channel);
    CompleteLog done(*channel, rt());
    const double t0 = rt().clock().nowMillis();
    EXPECT_TRUE(channel->playing());
    EXPECT_DOUBLE_EQ(channel->volume(), 0.5);
    EXPECT_DOUBLE_EQ(channel->position(), 400);
    advance(250);
    EXPECT_NEAR(channel->position(), 650, 1e-6);
    advance(500);  // 750 ms in: 150 ms into the second pass
    EXPECT_NEAR(channel->position(), 550, 1e-6);
    // 250 + 500 + 1049 = 1799 of the 1800 ms that three passes take.
    advance(1049);  // 1 ms before the end of the third pass
    EXPECT_TRUE(done.at.empty());
    EXPECT_TRUE(channel->playing());
    advance(2);
    ASSERT_EQ(done.at.size(), 1u);
    // The clock has gone on to 1801 by now, but the report is stamped with the moment the sound
    // ended.
    EXPECT_NEAR(done.at[0] - t0, 1800, 1e-6);
    EXPECT_FALSE(channel->playing());
    EXPECT_DOUBLE_EQ(channel->position(), 1000);  // frozen at the end
    advance(5000);
    EXPECT_EQ(done.at.size(), 1u);
}

TEST_F(NullSound, LoopCountsBelowTwoPlayOnce) {
    for (int loops : {-3, 0, 1}) {
        // The Sound is a temporary, gone after this line; the channel has to play on without the
        // caller holding it.
        auto channel = Sound::silence(300)->play(0, loops);
        ASSERT_TRUE(channel);
        CompleteLog done(*channel, rt());
        const double t0 = rt().clock().nowMillis();
        advance(1000);
        ASSERT_EQ(done.at.size(), 1u) << loops;
        EXPECT_NEAR(done.at[0] - t0, 300, 1e-6) << loops;
    }
}

TEST_F(NullSound, StartPastTheEndCompletesOnTheNextTurn) {
    // No pass has anything left to play, so all four take no time and give one report. It must
    // wait for a later turn, because a listener can only be added once play has returned.
    auto channel = Sound::silence(200)->play(5000, 4);
    ASSERT_TRUE(channel);
    CompleteLog done(*channel, rt());
    EXPECT_TRUE(done.at.empty());  // never inside the call
    advance(1);
    EXPECT_EQ(done.at.size(), 1u);
}

TEST_F(NullSound, StoppedOrDroppedChannelsNeverReport) {
    auto sound = Sound::silence(500);
    auto stopped = sound->play();
    CompleteLog stoppedLog(*stopped, rt());
    advance(200);
    stopped->stop();
    EXPECT_FALSE(stopped->playing());
    EXPECT_NEAR(stopped->position(), 200, 1e-6);
    advance(1000);
    EXPECT_TRUE(stoppedLog.at.empty());
    EXPECT_NEAR(stopped->position(), 200, 1e-6);
    stopped->stop();  // twice is harmless

    // A channel nobody holds plays on to its end (the system keeps it), then lets go.
    bool heard = false;
    {
        auto loose = sound->play();
        loose->addEventListener(SoundChannel::SOUND_COMPLETE, listener([&heard] { heard = true; }));
    }
    // Only the loose channel counts: the stopped one is out although its handle is still held.
    EXPECT_EQ(SoundSystem::playingChannels(), 1);
    advance(600);
    EXPECT_TRUE(heard);
    EXPECT_EQ(SoundSystem::playingChannels(), 0);
}

TEST_F(NullSound, ChannelsRunOutAndComeBack) {
    auto sound = Sound::silence(100);
    std::vector<std::shared_ptr<SoundChannel>> held;
    for (;;) {
        auto c = sound->play(0, 1);
        if (!c) break;
        held.push_back(c);
        // Ends the test if play never refuses, instead of looping for ever.
        ASSERT_LE(held.size(), 1000u);
    }
    // The clock stands still during the loop, so none of the 100 ms sounds ends and frees a
    // channel.
    EXPECT_EQ(held.size(), 32u);
    held.front()->stop();
    // The returned handle is dropped at once, yet the channel plays on and fills the last place,
    // so the next play is refused.
    EXPECT_TRUE(sound->play());  // the stopped one's channel is free again
    EXPECT_FALSE(sound->play());
    advance(150);
    EXPECT_EQ(SoundSystem::playingChannels(), 0);
    EXPECT_TRUE(sound->play());
}

TEST_F(NullSound, CompletionListenerMayPlayAgain) {
    auto sound = Sound::silence(100);
    std::shared_ptr<SoundChannel> second;
    double startedAt = -1;
    auto first = sound->play();
    first->addEventListener(SoundChannel::SOUND_COMPLETE, listener([&] {
                                // Runs inside the first channel's report at 100 ms. The new
                                // channel starts from that moment, so after advance(150) it stands
                                // at 50.
                                second = sound->play();
                                if (second) startedAt = second->position();
                            }));
    advance(150);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->playing());
    EXPECT_DOUBLE_EQ(startedAt, 0);
    EXPECT_NEAR(second->position(), 50, 1e-6);
}

TEST_F(NullSound, VolumeIsANamedPropertyInRange) {
    // A volume of 7 is brought down to 1, just as -2 below is brought up to 0.
    auto channel = Sound::silence(100)->play(0, 1, 7);
    EXPECT_DOUBLE_EQ(channel->volume(), 1);
    EXPECT_TRUE(channel->setNumber("volume", 0.25));
    EXPECT_DOUBLE_EQ(channel->volume(), 0.25);
    channel->setVolume(-2);
    EXPECT_DOUBLE_EQ(channel->volume(), 0);
    EXPECT_FALSE(channel->setNumber("position", 50));  // read only
}

TEST_F(NullSound, ClosingStopsEverythingWithoutReports) {
    auto channel = Sound::silence(100)->play();
    CompleteLog done(*channel, rt());
    SoundSystem::close();
    EXPECT_FALSE(channel->playing());
    advance(500);
    EXPECT_TRUE(done.at.empty());
    // Leaves a backend open again for the teardown and the tests that follow.
    SoundSystem::open(SoundSystem::Backend::Null);
}

// The real mixer under SDL's dummy audio driver: it mixes in real time into nothing.
class MixerSound : public test::TestRuntime {
protected:
    void SetUp() override {
        test::TestRuntime::SetUp();
        // Comes after the base set-up, so that the mixer is the backend the test body finds.
        SoundSystem::open(SoundSystem::Backend::Mixer);
    }
};

TEST_F(MixerSound, OpensPlaysAGeneratedWavAndCompletes) {
    // Makes sure the mixer really opened; on another backend the test would say nothing about it.
    ASSERT_EQ(SoundSystem::backend(), SoundSystem::Backend::Mixer);
    auto sound = Sound::fromBytes(test::makeWav(120, 22050, 1));
    ASSERT_TRUE(sound);
    // Resampled to the device's rate: the length stays within a sample.
    EXPECT_NEAR(sound->length(), 120, 0.1);
    auto channel = sound->play(0, 2, 0.5);
    ASSERT_TRUE(channel);
    CompleteLog done(*channel, rt());
    EXPECT_TRUE(channel->playing());
    ASSERT_TRUE(pumpUntil([&] { return !done.at.empty(); }, 5, 10));
    EXPECT_EQ(done.at.size(), 1u);
    EXPECT_FALSE(channel->playing());
    EXPECT_EQ(SoundSystem::playingChannels(), 0);
}

// Silent MPEG-1 layer III frames (128 kbit/s, 44.1 kHz) behind an ID3v2 tag
// whose last frame header runs past the tag's end: the mixer's own tag reader
// reads outside its buffer there, so it is only given the audio.
TEST_F(MixerSound, AnMp3WithADamagedTagDecodesFromItsFrames) {
    ASSERT_EQ(SoundSystem::backend(), SoundSystem::Backend::Mixer);
    Bytes frame(417, 0);
    const uint8_t header[] = {0xFF, 0xFB, 0x90, 0x64};
    std::copy(std::begin(header), std::end(header), frame.begin());
    // The explicit length keeps the zero bytes, which would otherwise end the string. The tag
    // declares 0x14 = 20 bytes after its 10-byte header; TIT2 takes 16 of them, leaving four for
    // TCOP, whose frame header needs ten.
    const std::string tag = std::string("ID3\x03\0\0\0\0\0\x14TIT2\0\0\0\x06\0\0\0seed\0TCOP\0", 31);
    Bytes bytes(tag.begin(), tag.end());
    for (int i = 0; i < 4; ++i) bytes.insert(bytes.end(), frame.begin(), frame.end());
    auto sound = Sound::fromBytes(bytes);
    ASSERT_TRUE(sound);
    // Four frames are 4 * 1152 / 44100 s, about 104 ms; the low bound leaves room for samples a
    // decoder trims.
    EXPECT_GT(sound->length(), 50);
}

TEST_F(MixerSound, StoppedChannelNeverReports) {
    ASSERT_EQ(SoundSystem::backend(), SoundSystem::Backend::Mixer);
    auto sound = Sound::fromBytes(test::makeWav(60));
    ASSERT_TRUE(sound);
    // A thousand passes of 60 ms last a minute, so this channel cannot end by itself during the
    // test.
    auto stopped = sound->play(0, 1000);
    CompleteLog stoppedLog(*stopped, rt());
    auto other = sound->play(30, 1);
    CompleteLog otherLog(*other, rt());
    stopped->stop();
    // Its channel is free at once and a new play may take it.
    auto third = Sound::silence(40)->play();
    ASSERT_TRUE(third);
    CompleteLog thirdLog(*third, rt());
    // Waiting for both other reports gives a wrong one for the stopped channel time to show, also
    // if the third play took over its channel.
    ASSERT_TRUE(pumpUntil([&] { return !otherLog.at.empty() && !thirdLog.at.empty(); }, 5, 10));
    EXPECT_TRUE(stoppedLog.at.empty());
    EXPECT_FALSE(Sound::fromBytes(Bytes{1, 2, 3, 4}));
}

TEST_F(MixerSound, TheNullBackendTimesThePackedMusicAsTheMixerDecodesIt) {
    ASSERT_EQ(SoundSystem::backend(), SoundSystem::Backend::Mixer);
    const auto media = std::filesystem::path(ZENTROVE_TEST_APP_DIR) / "asset" / "media";
    int checked = 0;
    for (const char* name : {"bg_test_0.mp3", "bg_test_1.mp3", "battle.mp3"}) {
        SCOPED_TRACE(name);
        auto read = WholeFile::read(media / name);
        if (!read) continue;  // not packed in this build
        const Bytes& bytes = *read;
        auto decoded = Sound::fromBytes(bytes);
        ASSERT_TRUE(decoded);
        // Timed from the frame headers alone, then compared with the length after real decoding;
        // one frame is about 26.12 ms.
        auto timed = SoundFormat::lengthMs(bytes.data(), bytes.size());
        ASSERT_TRUE(timed);
        // Within one frame of the decoder's gapless length.
        EXPECT_NEAR(*timed, decoded->length(), 1152 * 1000.0 / 44100);
        ++checked;
    }
    // With no file found nothing was compared, so the test is marked skipped and not passed.
    if (checked == 0) GTEST_SKIP() << "no packed music in " << media;
}

}  // namespace
}  // namespace zentrove::platform::sound
