/*
 * Drives the bundle manager through loads, uses and releases, on small bundles written under the
 * test's app folder. A load adds a use of its name at once, but the reading happens while the
 * runtime is advanced, so most tests ask first, call settle() and then look at the callbacks, the
 * count and getBundle(). The manager is one shared object, so loads asked for in a row meet in the
 * same queue and the same counts. Failed loads are covered too: they still call back, but leave no
 * bundle behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loader/GpuBundleManager.h"
#include "platform/Diagnostics.h"
#include "support/GpuBundleFiles.h"
#include "support/TestRuntime.h"
#include "support/ZipBuilder.h"

using namespace zentrove;
using test::GpuBundleFiles;

namespace {

class GpuBundles : public test::TestRuntime {
protected:
    // The sink captures this fixture, so TearDown has to take it away again before the fixture is
    // destroyed.
    void SetUp() override {
        TestRuntime::SetUp();
        platform::setNoticeSink([this](const std::string& t) { notices.push_back(t); });
        for (const char* name : {"arena", "battle_normal", "smallcard", "battle_gate"}) writeBundle(name);
    }
    void TearDown() override {
        platform::setNoticeSink(nullptr);
        TestRuntime::TearDown();
    }
    // One 8 x 8 picture and one image symbol that names it as its texture. Both are called img_a,
    // so a test can ask a loaded bundle for the texture or for the image under the same name.
    static GpuBundleFiles files() {
        GpuBundleFiles b;
        b.pictures = {{"img_a", 8, 8, 0xFF336699}};
        b.symbols = {{"img_a", {{"kind", "image"}, {"texture", "img_a"}}}};
        return b;
    }
    void writeBundle(const std::string& name) { files().writeTo(appDir() / "asset/media/gpubundle/png" / name); }
    GpuBundleManager& m() { return GpuBundleManager::o(); }
    // Advances 50 steps of 5, 250 in all, whatever has happened by then. With no early exit, a
    // callback that came twice would be caught by the checks on done that follow.
    void settle() {
        for (int i = 0; i < 50; ++i) advance(5);
    }
    std::vector<std::string> notices;
};

TEST_F(GpuBundles, FoldersFollowThePlatformOfThisDevice) {
    EXPECT_EQ(m().platForm(), "png");
    EXPECT_EQ(m().platFormGtx(), "png");
    EXPECT_EQ(m().bundleFolder("arena"), "asset/media/gpubundle/png/arena/");
    // Asking for the GTX format changes nothing here, as platFormGtx() also answers "png".
    EXPECT_EQ(m().bundleFolder("arena", GpuBundleManager::FORMAT_GTX), "asset/media/gpubundle/png/arena/");
}

TEST_F(GpuBundles, LoadingCompletesOnceTheBundleCanBeTaken) {
    int done = 0;
    m().loadGpuBundle("arena", [&] {
        ++done;
        EXPECT_TRUE(m().getBundle("arena"));
    });
    // The first load does not call back from inside the call, so the getBundle() check in the
    // callback runs during settle().
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(m().getBundle("arena"));
    settle();
    EXPECT_EQ(done, 1);
    ASSERT_TRUE(m().getBundle("arena"));
    EXPECT_TRUE(m().getBundle("arena")->createImage("img_a"));
    // Loaded already: completes before the call returns.
    m().loadGpuBundle("arena", [&] { ++done; });
    EXPECT_EQ(done, 2);
    // The second call read nothing but still counts as a use, so two disposals are needed to
    // release the bundle.
    EXPECT_EQ(m().count("arena"), 2);
}

TEST_F(GpuBundles, TwoUsesAndOneDisposeKeepIt) {
    m().loadGpuBundle("arena");
    m().loadGpuBundle("arena");
    settle();
    // Held by the test, so the texture object can still be asked about its state after the bundle
    // has gone.
    auto texture = m().getBundle("arena")->getTexture("img_a");
    m().disposeGpuBundle("arena");
    EXPECT_EQ(m().count("arena"), 1);
    EXPECT_TRUE(m().getBundle("arena"));
    m().disposeGpuBundle("arena");
    EXPECT_FALSE(m().count("arena"));
    EXPECT_FALSE(m().getBundle("arena"));
    // Holding a pointer does not keep a texture usable: the last release disposes it even though
    // the test still owns a reference.
    EXPECT_TRUE(texture->disposed());
    // More releases than uses change nothing.
    m().disposeGpuBundle("arena");
    EXPECT_FALSE(m().count("arena"));
}

TEST_F(GpuBundles, DisposingToZeroReleasesWhateverTheCount) {
    // Three uses are counted from one read. A plain dispose would leave 2; the true argument drops
    // them all in one call.
    for (int i = 0; i < 3; ++i) m().loadGpuBundle("arena");
    settle();
    m().disposeGpuBundle("arena", true);
    EXPECT_FALSE(m().getBundle("arena"));
    EXPECT_FALSE(m().count("arena"));
    // The next use reads it again.
    int done = 0;
    m().loadGpuBundle("arena", [&] { ++done; });
    settle();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(m().getBundle("arena"));
}

TEST_F(GpuBundles, AMultiLoadOfLoadedBundlesCompletesBeforeItReturns) {
    m().loadMultiGpuBundle({"battle_normal", "smallcard"});
    settle();
    std::vector<double> ratios;
    int done = 0;
    m().loadMultiGpuBundle(
        {"battle_normal", "smallcard"}, [&] { ++done; }, [&](double r) { ratios.push_back(r); });
    EXPECT_EQ(done, 1);
    // With nothing left to read there are no steps between, so progress is reported once, as
    // finished.
    EXPECT_EQ(ratios, std::vector<double>{1});
    EXPECT_EQ(m().count("battle_normal"), 2);
    EXPECT_EQ(m().count("smallcard"), 2);
}

TEST_F(GpuBundles, ANameListedTwiceIsCountedTwiceAndReadOnce) {
    std::vector<double> ratios;
    int done = 0;
    m().loadMultiGpuBundle(
        {"smallcard", "battle_gate", "smallcard"}, [&] { ++done; }, [&](double r) { ratios.push_back(r); });
    settle();
    EXPECT_EQ(done, 1);
    // Each listing is a use of its own, so smallcard stands at 2 after one call and needs two
    // releases.
    EXPECT_EQ(m().count("smallcard"), 2);
    EXPECT_EQ(m().count("battle_gate"), 1);
    ASSERT_FALSE(ratios.empty());
    EXPECT_EQ(ratios.back(), 1.0);
    // Progress goes by bundles read and not by names listed: three names with one repeated give
    // 1/2 and 2/2, and the end is reported a single time.
    EXPECT_EQ(std::count(ratios.begin(), ratios.end(), 1.0), 1);
    // Two bundles read: one step between, then the end.
    EXPECT_EQ(ratios, (std::vector<double>{0.5, 1}));
}

TEST_F(GpuBundles, AUseDuringTheFirstLoadCompletesOnlyThen) {
    std::vector<std::string> order;
    m().loadGpuBundle("arena", [&] { order.push_back("first"); });
    m().loadGpuBundle("arena", [&] {
        order.push_back("second");
        EXPECT_TRUE(m().getBundle("arena"));
    });
    m().loadMultiGpuBundle({"arena"}, [&] { order.push_back("multi"); });
    // The later two requests find arena already counted but not yet there. They must not complete
    // now, or their callers would take a bundle that does not exist.
    EXPECT_TRUE(order.empty());
    settle();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "multi"}));
    // Single and multi loads feed the same count: two single uses and one from the list make 3.
    EXPECT_EQ(m().count("arena"), 3);
}

TEST_F(GpuBundles, OverlappingLoadsAreQueuedAndEachCallerCompletes) {
    std::vector<std::string> done;
    m().loadMultiGpuBundle({"battle_normal", "smallcard"}, [&] {
        done.push_back("start");
        EXPECT_TRUE(m().getBundle("battle_normal"));
        EXPECT_TRUE(m().getBundle("smallcard"));
    });
    // Asked while the first queue runs: each waits its turn and completes with its bundle there.
    m().loadGpuBundle("arena", [&] {
        done.push_back("arena");
        EXPECT_TRUE(m().getBundle("arena"));
    });
    // smallcard is also in the first queue, so it is there before this turn comes. It is counted
    // again all the same, which gives the 2 checked at the end.
    m().loadMultiGpuBundle({"battle_gate", "smallcard"}, [&] {
        done.push_back("gate");
        EXPECT_TRUE(m().getBundle("battle_gate"));
        EXPECT_TRUE(m().getBundle("smallcard"));
    });
    settle();
    EXPECT_EQ(done, (std::vector<std::string>{"start", "arena", "gate"}));
    for (const char* n : {"battle_normal", "smallcard", "arena", "battle_gate"}) EXPECT_TRUE(m().getBundle(n)) << n;
    EXPECT_EQ(m().count("smallcard"), 2);
}

TEST_F(GpuBundles, ABundleThatDoesNotParseCompletesWithNothingAndIsReadAgainLater) {
    auto dir = appDir() / "asset/media/gpubundle/png/broken";
    std::filesystem::create_directories(dir);
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the load begins.
    std::ofstream(dir / "layout.zjson") << "garbage";
    int done = 0;
    m().loadGpuBundle("broken", [&] { ++done; });
    settle();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(m().getBundle("broken"));
    // The failure is told to the user side once, in a notice with the bundle's name in quotes; a
    // second notice for the same load would fail here.
    EXPECT_EQ(std::count_if(notices.begin(), notices.end(),
                            [](const std::string& n) { return n.find("\"broken\"") != std::string::npos; }),
              1);
    // Mended meanwhile: the next use reads it again.
    std::filesystem::remove_all(dir);
    writeBundle("broken");
    m().loadGpuBundle("broken", [&] { ++done; });
    settle();
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(m().getBundle("broken"));
    // A bundle with no folder at all: completed with nothing, never a crash.
    m().loadGpuBundle("nowhere", [&] { ++done; });
    settle();
    EXPECT_EQ(done, 3);
    EXPECT_FALSE(m().getBundle("nowhere"));
}

TEST_F(GpuBundles, ReleasedWhileLoadingItIsDroppedWhenTheLoadEnds) {
    m().loadGpuBundle("arena");
    // The use goes from 1 to none while the read is still under way. When the read ends nobody
    // counts on the bundle, so keeping it would leave one that no later release could match.
    m().disposeGpuBundle("arena");
    settle();
    EXPECT_FALSE(m().getBundle("arena"));
    EXPECT_FALSE(m().count("arena"));
}

TEST_F(GpuBundles, ZippedBundlesLoadFromTheirArchive) {
    // The archive holds the same files as the unpacked bundles and lies in the folder of its name,
    // as zipped/zipped.zip.
    test::ZipBuilder zip;
    for (const auto& f : files().files()) zip.add(f.name, std::string(f.bytes->begin(), f.bytes->end()));
    auto dir = appDir() / "asset/media/gpubundle/png/zipped";
    std::filesystem::create_directories(dir);
    {
        // The inner block closes the stream, so the whole archive is written out before anything
        // reads it.
        auto bytes = zip.build();
        std::ofstream o(dir / "zipped.zip", std::ios::binary);
        o.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::create_directories(appDir() / "asset/media/gpubundle/png/bad");
    std::ofstream(appDir() / "asset/media/gpubundle/png/bad/bad.zip") << "not a zip";
    int done = 0;
    m().loadGpuBundleZip("bad", [&] { ++done; });
    // There is no settle() before this: the unreadable archive is logged and completed by the time
    // the call returns.
    EXPECT_TRUE(logHas("[DEBUG] 加载错误"));
    // A read error completes the load without the bundle, so a chain goes on past it.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(m().getBundle("bad"));
    EXPECT_FALSE(m().count("bad"));
    // Two names that cannot be read stand before a good one. The chain must pass both and call
    // back once for the whole list, taking done from 1 to 2.
    m().loadMultiGpuBundleZip({"bad", "missing", "zipped"}, [&] { ++done; });
    settle();
    EXPECT_EQ(done, 2);
    ASSERT_TRUE(m().getBundle("zipped"));
    EXPECT_TRUE(m().getBundle("zipped")->createImage("img_a"));
    EXPECT_EQ(m().count("zipped"), 1);
}

}  // namespace
