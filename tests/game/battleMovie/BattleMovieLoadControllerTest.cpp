// The battle movie's per-duel art: loaded once into its own group, released at
// the battle's end, and a load that fails or never ends still calls back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/asset/AssetGroupManager.h"
#include "engine/engine/CEngine.h"
#include "game/support/GameUiTest.h"
#include "game/support/ScriptedHttp.h"
#include "game/ui/battleMovie/BattleMovieLoadController.h"
#include "platform/display/BitmapData.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/fs/WholeFile.h"

namespace zentrove::test {
namespace {

using Loader = BattleMovieLoadController;

// The answers a caller got, in order.
struct Answers {
    // One entry per call, so the size shows how often the callback ran and the values show what it
    // was told.
    std::vector<bool> got;
    Loader::Callback fn() {
        // The callback keeps a bare pointer to this object, so an Answers must stay where it is
        // for as long as a load can still answer.
        return [this](bool loaded) { got.push_back(loaded); };
    }
};

// The loader is reached through the static Loader::o(), so its list, flag and waiting callers
// would carry over from one test to the next. It is therefore reset on both sides of each test.
class MovieLoaderTest : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so the failure has to be
        // checked here before going on.
        if (HasFatalFailure()) return;
        Loader::reset();
    }
    void TearDown() override {
        // Reset comes before the base TearDown, the reverse of the order in SetUp.
        Loader::reset();
        GameUiTest::TearDown();
    }

    std::filesystem::path media(const std::string& path) const { return appDir() / "asset" / "media" / path; }
    // A one-frame atlas "<name>.xml" over "<name>.png".
    void putAtlas(const std::string& name) {
        // media("") ends in a separator, so its parent_path() is the media directory itself and
        // not the asset directory above it.
        std::filesystem::create_directories(media("").parent_path());
        platform::display::BitmapData picture(8, 8, true, 0xFF884422);
        ASSERT_TRUE(picture.savePng(media(name + ".png").string()));
        // The single SubTexture covers the whole 8x8 picture, and imagePath names the PNG written
        // just before.
        const std::string xml = "<TextureAtlas imagePath=\"" + name + ".png\"><SubTexture name=\"" + name +
                                "_stand0000\" x=\"0\" y=\"0\" width=\"8\" height=\"8\"/></TextureAtlas>";
        // A good write gives a false result here, hence ASSERT_FALSE, unlike savePng above.
        ASSERT_FALSE(platform::WholeFile::writeAtomic(media(name + ".xml"), platform::Bytes(xml.begin(), xml.end())));
    }
    // Takes the file name with its extension, whereas putAtlas takes the bare name and writes two
    // files.
    void putPicture(const std::string& file) {
        std::filesystem::create_directories(media("").parent_path());
        platform::display::BitmapData picture(4, 4, true, 0xFF2266AA);
        ASSERT_TRUE(picture.savePng(media(file).string()));
    }
    // Turns the loop (real time for the file reads) until the caller was answered.
    bool answered(const Answers& a, size_t n = 1) {
        // The test is "at least n", so a surplus answer passes here. The tests compare the whole
        // list or its size afterwards to catch one.
        return pumpUntil([&] { return a.got.size() >= n; }, 5, 20);
    }
    std::shared_ptr<platform::display::AssetManager> store() { return CEngine::assetManager(); }
};

