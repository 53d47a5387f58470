/*
 * Loads the bundles packed by the build and checks that the names the game asks for are in them:
 * sprites, a particle stream, digit pictures and a font. The fixture copies the packed folder into
 * the test's app folder, and the manager then loads from there through its usual queue. One test
 * follows the order of use, from the start bundles to the swap of the night hub for the day hub.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/loader/GpuBundleManager.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/display/gpu/GpuRenderer.h"
#include "platform/display/gpu/bundle/BitmapFont.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "platform/display/gpu/bundle/GpuBundle.h"
#include "support/UiTest.h"

using namespace zentrove;
namespace fs = std::filesystem;

namespace {

class PackedGpuBundles : public test::UiTest {
protected:
    // A failed ASSERT here ends SetUp and gtest then skips the test body, so a missing packed
    // folder is reported as just that and not as many missing symbols.
    void SetUp() override {
        UiTest::SetUp();
        const fs::path packed = fs::path(ZENTROVE_TEST_APP_DIR) / "asset/media/gpubundle/png";
        ASSERT_TRUE(fs::is_directory(packed));
        // The parent folder has to be there first: a recursive copy makes the target folder itself
        // but not the ones above it.
        fs::create_directories(appDir() / "asset/media/gpubundle");
        fs::copy(packed, appDir() / "asset/media/gpubundle/png", fs::copy_options::recursive);
    }
};

// What the loading screen does at start, on the bundles this build packed.
TEST_F(PackedGpuBundles, TheStartBundlesLoadWithProgressAndGiveTheirSymbols) {
    std::vector<double> ratios;
    bool done = false;
    // Has progress but no completion callback. The second list waits behind it in the queue, so
    // its done flag means that both lists have ended.
    GpuBundleManager::o().loadMultiGpuBundle({"battle_normal", "smallcard", "battle_gate"}, nullptr,
                                             [&](double r) { ratios.push_back(r); });
    GpuBundleManager::o().loadMultiGpuBundle({"mainSceneGpuCommon", "mainSceneGpu"}, [&] { done = true; });
    for (int i = 0; i < 100 && !done; ++i) advance(10);
    ASSERT_TRUE(done);
    EXPECT_EQ(ratios.back(), 1.0);
    auto& m = GpuBundleManager::o();
    for (const char* n : {"battle_normal", "smallcard", "battle_gate", "mainSceneGpuCommon", "mainSceneGpu"})
        EXPECT_TRUE(m.getBundle(n)) << n;

    auto battle = m.bundleAssetManager().getBundle("battle_normal");
    ASSERT_TRUE(battle);
    // The battle movie's particle stream and its digit font.
    auto particles = battle->createParticleSystem("particle_xiulizi");
    ASSERT_TRUE(particles);
    EXPECT_GT(particles->settings().maxParticles, 0);
    EXPECT_TRUE(battle->textureManager().getTexture("battle_normal"));
    for (int d = 0; d <= 9; ++d) {
        const std::string name = std::string("img_num_").append(std::to_string(d));
        EXPECT_TRUE(battle->hasImage(name)) << name;
        EXPECT_TRUE(battle->textureManager().getTexture(name)) << name;
    }
    // The font is looked up by the bundle's name in a shared register, so loading the bundle must
    // have entered it there.
    auto font = platform::gpu::BitmapFont::get("battle_normal");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->size(), 120);
    // At the font's own size of 120 nothing is scaled, so "42" is as wide as its two digits.
    // Doubling the width of the 4 holds because the 2 is equally wide.
    EXPECT_EQ(font->lineWidth("42", 120), 2 * battle->getTexture("img_num_4")->width());

    EXPECT_TRUE(m.getBundle("smallcard")->createSprite("spr_bigcard"));
    EXPECT_TRUE(m.getBundle("battle_gate")->createSprite("spr_kuafu")->getChildByName("kuafu"));
    EXPECT_TRUE(m.getBundle("mainSceneGpuCommon")->createSprite("spr_ms_userInfo"));
    EXPECT_TRUE(m.getBundle("mainSceneGpu")->createSprite("spr_ms_bgEarth"));

    // The hub's change to day: the night bundle goes, the day bundle comes.
    bool day = false;
    // The day bundle is loaded while the night one is still there; both have a symbol
    // spr_ms_bgEarth.
    m.loadGpuBundle("mainSceneGpu_day", [&] { day = true; });
    for (int i = 0; i < 50 && !day; ++i) advance(10);
    ASSERT_TRUE(day);
    // The true argument releases the night bundle whatever its count. The day sprite made
    // afterwards shows that this took nothing away from the other bundle.
    m.disposeGpuBundle("mainSceneGpu", true);
    EXPECT_FALSE(m.getBundle("mainSceneGpu"));
    EXPECT_TRUE(m.getBundle("mainSceneGpu_day")->createSprite("spr_ms_bgEarth"));
}

}  // namespace
