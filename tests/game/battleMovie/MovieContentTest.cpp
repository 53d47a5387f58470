// The battle movie's art as this build packed it, loaded the way the client
// loads it: every animation the soldieranim table implies is in its atlas
// with its frames, the permanent atlases hold the castle, blasts and the
// overlay's textures, and the card panels of the bundle have their parts.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/asset/AssetFixture.h"
#include "engine/asset/CJsonArchive.h"
#include "engine/asset/CSoundArchive.h"
#include "engine/loader/GpuBundleManager.h"
#include "platform/display/Texture.h"
#include "platform/display/gpu/Image.h"
#include "platform/display/gpu/TextureAtlas.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "platform/display/gpu/bundle/BundleTextField.h"
#include "platform/display/gpu/bundle/GpuBundle.h"
#include "platform/fs/WholeFile.h"
#include "support/UiTest.h"

using namespace zentrove;
namespace fs = std::filesystem;

namespace {

// Root of the packed media that both fixtures below copy from; the folder itself is only read, and
// the files are loaded from copies in the application folder.
const fs::path packedMedia = fs::path(ZENTROVE_TEST_APP_DIR) / "asset/media";

// A file that cannot be read is recorded as a failure without ending the test, and the caller gets
// empty bytes. Callers that need content therefore check the result themselves, as with the load
// counts asserted above zero.
platform::Bytes packedFile(const std::string& path) {
    auto bytes = platform::WholeFile::read(packedMedia / path);
    EXPECT_TRUE(bytes) << path;
    return bytes ? *bytes : platform::Bytes{};
}

// A missing key and a value that is not a string both come back as "", so callers can test for an
// optional column with empty(). A number 8 in the table would also read as "".
std::string text(const Json& row, const char* key) {
    auto it = row.find(key);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Copies the packed movie art into the application folder, then lets tests load it through
// groups() and look at the result in store. The soldieranim rows are read straight from the packed
// archive, so the table tells the tests which atlases and animations to expect.
class MovieContent : public test::AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        // The movie's files of the packed folder, as the update leaves them in the application folder.
        const std::regex movie(R"(^(B_.*|common_bg|elemental_sx.*)\.(png|xml|gtx)$)");
        // The pattern is matched against the bare file name, so the subfolder does not matter for
        // the choice, but the relative path is kept for the copy. gtxWindows/B_bg.gtx, for
        // instance, lands under the same subfolder on the other side.
        for (const auto& entry : fs::recursive_directory_iterator(packedMedia)) {
            if (!entry.is_regular_file() || !std::regex_match(entry.path().filename().string(), movie)) continue;
            const auto to = mediaFile(fs::relative(entry.path(), packedMedia).string());
            fs::create_directories(to.parent_path());
            // Without overwrite_existing, copy_file reports an error when the target is already
            // there.
            fs::copy_file(entry.path(), to, fs::copy_options::overwrite_existing);
        }
        // This manager lives only until SetUp returns, so the table is copied out of it into the
        // member below.
        platform::display::AssetManager tables;
        ASSERT_GT(CJsonArchive::load(packedFile("alljson.zip"), tables), 0u);
        auto table = tables.getObject("soldieranim");
        ASSERT_TRUE(table);
        soldieranim = *table;
        ASSERT_TRUE(soldieranim.is_array());
    }

    // Loads the files in the group the movie uses and waits for the queue.
    void load(const std::string& group, const std::vector<std::string>& files) {
        // Starts at a value that cannot pass for a finished load, so a queue that never reports
        // its progress fails the comparison with 1.0 instead of slipping through.
        double last = -1;
        groups().enqueueInGroup(group, files);
        groups().loadQueue([&](double r) { last = r; });
        // A fatal assertion in this helper returns from the helper alone and the calling test goes
        // on. That is why the tests still check the atlases and textures they fetch.
        ASSERT_TRUE(settle());
        ASSERT_EQ(last, 1.0);
        for (const auto& f : files) ASSERT_TRUE(groups().loadedAsset(f)) << f;
    }

