// Classic bundles by file and classes by linkage name, on the virtual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/loader/CClass.h"
#include "engine/loader/CLoaderBundle.h"
#include "engine/loader/CLoaderInfo.h"
#include "engine/net/GlobalErrorHandler.h"
#include "platform/bundle/classic/ClassDomain.h"
#include "platform/display/MovieClip.h"
#include "support/TestRuntime.h"

using namespace zentrove;
using platform::classic::ClassDomain;
using ClassRef = CClass::ClassRef;
namespace fs = std::filesystem;

namespace {

// Works on a copy of the test bundles in the application folder, so a test can add, rename or
// break files without touching the originals. Reads finish while the virtual clock moves, so
// nothing read from a file arrives before settle.
class ClassicBundles : public test::TestRuntime {
protected:
    void SetUp() override {
        TestRuntime::SetUp();
        fs::create_directories(appDir() / "asset/bundle");
        for (const auto& e : fs::directory_iterator(fs::path(ZENTROVE_TEST_APP_DIR) / "asset/bundle"))
            fs::copy_file(e.path(), appDir() / "asset/bundle" / e.path().filename());
    }
    void TearDown() override {
        // The error handler keeps its count of sent errors between tests, and a later test expects
        // to start from 0.
        GlobalErrorHandler::reset();
        TestRuntime::TearDown();
    }
    // Lets the reads in flight complete.
    void settle() { advance(50); }
    void writeBundle(const std::string& file, const std::string& bytes) {
        // The stream is a temporary and closes at the end of the statement, so the bytes are in
        // the file before the function returns. Binary mode keeps them unchanged.
        std::ofstream(appDir() / "asset/bundle" / file, std::ios::binary) << bytes;
    }
    void copyBundle(const std::string& from, const std::string& to) {
        fs::copy_file(appDir() / "asset/bundle" / from, appDir() / "asset/bundle" / to,
                      fs::copy_options::overwrite_existing);
    }
    // Loads files as a precondition for a test. A failed ASSERT in here returns from this helper
    // alone, so the calling test would still run on.
    void load(std::vector<std::string> files) {
        bool done = false;
        CClass::loadBundle(files, nullptr, [&] { done = true; });
        settle();
        ASSERT_TRUE(done);
    }
    int lines(const std::string& prefix) const {
        int n = 0;
        // rfind with position 0 can match at the start of the line alone, so this counts lines by
        // prefix.
        for (const auto& l : logLines()) n += l.rfind(prefix, 0) == 0;
        return n;
    }
};

TEST_F(ClassicBundles, ALoadedClassIsFoundAtOnceWhateverFileIsNamed) {
    load({"battle_normal.bundle"});
    int before = 0, after = 0;
    // The file named here is spelt differently from the one loaded. It does not matter, as the
    // class is already in the program's domain and the file is never looked at.
    auto cls = CClass::getClassDirect(
        "battle.bigcard.skillTip", "battle_noraml.bundle", [&] { ++before; }, [&](ClassRef) { ++after; });
    ASSERT_TRUE(cls);
    EXPECT_EQ(cls->linkageName(), "battle.bigcard.skillTip");
    EXPECT_TRUE(CLoaderBundle::LOADERING_POOL().empty());  // nothing read
    // Time is given to a read that might have been started, so the zero counts and the missing
    // loader info below mean something.
    settle();
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(CLoaderInfo::hasLoaderInfo(CClass::bundlePath("battle_noraml.bundle")));
    ASSERT_TRUE(cls->create());
}

TEST_F(ClassicBundles, AClassOfAFileNotLoadedComesAfterTheRead) {
    std::vector<std::string> calls;
    auto cls = CClass::getClassDirect(
        "popup.load", "loading.bundle", [&] { calls.push_back("before"); },
        [&](ClassRef c, const Json& param) {
            calls.push_back(std::string("after:") + (c ? c->linkageName() : "none") + ":" + param.dump());
        },
        Json{{"n", 7}});
    // The direct result is empty because the file still has to be read. By now before has run,
    // inside the call, while after waits for the read.
    EXPECT_FALSE(cls);
    EXPECT_EQ(calls, (std::vector<std::string>{"before"}));
    settle();
    // The extra argument reaches the after callback unchanged, next to the class.
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "after:popup.load:{\"n\":7}"}));
    EXPECT_TRUE(CLoaderInfo::hasLoaderInfo(CClass::bundlePath("loading.bundle")));
    // Loaded into the program's own domain: found at once from now on.
    EXPECT_TRUE(ClassDomain::application()->hasDefinition("popup.load"));
}

TEST_F(ClassicBundles, AnAfterCallbackWithoutAParameterTakesTheClassAlone) {
    ClassRef got;
    CClass::getClassDirect("checkin.map", "checkin.bundle", nullptr, [&](ClassRef c) { got = c; });
    settle();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->linkageName(), "checkin.map");
}

