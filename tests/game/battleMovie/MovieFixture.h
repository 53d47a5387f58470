/*
 * Runs a complete battle movie without drawing it and records what happens and when. A test builds
 * a round with card() and params(), hands it to mountHeadless() and moves time on with step() or
 * steps(). Phase changes reported by the view and exits reported by the recorder are stamped with
 * the same frame-counted time, so they can be compared directly. SetUp needs the actors' fixture
 * first, then the bundle and the art, before a view is mounted; TearDown undoes the static state
 * that would otherwise reach the next test.
 */
#pragma once
// The whole battle movie on the actors' test screen: art of known sizes for
// every row of the build's soldieranim table and every texture the movie
// asks for, the GPU bundle "battle_normal" from the build, a recorder
// standing in for the movie module, and the battle's chance seeded.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/asset/JsonManager.h"
#include "engine/engine/CEngine.h"
#include "engine/ui/gpu/QELAnimationSequence.h"
#include "engine/utils/LooseValue.h"
#include "game/battleMovie/MovieActorsFixture.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/BattleRandom.h"
#include "game/ui/battleMovie/BattleEffectLayer.h"
#include "game/ui/battleMovie/BattleMovieClock.h"
#include "game/ui/battleMovie/BattleMovieRootView.h"
#include "game/ui/battleMovie/BattleSoldier.h"
#include "game/ui/battleMovie/BattleSoldierLayer.h"
#include "game/ui/battleMovie/BattleTower.h"
#include "game/ui/battleMovie/CSoldierAnimManager.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Texture.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/display/gpu/GpuRenderer.h"
#include "platform/display/gpu/GpuStage.h"
#include "platform/display/gpu/TextureAtlas.h"
#include "support/RecordingModule.h"

namespace zentrove::test {

// Frame sizes of the drawn art.
struct MovieArtSizes {
    // Tests can work out expected positions from these numbers, and putArt() draws with the same
    // ones, so a change here moves both together.
    static constexpr int SOLDIER_W = 60, SOLDIER_H = 70;
    static constexpr int HERO_FRAMES = 4;  // each hero animation, at 10 a second (the actors' fixture's heroes)
    static constexpr double CASTLE_W = 160, CASTLE_H = 200;
    static constexpr double WARRIOR_W = 120, WARRIOR_H = 110;
    static constexpr double ICON_W = 48, FIGURE_W = 40;
    static constexpr double BAR_W = 200, BANNER_W = 400, BANNER_H = 200;
};

class MovieFixture : public MovieActorsFixture {
protected:
    using Sizes = MovieArtSizes;
    // heroArt() draws with the base fixture's HeroFrames while tests read Sizes, so the build
    // stops if the two drift apart.
    static_assert(Sizes::HERO_FRAMES == HeroFrames);

    void SetUp() override {
        MovieActorsFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so it has to be
        // asked for here before going on.
        if (HasFatalFailure()) return;
        prepareBundles();
        ASSERT_NO_FATAL_FAILURE(loadGpuBundles({"battle_normal"}));
        CSoldierAnimManager::reset();
        putArt();
        module = replaceWithRecorder(CEngine::sharedEngine().moduleManager(), "CModuleBattleMovie");
        ASSERT_TRUE(module);
        // The recorder's hooks are narrowed to the one counted here; the other hooks pass without
        // a trace in this fixture.
        module->trace = [this](const RecordingModule&, std::string_view hook, const Params&) {
            if (hook == "onDestroy") ++destroys;
        };
        module->whenExited = [this](const Params&) { exitTimes.push_back(clockSeconds()); };
        // Gives tests the same run of chances by default; a test that needs another outcome calls
        // seed() again with its own number.
        seed(1);
        BattleParams::clear();
    }
    // Works back from the movie to the stage: the fixture lets go of its view first, and the base
    // TearDown, which drops the GPU scene, comes last.
    void TearDown() override {
        view.reset();
        BattleMovieClock::clear();
        BattleRandom::reset();
        BattleParams::clear();
        CSoldierAnimManager::reset();
        MovieActorsFixture::TearDown();
    }

    // Before the bundle "battle_normal" is loaded: a test may put its own in the application folder.
    virtual void prepareBundles() {}

    void seed(uint32_t s) {
        // The generator is held by shared pointer so that copies of the source draw from one
        // sequence, and it lives as long as the source does. Values fall in the range from 0 up to
        // but not including 1.
        auto gen = std::make_shared<std::mt19937>(s);
        BattleRandom::setSource([gen] { return std::uniform_real_distribution<double>(0, 1)(*gen); });
    }

