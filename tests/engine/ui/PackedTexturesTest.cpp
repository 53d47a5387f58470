// The build's packed demo textures, read by the client's own loaders: the
// packer's atlas, compressed-texture and picture files in the shape the
// client reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <utility>
#include <vector>

#include "engine/asset/AssetGroupManager.h"
#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/ui/gpu/QELAnimationSequence.h"
#include "engine/ui/gpu/QELImageLoader.h"
#include "platform/display/gpu/AssetManager.h"
#include "support/TestRuntime.h"

namespace zentrove {
namespace {

namespace fs = std::filesystem;

// Copies the packed files into the test's own app directory under the same relative paths, so the
// loaders find them by their usual names.
class PackedTextures : public test::TestRuntime {
protected:
    void SetUp() override {
        TestRuntime::SetUp();
        const fs::path packed = fs::path(ZENTROVE_TEST_APP_DIR) / "asset";
        // Creates asset and media along the way. It has to come before the copying, since
        // copy_file makes no directories; copy_file throws when a source is absent, which fails
        // the test during set-up.
        fs::create_directories(appDir() / "asset" / "media" / "gtxWindows");
        for (const char* f : {"media/anim_demo.png", "media/anim_demo.xml", "media/card_head_0000.png",
                              "media/gtxWindows/demo_tile.gtx"})
            fs::copy_file(packed / f, appDir() / "asset" / f);
    }
};

TEST_F(PackedTextures, TheDemoAtlasLoadsAsAGroupAndAnimates) {
    // Set before anything is queued, because the finished atlas is fetched from this manager.
    AssetGroupManager::o().setDefaultGpuAsset(std::make_shared<platform::display::AssetManager>());
    // Starts outside the range the callback is expected to report, so reaching 1 proves that the
    // queue finished.
    double last = -1;
    AssetGroupManager::o().enqueueInGroup("demo", {"anim_demo.xml"});
    AssetGroupManager::o().loadQueue([&](double r) { last = r; });
    ASSERT_TRUE(pumpUntil([&] { return last == 1; }, 1, 10));
    auto atlas = AssetGroupManager::o().defaultGpuAsset()->getTextureAtlas("anim_demo");
    ASSERT_TRUE(atlas);
    QELAnimationSequence seq(atlas, {"spin", "burst"}, "spin", 10, true);
    EXPECT_EQ(seq.getAnimationReel("spin")->numFrames(), 6);
    EXPECT_EQ(seq.getAnimationReel("burst")->numFrames(), 4);
    EXPECT_EQ(seq.getAnimationReel("spin")->width(), 48);
    EXPECT_EQ(seq.getAnimationReel("burst")->height(), 64);
    seq.dispose();
}

TEST_F(PackedTextures, TheCompressedTileAndTheCardHeadShow) {
    auto tile = std::make_shared<QELImageLoader>();
    tile->setImageSource("demo_tile.gtx");
    auto head = std::make_shared<QCpuImageLoader>();
    head->setImageSource("card_head_0000.png");
    // Both loaders finish at their own pace, so the runtime is pumped until both have a picture.
    // Reading the sizes earlier could meet a null image.
    ASSERT_TRUE(pumpUntil([&] { return tile->image() && head->isLoaded(); }, 1, 10));
    EXPECT_EQ(tile->image()->width(), 64);
    EXPECT_EQ(tile->image()->height(), 32);
    const auto bitmap = head->image()->bitmapData();
    ASSERT_EQ(bitmap->width(), 118);
    ASSERT_EQ(bitmap->height(), 118);
    // A head picture fills its square (opaque to the corners) and is drawn, not
    // one flat colour: its middle row holds many colours.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {117, 0}, {0, 117}, {117, 117}, {59, 59}})
        EXPECT_EQ(bitmap->getPixel32(x, y) >> 24, 0xFFu) << x << "," << y;
    std::set<std::uint32_t> colours;
    // Row 59 is the middle one of 118; the set drops repeated colours, so its size is the number
    // of different ones.
    for (int x = 0; x < 118; ++x) colours.insert(bitmap->getPixel32(x, 59));
    EXPECT_GT(colours.size(), 20u);
}

}  // namespace
}  // namespace zentrove