TEST_F(ClassicBundles, TwoRequestsForOneFileShareOneRead) {
    int before = 0;
    std::vector<std::string> after;
    auto note = [&](ClassRef c) { after.push_back(c ? c->linkageName() : "none"); };
    CClass::getClassDirect(
        "demo.timeline", "demo.bundle", [&] { ++before; }, note);
    CClass::getClassDirect(
        "demo.badge", "demo.bundle", [&] { ++before; }, note);
    // Each request gets its own before call, even though the second one joins a read already under
    // way.
    EXPECT_EQ(before, 2);
    ASSERT_EQ(CLoaderBundle::LOADERING_POOL().size(), 1u);
    // The loader is held here because the pool drops its entry when the read ends, and the last
    // check compares against it.
    auto read = CLoaderBundle::LOADERING_POOL().begin()->second;
    settle();
    // Those who wait for the same file are answered in the order they asked.
    EXPECT_EQ(after, (std::vector<std::string>{"demo.timeline", "demo.badge"}));
    EXPECT_TRUE(CLoaderBundle::LOADERING_POOL().empty());
    EXPECT_EQ(CLoaderInfo::getLoaderInfo(CClass::bundlePath("demo.bundle")), read->contentLoaderInfo());
}

TEST_F(ClassicBundles, AsyncLookupOfAMissingClassGivesNoneAfterAReadAndNothingOnceLoaded) {
    std::vector<std::string> calls;
    CClass::getClassAsync("no.such", "card.bundle", nullptr,
                          [&](ClassRef c) { calls.push_back(c ? "class" : "none"); });
    EXPECT_TRUE(calls.empty());
    settle();
    // The file was read but lacks the class, so the callback still runs, with an empty class.
    EXPECT_EQ(calls, (std::vector<std::string>{"none"}));
    EXPECT_EQ(lines("[WARN] CLoaderInfo.getClass: no class no.such"), 1);
    CClass::getClassAsync("no.such", "card.bundle", nullptr,
                          [&](ClassRef c) { calls.push_back(c ? "class" : "none"); });
    settle();
    // With the file already loaded, the same lookup makes no call at all, so a caller cannot count
    // on an answer in that case.
    EXPECT_EQ(calls, (std::vector<std::string>{"none"}));
    // A class that is there comes at once.
    CClass::getClassAsync("card.image.emptyStar", "card.bundle", nullptr,
                          [&](ClassRef c) { calls.push_back(c ? "class" : "none"); });
    // Checked without settle in between: a class that is present is delivered inside the call.
    EXPECT_EQ(calls, (std::vector<std::string>{"none", "class"}));
}

TEST_F(ClassicBundles, ProgressCountsTheListedFilesAndItsLastCallFollowsTheEnd) {
    load({"main.bundle"});
    std::vector<std::string> calls;
    CClass::loadBundle(
        {"card.bundle", "main.bundle", "guide.bundle", "drama.bundle"}, nullptr,
        [&](const Json& p) { calls.push_back("after:" + p.dump()); }, "x",
        [&](double r) { calls.push_back("progress:" + std::to_string(r).substr(0, 4)); });
    EXPECT_TRUE(calls.empty());
    settle();
    // The ratio is files read so far over files listed. main.bundle is already loaded, so it adds
    // to the 4 but is never counted as read, and the last ratio is 3/4, not 1. That last progress
    // call comes after the after callback, so code waiting for 1 would wait forever here.
    EXPECT_EQ(calls, (std::vector<std::string>{"progress:0.25", "progress:0.50", "after:\"x\"", "progress:0.75"}));
}

TEST_F(ClassicBundles, AListWithNothingToReadEndsBeforeTheCallReturns) {
    load({"card.bundle"});
    // Covers an empty list and a list whose files are already loaded, here the same file twice.
    for (const auto& list : {std::vector<std::string>{}, std::vector<std::string>{"card.bundle", "card.bundle"}}) {
        int after = 0, progress = 0;
        CClass::loadBundle(
            list, nullptr, [&] { ++after; }, nullptr, [&](double) { ++progress; });
        EXPECT_EQ(after, 1);
        // Settling shows that neither a late progress call nor a second after call follows.
        settle();
        EXPECT_EQ(progress, 0);
        EXPECT_EQ(after, 1);
    }
}