    // ---- art

    static std::shared_ptr<platform::display::Texture> blank(int w, int h, uint32_t argb = 0xFFFFFFFF) {
        // One flat colour is enough, as the art here matters by its size and name.
        return platform::display::Texture::fromBitmapData(platform::display::BitmapData(w, h, true, argb));
    }
    void putArt() {
        auto assets = CEngine::assetManager();
        ASSERT_TRUE(assets);
        std::vector<std::string> deads;
        // The atlases follow the build's table, so a new row gets its art without a change here.
        // Hero rows and soldier rows are told apart by which of the two set columns is filled.
        for (const auto& row : JsonTable()) {
            const std::string set = LooseValue::text(row.value("animset", Json()));
            const std::string hero = LooseValue::text(row.value("heroanimset", Json()));
            if (!hero.empty()) heroArt(hero);
            if (set.empty()) continue;
            std::vector<std::string> suffixes;
            for (const char* key : {"stand", "run", "comein", "arc"}) {
                const std::string suffix = LooseValue::text(row.value(key, Json()));
                // Two columns may name the same animation; if stand and run are both "_run", the
                // atlas gets its frames once.
                if (!suffix.empty() && std::find(suffixes.begin(), suffixes.end(), suffix) == suffixes.end())
                    suffixes.push_back(suffix);
            }
            // With four suffixes of four frames, atlasOf() lays out 16 frames in a sheet 960 wide
            // and 70 high for each side.
            soldierArt(set, suffixes, Sizes::SOLDIER_W, Sizes::SOLDIER_H, 4);
            const std::string dead = LooseValue::text(row.value("dead", Json()));
            // Collected over the whole table and drawn after the loop, because the death
            // animations go into one atlas under one name.
            if (!dead.empty() && std::find(deads.begin(), deads.end(), dead) == deads.end()) deads.push_back(dead);
        }
        deadArt(deads, Sizes::SOLDIER_W, Sizes::SOLDIER_H, 4);

        auto others = std::make_shared<platform::display::TextureAtlas>(blank(1024, 1024));
        // Regions all start at the sheet's corner and overlap. This works because tests look at
        // names and sizes, not pixels; a region only has to fit in 1024 x 1024.
        auto region = [&](const std::string& name, double w, double h) { others->addRegion(name, {0, 0, w, h}); };
        region("chengbao_1_full0000", Sizes::CASTLE_W, Sizes::CASTLE_H);
        for (int i = 0; i < 4; ++i) region("chengbao_1_pole000" + std::to_string(i), Sizes::CASTLE_W, Sizes::CASTLE_H);
        region("chengbao_1_gai0000", 100, 40);
        region("chengbao_2_flag0000", 30, 40);
        // These effects are numbered _01, _02 and so on, while the castle's frames above end in
        // four digits counted from 0000.
        for (const char* fx : {"fashi1_baoz", "fashi2_dimianbaoz"})
            for (int i = 1; i <= 6; ++i) region(std::string(fx) + "_0" + std::to_string(i), 80, 80);
        for (const char* fx : {"huoqiu", "shandonghuoqiu", "xiaohuoqiu"})
            for (int i = 1; i <= 3; ++i) region(std::string(fx) + "_0" + std::to_string(i), 50, 30);
        for (const char* fx : {"zhanshi1", "zhanshi2"})
            for (int i = 1; i <= 3; ++i)
                region(std::string(fx) + "_0" + std::to_string(i), Sizes::WARRIOR_W, Sizes::WARRIOR_H);
        region("B_skip", 134, 40);
        region("B_soldierBg", 240, 60);
        region("B_bloodBarBlueBar", Sizes::BAR_W, 20);
        region("B_bloodBarRedBar", Sizes::BAR_W, 20);
        region("B_bloodBarBlueHead", 50, 50);
        region("B_bloodBarRedHead", 50, 50);
        region("B_Stamina", Sizes::ICON_W, 48);
        region("B_gameResultWin", Sizes::BANNER_W, Sizes::BANNER_H);
        region("B_gameResultLose", Sizes::BANNER_W, Sizes::BANNER_H);
        assets->addTextureAtlas("B_others", others);

        auto minus = std::make_shared<platform::display::TextureAtlas>(blank(64, 64));
        for (int i = 1; i <= 12; ++i) {
            char n[32];
            // Gives "B_minus_01" to "B_minus_12", ten characters and the terminator, well within
            // the buffer.
            std::snprintf(n, sizeof n, "B_minus_%02d", i);
            minus->addRegion(n, {0, 0, Sizes::FIGURE_W, 48});
        }
        assets->addTextureAtlas("B_minusAtlas", minus);
        // The backgrounds are added as textures of their own, not as atlas regions, at the size of
        // the headless stage.
        for (const char* bg : {"B_bg", "B_bg_1", "B_bg_2", "B_bg_3"})
            assets->addTexture(bg, blank(960, 640, 0xFF204020));
    }
    // Gives no rows when the table is missing or is not an array; putArt() then draws only the
    // fixed art.
    static std::vector<Json> JsonTable() {
        std::vector<Json> out;
        auto t = JsonManagerTable("soldieranim");
        if (t.is_array())
            for (const auto& r : t) out.push_back(r);
        return out;
    }
    static Json JsonManagerTable(const std::string& name) {
        auto t = JsonManager::o().getJson(name);
        return t ? *t : Json(nullptr);
    }

