/*
 * Group loading is driven through the real manager: files are written to the media folder, queued
 * with enqueueInGroup, started with loadQueue, and the loop is pumped by settle() until the
 * manager is free. Progress reports are ratios of files done to files in the batch, and the tests
 * use them to pin down the order of loading. A batch started while another runs is parked until
 * that run ends. What was loaded is then looked up in the fixture's store, and
 * disposeAssetsByGroup must take it out again once no group holds it. The last tests cover base
 * names and the platform folders of compressed textures.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <set>
#include <string>
#include <vector>

#include "engine/asset/AssetFixture.h"
#include "engine/asset/AssetGroupManager.h"
#include "engine/asset/CAssetsCache.h"
#include "platform/device/DeviceInfo.h"
#include "platform/display/Texture.h"
#include "platform/display/gpu/CompressedTexture.h"
#include "platform/display/gpu/TextureAtlas.h"
#include "platform/sound/Sound.h"
#include "platform/sound/TestWav.h"

using namespace zentrove;
using namespace zentrove::platform;
using zentrove::test::Ratios;

namespace {

class AssetGroups : public test::AssetFixture {
protected:
    // Texture names registered now, in name order.
    std::string present(const std::vector<std::string>& names) const {
        // The result follows the order of the argument and has no separators, so callers pass
        // sorted names. With a and b asked for and just b loaded, the result is "b".
        std::string out;
        for (const auto& n : names)
            if (store->getTexture(n)) out += n;
        return out;
    }
};

TEST_F(AssetGroups, ARunLoadsTheLastQueuedFileFirstAndReportsZeroHalfOne) {
    putPng("a.png");
    putPng("b.png");
    std::vector<std::string> steps;
    groups().enqueueInGroup("g", {"a.png", "b.png"});
    groups().loadQueue([&](double r) { steps.push_back(std::to_string(r).substr(0, 3) + ":" + present({"a", "b"})); });
    // The zero report arrives inside loadQueue, before any file is in the store. The other reports
    // need the loop to run.
    EXPECT_EQ(steps, (std::vector<std::string>{"0.0:"}));
    EXPECT_EQ(groups().state(), AssetGroupManager::STATE_BUSY);
    ASSERT_TRUE(settle());
    // Files are taken from the end of the queue: b.png makes 1 of 2, cut from "0.500000" to "0.5",
    // then a.png makes 2 of 2.
    EXPECT_EQ(steps, (std::vector<std::string>{"0.0:", "0.5:b", "1.0:ab"}));
}

TEST_F(AssetGroups, AnEmptyRunReportsOneOnceAtOnce) {
    Ratios r;
    groups().loadQueue(r.fn());
    // With nothing to load there is no zero report and no need to pump: the single 1 comes before
    // loadQueue returns.
    EXPECT_EQ(r.seen, (std::vector<double>{1}));
    EXPECT_EQ(groups().state(), AssetGroupManager::STATE_FREE);
}

TEST_F(AssetGroups, ABatchParkedWhileARunGoesLoadsItsFirstCallFirstAndEachCallsLastPathFirst) {
    for (auto n : {"x", "a1", "a2", "b1"}) putPng(std::string(n) + ".png");
    groups().enqueueInGroup("X", {"x.png"});
    // This run keeps the manager busy, so the calls below are parked. It also shows that a run may
    // have no callback.
    groups().loadQueue(nullptr);
    groups().enqueueInGroup("A", {"a1.png", "a2.png"});
    groups().enqueueInGroup("B", {"b1.png"});
    std::vector<std::string> steps;
    groups().loadQueue([&](double r) {
        steps.push_back(std::to_string(r).substr(0, 4) + ":" + present({"a1", "a2", "b1"}));
    });
    EXPECT_TRUE(steps.empty());  // parked
    ASSERT_TRUE(settle());
    // Both enqueue calls before the second loadQueue form one batch of three. Call A goes first
    // with its last path, a2 (1/3, cut to "0.33"), then a1 (2/3, "0.66"), then call B with b1. A
    // batch that starts at once would begin with the last queued file instead.
    EXPECT_EQ(steps, (std::vector<std::string>{"0.00:", "0.33:a2", "0.66:a1a2", "1.00:a1a2b1"}));
    EXPECT_TRUE(store->getTexture("x"));
}

TEST_F(AssetGroups, TheBatchParkedLastRunsFirst) {
    for (auto n : {"x", "a", "b"}) putPng(std::string(n) + ".png");
    std::vector<std::string> order;
    auto note = [&](const std::string& who) {
        // The name is copied into the callback, since it outlives this call. The list is held by
        // reference and must live until settle() returns.
        return [&order, who](double r) { order.push_back(who + std::to_string(int(r * 100))); };
    };
    groups().enqueueInGroup("X", {"x.png"});
    groups().loadQueue(note("X"));
    groups().enqueueInGroup("A", {"a.png"});
    groups().loadQueue(note("A"));
    groups().enqueueInGroup("B", {"b.png"});
    groups().loadQueue(note("B"));
    ASSERT_TRUE(settle());
    // Parked batches behave like a stack: X starts at once, B was parked after A and so runs
    // before it. Reports of different batches never mix.
    EXPECT_EQ(order, (std::vector<std::string>{"X0", "X100", "B0", "B100", "A0", "A100"}));
}

TEST_F(AssetGroups, ALoadQueueCallWhileBusyWithNothingQueuedIsServedAfterTheRun) {
    putPng("x.png");
    std::vector<std::string> order;
    groups().enqueueInGroup("X", {"x.png"});
    groups().loadQueue([&](double r) {
        order.push_back("X" + std::to_string(int(r * 100)));
        // A caller that starts its own (empty) load from the last report is served too.
        if (r == 1) groups().loadQueue([&](double r2) { order.push_back("L" + std::to_string(int(r2 * 100))); });
    });
    groups().loadQueue([&](double r) { order.push_back("E" + std::to_string(int(r * 100))); });
    EXPECT_TRUE(logHas("[DEBUG] 等在资源不存在"));
    ASSERT_TRUE(settle());
    // E was parked while X ran and L was added during X's last report. The later one is served
    // first, as with parked batches that hold files. Both are empty, so each reports just 100.
    EXPECT_EQ(order, (std::vector<std::string>{"X0", "X100", "L100", "E100"}));
    EXPECT_EQ(groups().state(), AssetGroupManager::STATE_FREE);
}

TEST_F(AssetGroups, AFileTwoGroupsHoldIsReadOnceAndStaysUntilTheLastRelease) {
    putPng("shared.png");
    groups().enqueueInGroup("first", {"shared.png"});
    groups().loadQueue(nullptr);
    ASSERT_TRUE(settle());
    // The test keeps its own pointer, so that it can still ask the texture whether it was disposed
    // after the store has dropped it.
    auto texture = store->getTexture("shared");
    ASSERT_TRUE(texture);

    // Gone from disk: a second read would fail, but none is made.
    std::filesystem::remove(mediaFile("shared.png"));
    Ratios r;
    groups().enqueueInGroup("second", {"shared.png"});
    groups().loadQueue(r.fn());
    // No settle() is needed here: a file that is already held is finished inside loadQueue, so
    // both reports are in at once.
    EXPECT_EQ(r.seen, (std::vector<double>{0, 1}));  // completed at once
    EXPECT_TRUE(logHas("[DEBUG] loadQueue Exists group:{0} name:{1} secondshared"));
    // The second request adds its group to the existing record. This list decides how long the
    // file stays.
    EXPECT_EQ(groups().loadedAsset("shared.png")->relationGroupName, (std::vector<std::string>{"first", "second"}));

    // Releasing one of two holders must leave the very same texture in place, not a reloaded one.
    // The release of the last holder both unregisters and disposes it.
    groups().disposeAssetsByGroup("first");
    EXPECT_EQ(store->getTexture("shared"), texture);
    EXPECT_FALSE(texture->disposed());
    groups().disposeAssetsByGroup("second");
    EXPECT_FALSE(store->getTexture("shared"));
    EXPECT_TRUE(texture->disposed());
    EXPECT_FALSE(groups().loadedAsset("shared.png"));
    EXPECT_TRUE(logHas("[DEBUG] add to dispose queue shared.png"));
    EXPECT_TRUE(logHas("[DEBUG] dispose resource:shared.png"));
}

// Every kind a group loads is registered under its base name and gone after release.
TEST_F(AssetGroups, ReleasingAGroupRemovesEveryKindItRegistered) {
    putPng("pic.png");
    putPng("sheet.png", 32, 32);
    put("sheet.xml",
        R"(<TextureAtlas imagePath="sheet.png"><SubTexture name="part_1" x="0" y="0" width="8" height="8"/></TextureAtlas>)");
    // Four bytes for each pixel, so a 2 by 2 picture takes 16.
    std::vector<uint8_t> rgba(2 * 2 * 4, 200);
    put("gtxWindows/tex.gtx", display::CompressedTexture::encode(2, 2, rgba));
    put("table.json", R"({"k":"v"})");
    put("script.cmds", R"([1,2])");
    put("particle/fire.pex", "<particleEmitterConfig/>");
    put("layout.sxml", "<layout/>");
    put("voice.mp3", test::makeWav(100));
    struct Kind {
        const char* path;
        std::function<bool()> registered;
    };
    // The checks look into the store when they are called, so one table serves both for
    // "registered" after the load and for "gone" after the release.
    const std::vector<Kind> kinds = {
        {"pic.png", [&] { return store->getTexture("pic") != nullptr; }},
        {"sheet.xml", [&] { return store->getTextureAtlas("sheet") != nullptr; }},
        {"tex.gtx", [&] { return store->getTexture("tex") != nullptr; }},
        {"table.json", [&] { return store->getObject("table") != nullptr; }},
        {"script.cmds", [&] { return store->getObject("script") != nullptr; }},
        {"particle/fire.pex", [&] { return store->getXml("fire") != nullptr; }},
        {"layout.sxml", [&] { return store->getXml("layout") != nullptr; }},
        {"voice.mp3", [&] { return store->getSound("voice") != nullptr; }},
    };
    std::vector<std::string> paths;
    for (const auto& k : kinds) paths.push_back(k.path);
    // sheet.png is not among the paths. It is read because sheet.xml names it as its image.
    groups().enqueueInGroup("all", paths);
    groups().loadQueue(nullptr);
    ASSERT_TRUE(settle());
    for (const auto& k : kinds) EXPECT_TRUE(k.registered()) << k.path;
    // Both textures are fetched before the release, as the store can no longer give them out
    // afterwards and disposal is checked on the objects themselves.
    auto atlasTexture = store->getTextureAtlas("sheet")->texture();
    auto gtx = store->getTexture("tex");
    // An atlas part is found by its own name like any texture, and its frame is the rectangle from
    // the XML.
    EXPECT_EQ(store->getTexture("part_1")->frame(), (display::Rectangle{0, 0, 8, 8}));
    EXPECT_EQ((*store->getObject("table"))["k"], "v");

    groups().disposeAssetsByGroup("all");
    for (const auto& k : kinds) EXPECT_FALSE(k.registered()) << k.path;
    EXPECT_TRUE(atlasTexture->disposed());
    EXPECT_TRUE(gtx->disposed());
    for (const auto& k : kinds) EXPECT_FALSE(groups().loadedAsset(k.path)) << k.path;
}

TEST_F(AssetGroups, AnAtlasRegistersUnderItsImageNameWithoutAPlainTextureEntry) {
    putPng("movie/B_others.png", 16, 16);
    // The image path is relative to media/, not to the description's folder.
    put("atlases/B_others_desc.xml",
        R"(<TextureAtlas imagePath="movie/B_others.png"><SubTexture name="blood_01" x="4" y="4" width="4" height="8"/></TextureAtlas>)");
    groups().enqueueInGroup("BattleMC_battleMovie", {"atlases/B_others_desc.xml"});
    groups().loadQueue(nullptr);
    ASSERT_TRUE(settle());
    // The name comes from imagePath, movie/B_others.png, and not from the description file
    // B_others_desc.xml.
    auto atlas = store->getTextureAtlas("B_others");
    ASSERT_TRUE(atlas);
    EXPECT_FALSE(store->getTextureAtlas("B_others_desc"));
    EXPECT_EQ(atlas->texture()->width(), 16);
    EXPECT_EQ(store->getTexture("blood_01")->frame(), (display::Rectangle{4, 4, 4, 8}));
    EXPECT_TRUE(store->getTextures("B_others").empty());  // only the atlas holds the picture
    // The record is kept under the requested path but lists the name actually registered, which
    // here cannot be derived from that path.
    EXPECT_EQ(groups().loadedAsset("atlases/B_others_desc.xml")->relationObjectName,
              (std::vector<std::string>{"B_others"}));
}

TEST_F(AssetGroups, ParticleSettingsAndTheirPictureShareABaseNameWithoutConflict) {
    put("particle/ghostfire.pex", "<particleEmitterConfig><texture name=\"ghostfire.png\"/></particleEmitterConfig>");
    putPng("particle/ghostfire.png");
    put("sfx_op.mp3", test::makeWav(50));
    // Two of these files reduce to the name ghostfire. One goes to the XML documents and the other
    // to the textures, so neither replaces the other, and the release has to clear both.
    groups().enqueueInGroup("wakeUp", {"particle/ghostfire.pex", "particle/ghostfire.png", "sfx_op.mp3"});
    groups().loadQueue(nullptr);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(store->getXml("ghostfire"));
    EXPECT_EQ(std::string(store->getXml("ghostfire")->document_element().name()), "particleEmitterConfig");
    EXPECT_TRUE(store->getTexture("ghostfire"));
    EXPECT_TRUE(store->getSound("sfx_op"));
    groups().disposeAssetsByGroup("wakeUp");
    EXPECT_FALSE(store->getTexture("ghostfire"));
    EXPECT_FALSE(store->getXml("ghostfire"));
    EXPECT_FALSE(store->getSound("sfx_op"));
}

TEST_F(AssetGroups, AnimationListsNoteTheirRecordNamesAndRegisterNothing) {
    put("hero.anims", R"([{"name":"walk","frames":3},{"name":"hit"},{"frames":2},"junk"])");
    groups().enqueueInGroup("g", {"hero.anims"});
    groups().loadQueue(nullptr);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(groups().loadedAsset("hero.anims"));
    // The record without a name and the plain string are passed over, and neither makes the list
    // fail. The names stay in file order.
    EXPECT_EQ(groups().loadedAsset("hero.anims")->relationObjectName, (std::vector<std::string>{"walk", "hit"}));
    EXPECT_FALSE(store->getObject("hero"));
}

// Each bad file gives one line and registers nothing; the run goes on to 1.
TEST_F(AssetGroups, FilesThatCannotBeHadOrReadEndTheirLoadAndTheRunGoesOn) {
    putPng("good.png");
    put("bad.png", "not a picture");
    // Another kind of picture under a PNG's name never reaches a decoder that guesses the kind.
    put("xcf.png", std::string("gimp xcf file\0\xff\xff\xff\x7f\xff\xff\xff\x7f", 22));
    put("bad.xml", "<TextureAtlas><unclosed></TextureAtlas>");
    put("notatlas.xml", "<Layout imagePath=\"good.png\"/>");
    // The description itself is valid here. The picture it points to is what cannot be found, so
    // the expected line names nothere.png and not noimage.xml.
    put("noimage.xml", R"(<TextureAtlas imagePath="nothere.png"/>)");
    put("bad.json", "{\"a\":");
    put("bad.mp3", "ID3 but nothing else");
    put("gtxWindows/bad.gtx", "ZGTX....");
    // This is valid JSON, but an object where a list is required.
    put("bad.anims", R"({"name":"x"})");
    struct Case {
        const char* path;
        const char* line;
    };
    const Case cases[] = {
        {"missing.png", "no such asset: media/missing.png"},
        {"bad.png", "cannot decode picture media/bad.png"},
        {"xcf.png", "cannot decode picture media/xcf.png: no PNG or JPEG picture"},
        {"bad.xml", "cannot parse XML media/bad.xml"},
        {"notatlas.xml", "not a texture atlas: media/notatlas.xml"},
        {"noimage.xml", "no such asset: media/nothere.png"},
        {"bad.json", "cannot parse JSON media/bad.json"},
        {"bad.mp3", "cannot decode sound media/bad.mp3"},
        {"bad.gtx", "cannot decode compressed texture media/gtxWindows/bad.gtx"},
        {"bad.anims", "not a list of animations: media/bad.anims"},
    };
    // Being first in the list, good.png is loaded last, so it proves that the run survives all ten
    // failures before it.
    std::vector<std::string> paths{"good.png"};
    for (const auto& c : cases) paths.push_back(c.path);
    Ratios r;
    groups().enqueueInGroup("g", paths);
    groups().loadQueue(r.fn());
    ASSERT_TRUE(settle());
    ASSERT_FALSE(r.seen.empty());
    EXPECT_EQ(r.seen.back(), 1);
    // A failed file counts as done like any other: eleven files give eleven reports, plus the zero
    // at the start.
    EXPECT_EQ(r.seen.size(), paths.size() + 1);
    EXPECT_TRUE(store->getTexture("good"));
    for (const auto& c : cases) {
        EXPECT_EQ(logCount(c.line), 1u) << c.path;
        EXPECT_FALSE(groups().loadedAsset(c.path)) << c.path;
    }
    // Five of the broken files share the base name bad, so that name is looked up in several kinds
    // of storage.
    for (auto name : {"missing", "bad", "notatlas", "noimage", "nothere"}) {
        EXPECT_FALSE(store->getTexture(name)) << name;
        EXPECT_FALSE(store->getTextureAtlas(name)) << name;
        EXPECT_FALSE(store->getObject(name)) << name;
        EXPECT_FALSE(store->getSound(name)) << name;
    }
    EXPECT_FALSE(store->getTextureAtlas("good"));  // the non-atlas XML made none
}

TEST_F(AssetGroups, AFileThatFailedIsReadAgainByTheNextRequest) {
    groups().enqueueInGroup("g", {"late.png"});
    groups().loadQueue(nullptr);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(store->getTexture("late"));
    putPng("late.png");
    // The failure left no record behind, so the same path in the same group is not taken for a
    // file already held and goes to disk again.
    groups().enqueueInGroup("g", {"late.png"});
    groups().loadQueue(nullptr);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(store->getTexture("late"));
}

TEST_F(AssetGroups, AGroupReleasedWhileItsFilesLoadKeepsNothingOfThem) {
    for (auto n : {"a", "b", "c", "p"}) putPng(std::string(n) + ".png");
    Ratios r;
    groups().enqueueInGroup("g", {"a.png", "b.png"});
    groups().loadQueue(r.fn());
    // Parked for the same group, and for another one.
    groups().enqueueInGroup("g", {"c.png"});
    groups().enqueueInGroup("other", {"p.png"});
    Ratios parked;
    groups().loadQueue(parked.fn());
    // The release has to reach three places: b.png in the middle of its read, a.png still waiting
    // in the running batch, and c.png in the parked one. In that same parked batch p.png belongs
    // to another group and must survive.
    groups().disposeAssetsByGroup("g");  // b.png is being read
    ASSERT_TRUE(settle());
    // Both runs still end with 1 although their files were withdrawn, so a caller waiting for the
    // last report is not left hanging.
    EXPECT_EQ(r.seen.back(), 1);
    EXPECT_EQ(parked.seen.back(), 1);
    for (auto n : {"a", "b", "c"}) {
        EXPECT_FALSE(store->getTexture(n)) << n;
        EXPECT_FALSE(groups().loadedAsset(std::string(n) + ".png")) << n;
    }
    EXPECT_TRUE(store->getTexture("p"));
    // The read of b.png ends after its group has gone, finds no record to attach its result to,
    // and says so in the log.
    EXPECT_TRUE(logHas("[DEBUG] 增加资源关联对象错误,资源不存在!b.png"));
}

TEST_F(AssetGroups, APathWithoutANameIsRefusedAndNothingOfTheCallIsQueued) {
    putPng("a.png");
    try {
        // The good path stands first on purpose: the whole call is refused, so a.png must not stay
        // queued when the second path throws.
        groups().enqueueInGroup("g", {"a.png", "./..."});
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Could not extract name from String './...'");
    }
    Ratios r;
    groups().loadQueue(r.fn());
    // A lone 1 is the mark of an empty run. Had a.png been queued, a 0 would have come first.
    EXPECT_EQ(r.seen, (std::vector<double>{1}));
}

TEST_F(AssetGroups, FilesOfOtherKindsCompleteWithoutEffect) {
    put("notes.txt", "text");
    Ratios r;
    groups().enqueueInGroup("g", {"notes.txt"});
    groups().loadQueue(r.fn());
    // A kind the loader does not handle is finished inside loadQueue, so the run completes without
    // pumping and still reports in full.
    EXPECT_EQ(r.seen, (std::vector<double>{0, 1}));
    EXPECT_TRUE(logHas("[DEBUG] ignore res:{0} notes.txt"));
}

TEST_F(AssetGroups, AFolderIsQueuedAsTheUnionOfItsStorageAndApplicationFiles) {
    putPng("tips/app.png");
    putPng("tips/both.png");
    std::filesystem::create_directories(storageDir() / "asset" / "media" / "tips");
    // Storage pictures are 2 pixels wide, while putPng makes them 4 wide in the application
    // folder. The width of both.png therefore tells which copy was read.
    for (auto n : {"stored.png", "both.png"}) {
        display::BitmapData picture(2, 2, true, 0xFF00FF00);
        ASSERT_TRUE(picture.savePng((storageDir() / "asset" / "media" / "tips" / n).string()));
    }
    Ratios r;
    groups().enqueueDirInGroup("tips", "tips");
    groups().loadQueue(r.fn());
    ASSERT_TRUE(settle());
    // The zero report plus app, both and stored. Since both.png lies in the two folders but is
    // queued once, there are four reports and not five.
    EXPECT_EQ(r.seen.size(), 4u);  // three files
    for (auto n : {"app", "both", "stored"}) EXPECT_TRUE(store->getTexture(n)) << n;
    EXPECT_TRUE(groups().loadedAsset("tips/stored.png"));
    // The storage copy is the one read.
    EXPECT_EQ(store->getTexture("both")->width(), 2);
}

TEST(AssetGroupNames, BaseNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"otherSound/guide/guide1.mp3", "guide1"},
        {"particle/ghostfire.pex", "ghostfire"},
        {"B_s_fire_1.xml", "B_s_fire_1"},
        {"dir\\sub\\bg-test 0.mp3", "bg-test 0"},
        {"with%20space.png", "with space"},
        {"a.b.png", "a"},
        {"dir/.hidden/x.png", "x"},
    };
    // The name is the last path segment up to its first dot, so a.b.png gives "a". Backslashes
    // separate folders too, and %20 becomes a space.
    for (const auto& [path, name] : cases) EXPECT_EQ(AssetGroupManager::getName(path), name) << path;
    // In each of these nothing stands before the first dot of the last segment, and an empty name
    // is refused with an exception.
    for (const char* bad : {"", "/", "...", "./."})
        EXPECT_THROW(AssetGroupManager::getName(bad), std::invalid_argument) << bad;
}

// A device with a chosen manufacturer, the one value that varies between the cases below. The
// other answers are fixed or empty.
class FixedDevice : public DeviceInfo {
public:
    explicit FixedDevice(std::string m) : _m(std::move(m)) {}
    std::string manufacturer() const override { return _m; }
    std::string osDescription() const override { return "test"; }
    std::optional<ScreenSize> screenSize() const override { return std::nullopt; }
    std::vector<NetworkInterfaceInfo> networkInterfaces() const override { return {}; }

private:
    std::string _m;
};

class GtxFolders : public AssetGroups {
protected:
    // The installed device is shared by the whole process. It is taken out first so that later
    // tests do not pick their texture folder by the made-up manufacturer.
    void TearDown() override {
        DeviceInfo::install(nullptr);
        AssetGroups::TearDown();
    }
};

TEST_F(GtxFolders, ACompressedTextureIsReadFromThePlatformsFolder) {
    const std::pair<const char*, const char*> cases[] = {
        {"iOS 7", "gtxiOs"}, {"Android", "gtxAndroid"}, {"Linux", "gtxWindows"}, {"Windows", "gtxWindows"}};
    std::vector<uint8_t> rgba(4, 255);
    for (const auto& [maker, folder] : cases) {
        DeviceInfo::install(std::make_unique<FixedDevice>(maker));
        // The extension is recognised in either case and the file name is passed through
        // unchanged. Other kinds, such as the PNG on the next line, get no folder.
        EXPECT_EQ(CAssetsCache::resolvePath("common_bg.GTX"), std::string(folder) + "/common_bg.GTX");
        EXPECT_EQ(CAssetsCache::resolvePath("common_bg.png"), "common_bg.png");
        // Clearing the folder leaves one copy on disk, the one for the current manufacturer, so a
        // texture left from an earlier round cannot satisfy this one.
        std::filesystem::remove_all(appDir() / "asset" / "media");
        put(std::string(folder) + "/common_bg.gtx", display::CompressedTexture::encode(1, 1, rgba));
        groups().enqueueInGroup("BattleMC_battleMovie", {"common_bg.gtx"});
        groups().loadQueue(nullptr);
        ASSERT_TRUE(settle());
        EXPECT_TRUE(store->getTexture("common_bg")) << maker;
        // Without this release the next round would find common_bg.gtx already held and finish
        // without reading the new folder.
        groups().disposeAssetsByGroup("BattleMC_battleMovie");
        EXPECT_FALSE(store->getTexture("common_bg")) << maker;
    }
}

}  // namespace
