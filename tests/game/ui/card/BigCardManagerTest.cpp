// The big-card renderer with the build's card art: which pictures it loads
// first, that it waits for every one of them (failures included) before it
// draws, and the texture it hands over, face-sized and drawn at the scale
// from its top-left corner.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/loader/CImageCache.h"
#include "engine/loader/CLoaderCenter.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "game/support/ScriptedHttp.h"
#include "game/ui/card/BigCardManager.h"
#include "game/ui/card/CardFaceFixture.h"
#include "game/ui/card/CardView.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Texture.h"

namespace zentrove::test {
namespace {

using platform::display::BitmapData;

class BigCardManagerTest : public CardFaceFixture {
protected:
    // Renders and turns the loop until the callback came; counts the calls.
    BigCardManager::TexturePtr render(const Json& cardid, double scaleX = 1, double scaleY = 1) {
        calls = 0;
        BigCardManager::TexturePtr out;
        BigCardManager::drawBigCardToTextureWithScale(
            cardid,
            [this, &out](BigCardManager::TexturePtr t) {
                ++calls;
                out = std::move(t);
            },
            scaleX, scaleY);
        for (int i = 0; i < 300 && calls == 0; ++i) advance(10);
        return out;
    }
    // The size of a face drawn the way the renderer draws it, at scale 1.
    std::pair<int, int> faceSize(const std::string& award) {
        auto face = std::make_shared<CardView>();
        QCpuRootNode::o().addChild(face);
        face->refreshWithAwardData(award);
        QCpuRootNode::o().removeChild(face);
        return {static_cast<int>(std::floor(face->width())), static_cast<int>(std::floor(face->height()))};
    }
    static std::shared_ptr<BitmapData> pixelsOf(const BigCardManager::TexturePtr& t) {
        return t && t->surface() ? std::make_shared<BitmapData>(SDL_DuplicateSurface(t->surface())) : nullptr;
    }
    static int alphaAt(const BitmapData& b, int x, int y) { return static_cast<int>(b.getPixel32(x, y) >> 24); }