    // ---- rounds

    // A card record of the movie's round.
    static Json card(int soldierid, int heroid, int blastid, int power = 5) {
        // The three ids are stored as text and the power as a number. An id of 13 becomes "13",
        // the same form as the table's soldierid.
        return {{"cardid", 2001},
                {"soldierid", std::to_string(soldierid)},
                {"heroid", std::to_string(heroid)},
                {"blastid", std::to_string(blastid)},
                {"power", power},
                {"cardname", "Card"}};
    }
    static Json params(int myBlood, int oppoBlood, bool win, int hasCrit, Json myCard, Json oppoCard) {
        Json round = {{"myChoose", {{"soldierNum", myBlood}, {"card", std::move(myCard)}}},
                      {"oppoChoose", {{"soldierNum", oppoBlood}, {"card", std::move(oppoCard)}}}};
        Json p = {{"round", round}, {"win", win}};
        // With 0 the key is left out altogether, so a round without a critical hit is one where
        // hasCrit is absent.
        if (hasCrit) p["hasCrit"] = hasCrit;
        return p;
    }

    // ---- the headless stage: the movie's clocks advanced frame by frame, nothing drawn

    void mountHeadless(Json p) {
        headless = std::make_shared<platform::gpu::GpuStage>(960, 640);
        view = std::make_shared<BattleMovieRootView>(std::move(p));
        // Set before the view joins the stage, so a phase that begins as it is added is recorded
        // as well.
        view->setPhaseListener([this](const std::string& phase) {
            phases.push_back(phase);
            phaseTimes.push_back(clockSeconds());
        });
        headless->addChild(view);
    }
    // One frame of 1/30 s on the movie clock and the animation clips' clock.
    void step() {
        auto* gpu = platform::gpu::GpuRenderer::current();
        const double dt = 1.0 / 30;
        // Moved before the clocks, so a callback fired during this frame is stamped with the
        // frame's end: 1/30 s in the first step.
        _time += dt;
        if (gpu) {
            // Advancing the movie clock here as well would move it twice in one frame; only
            // without a renderer are the two clocks driven by hand.
            gpu->juggler().advanceTime(dt);  // the movie clock is attached to it
        } else {
            BattleMovieClock::juggler().advanceTime(dt);
            QELAnimationSequence::juggler().advanceTime(dt);
        }
    }
    void steps(double seconds) {
        // Rounds to whole frames: 0.4 s gives 12 steps, and 0.01 s gives none.
        const int n = static_cast<int>(std::round(seconds * 30));
        for (int i = 0; i < n; ++i) step();
    }
    double clockSeconds() const { return _time; }
    // Sets back only the time used for stamps. The movie's clocks run on, and times already
    // recorded keep their old values.
    void resetClock() { _time = 0; }

    // Needs a mounted view; before mountHeadless() there is nothing to dereference.
    BattleEffectLayer& overlay() { return *view->effectLayer(); }

    std::shared_ptr<RecordingModule> module;
    int destroys = 0;
    // One entry per exit the recorder reports, in seconds of clockSeconds(), so its size is also
    // the number of exits.
    std::vector<double> exitTimes;
    // Filled together with phaseTimes, so the same index in both lists belongs to the same phase.
    std::vector<std::string> phases;
    // When each phase began, seconds of clockSeconds().
    std::vector<double> phaseTimes;
    std::shared_ptr<platform::gpu::GpuStage> headless;
    std::shared_ptr<BattleMovieRootView> view;

private:
    // Sum of the 1/30 s steps since the start or the last resetClock(); it does not follow the
    // base fixture's frame().
    double _time = 0;
};

}  // namespace zentrove::test