    // The frames of one animation: the atlas entries its name starts, which
    // must be that name followed by a two-digit frame number and nothing
    // else, so one animation never takes another's frames.
    std::vector<std::string> frames(const std::string& atlasName, const std::string& animation) {
        auto atlas = store->getTextureAtlas(atlasName);
        // The empty list returned here also makes the caller's frame count fail, so a missing
        // atlas shows up under the animation being checked as well.
        if (!atlas) {
            ADD_FAILURE() << "no atlas " << atlasName;
            return {};
        }
        const auto names = atlas->getNames(animation);
        // For "huoqiu" the entry "huoqiu_03" passes, while "huoqiu2_03" or "huoqiu_3" would be
        // picked up by the prefix and fail here. The animation name goes into the pattern
        // unescaped, so it must hold no regex characters.
        const std::regex frame(animation + "_[0-9][0-9]");
        for (const auto& n : names) EXPECT_TRUE(std::regex_match(n, frame)) << atlasName << ": " << n;
        return names;
    }

    // All frames of an animation share one size, so a pivot set once stands each of them.
    void expectOneSize(const std::string& animation) {
        // An empty list must stop here, because front() below needs at least one texture. The
        // first frame is the yardstick for the rest.
        const auto textures = store->getTextures(animation);
        ASSERT_FALSE(textures.empty()) << animation;
        for (const auto& t : textures) {
            EXPECT_EQ(t->width(), textures.front()->width()) << animation;
            EXPECT_EQ(t->height(), textures.front()->height()) << animation;
        }
    }

    // Copy of the packed table's rows, filled in SetUp and read by the tests that derive their
    // expected files from it.
    Json soldieranim;
};

TEST_F(MovieContent, TheTableHoldsTextRowsSoldiersFirstThenTheHeroes) {
    ASSERT_FALSE(soldieranim.empty());
    EXPECT_EQ(text(soldieranim[0], "soldierid"), "1");  // the lookup's fallback row
    EXPECT_EQ(text(soldieranim[0], "animset"), "renbubing");
    std::set<std::string> ids;
    // Set at the first hero row and not cleared again, so a soldier row further down fails. This
    // is how the order of the table is checked in a single pass.
    bool heroes = false;
    int heroRows = 0;
    for (const auto& row : soldieranim) {
        for (const auto& [key, value] : row.items()) EXPECT_TRUE(value.is_string()) << key << " of " << row.dump();
        // insert gives false in second when the id was already seen, so two rows with the same
        // soldierid fail.
        EXPECT_TRUE(ids.insert(text(row, "soldierid")).second) << row.dump();
        if (row.contains("heroanimset")) {
            heroes = true;
            ++heroRows;
            // A hero row holds soldierid and heroanimset and nothing more; a soldier column added
            // to it would raise the size to three.
            EXPECT_EQ(row.size(), 2u) << row.dump();
            const int id = std::stoi(text(row, "soldierid"));
            // Taken with the unique ids and the count of 15 at the end, this range means 1001 to
            // 1015 are each used once.
            EXPECT_TRUE(id >= 1001 && id <= 1015) << row.dump();
        } else {
            EXPECT_FALSE(heroes) << "a soldier row after the heroes: " << row.dump();
            // The columns arc and dead are left out of this list because a soldier may lack them;
            // the next test skips them when they are empty.
            for (const char* key : {"animset", "soldiertype", "step", "framecount", "comein", "stand", "run"})
                EXPECT_FALSE(text(row, key).empty()) << key << " of " << row.dump();
        }
    }
    EXPECT_EQ(heroRows, 15);
}