TEST_F(MovieLoaderTest, LoadsTheListIntoItsGroupOnceAndReleasesIt) {
    // The ASSERTs inside putAtlas leave only the helper. The wrapper ends the test as well when
    // the art could not be written.
    ASSERT_NO_FATAL_FAILURE(putAtlas("B_s_renbubing_1"));
    ASSERT_NO_FATAL_FAILURE(putAtlas("B_h_renjiangnan_2"));
    ASSERT_NO_FATAL_FAILURE(putPicture("B_bg_3.png"));
    auto& loader = Loader::o();
    // The list holds file names with extensions, while the store is asked by bare name:
    // "B_bg_3.png" is found as the texture "B_bg_3".
    loader.setAssets({"B_s_renbubing_1.xml", "B_h_renjiangnan_2.xml", "B_bg_3.png"});
    Answers a;
    loader.loadAssets(a.fn());
    EXPECT_TRUE(loader.loading());
    EXPECT_FALSE(loader.hasLoaded()) << "not before the files are in";
    ASSERT_TRUE(answered(a));
    EXPECT_EQ(a.got, std::vector<bool>{true});
    EXPECT_TRUE(loader.hasLoaded());
    EXPECT_FALSE(loader.loading());
    ASSERT_TRUE(store()->getTextureAtlas("B_s_renbubing_1"));
    ASSERT_TRUE(store()->getTextureAtlas("B_h_renjiangnan_2"));
    ASSERT_TRUE(store()->getTexture("B_bg_3"));
    for (const auto& file : loader.assets()) {
        // The group manager keeps its records under the listed file name, extension included. The
        // group on the record ties the file to the loader's own group.
        const AssetsData* record = AssetGroupManager::o().loadedAsset(file);
        ASSERT_NE(record, nullptr) << file;
        EXPECT_TRUE(record->hasGroup(Loader::GROUP)) << file;
    }

    // Loaded: answered at once, nothing queued.
    Answers again;
    loader.loadAssets(again.fn());
    EXPECT_EQ(again.got, std::vector<bool>{true}) << "called back before loadAssets returned";
    EXPECT_EQ(AssetGroupManager::o().state(), AssetGroupManager::STATE_FREE);
    // Going past the full time-out would bring out a second answer if the immediate path had armed
    // a timer.
    advance(Loader::LOAD_TIMEOUT_MS + 100);
    EXPECT_EQ(again.got.size(), 1u) << "no time-out of a load that never started";
    EXPECT_EQ(a.got.size(), 1u);

    loader.disposeAssets();
    EXPECT_FALSE(loader.hasLoaded());
    EXPECT_FALSE(store()->getTextureAtlas("B_s_renbubing_1"));
    EXPECT_FALSE(store()->getTexture("B_bg_3"));
    EXPECT_TRUE(loader.assets().empty()) << "the list was the battle's";
}

// No list is set, so it is still empty after the reset, and an empty list counts as a successful
// load.
TEST_F(MovieLoaderTest, NothingToLoadCallsBackAtOnceAsLoaded) {
    auto& loader = Loader::o();
    Answers a;
    loader.loadAssets(a.fn());
    EXPECT_EQ(a.got, std::vector<bool>{true});
    EXPECT_TRUE(loader.hasLoaded());
    // Without a callback too.
    loader.setHasLoaded(false);
    // The flag was put back to false first, otherwise the earlier call would already have made the
    // next check true.
    loader.loadAssets();
    EXPECT_TRUE(loader.hasLoaded());
}

// One of the two files exists, so this also shows that a single failure makes the whole answer
// false and that the log names just the missing file.
TEST_F(MovieLoaderTest, AMissingFileCallsBackOnceWithFalseAndNamesIt) {
    ASSERT_NO_FATAL_FAILURE(putAtlas("B_s_renbubing_1"));
    auto& loader = Loader::o();
    loader.setAssets({"B_s_renbubing_1.xml", "B_s_nothere_2.xml"});
    Answers a;
    loader.loadAssets(a.fn());
    ASSERT_TRUE(answered(a));
    EXPECT_EQ(a.got, std::vector<bool>{false});
    EXPECT_FALSE(loader.hasLoaded());
    EXPECT_TRUE(
        logHas("[ERROR] [BattleMovieLoadController] files not loaded: B_s_nothere_2.xml; the hits play "
               "without the battle movie"));
    advance(Loader::LOAD_TIMEOUT_MS + 100);
    EXPECT_EQ(a.got.size(), 1u) << "the time-out of an ended load is gone";
    // A later call tries again, and again answers.
    Answers b;
    loader.loadAssets(b.fn());
    ASSERT_TRUE(answered(b));
    EXPECT_EQ(b.got, std::vector<bool>{false});
}

TEST_F(MovieLoaderTest, ALoadThatNeverEndsCallsBackWithFalseAtItsTimeOutAndALateEndChangesNothing) {
    ScriptedHttp http;
    http.hold();
    CEngine::enterDataModule("CDataPublicConfig");
    // The listed file is never written to disk, so the load turns to the server set here, which
    // holds the request open.
    CEngine::setData("CDataPublicConfig", {{"RESOUNRCE_SERVER", http.base() + "/"}});
    auto& loader = Loader::o();
    loader.setAssets({"B_s_held_1.xml"});
    Answers a;
    // Taken before loadAssets, so that the time spent pumping below can be subtracted from the
    // time-out.
    const double started = static_cast<double>(vclock().nowMicros()) / 1000.0;
    loader.loadAssets(a.fn());
    ASSERT_TRUE(pumpUntil([&] { return http.requestCount() >= 1; }, 1, 10)) << "the file is asked for";
    const double waited = static_cast<double>(vclock().nowMicros()) / 1000.0 - started;
    // Stops 50 ms short of the time-out. If pumping used 30 ms, this advances 10000 - 30 - 50 =
    // 9920 to reach 9950, and the later 100 lands on 10050, just past it.
    advance(Loader::LOAD_TIMEOUT_MS - waited - 50);
    EXPECT_TRUE(a.got.empty());
    EXPECT_TRUE(loader.loading());
    advance(100);
    EXPECT_EQ(a.got, std::vector<bool>{false});
    EXPECT_FALSE(loader.hasLoaded());
    EXPECT_FALSE(loader.loading());
    EXPECT_TRUE(
        logHas("[ERROR] [BattleMovieLoadController] the files did not arrive within 10000 ms; the hits play "
               "without the battle movie"));
    // The held download gives up much later: nobody is called again.
    advance(125000);
    EXPECT_EQ(a.got.size(), 1u);
    EXPECT_FALSE(loader.hasLoaded());
}

