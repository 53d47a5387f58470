#pragma once
// The chapter map on the headless screen: the game's bundles, a player of a
// chosen level whose tutorials are all passed (unless a test lifts one), the
// story progress as records, and recorders in place of the screens the map
// opens. A map is opened through its module, or built straight from an art
// the test has shaped (more level clips, a figure moved).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "game/data/TableValue.h"
#include "game/data/story/CDataStory.h"
#include "game/data/story/StoryHeroAnimConfig.h"
#include "game/module/story/CModuleWorldMapChapter.h"
#include "game/support/GameUiTest.h"
#include "game/ui/battle/BattleAccountView.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/story/LevelItem.h"
#include "game/ui/story/WorldMapChapterFrontView.h"
#include "game/ui/story/WorldMapChapterView.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "support/RecordingModule.h"

namespace zentrove::test {

using json = zentrove::Json;

// Every tutorial the chapter map's scripts look at, passed far enough that none runs.
inline const std::vector<std::string>& chapterGuides() {
    static const std::vector<std::string> names = {"chapt_intro_1",
                                                   "chapt_intro_2",
                                                   "chapt_intro_3",
                                                   "chapt_intro_4",
                                                   "guide_card",
                                                   "guide_dig",
                                                   "guide_free_fight",
                                                   "gcard_deck_edit",
                                                   "guide_home_card_btn",
                                                   "gcard_upgrade",
                                                   "guide_home_shop_btn",
                                                   "gudie_shop",
                                                   "gudie_card_up_unlock",
                                                   "guide_card_up_first_in",
                                                   "guide3",
                                                   "guide_first_card",
                                                   "guide_card_edit_unlock",
                                                   "guide7_a",
                                                   "guide7_b",
                                                   "guide7_c",
                                                   "guide5",
                                                   "guide_tower",
                                                   "guide_eight_unlocked",
                                                   "first_in",
                                                   "guide2"};
    return names;
}

inline json record(int chapter, int level, int pass, bool isNew = false) {
    json r = {{"mapStageId", chapter}, {"stageLevelId", level}, {"passHardType", pass}, {"isFirstLoad", 1}};
    if (isNew) r["isNew"] = "1";
    return r;
}

// Levels 1..latest of a chapter; stars[i] for level i + 1 (0 beyond the list).
inline json chapterRecords(int chapter, int latest, const std::vector<int>& stars = {}) {
    json out = json::array();
    for (int l = 1; l <= latest; ++l)
        out.push_back(record(chapter, l, static_cast<size_t>(l - 1) < stars.size() ? stars[l - 1] : 0));
    return out;
}

inline json joined(std::initializer_list<json> lists) {
    json out = json::array();
    for (const auto& l : lists)
        for (const auto& r : l) out.push_back(r);
    return out;
}

class ChapterMapTest : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(
            loadBundles({"msgbox.bundle", "guidepig.bundle", "chapterFront.bundle", "worldmapchapter1.bundle",
                         "worldmapchapter2.bundle", "worldmapchapter5.bundle"}));
        auto& modules = CEngine::sharedEngine().moduleManager();
        for (const char* name : {"CModuleDifficultChoose", "CModuleTower", "CModuleDig", "CModuleShareWeibo",
                                 "CModuleDRAMA", "CModuleShop", "CModuleCardGroup", "CModuleHallFree"}) {
            recorders[name] = replaceWithRecorder(modules, name);
            ASSERT_TRUE(recorders[name]) << name;
        }
        BattleAccountView::_isChallengeAgine = false;
        StoryHeroAnimConfig::reset();
        CEngine::enterDataModule("CDataUserInfo");
        setPlayerLevel(30);
        CEngine::enterDataModule("CDataStoryProgress");
        CEngine::enterDataModule("CDataStory");
        passAllGuides();
        // The call layer over the scripted server before any map hears its pushes.
        scripted();
        starter = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(starter);
        advance(10);
    }
    void TearDown() override {
        if (_own) {
            if (_scene) QELDirector::o().dropScene(_scene);
            if (_own->parent()) _own->removeFromParent(true);
            _own.reset();
        }
        BattleAccountView::_isChallengeAgine = false;
        StoryHeroAnimConfig::reset();
        GameUiTest::TearDown();
    }

    void setPlayerLevel(int level) {
        CEngine::setData("CDataUserInfo", {{"uid", 101}, {"level", level}, {"energy", 30}});
    }
    void passAllGuides(const std::vector<std::string>& except = {}) {
        GuideService::reset();
        for (const auto& g : chapterGuides()) {
            if (std::find(except.begin(), except.end(), g) != except.end()) continue;
            for (int i = 0; i < 12; ++i) GuideService::inst().updateGuide2(g);
        }
    }
    void setProgress(const json& records) { CEngine::setData("CDataStoryProgress", records); }

    // Replaces a table and makes its reader read it again.
    void useTable(const std::string& name, const json& rows) {
        putTable(name, rows);
        if (name == "story") {
            CEngine::exitDataModule("CDataStory");
            CEngine::enterDataModule("CDataStory");
        }
        if (name == "stagelevelconfig") StoryHeroAnimConfig::reset();
    }

    CModuleWorldMapChapter* module() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleWorldMapChapter>(
            CModuleWorldMapChapter::NAME);
    }
    WorldMapChapterView* view() { return _own ? _own.get() : (module() ? module()->mainView() : nullptr); }

    // Opens the chapter through its module and waits for the map.
    void open(int chapter) {
        CEngine::enterModule(CModuleWorldMapChapter::NAME, {{"chapterId", chapter}});
        for (int i = 0; i < 300 && !view(); ++i) advance(10);
        ASSERT_TRUE(view()) << "the map of chapter " << chapter << " did not show\n"
                            << ::testing::PrintToString(logLines());
        advance(40);
    }

    // Moves the map so that a part of the art is on the screen, as a player drags to it.
    void bringIntoView(const platform::display::DisplayObject& part) {
        const double onScreen = part.localToGlobal({0, 0}).x;
        view()->setMapOffset(view()->mapOffset() + 480 - onScreen);
        advance(40);
    }

    // The chapter's art, made from its bundle, to be shaped before building a map on it.
    std::shared_ptr<platform::display::DisplayObjectContainer> makeArt(int chapter) {
        const auto bundle = CModuleWorldMapChapter::bundleName(chapter);
        loadBundles({bundle});
        auto cls = CClass::getClassDirect(CModuleWorldMapChapter::className(chapter), bundle);
        return cls ? std::dynamic_pointer_cast<platform::display::DisplayObjectContainer>(cls->create()) : nullptr;
    }
    std::shared_ptr<platform::display::DisplayObjectContainer> mapLayerOf(
        const std::shared_ptr<platform::display::DisplayObjectContainer>& art) {
        return std::dynamic_pointer_cast<platform::display::DisplayObjectContainer>(
            art->getChildByName("map_bg_layer"));
    }
    // Adds level clips up to count to the art, in a row under the others.
    void addLevelClips(const std::shared_ptr<platform::display::DisplayObjectContainer>& art, int count) {
        auto layer = mapLayerOf(art);
        for (int l = 1; l <= count; ++l) {
            const std::string name = "stageonelevel" + std::to_string(l);
            if (layer->getChildByName(name)) continue;
            auto cls =
                CClass::getClassDirect(WorldMapChapterFrontView::LEVEL_CLIP_CLASS, WorldMapChapterFrontView::BUNDLE);
            auto clip = cls ? cls->create() : nullptr;
            ASSERT_TRUE(clip) << "no level clip class";
            clip->setName(name);
            clip->setX(100.0 * l);
            clip->setY(480);
            layer->addChild(clip);
        }
    }
    // Builds a map on the art in a scene of its own, as the module does.
    void build(const std::shared_ptr<platform::display::DisplayObjectContainer>& art, int chapter) {
        _scene = std::make_shared<QCpuGpuScene>();
        _own = std::make_shared<WorldMapChapterView>(art, chapter, nullptr);
        _scene->cpuScene->normalLayer().addChild(_own);
        QELDirector::o().pushScene(_scene);
        advance(40);
        ASSERT_TRUE(_own->isInitialized());
    }

    // A story table of one chapter of count levels (three difficulties each), boss at the given levels.
    static json storyRows(int chapter, int count, const std::vector<int>& bosses = {}) {
        json rows = json::array();
        for (int l = 1; l <= count; ++l)
            for (int d = 1; d <= 3; ++d) {
                const bool boss = std::find(bosses.begin(), bosses.end(), l) != bosses.end() && d == 3;
                rows.push_back({{"id", CDataStory::levelId(chapter, l, d)},
                                {"bgid", "11"},
                                {"box", "1"},
                                {"headpic", "card_head_7010_1.png"},
                                {"boss", boss ? "1" : "0"},
                                {"conditions", "0"}});
            }
        return rows;
    }
    // Walk rows of a chapter: level l walks over frames (l - 1) * 10 + 1 - 9 .. (l - 1) * 10 + 1.
    static json walkRows(int chapter, int count) {
        json rows = json::array();
        for (int l = 1; l <= count; ++l) {
            const int stop = (l - 1) * 10 + 1;
            const int start = l == 1 ? 1 : stop - 9;
            rows.push_back({{"currentstagelevelid", "STAGE_LEVEL_" + std::to_string(chapter) + "_" + std::to_string(l)},
                            {"herostartfps", std::to_string(start)},
                            {"herostopfps", std::to_string(stop)}});
        }
        return rows;
    }

    std::string frontText(const std::string& part) {
        auto* tf = dynamic_cast<platform::display::TextField*>(view()->frontView()->part(part));
        return tf ? tf->text() : "<no " + part + ">";
    }
    int starFrame(int level, int star) {
        auto* item = view()->levelItem(level);
        auto* s = item ? item->star(star) : nullptr;
        return s && s->visible() ? s->currentFrame() : 0;
    }

    std::map<std::string, std::shared_ptr<RecordingModule>> recorders;
    std::shared_ptr<QCpuGpuScene> starter;
    std::shared_ptr<QCpuGpuScene> _scene;
    std::shared_ptr<WorldMapChapterView> _own;
};

}  // namespace zentrove::test