    int calls = 0;
};

TEST_F(BigCardManagerTest, LoadsThePicturesOfTheCardOrTheRewardFirst) {
    struct Case {
        Json cardid;
        std::vector<std::string> pictures;
    };
    const std::vector<Case> cases = {
        {2052, {"card_big_205_2.jpg", "group_4.png", "elemental_5.png", "rarity_4.png", "bigCardBorder_4.png"}},
        {"2052", {"card_big_205_2.jpg", "group_4.png", "elemental_5.png", "rarity_4.png", "bigCardBorder_4.png"}},
        {2001, {"card_big_201_1.jpg", "group_1.png", "elemental_1.png", "rarity_1.png", "bigCardBorder_1.png"}},
        {"coin:100", {"card_big_jinbi.jpg", "bigCardBorder_x.png", "rarity_1.png"}},
        {"fragment:1", {"card_big_fragment.jpg", "bigCardBorder_x.png", "rarity_1.png"}},
        {"vxticket:2", {"card_big_jingzuan.jpg", "bigCardBorder_x.png", "rarity_1.png"}},
        {"medal:2", {"card_big_jingzuan.jpg", "bigCardBorder_x.png", "rarity_1.png"}},
        {987654, {"bigCardBorder_1.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cardid.dump());
        EXPECT_EQ(BigCardManager::preloadListOf(c.cardid), c.pictures);
    }
}

TEST_F(BigCardManagerTest, WaitsForEveryPreloadFailedOnesIncludedThenDrawsWithoutThem) {
    // Everything of card 2052 but its art, which is asked of a resource server that never answers:
    // the art fails only when that download gives up, long after the others have arrived.
    ASSERT_NO_FATAL_FAILURE(copyMedia({"group_4.png", "elemental_5.png", "rarity_4.png", "bigCardBorder_4.png"}));
    ScriptedHttp http;
    http.hold();
    CEngine::enterDataModule("CDataPublicConfig");
    CEngine::setData("CDataPublicConfig", {{"RESOUNRCE_SERVER", http.base() + "/"}});
    const int rootChildren = QCpuRootNode::o().numChildren();
    BigCardManager::TexturePtr texture;
    int count = 0;
    BigCardManager::drawBigCardToTexture(2052, [&](BigCardManager::TexturePtr t) {
        ++count;
        texture = std::move(t);
    });
    EXPECT_EQ(count, 0) << "nothing is drawn before the pictures are in";
    ASSERT_TRUE(pumpUntil([&] { return http.requestCount() >= 1; }, 1, 10)) << "the art is asked for";
    advance(5000);
    for (const char* p : {"group_4.png", "elemental_5.png", "rarity_4.png", "bigCardBorder_4.png"})
        EXPECT_TRUE(CImageCache::o().contains(std::string("media/") + p)) << p;
    EXPECT_EQ(count, 0) << "the art has not failed yet";
    EXPECT_TRUE(CLoaderCenter::o().isLoading("media/card_big_205_2.jpg"));
    advance(125000);
    ASSERT_EQ(count, 1) << "called once the art has failed";
    EXPECT_FALSE(CImageCache::o().contains("media/card_big_205_2.jpg"));
    advance(500);
    EXPECT_EQ(count, 1) << "one call";
    EXPECT_EQ(QCpuRootNode::o().numChildren(), rootChildren) << "the face never stays on the root";

    ASSERT_TRUE(texture);
    auto pixels = pixelsOf(texture);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width(), static_cast<int>(texture->width()));
    EXPECT_GT(texture->width(), 250);
    EXPECT_GT(texture->height(), 400);
    // The art's place shows the big place-holder: the middle of the face is drawn.
    EXPECT_EQ(alphaAt(*pixels, pixels->width() / 2, pixels->height() / 2), 255);
}

TEST_F(BigCardManagerTest, ACoinRewardAtAScaleIsDrawnFromTheTopLeftOfAFaceSizedTexture) {
    ASSERT_NO_FATAL_FAILURE(copyMedia({"card_big_jinbi.jpg", "bigCardBorder_x.png", "rarity_1.png"}));
    const double scale = 291.0 / 382.0;
    auto texture = render("coin:100", scale, scale);
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(texture);
    const auto [w, h] = faceSize("coin:100");
    EXPECT_EQ(static_cast<int>(texture->width()), w);
    EXPECT_EQ(static_cast<int>(texture->height()), h);
    auto pixels = pixelsOf(texture);
    ASSERT_TRUE(pixels);
    const int drawnW = static_cast<int>(w * scale), drawnH = static_cast<int>(h * scale);
    // Inside the scaled face: drawn; right of it and below it: transparent.
    EXPECT_EQ(alphaAt(*pixels, drawnW / 2, drawnH / 2), 255);
    EXPECT_EQ(alphaAt(*pixels, 4, drawnH / 2), 255);
    EXPECT_EQ(alphaAt(*pixels, drawnW + 8, drawnH / 2), 0);
    EXPECT_EQ(alphaAt(*pixels, drawnW / 2, drawnH + 8), 0);
    EXPECT_EQ(alphaAt(*pixels, w - 2, h - 2), 0);
}

TEST_F(BigCardManagerTest, TwoScalesStretchTheFaceEachWay) {
    auto texture = render("diamond:5", 0.5, 1);
    ASSERT_TRUE(texture);
    auto pixels = pixelsOf(texture);
    ASSERT_TRUE(pixels);
    const int w = pixels->width(), h = pixels->height();
    EXPECT_EQ(alphaAt(*pixels, w / 4, h - 8), 255) << "full height";
    EXPECT_EQ(alphaAt(*pixels, w * 3 / 4, h / 2), 0) << "half width";
}

TEST_F(BigCardManagerTest, AnUnknownCardIdStillCallsBackWithAFaceSizedTexture) {
    ASSERT_NO_FATAL_FAILURE(copyMedia({"bigCardBorder_1.png"}));
    auto texture = render(987654);
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(texture);
    EXPECT_GT(texture->width(), 250);
    EXPECT_GT(texture->height(), 400);
}

}  // namespace
}  // namespace zentrove::test