TEST_F(MovieLoaderTest, CallersDuringALoadWaitForItAndEachIsAnsweredOnce) {
    ASSERT_NO_FATAL_FAILURE(putAtlas("B_s_renqishi_2"));
    auto& loader = Loader::o();
    loader.setAssets({"B_s_renqishi_2.xml"});
    Answers first, second;
    loader.loadAssets(first.fn());
    loader.loadAssets(second.fn());
    // Only the second caller is waited for; the first must have its answer by then without more
    // pumping.
    ASSERT_TRUE(answered(second));
    EXPECT_EQ(first.got, std::vector<bool>{true});
    EXPECT_EQ(second.got, std::vector<bool>{true});
    // The condition is never true, so the loop runs its full course and gives a repeated answer
    // the chance to show up.
    pumpUntil([] { return false; }, 5, 1);
    EXPECT_EQ(first.got.size() + second.got.size(), 2u);
}

TEST_F(MovieLoaderTest, ReleasingDuringALoadAnswersTheWaitingWithFalse) {
    ASSERT_NO_FATAL_FAILURE(putAtlas("B_s_renqishi_2"));
    auto& loader = Loader::o();
    loader.setAssets({"B_s_renqishi_2.xml"});
    Answers a;
    loader.loadAssets(a.fn());
    loader.disposeAssets();
    // Nothing is pumped between the release and this check, so the answer has to come from within
    // disposeAssets itself.
    EXPECT_EQ(a.got, std::vector<bool>{false});
    EXPECT_FALSE(loader.loading());
    // The file already under way is allowed to finish first. Without this wait the store could be
    // empty merely because nothing had arrived yet.
    pumpUntil([] { return AssetGroupManager::o().state() == AssetGroupManager::STATE_FREE; }, 5, 10);
    advance(Loader::LOAD_TIMEOUT_MS + 100);
    EXPECT_EQ(a.got.size(), 1u);
    EXPECT_FALSE(loader.hasLoaded());
    EXPECT_FALSE(store()->getTextureAtlas("B_s_renqishi_2")) << "a released group keeps nothing that arrives late";
}

TEST_F(MovieLoaderTest, AtlasFilesFollowTheSoldierAnimTableWithItsFallbacks) {
    // The side, 1 or 2, becomes the number at the end of the file name.
    struct Case {
        bool hero;
        const char* id;
        int side;
        const char* file;
    };
    const Case cases[] = {
        {false, "1", 1, "B_s_renbubing_1.xml"},
        {false, "2", 2, "B_s_rengongjianbing_2.xml"},
        {false, "19", 1, "B_s_jixierenfeibing_1.xml"},
        {false, "20", 2, "B_s_jinglingqibing_2.xml"},
        // No row: the table's first row.
        {false, "77", 2, "B_s_renbubing_2.xml"},
        {false, "", 1, "B_s_renbubing_1.xml"},
        {true, "1013", 2, "B_h_renfanv_2.xml"},
        {true, "1001", 1, "B_h_renjiangnan_1.xml"},
        {true, "1015", 1, "B_h_jinglingnv_1.xml"},
        // No hero row: the default hero's atlas, the one the hero sprite then draws.
        {true, "1099", 1, "B_h_renjiangnan_1.xml"},
        {true, "3", 2, "B_h_renjiangnan_2.xml"},
    };
    for (const auto& c : cases) {
        // Labels a failure with the id and kind, such as "1013 hero", since the rows share one
        // EXPECT line.
        SCOPED_TRACE(std::string(c.id) + (c.hero ? " hero" : " soldier"));
        EXPECT_EQ(c.hero ? Loader::heroAtlasFile(c.id, c.side) : Loader::soldierAtlasFile(c.id, c.side), c.file);
    }
}

}  // namespace
}  // namespace zentrove::test