TEST_F(ClassicBundles, AFileListedTwiceIsReadOnceAndAnnouncedTwice) {
    auto loader = CLoaderBundle::create();
    int inits = 0, completes = 0;
    loader->addEventListener(CLoaderBundle::INIT, platform::listener([&] { ++inits; }));
    loader->addEventListener(CLoaderBundle::COMPLETE, platform::listener([&] { ++completes; }));
    const auto path = CClass::bundlePath("guidepig.bundle");
    loader->addLoaderList(path, CLoaderBundle::SAME_DOMAIN);
    loader->addLoaderList(path, CLoaderBundle::SAME_DOMAIN);
    loader->init();
    // The pool holds one read for the path, although the list has two entries for it.
    EXPECT_EQ(CLoaderBundle::LOADERING_POOL().size(), 1u);
    settle();
    // INIT is sent for each entry of the list, COMPLETE once for the whole list.
    EXPECT_EQ(inits, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(CLoaderInfo::hasLoaderInfo(path));
}

TEST_F(ClassicBundles, ProgressEventsRescaleTheBytesOverTheList) {
    auto loader = CLoaderBundle::create();
    std::vector<int> loaded;
    loader->addEventListener(CLoaderBundle::PROGRESS, platform::listener([&](platform::Event& e) {
                                 EXPECT_EQ(e.data()["bytesTotal"], 100);
                                 loaded.push_back(e.data()["bytesLoaded"].get<int>());
                             }));
    for (const char* f : {"login.bundle", "msgbox.bundle", "guide.bundle"})
        loader->addLoaderList(CClass::bundlePath(f), CLoaderBundle::SAME_DOMAIN);
    loader->init();
    settle();
    // Each file is read whole at once: the count at its end.
    EXPECT_EQ(loaded, (std::vector<int>{33, 66, 100}));
}

TEST(VersionCut, OneDigitBetweenAHyphenAndADotIsCut) {
    const std::pair<const char*, const char*> cases[] = {
        {"hall-2.bundle", "hall.bundle"},     {"a-1.b-2.c", "a.b.c"},
        {"card-12.bundle", "card-12.bundle"}, {"app:asset/bundle/hall-2.bundle", "app:asset/bundle/hall.bundle"},
        {"plain.bundle", "plain.bundle"},     {"x-a.bundle", "x-a.bundle"},
    };
    // A match is cut wherever it occurs, so a-1.b-2.c becomes a.b.c. Two digits or a letter after
    // the hyphen leave the name alone, as in card-12 and x-a.
    for (const auto& [in, out] : cases) EXPECT_EQ(CLoaderBundle::versionCut(in), out) << in;
}

TEST_F(ClassicBundles, ALoaderReadsAndRecordsTheFileWithoutItsVersion) {
    // The content is stored under hall.bundle while the loader is given hall-2.bundle, so the read
    // shows that the digit is cut before the file is opened.
    copyBundle("demo.bundle", "hall.bundle");
    copyBundle("demo.bundle", "card-12.bundle");
    auto loader = CLoaderBundle::create();
    loader->addLoaderList("app:asset/bundle/hall-2.bundle", CLoaderBundle::CHILD_DOMAIN);
    loader->addLoaderList("app:asset/bundle/card-12.bundle", CLoaderBundle::CHILD_DOMAIN);
    loader->init();
    settle();
    EXPECT_TRUE(CLoaderInfo::hasLoaderInfo("app:asset/bundle/hall.bundle"));
    // The record uses the cut name too, so a lookup by the versioned path finds nothing.
    EXPECT_FALSE(CLoaderInfo::hasLoaderInfo("app:asset/bundle/hall-2.bundle"));
    EXPECT_TRUE(CLoaderInfo::hasLoaderInfo("app:asset/bundle/card-12.bundle"));
    EXPECT_EQ(lines("[DEBUG] CLoaderBundle IO onError:"), 0);
}

TEST_F(ClassicBundles, DomainChoicesKeepChildAndNewDomainsApartFromTheProgramsOwn) {
    copyBundle("demo.bundle", "child.bundle");
    copyBundle("demo.bundle", "alone.bundle");
    auto loader = CLoaderBundle::create();
    loader->addLoaderList("app:asset/bundle/child.bundle", CLoaderBundle::CHILD_DOMAIN);
    loader->addLoaderList("app:asset/bundle/alone.bundle", CLoaderBundle::NEW_DOMAIN);
    loader->init();
    settle();
    // Both files hold demo.timeline, yet the program's domain does not know it, as neither a child
    // nor a new domain adds its classes there.
    EXPECT_FALSE(ClassDomain::application()->hasDefinition("demo.timeline"));
    auto child = CLoaderInfo::getLoaderInfo("app:asset/bundle/child.bundle")->applicationDomain();
    auto alone = CLoaderInfo::getLoaderInfo("app:asset/bundle/alone.bundle")->applicationDomain();
    // A child domain hangs below the program's own, while a new domain has no parent at all.
    EXPECT_EQ(child->parent(), ClassDomain::application());
    EXPECT_EQ(alone->parent(), nullptr);
    // The class can still be reached through the loader info of the file that brought it.
    ASSERT_TRUE(CLoaderInfo::getClass("demo.timeline", "app:asset/bundle/alone.bundle"));
    // getClassDirect sees only the program's domain and the file it names.
    EXPECT_FALSE(CClass::getClassDirect("demo.timeline", "other.bundle"));
}

TEST_F(ClassicBundles, AFileThatFailsToReadCompletesItsWaitersWithNothingAndIsReadAgainLater) {
    std::vector<std::string> calls;
    CClass::getClassDirect("late.clip", "late.bundle", nullptr,
                           [&](ClassRef c) { calls.push_back(c ? "class" : "none"); });
    CClass::getClassDirect("late.clip", "late.bundle", nullptr,
                           [&](ClassRef c) { calls.push_back(c ? "class" : "none"); });
    CClass::loadBundle({"late.bundle"}, nullptr, [&] { calls.push_back("loaded"); });
    settle();
    // A failed read still answers everybody: the two class requests get an empty class, and the
    // list request ends as it would after a success.
    EXPECT_EQ(calls, (std::vector<std::string>{"none", "none", "loaded"}));
    // One line for three requests shows that they shared a single attempt.
    EXPECT_EQ(lines("[DEBUG] CLoaderBundle IO onError: cannot read app:assetNotPackage/bundle/late.bundle"), 1);
    EXPECT_TRUE(CLoaderBundle::LOADERING_POOL().empty());
    // A failure must leave neither a pool entry nor a loader info behind. Either one would keep
    // the next request from reading the file again.
    EXPECT_FALSE(CLoaderInfo::hasLoaderInfo(CClass::bundlePath("late.bundle")));

    // The same file name now has valid content, so the new request can succeed only through a
    // fresh read.
    copyBundle("demo.bundle", "late.bundle");
    calls.clear();
    CClass::getClassDirect("demo.badge", "late.bundle", nullptr,
                           [&](ClassRef c) { calls.push_back(c ? c->linkageName() : "none"); });
    settle();
    EXPECT_EQ(calls, (std::vector<std::string>{"demo.badge"}));
}

TEST_F(ClassicBundles, BytesThatAreNoBundleGiveOneLineAndNothing) {
    writeBundle("broken.bundle", "ZCAB\x01\x00\x00\x00 certainly not a bundle");
    std::vector<std::string> calls;
    CClass::getClassDirect("x.y", "broken.bundle", nullptr, [&](ClassRef c) { calls.push_back(c ? "class" : "none"); });
    CClass::loadBundle({"broken.bundle", "card.bundle"}, nullptr, [&] { calls.push_back("loaded"); });
    settle();
    // Content that is refused is treated like a failed read: the waiter gets an empty class and
    // the list still ends.
    EXPECT_EQ(calls, (std::vector<std::string>{"none", "loaded"}));
    EXPECT_EQ(lines("[DEBUG] CLoaderBundle IO onError: not a classic bundle: app:asset/bundle/broken.bundle"), 1);
    // The list went on to the file after it.
    EXPECT_TRUE(CLoaderInfo::hasLoaderInfo(CClass::bundlePath("card.bundle")));
}

TEST_F(ClassicBundles, AReadForgottenInFlightCallsNobodyBack) {
    // The reads in flight own their waiters: once dropped, nothing of them is left to run.
    auto calls = std::make_shared<int>(0);
    // The counter is shared with the callback by value, so it stays valid however long the
    // callback is kept.
    CClass::getClassDirect("demo.badge", "demo.bundle", nullptr, [calls](ClassRef) { ++*calls; });
    // Dropping the pool while the read is in flight also drops the waiting callbacks, hence a
    // count of zero after settle.
    CLoaderBundle::reset();
    settle();
    EXPECT_EQ(*calls, 0);
}

TEST_F(ClassicBundles, AnErrorRaisedByABundlesFrameActionIsReported) {
    load({"demo.bundle"});
    auto clip = CClass::getClassDirect("demo.timeline", "demo.bundle")->createAs<platform::display::MovieClip>();
    ASSERT_TRUE(clip);
    // The listener throws while the clip is moving, as ringShown is sent when the clip goes to the
    // ring frame.
    clip->addEventListener("ringShown", platform::listener([] { throw std::runtime_error("listener broke"); }));
    EXPECT_EQ(GlobalErrorHandler::o().errorSendTimes(), 0);
    clip->gotoAndStop("ring");
    EXPECT_EQ(GlobalErrorHandler::o().errorSendTimes(), 1);
    // The exception went to the error handler and did not leave gotoAndStop, and the clip still
    // ends on its target frame.
    EXPECT_EQ(clip->currentFrame(), 6);
}

}  // namespace
