/*
 * Tests a head picture view that loads an image by name, stretches it to the size given at
 * construction and lays a VIP frame over it. Each test writes a small PNG into the app's media
 * folder, hands its bare name to setImageSource and pumps the runtime until the loader centre is
 * done with it. The level, set in the constructor or by setVip, takes effect on the frame when
 * setImageSource runs or the picture arrives. Pictures stay cached after loading, so the first
 * load of a file ends later while further ones end within the call.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/loader/CLoaderCenter.h"
#include "engine/ui/WidgetTestSupport.h"
#include "engine/ui/cpu/HeadImageLoader.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "support/TestRuntime.h"

namespace zentrove {
namespace {

namespace fs = std::filesystem;
using platform::display::BitmapData;
using platform::display::MovieClip;

class HeadPicture : public test::TestRuntime {
protected:
    // The load ends through a callback, so time is advanced before the flag is read. A fatal
    // failure in SetUp makes GoogleTest skip the test body, so no test runs without the bundle.
    void SetUp() override {
        TestRuntime::SetUp();
        test::copyBundles(appDir(), {"main.bundle"});
        bool loaded = false;
        CClass::loadBundle({"main.bundle"}, nullptr, [&] { loaded = true; });
        advance(50);
        ASSERT_TRUE(loaded);
    }
    void writePng(const std::string& name, int w, int h) {
        const auto media = appDir() / "asset" / "media";
        fs::create_directories(media);
        BitmapData(w, h, true, 0xFF336699).savePng((media / name).string());
    }
    // The loader centre knows files by their path with "media/" in front, while setImageSource
    // takes the bare name. A failed load also ends the wait, so callers must check isLoaded
    // themselves.
    void settle(const std::string& name) {
        ASSERT_TRUE(pumpUntil([&] { return !CLoaderCenter::o().isLoading("media/" + name); }, 1, 10));
    }
    static bool framed(const HeadImageLoader& head) {
        auto mc = head.getVipMC();
        return mc && mc->parent() == &head;
    }
    // Dereferences the frame clip without a check, so call it only after framed has been asserted.
    // It gives -1 when the clip has no movie clip child called vipMC, a value no expected frame
    // has.
    static int markFrame(const HeadImageLoader& head) {
        auto mark = std::dynamic_pointer_cast<MovieClip>(head.getVipMC()->getChildByName("vipMC"));
        return mark ? mark->currentFrame() : -1;
    }
    static bool frameShown(const HeadImageLoader& head) {
        auto f = head.getVipMC()->getChildByName("vipframe");
        return f && f->visible();
    }
};

TEST_F(HeadPicture, APictureIsScaledToTheLoaderSizeUnderTheVipFrame) {
    writePng("head_a.png", 100, 100);
    int calls = 0;
    auto head = std::make_shared<HeadImageLoader>(118, 118, -1, [&] { ++calls; });
    head->setVip(3);
    head->setImageSource("head_a.png");
    // The file is not cached yet, so the callback must not run inside setImageSource.
    EXPECT_EQ(calls, 0);
    settle("head_a.png");
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(head->isLoaded());
    ASSERT_TRUE(head->image());
    // 118 wanted over 100 in the file gives 1.18.
    EXPECT_DOUBLE_EQ(head->image()->scaleX(), 1.18);
    EXPECT_DOUBLE_EQ(head->image()->scaleY(), 1.18);
    ASSERT_TRUE(framed(*head));
    // The last child is drawn on top, so the frame has to be the last one to cover the picture.
    EXPECT_EQ(head->getChildAt(head->numChildren() - 1), head->getVipMC());
    EXPECT_TRUE(frameShown(*head));
    // The mark's frame is the level plus one: level 3 stands on frame 4.
    EXPECT_EQ(markFrame(*head), 4);
    EXPECT_DOUBLE_EQ(head->getVipMC()->scaleX(), 1.18);  // the frame art is 100 wide
    EXPECT_DOUBLE_EQ(head->getVipMC()->scaleY(), 1.18);
}

TEST_F(HeadPicture, EachAxisTakesItsOwnScaleAndTheLevelChoosesTheMark) {
    writePng("head_wide.png", 200, 50);
    struct Case {
        int level;
        bool frame;
        int mark;
    };
    // The file is 200 x 50 and the view 80 x 60, so the scales are 80 / 200 = 0.4 and 60 / 50 =
    // 1.2, without keeping proportions. The frame clip is scaled from its own width of 100, giving
    // 0.8. Only level 3 of these shows the vipframe child; the mark is there for each of them.
    for (auto c : {Case{1, false, 2}, Case{2, false, 3}, Case{3, true, 4}}) {
        auto head = std::make_shared<HeadImageLoader>(80, 60, c.level);
        head->setImageSource("head_wide.png");
        settle("head_wide.png");
        ASSERT_TRUE(head->isLoaded());
        EXPECT_DOUBLE_EQ(head->image()->scaleX(), 0.4);
        EXPECT_DOUBLE_EQ(head->image()->scaleY(), 1.2);
        ASSERT_TRUE(framed(*head)) << c.level;
        EXPECT_EQ(frameShown(*head), c.frame) << c.level;
        EXPECT_EQ(markFrame(*head), c.mark) << c.level;
        EXPECT_DOUBLE_EQ(head->getVipMC()->scaleX(), 0.8);
    }
}

TEST_F(HeadPicture, TheSamePathAgainOnlyRedrawsTheFrame) {
    writePng("head_b.png", 50, 50);
    int calls = 0;
    auto head = std::make_shared<HeadImageLoader>(100, 100, 1, [&] { ++calls; });
    head->setImageSource("head_b.png");
    settle("head_b.png");
    ASSERT_TRUE(framed(*head));
    EXPECT_EQ(markFrame(*head), 2);
    EXPECT_FALSE(frameShown(*head));
    auto picture = head->image();

    // Setting the same path again applies the new level within the call, so no settle is needed
    // before the checks.
    head->setVip(3);
    head->setImageSource("head_b.png");
    EXPECT_TRUE(frameShown(*head));
    EXPECT_EQ(markFrame(*head), 4);

    // Level 0 takes the frame off the view but keeps the clip, while picture and loaded state stay
    // as they were. The callback count remains 1 through both repeats.
    head->setVip(0);
    head->setImageSource("head_b.png");
    EXPECT_FALSE(framed(*head));
    EXPECT_TRUE(head->getVipMC());  // kept for later
    EXPECT_EQ(head->image(), picture);
    EXPECT_EQ(picture->parent(), head.get());
    EXPECT_TRUE(head->isLoaded());
    EXPECT_EQ(calls, 1);

    // An absent level reads back as -1, the value the other tests pass for no VIP.
    head->setVip(std::nullopt);
    EXPECT_EQ(head->vipLevel(), -1);
}

TEST_F(HeadPicture, CachedPicturesCallBackAtOnceAndFailedOnesNever) {
    writePng("head_c.png", 10, 10);
    auto first = std::make_shared<HeadImageLoader>(20, 20);
    first->setImageSource("head_c.png");
    settle("head_c.png");
    ASSERT_TRUE(first->isLoaded());
    EXPECT_FALSE(first->getVipMC());  // no level, no frame made

    int calls = 0;
    auto cached = std::make_shared<HeadImageLoader>(30, 30, -1, [&] { ++calls; });
    cached->setImageSource("head_c.png");
    EXPECT_EQ(calls, 1);
    EXPECT_DOUBLE_EQ(cached->image()->scaleX(), 3);

    int failed = 0;
    auto holder = std::make_shared<platform::display::Sprite>();
    // Level 3 would normally bring a frame; since the picture never arrives, none is made and the
    // place-holder stays.
    auto missing = std::make_shared<HeadImageLoader>(30, 30, 3, [&] { ++failed; });
    missing->setImageSource("no_such_head.png", holder);
    settle("no_such_head.png");
    // Time to catch a callback that comes after the load has ended.
    advance(50);
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(missing->isLoaded());
    EXPECT_EQ(holder->parent(), missing.get());
    EXPECT_FALSE(missing->getVipMC());
}

}  // namespace
}  // namespace zentrove