TEST_F(MovieContent, EverySoldierRowsAnimationsAreInBothSidesAtlasesWithTheirFrames) {
    // Rows can share an animation set, so the suffixes are merged per set and each atlas is queued
    // and checked once. A set enters the map only together with a suffix, so its entry is never
    // empty.
    std::map<std::string, std::set<std::string>> suffixes;  // by animation set
    std::set<std::string> deaths;
    for (const auto& row : soldieranim) {
        if (row.contains("heroanimset")) continue;
        for (const char* key : {"comein", "stand", "run", "arc"})
            if (!text(row, key).empty()) suffixes[text(row, "animset")].insert(text(row, key));
        if (!text(row, "dead").empty()) deaths.insert(text(row, "dead"));
    }
    // With no suffixes the loops below would run zero times and the test would pass without
    // checking anything.
    ASSERT_FALSE(suffixes.empty());
    // The death animations share this one atlas, unlike the other soldier animations, which have
    // an atlas per set and side.
    std::vector<std::string> files{"B_s_dead.xml"};
    for (const auto& [set, _] : suffixes)
        for (const char* side : {"_1", "_2"}) files.push_back("B_s_" + set + side + ".xml");
    load("BattleMC_battleMovie2", files);

    for (const auto& [set, sufs] : suffixes) {
        for (const char* side : {"_1", "_2"}) {
            const std::string animSet = set + side;
            for (const auto& suffix : sufs) {
                SCOPED_TRACE(animSet + suffix);
                // The shooting animation draws and looses over 10 frames; the others loop over 8.
                EXPECT_EQ(frames("B_s_" + animSet, animSet + suffix).size(), suffix == "_arc" ? 10u : 8u);
                expectOneSize(animSet + suffix);
                // About the size of a soldier on the field.
                const auto first = store->getTexture(animSet + suffix + "_01");
                // The frame count alone would let the numbering begin at _00; fetching _01 ties it
                // to the number the size checks here rely on.
                ASSERT_TRUE(first);
                EXPECT_GE(first->width(), 50);
                EXPECT_LE(first->width(), 80);
                EXPECT_GE(first->height(), 60);
                EXPECT_LE(first->height(), 80);
            }
        }
        // Both sides' soldiers are drawn at one size, so they meet alike.
        const auto suffix = *sufs.begin();
        // Only the alphabetically first suffix is compared across the sides, for example _arc
        // before _run. begin() is valid because a set has at least one suffix.
        const auto left = store->getTexture(set + "_1" + suffix + "_01");
        const auto right = store->getTexture(set + "_2" + suffix + "_01");
        ASSERT_TRUE(left && right) << set;
        EXPECT_EQ(left->width(), right->width()) << set;
        EXPECT_EQ(left->height(), right->height()) << set;
    }
    // These names come from the dead column and are not tied to an animation set, so they are
    // checked outside the loop over sets, again for both sides.
    for (const auto& dead : deaths) {
        for (const char* side : {"_1", "_2"}) {
            SCOPED_TRACE(dead + side);
            EXPECT_EQ(frames("B_s_dead", dead + side).size(), 8u);
            expectOneSize(dead + side);
        }
    }
}

TEST_F(MovieContent, EveryHeroRowStandsLiftsItsSwordAndFallsOnBothSides) {
    std::vector<std::string> sets, files;
    for (const auto& row : soldieranim)
        if (row.contains("heroanimset")) sets.push_back(text(row, "heroanimset"));
    // Fifteen sets on two sides queue 30 atlases. A shorter list would quietly check less, so the
    // count ends the test first.
    ASSERT_EQ(sets.size(), 15u);
    for (const auto& set : sets)
        for (const char* side : {"_1", "_2"}) files.push_back("B_h_" + set + side + ".xml");
    load("BattleMC_battleMovie2", files);
    // Frames expected per animation: standing 8, lifting the sword 10, falling 6. Repacked hero
    // art with another frame count has to change these numbers too.
    const std::pair<const char*, size_t> animations[] = {{"_stand", 8}, {"_jujian", 10}, {"_dead", 6}};
    for (const auto& set : sets) {
        for (const char* side : {"_1", "_2"}) {
            for (const auto& [suffix, count] : animations) {
                const std::string name = set + side + suffix;
                SCOPED_TRACE(name);
                EXPECT_EQ(frames("B_h_" + set + side, name).size(), count);
                expectOneSize(name);
            }
        }
    }
}

