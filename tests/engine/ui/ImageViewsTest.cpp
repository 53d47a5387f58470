/*
 * Tests the views and preloaders that turn file names into pictures, both for the classic display
 * list and for the GPU one. A request goes through the loader centre to the image cache, and the
 * views or callbacks waiting for that file are then told; a cached file answers within the call.
 * Test files are written below the media folder first, and time is then advanced until loads end.
 * GPU views also share textures through a static table that counts uses, so the order of setting
 * sources and disposing views decides when a texture dies. Compressed textures are read from a
 * folder chosen by the device's manufacturer, which tests replace with a fake.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/loader/CImageCache.h"
#include "engine/loader/CLoaderCenter.h"
#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/ui/cpu/QCpuImagePreload.h"
#include "engine/ui/gpu/QELGtxPreload.h"
#include "engine/ui/gpu/QELImageLoader.h"
#include "platform/device/DeviceInfo.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/gpu/CompressedTexture.h"
#include "platform/display/gpu/Quad.h"
#include "support/TestRuntime.h"

namespace zentrove {
namespace {

using platform::display::BitmapData;
using platform::display::Sprite;
namespace fs = std::filesystem;

// Stands in for the real device so that a test can pick the manufacturer and with it the texture
// folder. The other answers are fixed fillers.
class FixedDevice : public platform::DeviceInfo {
public:
    explicit FixedDevice(std::string m) : _m(std::move(m)) {}
    std::string manufacturer() const override { return _m; }
    std::string osDescription() const override { return "test"; }
    std::optional<platform::ScreenSize> screenSize() const override { return std::nullopt; }
    std::vector<platform::NetworkInterfaceInfo> networkInterfaces() const override { return {}; }

private:
    std::string _m;
};

class ImageViews : public test::TestRuntime {
protected:
    void TearDown() override {
        // Takes away a fake device a test may have installed; the installation is global and would
        // otherwise reach the next test.
        platform::DeviceInfo::install(nullptr);
        TestRuntime::TearDown();
    }
    fs::path media() const { return appDir() / "asset" / "media"; }
    // Creates the parent folder of the file itself, so names with subfolders work too.
    void writePng(const std::string& name, int w, int h, uint32_t argb) {
        fs::create_directories((media() / name).parent_path());
        BitmapData(w, h, true, argb).savePng((media() / name).string());
    }
    // The path must include the platform folder, such as "gtxWindows/g1.gtx", because it is joined
    // to the media folder as it stands.
    void writeGtx(const std::string& path, int w, int h, uint8_t red) {
        // The bytes start at 255, and every fourth one from index 0 is then set to the given red.
        // The cast comes first so that the product is worked out in size_t and not in int.
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 255);
        for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = red;
        auto bytes = platform::display::CompressedTexture::encode(w, h, rgba);
        fs::create_directories((media() / path).parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before a test asks for it.
        std::ofstream(media() / path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Enough for files that exist; tests of missing files pump until the load is seen to end.
    void settle() { advance(20); }
    static std::shared_ptr<Sprite> holder() { return std::make_shared<Sprite>(); }
};

TEST_F(ImageViews, AClassicViewShowsItsPlaceHolderThenThePicture) {
    writePng("card_head_0000.png", 20, 10, 0xFF00FF00);
    auto view = std::make_shared<QCpuImageLoader>();
    auto ph = holder();
    view->setImageSource("card_head_0000.png", ph);
    // The source reads back with the "media/" prefix, the same form the cache and the loader
    // centre use as key.
    EXPECT_EQ(view->source(), "media/card_head_0000.png");
    EXPECT_FALSE(view->isLoaded());
    ASSERT_EQ(view->numChildren(), 1);
    EXPECT_EQ(view->getChildAt(0), ph);
    settle();
    EXPECT_TRUE(view->isLoaded());
    // Still one child: the picture takes the place-holder's position instead of being added to it.
    ASSERT_EQ(view->numChildren(), 1);
    ASSERT_TRUE(view->image());
    EXPECT_EQ(view->getChildAt(0), view->image());
    EXPECT_EQ(view->image()->bitmapData()->getPixel32(5, 5), 0xFF00FF00u);

    // A second view of a cached picture shows it within the call, with its own bitmap view.
    auto other = std::make_shared<QCpuImageLoader>();
    // Set before the source, because a cached picture is built inside setImageSource.
    other->setSmoothing(false);
    other->setImageSource("card_head_0000.png");
    EXPECT_TRUE(other->isLoaded());
    // The Bitmap objects differ so that each view can have its own parent and smoothing, while the
    // pixel data is shared.
    EXPECT_NE(other->image(), view->image());
    EXPECT_EQ(other->image()->bitmapData(), view->image()->bitmapData());
    EXPECT_FALSE(other->image()->smoothing());
}

TEST_F(ImageViews, TheSameNameTwiceDoesNothingAndALateEarlierSourceIsNeverShown) {
    writePng("a.png", 4, 4, 0xFFFF0000);
    writePng("b.png", 6, 6, 0xFF0000FF);
    auto view = std::make_shared<QCpuImageLoader>();
    view->setImageSource("a.png");
    // Replaces a.png while its load is still running; the view must ignore that earlier outcome
    // when it comes.
    view->setImageSource("b.png");
    view->setImageSource("b.png", holder());  // stored, not shown: no change of source
    settle();
    ASSERT_TRUE(view->image());
    EXPECT_EQ(view->image()->bitmapData()->width(), 6);
    EXPECT_EQ(view->numChildren(), 1);
    // a's load still ended and filled the cache for others.
    EXPECT_TRUE(CImageCache::o().contains("media/a.png"));
}

TEST_F(ImageViews, AClassicViewHeldByItsOwnerAloneStillShowsItsPicture) {
    // A view kept as a plain member (no shared owner) hears its loader too.
    writePng("owned.png", 5, 3, 0xFF112233);
    QCpuImageLoader view;
    view.setImageSource("owned.png", holder());
    settle();
    EXPECT_TRUE(view.isLoaded());
    ASSERT_TRUE(view.image());
    EXPECT_EQ(view.image()->bitmapData()->width(), 5);
    EXPECT_EQ(view.numChildren(), 1);

    // One that goes while the outcome is being delivered is not reached any more.
    writePng("late.png", 2, 2, 0xFF445566);
    auto gone = std::make_unique<QCpuImageLoader>();
    QCpuImageLoader stays;
    stays.setImageSource("late.png");
    auto drop = platform::listener([&] { gone.reset(); });
    // Listener order matters here. The view that stays starts the load, this listener comes
    // second, and the other view adds itself last. On completion this one destroys that view in
    // the middle of the delivery, before its turn.
    CLoaderCenter::o().getLoader("media/late.png")->addEventListener(CImageLoader::EVENT_COMPLETE, drop);
    gone->setImageSource("late.png");
    settle();
    EXPECT_FALSE(gone);
    EXPECT_TRUE(stays.isLoaded());
}

TEST_F(ImageViews, AFailedClassicViewKeepsItsPlaceHolder) {
    auto view = std::make_shared<QCpuImageLoader>();
    auto ph = holder();
    view->setImageSource("nothing_here.png", ph);
    // The end of the load is awaited here instead of a fixed time. The condition also holds after
    // a failure, which leaves isLoaded false.
    EXPECT_TRUE(pumpUntil([&] { return !CLoaderCenter::o().isLoading("media/nothing_here.png"); }, 1, 10));
    EXPECT_FALSE(view->isLoaded());
    EXPECT_EQ(view->getChildAt(0), ph);
    view->dispose();
    // Disposing empties the view, place-holder included.
    EXPECT_EQ(view->numChildren(), 0);
}

TEST_F(ImageViews, PicturePreloadsCallBackOnceAndDisposedOnesNever) {
    writePng("p.png", 3, 3, 0xFF112233);
    std::vector<std::shared_ptr<platform::display::Bitmap>> got;
    int calls = 0;
    auto first = QCpuImagePreload::preload("p.png", [&](auto b) {
        ++calls;
        got.push_back(b);
    });
    auto cancelled =
        QCpuImagePreload::preload("p.png", [&](auto) { ADD_FAILURE() << "a disposed preload called back"; });
    // Both requests are for the same file, so this shows that disposing one silences its own
    // callback and leaves the shared load and the other callback alone.
    cancelled->dispose();
    first.reset();  // the caller need not keep it
    settle();
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(got[0]->bitmapData()->getPixel32(1, 1), 0xFF112233u);
    // Cached now: the callback runs within the call.
    bool inside = false;
    QCpuImagePreload::preload("p.png", [&](auto b) { inside = b != nullptr; });
    EXPECT_TRUE(inside);
    // Starts out non-null so that the null given for a failed file can be told from a callback
    // that never ran.
    std::shared_ptr<platform::display::Bitmap> missing = got[0];
    QCpuImagePreload::preload("absent.png", [&](auto b) { missing = b; });
    EXPECT_TRUE(pumpUntil([&] { return missing == nullptr; }, 1, 10));
}

TEST_F(ImageViews, PreloadsOwnedByTheirCallerAloneCallBackWhileTheyLive) {
    writePng("own.png", 3, 2, 0xFF334455);
    writeGtx("gtxWindows/own.gtx", 2, 2, 7);
    QCpuImagePreload picture;
    QELGtxPreload texture;
    std::shared_ptr<platform::display::Bitmap> bitmap;
    platform::SharedBytes bytes;
    // On an object of the caller's own, the callback takes a leading nullptr_t before the result;
    // the static form takes the result alone.
    picture.preload("own.png", [&](std::nullptr_t, auto b) { bitmap = b; });
    texture.preload("own.gtx", [&](std::nullptr_t, auto b) { bytes = b; });
    // Gone before their outcome: nothing is called.
    {
        // Both end with this block, before time is advanced, so their loads cannot have been
        // delivered yet.
        QCpuImagePreload brief;
        QELGtxPreload briefTexture;
        brief.preload("own.png", [&](std::nullptr_t, auto) { ADD_FAILURE() << "a preload gone called back"; });
        briefTexture.preload("own.gtx", [&](std::nullptr_t, auto) { ADD_FAILURE() << "a preload gone called back"; });
    }
    settle();
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->bitmapData()->width(), 3);
    EXPECT_TRUE(bytes);
}

TEST_F(ImageViews, ListPreloadsEndOnceAfterEveryMemberFailuresIncluded) {
    int empty = 0;
    // An empty list has nothing to wait for and ends within the call.
    QCpuImagePreload::preloadList({}, [&] { ++empty; });
    EXPECT_EQ(empty, 1);

    writePng("l1.png", 2, 2, 0xFFFFFFFF);
    writePng("l2.png", 2, 2, 0xFFFFFFFF);
    int done = 0;
    // A missing file counts as ended, and the name listed twice must neither hold up the end nor
    // bring a second one.
    QCpuImagePreload::preloadList({"l1.png", "gone.png", "l2.png", "l1.png"}, [&] { ++done; });
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(pumpUntil([&] { return done > 0; }, 1, 10));
    // Leaves time for a second call to show up before the count is checked again.
    advance(50);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(CImageCache::o().contains("media/l1.png"));
    EXPECT_TRUE(CImageCache::o().contains("media/l2.png"));

    writeGtx("gtxWindows/g1.gtx", 2, 2, 9);
    int gtxDone = 0;
    QELGtxPreload::preloadList({"g1.gtx", "g_missing.gtx"}, [&] { ++gtxDone; });
    EXPECT_TRUE(pumpUntil([&] { return gtxDone > 0; }, 1, 10));
    EXPECT_EQ(gtxDone, 1);
    EXPECT_TRUE(CImageCache::o().contains("media/gtxWindows/g1.gtx"));
}

TEST_F(ImageViews, TexturePreloadsReadThePlatformsFolder) {
    // The last two makers share one folder, so Linux reads the Windows textures.
    const std::pair<const char*, const char*> cases[] = {
        {"iOS", "gtxiOs"}, {"Android", "gtxAndroid"}, {"Windows", "gtxWindows"}, {"Linux", "gtxWindows"}};
    uint8_t red = 10;
    for (const auto& [maker, folder] : cases) {
        platform::DeviceInfo::install(std::make_unique<FixedDevice>(maker));
        // Only the path is built here: the name keeps its ending and the file need not exist.
        EXPECT_EQ(QELGtxPreload::fullName("specialEvtbg.png"), std::string("media/") + folder + "/specialEvtbg.png");
        // The red value also makes the file name unique: tex10, tex20, tex30 and tex40. Without
        // that the Linux round could be answered from the cache by the Windows file.
        const std::string file = std::string(folder) + std::string("/tex").append(std::to_string(red)) + ".gtx";
        writeGtx(file, 1, 1, red);
        platform::SharedBytes got;
        auto p =
            QELGtxPreload::preload(std::string("tex").append(std::to_string(red)) + ".gtx", [&](auto b) { got = b; });
        // Unlike the picture preload above, disposing this one does not stop the callback, which
        // is still awaited below.
        p->dispose();  // cannot be cancelled
        EXPECT_TRUE(pumpUntil([&] { return got != nullptr; }, 1, 10)) << maker;
        EXPECT_TRUE(CImageCache::o().contains("media/" + file)) << maker;
        red += 10;
    }
}

// Follows one texture through its uses: the first view makes it, the second takes it from the
// table and raises the count to 2, and each dispose lowers it by one. At 0 the entry is removed
// and the texture disposed.
TEST_F(ImageViews, TwoGpuViewsShareOneTextureDisposedAfterTheLast) {
    writePng("shared.png", 12, 8, 0xFFFF8800);
    auto a = std::make_shared<QELImageLoader>();
    auto b = std::make_shared<QELImageLoader>();
    int shownA = 0;
    auto l = platform::listener([&] { ++shownA; });
    a->addEventListener(QELImageLoader::EVENT_IMAGE_COMPLETE, l);
    auto ph = std::make_shared<platform::gpu::Quad>(5, 5);
    a->setImageSource("shared.png", ph);
    EXPECT_EQ(a->getChildAt(0), ph);
    settle();
    EXPECT_EQ(shownA, 1);
    ASSERT_TRUE(a->image());
    EXPECT_EQ(a->image()->width(), 12);
    EXPECT_EQ(a->numChildren(), 1);  // the place-holder went
    b->setImageSource("shared.png");
    ASSERT_TRUE(b->image());  // at once, from the table
    EXPECT_EQ(b->image()->texture(), a->image()->texture());
    const auto* entry = QELImageLoader::sharedTexture("shared.png");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->count, 2);
    // Holds the texture on its own, so its state can still be read after the table entry has gone.
    auto texture = entry->texture;

    a->dispose();
    // Looked up afresh after each change, since the entry behind the old pointer may have been
    // removed.
    entry = QELImageLoader::sharedTexture("shared.png");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->count, 1);
    EXPECT_FALSE(texture->disposed());
    // Setting the current name again must not count as another use, or the single dispose below
    // would leave the texture alive.
    b->setImageSource("shared.png");  // the same name: nothing
    EXPECT_EQ(QELImageLoader::sharedTexture("shared.png")->count, 1);
    b->dispose();
    EXPECT_EQ(QELImageLoader::sharedTexture("shared.png"), nullptr);
    EXPECT_TRUE(texture->disposed());
}

TEST_F(ImageViews, AGpuViewAskingForMipmapsMakesItsTexturesWithThemAndASharedOneKeepsHowItWasMade) {
    writePng("gate.png", 16, 16, 0xFF00FF00);
    writePng("plain.png", 16, 16, 0xFF0000FF);
    auto mipped = std::make_shared<QELImageLoader>();
    // Has to come before the source, as the choice is made when the texture is created.
    mipped->setUseMipMap(true);
    mipped->setImageSource("gate.png");
    auto plain = std::make_shared<QELImageLoader>();
    plain->setImageSource("plain.png");
    settle();
    ASSERT_TRUE(mipped->image());
    ASSERT_TRUE(plain->image());
    EXPECT_TRUE(mipped->image()->texture()->mipMapping());
    // Level 1 is the first reduced size, so its presence shows that the levels were really built
    // and not just asked for.
    EXPECT_TRUE(mipped->image()->texture()->mipLevel(1));
    EXPECT_FALSE(plain->image()->texture()->mipMapping());
    // Another view asking for mipmaps shares the plain texture as it is.
    auto late = std::make_shared<QELImageLoader>();
    late->setUseMipMap(true);
    late->setImageSource("plain.png");
    ASSERT_TRUE(late->image());
    EXPECT_FALSE(late->image()->texture()->mipMapping());
    for (const auto& v : {mipped, plain, late}) v->dispose();
}

TEST_F(ImageViews, AGpuViewSwitchedAwayNeverShowsTheEarlierFile) {
    writePng("slow.png", 4, 4, 0xFF0000FF);
    writePng("ready.png", 7, 7, 0xFF00FF00);
    // Puts ready.png into the table first, so that the view under test can switch to it within the
    // call while slow.png is still loading.
    auto shower = std::make_shared<QELImageLoader>();
    shower->setImageSource("ready.png");
    settle();
    auto view = std::make_shared<QELImageLoader>();
    int shown = 0;
    auto l = platform::listener([&] { ++shown; });
    view->addEventListener(QELImageLoader::EVENT_IMAGE_COMPLETE, l);
    view->setImageSource("slow.png");
    view->setImageSource("ready.png");
    // The one event comes from the switch itself. The count must still be 1 after settling, when
    // the load of slow.png has ended.
    EXPECT_EQ(shown, 1);
    settle();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(view->image()->width(), 7);
    EXPECT_EQ(QELImageLoader::sharedTexture("slow.png"), nullptr);  // nobody made it
    // One use each for the view that loaded it and the one that switched to it.
    EXPECT_EQ(QELImageLoader::sharedTexture("ready.png")->count, 2);
}

TEST_F(ImageViews, AFailedGpuViewKeepsItsPlaceHolderAndSendsNothing) {
    fs::create_directories(media() / "gtxWindows");
    std::ofstream(media() / "gtxWindows" / "broken.gtx") << "ZGTX but not really";
    // Two ways to fail: one name has no file, the other is given a file whose content is no valid
    // texture.
    for (const char* name : {"missing.png", "broken.gtx"}) {
        auto view = std::make_shared<QELImageLoader>();
        int events = 0;
        // One listener serves both events, so a count of 0 means that neither completion nor
        // failure was sent.
        auto l = platform::listener([&] { ++events; });
        view->addEventListener(QELImageLoader::EVENT_IMAGE_COMPLETE, l);
        view->addEventListener(QELImageLoader::EVENT_IMAGE_FAIL, l);
        auto ph = std::make_shared<platform::gpu::Quad>(5, 5);
        view->setImageSource(name, ph);
        advance(200);
        EXPECT_TRUE(pumpUntil(
            [&] { return CLoaderCenter::o().isLoading(std::string("media/").append(std::string(name))) == false; }, 1,
            10));
        advance(50);
        EXPECT_EQ(events, 0) << name;
        EXPECT_EQ(view->getChildAt(0), ph) << name;
        EXPECT_EQ(view->image(), nullptr) << name;
        EXPECT_EQ(QELImageLoader::sharedTexture(name), nullptr) << name;
    }
}

TEST_F(ImageViews, AGpuViewShowsCompressedTexturesOfItsPlatform) {
    // Installed before the source is set, because the manufacturer decides the folder from which
    // bg.gtx is read.
    platform::DeviceInfo::install(std::make_unique<FixedDevice>("Android"));
    writeGtx("gtxAndroid/bg.gtx", 3, 2, 200);
    auto view = std::make_shared<QELImageLoader>();
    view->setImageSource("bg.gtx");
    EXPECT_TRUE(pumpUntil([&] { return view->image() != nullptr; }, 1, 10));
    EXPECT_EQ(view->image()->width(), 3);
    EXPECT_EQ(view->image()->height(), 2);
    ASSERT_TRUE(QELImageLoader::sharedTexture("bg.gtx"));
    // Switching the source gives the use back.
    view->setImageSource("other.png");
    EXPECT_EQ(QELImageLoader::sharedTexture("bg.gtx"), nullptr);
}

}  // namespace
}  // namespace zentrove
