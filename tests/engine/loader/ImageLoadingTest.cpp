/*
 * Follows pictures and texture files from disk, through a loader, to one of two events:
 * image_complete or image_err. CLoaderCenter hands the same loader to everyone asking for a path
 * until its outcome, and a decoded picture then goes into CImageCache, which holds 50 entries.
 * Texture loaders pass the raw bytes on and leave the cache alone. Tests attach their listeners
 * before loadImage and then pump the runtime until the outcome is heard, since reading does not
 * finish within the call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/loader/CGtxLoaderEvent.h"
#include "engine/loader/CImageCache.h"
#include "engine/loader/CImageLoaderEvent.h"
#include "engine/loader/CLoaderCenter.h"
#include "platform/display/BitmapData.h"
#include "support/PictureFiles.h"
#include "support/TestRuntime.h"

namespace zentrove {
namespace {

using platform::display::BitmapData;
namespace fs = std::filesystem;

// Every test starts with no cache and no loaders (the runtime fixture drops both).
class ImageLoading : public test::TestRuntime {
protected:
    // Loaders are asked for paths that start at media/, so "media/a.png" is the file written here
    // as asset/media/a.png.
    fs::path media() const { return appDir() / "asset" / "media"; }

    void writePng(const std::string& name, int w, int h, uint32_t argb) {
        fs::create_directories((media() / name).parent_path());
        BitmapData(w, h, true, argb).savePng((media() / name).string());
    }
    // Binary mode matters: several tests write picture headers with line-end bytes in them, which
    // a text stream may change on some platforms.
    void writeFile(const std::string& name, const std::string& bytes) {
        fs::create_directories((media() / name).parent_path());
        std::ofstream(media() / name, std::ios::binary) << bytes;
    }

    // Listens for both outcomes, in order.
    struct Heard {
        // An entry is added for each event heard, whichever outcome it was. A failure also adds a
        // null bitmap or null bytes, so the lists stay in step for one kind of loader.
        std::vector<std::string> types;
        std::vector<std::shared_ptr<BitmapData>> bitmaps;
        std::vector<platform::SharedBytes> bytes;
    };
    // The record is shared between the listener and the caller, and the listener does not hold the
    // loader. A test can therefore drop the loader and still read what was heard.
    template <class Loader>
    std::shared_ptr<Heard> listen(Loader& loader) {
        auto heard = std::make_shared<Heard>();
        auto l = platform::listener([heard](platform::Event& e) {
            heard->types.push_back(e.type());
            if (auto* i = e.as<CImageLoaderEvent>()) heard->bitmaps.push_back(i->bitmapData);
            if (auto* g = e.as<CGtxLoaderEvent>()) heard->bytes.push_back(g->gtxData);
        });
        loader.addEventListener("image_complete", l);
        loader.addEventListener("image_err", l);
        // The fixture keeps the listener for the whole test, so callers need to hold nothing but
        // the record.
        _keep.push_back(l);
        return heard;
    }
    // Gives false when the condition did not come true within the pumping allowed, so a lost event
    // fails a check and does not hang the test.
    bool settle(const std::function<bool()>& done) { return pumpUntil(done, 1, 10); }

    std::vector<platform::Listener> _keep;
};

using Value = CImageCache::Value;
// A new object on each call, so comparing pointers tells one cache entry from another.
CImageCache::BitmapPtr pic() { return std::make_shared<BitmapData>(1, 1); }

TEST_F(ImageLoading, TheFiftyFirstKeyEvictsTheOldest) {
    auto& cache = CImageCache::o();
    // A second reference to every picture, needed to look at k0 after the cache has let it go.
    std::vector<CImageCache::BitmapPtr> values;
    for (int i = 0; i < 51; ++i) {
        values.push_back(pic());
        cache.addCache(std::string("media/k").append(std::to_string(i)) + ".png", values.back());
    }
    // 51 keys went into 50 places: k0 was the oldest and is gone, k1 to k50 remain.
    EXPECT_EQ(cache.size(), 50u);
    EXPECT_EQ(cache.getBitmap("media/k0.png"), nullptr);
    for (int i = 1; i < 51; ++i)
        EXPECT_EQ(cache.getBitmap(std::string("media/k").append(std::to_string(i)) + ".png"), values[i]) << i;
    // An evicted value is not disposed: a view showing it keeps its pixels.
    EXPECT_EQ(values[0]->width(), 1);
}

// Follows the order of use. Adding k0 again moves it behind k49, which leaves k1 as the oldest, so
// k1 is the one that k50 pushes out.
TEST_F(ImageLoading, ReAddingReplacesWithoutGrowingAndAHitKeepsAKey) {
    auto& cache = CImageCache::o();
    for (int i = 0; i < 50; ++i) cache.addCache(std::string("k").append(std::to_string(i)), pic());
    auto newer = pic();
    cache.addCache("k0", newer);  // k0 is now the most recent, k1 the oldest
    EXPECT_EQ(cache.size(), 50u);
    EXPECT_EQ(cache.getBitmap("k0"), newer);
    EXPECT_TRUE(cache.getBitmap("k2"));  // a hit: k2 survives the next add
    cache.addCache("k50", pic());
    EXPECT_FALSE(cache.contains("k1"));
    EXPECT_TRUE(cache.contains("k2"));
    EXPECT_TRUE(cache.contains("k0"));
    // A miss changes nothing; bytes and pictures share the 50 places.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(cache.getCache("nothing")));
    // By now k1 is gone and k0 and k2 have been used again, so k3 is the oldest and makes room for
    // these bytes. Without the hit on k2 above, k2 would have gone in its place.
    cache.addCache("media/gtxWindows/t.gtx", std::make_shared<const platform::Bytes>(platform::Bytes{1, 2}));
    EXPECT_EQ(cache.size(), 50u);
    EXPECT_FALSE(cache.contains("k3"));
    EXPECT_EQ(cache.getBytes("media/gtxWindows/t.gtx")->size(), 2u);
    EXPECT_EQ(cache.getBitmap("media/gtxWindows/t.gtx"), nullptr);  // not a picture
}

TEST_F(ImageLoading, ConcurrentRequestsShareOneLoaderAndOneDecoding) {
    writePng("card_head_0001.png", 8, 6, 0xFF336699);
    auto& center = CLoaderCenter::o();
    auto a = center.getLoader("media/card_head_0001.png");
    auto b = center.getLoader("media/card_head_0001.png");
    ASSERT_EQ(a, b);
    auto heardA = listen(*a);
    auto heardB = listen(*b);
    a->loadImage("media/card_head_0001.png");
    b->loadImage("media/card_head_0001.png");  // ignored: one read
    // Waiting for the first listener is enough, as both listen to the same loader and hear the
    // same event.
    EXPECT_TRUE(settle([&] { return !heardA->types.empty(); }));
    // Leaves time for a second event, which a second read would bring.
    advance(50);
    // One event each, with the one picture that is now cached.
    ASSERT_EQ(heardA->types, std::vector<std::string>{"image_complete"});
    ASSERT_EQ(heardB->types, std::vector<std::string>{"image_complete"});
    // Pointers are compared, not pixels: two decodings of the same file would look alike and still
    // fail here.
    EXPECT_EQ(heardA->bitmaps[0], heardB->bitmaps[0]);
    EXPECT_EQ(heardA->bitmaps[0]->width(), 8);
    EXPECT_EQ(heardA->bitmaps[0]->getPixel32(3, 3), 0xFF336699u);
    EXPECT_EQ(CImageCache::o().getBitmap("media/card_head_0001.png"), heardA->bitmaps[0]);
    // The center forgot it: the next request is a new loader, and the old one stays silent.
    EXPECT_FALSE(center.isLoading("media/card_head_0001.png"));
    // The test still holds the old loader, so its address cannot be reused and a different pointer
    // really means a new loader.
    EXPECT_NE(center.getLoader("media/card_head_0001.png"), a);
    a->loadImage("media/card_head_0001.png");
    advance(50);
    EXPECT_EQ(heardA->types.size(), 1u);
}

// The center has to forget a loader before it is heard, not after. A finished loader stays silent
// when asked again, so a requester given the old one from inside its listener would wait for an
// event that never comes.
TEST_F(ImageLoading, ARequesterAskingAgainWhileHearingTheOutcomeGetsANewLoader) {
    writePng("a.png", 2, 2, 0xFFFFFFFF);
    auto a = CLoaderCenter::o().getLoader("media/a.png");
    CImageLoaderPtr during;
    auto l = platform::listener([&] { during = CLoaderCenter::o().getLoader("media/a.png"); });
    a->addEventListener("image_complete", l);
    a->loadImage("media/a.png");
    EXPECT_TRUE(settle([&] { return during != nullptr; }));
    EXPECT_NE(during, a);
}

TEST_F(ImageLoading, FailuresEndInImageErrAndCacheNothing) {
    writeFile("text.png", "not a picture at all");
    // A GIF decodes, but is no still picture of ours.
    writeFile("moving.png", std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 13));
    // A PNG whose header claims 100000 x 1 pixels (nothing behind it).
    std::string huge("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\0\0\x01\x08\x06\0\0\0", 29);
    writeFile("huge.png", huge);
    // A JPEG whose frame header claims 5000 x 5000 pixels.
    writeFile("huge.jpg", std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\x13\x88\x13\x88\x03\x01\x22\x00\x02\x11\x01", 18));
    // A real picture cut short inside its data.
    writePng("whole.png", 64, 64, 0xFF445566);
    // The finished file is read back so that it can be cut. A PNG's closing chunk takes 12 bytes,
    // so dropping 20 also cuts into the chunk before it, while the header with its size stays
    // whole.
    std::ifstream in(media() / "whole.png", std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    writeFile("cut.png", whole.substr(0, whole.size() - 20));
    // An SVG behind a JPEG's first bytes: the decoder's guess would take it.
    writeFile("disguised.jpg",
              "\xFF\xD8\xFF\xB5<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">"
              "<rect width=\"4\" height=\"4\"/></svg>");
    const char* names[] = {"media/missing.png", "media/text.png", "media/moving.png",   "media/huge.png",
                           "media/huge.jpg",    "media/cut.png",  "media/disguised.jpg"};
    for (const char* name : names) {
        auto loader = CLoaderCenter::o().getLoader(name);
        auto heard = listen(*loader);
        // Passes true, where AMissingFileFailsAlsoWhenTheServerMayBeAsked leaves the argument out;
        // a missing file ends in image_err either way.
        loader->loadImage(name, true);
        EXPECT_TRUE(settle([&] { return !heard->types.empty(); })) << name;
        EXPECT_EQ(heard->types, std::vector<std::string>{"image_err"}) << name;
        // Counts on image_err being a CImageLoaderEvent with no picture. With another event type
        // the list would be empty and front() would be invalid.
        EXPECT_EQ(heard->bitmaps.front(), nullptr);
        EXPECT_FALSE(CImageCache::o().contains(name)) << name;
        // A failed path is forgotten as a finished one is, so a later request can try again with a
        // new loader.
        EXPECT_FALSE(CLoaderCenter::o().isLoading(name)) << name;
    }
    EXPECT_TRUE(logHas("[WARN] image media/huge.png: the picture is larger than 4096 pixels a side"));
    EXPECT_TRUE(logHas("[WARN] image media/huge.jpg: the picture is larger than 4096 pixels a side"));
    EXPECT_TRUE(logHas("[WARN] image media/moving.png: no PNG or JPEG picture"));
    EXPECT_TRUE(logHas("[WARN] image media/cut.png: the picture is cut short"));
}

// 276 bytes asking for 65151 x 64565 pixels (12.6 GB) behind a stray byte and
// fill bytes the decoder skips: refused before the decoder sees it.
TEST_F(ImageLoading, AGiantJpegFrameBehindFillBytesNeverReachesTheDecoder) {
    using test::JpegFiles;
    // The 0x00 is the stray byte and the three 0xFF are fill, as the frame brings its own marker.
    // 65151 x 64565 is about 4.2 billion pixels, which at three bytes each gives the 12.6 GB.
    const std::string giant = JpegFiles::soi() + JpegFiles::app0() + JpegFiles::segment(0xFE, std::string(210, 'c')) +
                              JpegFiles::bytes({0x00, 0xFF, 0xFF, 0xFF}) + JpegFiles::frame(0xC0, 65151, 64565) +
                              JpegFiles::scan() + JpegFiles::eoi();
    // Pins the pieces put together above, so a change in the JpegFiles helpers shows here first.
    ASSERT_EQ(giant.size(), 276u);
    writeFile("giant.jpg", giant);
    auto loader = CLoaderCenter::o().getLoader("media/giant.jpg");
    auto heard = listen(*loader);
    loader->loadImage("media/giant.jpg", true);
    ASSERT_TRUE(settle([&] { return !heard->types.empty(); }));
    EXPECT_EQ(heard->types, std::vector<std::string>{"image_err"});
    EXPECT_FALSE(CImageCache::o().contains("media/giant.jpg"));
    // The event alone would not tell a refusal from a decoder that gave up; the logged reason
    // shows that the size check stopped it.
    EXPECT_TRUE(logHas("[WARN] image media/giant.jpg: the picture is larger than 4096 pixels a side"));
}

TEST_F(ImageLoading, AMissingFileFailsAlsoWhenTheServerMayBeAsked) {
    auto loader = CLoaderCenter::o().getLoader("media/nowhere.png");
    auto heard = listen(*loader);
    loader->loadImage("media/nowhere.png");
    EXPECT_TRUE(settle([&] { return !heard->types.empty(); }));
    EXPECT_EQ(heard->types, std::vector<std::string>{"image_err"});
    EXPECT_FALSE(CLoaderCenter::o().isLoading("media/nowhere.png"));
}

TEST_F(ImageLoading, EveryTextureReadEndsInItsOwnEventAndNothingIsCached) {
    writeFile("gtxWindows/t.gtx", "ZGTX-bytes");
    auto g = CLoaderCenter::o().getGtxLoader("media/gtxWindows/t.gtx");
    // Texture loaders are shared by path too, as long as the read has not ended.
    EXPECT_EQ(g, CLoaderCenter::o().getGtxLoader("media/gtxWindows/t.gtx"));
    auto heard = listen(*g);
    g->loadImage("media/gtxWindows/t.gtx");
    // Unlike a picture loader, this one does not ignore a second call: two reads, two
    // image_complete events.
    g->loadImage("media/gtxWindows/t.gtx");  // a second read
    EXPECT_TRUE(settle([&] { return heard->types.size() == 2; }));
    EXPECT_EQ(heard->types, (std::vector<std::string>{"image_complete", "image_complete"}));
    EXPECT_EQ(std::string(heard->bytes[0]->begin(), heard->bytes[0]->end()), "ZGTX-bytes");
    EXPECT_FALSE(CImageCache::o().contains("media/gtxWindows/t.gtx"));

    auto missing = CLoaderCenter::o().getGtxLoader("media/gtxWindows/none.gtx");
    auto none = listen(*missing);
    missing->loadImage("media/gtxWindows/none.gtx", true);
    EXPECT_TRUE(settle([&] { return !none->types.empty(); }));
    EXPECT_EQ(none->types, std::vector<std::string>{"image_err"});
    // As with pictures, the failure event comes with null in place of the bytes.
    EXPECT_EQ(none->bytes.front(), nullptr);
}

TEST_F(ImageLoading, ALoaderDroppedByEveryoneBeforeItsOutcomeIsSilent) {
    writePng("b.png", 2, 2, 0xFFFFFFFF);
    // Lives outside the block below, so the record can be read after the test has dropped its
    // loader.
    auto heard = std::make_shared<Heard>();
    {
        auto loader = CLoaderCenter::o().getLoader("media/b.png");
        heard = listen(*loader);
        loader->loadImage("media/b.png");
    }
    // The block has ended, so the center holds the last reference. Dropping it destroys the loader
    // with its read under way, and the returning read must find nobody to tell.
    CLoaderCenter::reset();  // the last holder goes before the read is back
    advance(50);
    EXPECT_TRUE(heard->types.empty());
}

}  // namespace
}  // namespace zentrove