TEST_F(MovieContent, ThePermanentAtlasesHoldTheCastleTheBlastsAndTheOverlay) {
    // What the loading screen queues for the whole run.
    load("BattleMC_battleMovie", {"B_others.xml", "B_s_dead.xml", "B_minusAtlas.xml", "common_bg.gtx"});
    // These clips carry two-digit frame numbers as the soldiers do, so frames() can check them;
    // the pictures further down have fixed names and are looked up whole.
    const std::pair<const char*, size_t> animations[] = {
        {"chengbao_1_pole", 12}, {"fashi1_baoz", 12}, {"fashi2_dimianbaoz", 12}, {"huoqiu", 6},
        {"shandonghuoqiu", 8},   {"xiaohuoqiu", 6},   {"zhanshi2", 12},          {"zhanshi1", 8}};
    for (const auto& [name, count] : animations) {
        SCOPED_TRACE(name);
        EXPECT_EQ(frames("B_others", name).size(), count);
        expectOneSize(name);
    }
    // Single pictures, one entry each, at the sizes the movie places them by.
    const struct {
        const char* name;
        // A width of 0 means that only the presence of the picture is checked; the height is then
        // not looked at either.
        int width, height;
    } singles[] = {{"chengbao_1_full0000", 160, 250}, {"chengbao_1_gai0000", 0, 0},
                   {"chengbao_2_flag0000", 0, 0},     {"B_skip", 130, 44},
                   {"B_soldierBg", 235, 60},          {"B_bloodBarBlueBar", 220, 22},
                   {"B_bloodBarRedBar", 220, 22},     {"B_bloodBarBlueHead", 50, 50},
                   {"B_bloodBarRedHead", 50, 50},     {"B_Stamina", 50, 50},
                   {"B_gameResultWin", 420, 160},     {"B_gameResultLose", 420, 160}};
    auto others = store->getTextureAtlas("B_others");
    ASSERT_TRUE(others);
    for (const auto& s : singles) {
        SCOPED_TRACE(s.name);
        // The lookup goes by prefix, so this also fails when a second entry begins with the same
        // name, such as a "B_skip2" beside "B_skip".
        EXPECT_EQ(others->getNames(s.name), std::vector<std::string>{s.name});
        const auto t = others->getTexture(s.name);
        ASSERT_TRUE(t);
        if (s.width) {
            EXPECT_EQ(t->width(), s.width);
            EXPECT_EQ(t->height(), s.height);
        }
    }
    // The crumbling clip plays where the whole castle stood, frame for frame as large.
    const auto crumbling = others->getTexture("chengbao_1_pole_01");
    // 160 x 250 is the size demanded of chengbao_1_full0000 above, so the two expectations have to
    // change together.
    ASSERT_TRUE(crumbling);
    EXPECT_EQ(crumbling->width(), 160);
    EXPECT_EQ(crumbling->height(), 250);
    // The right castle's flag turns about its atlas pivot.
    EXPECT_TRUE(others->getPivot("chengbao_2_flag0000"));

    auto minus = store->getTextureAtlas("B_minusAtlas");
    ASSERT_TRUE(minus);
    for (int n = 1; n <= 12; ++n) {
        // Pads to two digits by hand: 9 gives "B_minus_09" and 10 gives "B_minus_10".
        const std::string name = std::string("B_minus_") + (n < 10 ? "0" : "") + std::to_string(n);
        EXPECT_TRUE(minus->getTexture(name)) << name;
    }
    // The neighbours on both ends must be absent, which pins the numbering to 01 through 12.
    EXPECT_FALSE(minus->getTexture("B_minus_00"));
    EXPECT_FALSE(minus->getTexture("B_minus_13"));
}

TEST_F(MovieContent, TheBattlefieldsAndTheElementPicturesLoad) {
    std::vector<std::string> files = {"B_bg.gtx", "B_bg_1.gtx", "B_bg_2.gtx", "B_bg_3.gtx"};
    for (int e = 1; e <= 7; ++e) files.push_back("elemental_sx" + std::to_string(e) + ".png");
    files.push_back("elemental_sx_guide.png");
    load("BattleMC_battleMovie2", files);
    for (const char* bg : {"B_bg", "B_bg_1", "B_bg_2", "B_bg_3"}) {
        const auto t = store->getTexture(bg);
        ASSERT_TRUE(t) << bg;
        EXPECT_EQ(t->width(), 960) << bg;
        EXPECT_EQ(t->height(), 640) << bg;
    }
    // Four distinct battlefields, not one picture four times.
    std::set<std::string> looks;
    for (const char* bg : {"B_bg", "B_bg_1", "B_bg_2", "B_bg_3"}) {
        // Compares the packed files byte for byte, since the loaded textures were only checked for
        // presence and size. Identical files collapse into one entry of the set and bring the
        // count below four.
        const auto bytes = packedFile(std::string("gtxWindows/") + bg + ".gtx");
        looks.insert(std::string(bytes.begin(), bytes.end()));
    }
    EXPECT_EQ(looks.size(), 4u);
    for (int e = 1; e <= 7; ++e) EXPECT_TRUE(store->getTexture("elemental_sx" + std::to_string(e))) << e;
    EXPECT_TRUE(store->getTexture("elemental_sx_guide"));
}

TEST_F(MovieContent, TheMoviesSoundsAreInTheEffectArchive) {
    // A manager of its own, so the sounds found below can only have come from this archive.
    platform::display::AssetManager sounds;
    ASSERT_GT(CSoundArchive::load(packedFile("allsound.zip"), sounds), 0u);
    for (const char* name : {"sb_arc", "sb_hit", "sb_bomb", "sb_tower", "sb_wave", "sb_wind", "s_skill_40"})
        EXPECT_TRUE(sounds.getSound(name)) << name;
}

// Loads the packed battle_normal bundle through GpuBundleManager from a copy in the application
// folder, then hands it to the tests, which build sprites from it and inspect their parts.
class MoviePanels : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        const fs::path packed = packedMedia / "gpubundle/png";
        // Checked first because fs::copy throws on a missing source, which would hide the plain
        // reason for the failure.
        ASSERT_TRUE(fs::is_directory(packed));
        // The copy creates the png folder itself but not the folders above it.
        fs::create_directories(appDir() / "asset/media/gpubundle");
        fs::copy(packed, appDir() / "asset/media/gpubundle/png", fs::copy_options::recursive);
        bool done = false;
        GpuBundleManager::o().loadMultiGpuBundle({"battle_normal"}, [&] { done = true; });
        // Loading finishes through the callback, so time is moved on until it has run. The limit
        // of 100 rounds turns a load that never ends into a failed assertion instead of a hang.
        for (int i = 0; i < 100 && !done; ++i) advance(10);
        ASSERT_TRUE(done);
        bundle = GpuBundleManager::o().getBundle("battle_normal");
        ASSERT_TRUE(bundle);
    }
    std::shared_ptr<platform::gpu::GpuBundle> bundle;
};

TEST_F(MoviePanels, EachCardPanelHasItsPartsAboveTheLanesMineLeftTheOpponentsRight) {
    // The cast gives null both when the sprite is missing and when it is of another type, so one
    // assertion covers both. The same holds for the parts looked up below.
    auto root = std::dynamic_pointer_cast<platform::gpu::BundleSprite>(bundle->createSprite("spr_moviePanel"));
    ASSERT_TRUE(root);
    platform::display::Rectangle mine, theirs;
    for (const char* panelName : {"myCardPanel", "oppoCardPanel"}) {
        SCOPED_TRACE(panelName);
        auto panel = std::dynamic_pointer_cast<platform::gpu::BundleSprite>(root->getChildByName(panelName));
        ASSERT_TRUE(panel);
        // The type counts as much as the name: a place must be a sprite, a text a BundleTextField
        // and a bar an Image, or the cast yields null.
        for (const char* place : {"headPos", "elementalPos", "rarityPos", "starPos"})
            EXPECT_TRUE(std::dynamic_pointer_cast<platform::gpu::BundleSprite>(panel->getChildByName(place))) << place;
        for (const char* field : {"nameText", "leadershipText", "powerText", "strengthText"})
            EXPECT_TRUE(std::dynamic_pointer_cast<platform::gpu::BundleTextField>(panel->getChildByName(field)))
                << field;
        for (const char* bar : {"expBar", "awakenBar"})
            EXPECT_TRUE(std::dynamic_pointer_cast<platform::gpu::Image>(panel->getChildByName(bar))) << bar;
        // Measured in the root's space, so the positions of the two panels can be compared with
        // each other and with the screen.
        const auto bounds = panel->getBounds(root.get());
        // Under the blood bars, above the soldiers' lanes (from y 210), about 230 x 120.
        EXPECT_GE(bounds.y, 62);
        EXPECT_LE(bounds.y + bounds.height, 210);
        // The tolerance of 20 allows widths from 210 to 250, and heights from 100 to 140 on the
        // next line.
        EXPECT_NEAR(bounds.width, 230, 20);
        EXPECT_NEAR(bounds.height, 120, 20);
        (std::string(panelName) == "myCardPanel" ? mine : theirs) = bounds;
    }
    // 480 is half of the 960 wide battlefield: my panel must end before the middle and the
    // opponent's must begin after it.
    EXPECT_LT(mine.x + mine.width, 480);
    EXPECT_GT(theirs.x, 480);
    // The head place holds a 64 x 64 picture inside its panel.
    auto panel = std::dynamic_pointer_cast<platform::gpu::BundleSprite>(root->getChildByName("myCardPanel"));
    ASSERT_TRUE(panel);
    const auto head = panel->getChildByName("headPos");
    ASSERT_TRUE(head);
    // The head's x and y are relative to its panel, so they are held against the panel's size and
    // not its position on the screen.
    EXPECT_LE(head->x() + 64, mine.width);
    EXPECT_LE(head->y() + 64, mine.height);
    // Looked up in the bundle by name, since these pictures are not among the named children
    // checked above.
    for (const char* image : {"img_cardbar_5", "img_cardbar_4", "img_cardbar_1", "img_moviestar", "img_movieemptystar"})
        EXPECT_TRUE(bundle->hasImage(image)) << image;
}

}  // namespace
