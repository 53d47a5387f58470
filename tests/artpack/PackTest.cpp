// The packer run as the build runs it, on the small fixture content folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "ArtpackTestSupport.h"
#include "Pictures.h"
#include "ResourceListStage.h"

namespace zentrove::artpack::test {
namespace {

namespace fs = std::filesystem;

// Text that is not JSON throws here, which fails the test that called it.
Json parse(const Bytes& bytes) { return Json::parse(bytes.begin(), bytes.end()); }

// GoogleTest makes a new fixture object for each test, so each test has its own scratch folder and
// no pack sees the output of another test.
class PackTest : public ::testing::Test {
protected:
    // Packs `content` into a new folder of the scratch folder and gives it.
    fs::path pack(const fs::path& content, const std::string& name = "app", const std::string& env = "") {
        // Two packs in one test need two names, because a pack without --replace refuses a folder
        // that exists.
        const auto out = scratch / name;
        const auto r = runArtpack({"--content", content.string(), "--out", out.string()}, env);
        // An ASSERT can't be used in a function that returns a value. After a failed pack the test
        // therefore goes on and may report missing files too; the first failure, with the packer's
        // own errors, is the one to read.
        EXPECT_EQ(r.exitCode, 0) << r.errors;
        return out;
    }

    ScratchDir scratch;
};

TEST_F(PackTest, TwoPacksOfOneSourceGiveTheSameBytesInAnyTimeZone) {
    // The two zones are fourteen hours apart, so a local time written into an archive or a list
    // would make the bytes differ.
    const auto a = pack(fixture(), "a", "TZ=UTC");
    const auto b = pack(fixture(), "b", "TZ=Pacific/Kiritimati");
    const auto files = listFiles(a);
    ASSERT_EQ(files, listFiles(b));
    // Two empty lists would be equal and the loops below would compare nothing, so an empty pack
    // must fail here.
    ASSERT_FALSE(files.empty());
    // Drawn pictures and an animation's frames among them.
    for (const char* f : {"asset/media/plate.png", "asset/media/sparks.png", "asset/media/sparks.xml"})
        EXPECT_NE(std::find(files.begin(), files.end(), f), files.end()) << f;
    // The file lists were found equal above, so each name exists in both folders.
    for (const auto& f : files) EXPECT_EQ(readFile(a / f), readFile(b / f)) << f;
}

TEST_F(PackTest, ResourceListNamesEveryAssetWithItsMd5AndTheUpdatableOnes) {
    const auto app = pack(fixture());
    const auto list = checkResourceList(app);
    // Beside "md5": files of asset groups may be replaced by the update, the
    // archives and verbatim files may not (the table archive is a candidate
    // by its name anyway); per-platform texture folders name their platform.
    const Json none = Json::object();
    const Json updatable = {{"update", 1}};
    // A std::map walks its names in byte order. The check of the written order at the end of this
    // test relies on that, so an unsorted container would not do here.
    const std::map<std::string, Json> expected = {
        {"media/alljson.zip", none},     {"media/allsound.zip", none},
        {"media/words.txt", none},       {"media/tips.json", updatable},
        {"media/loop.mp3", updatable},   {"media/gtxiOs/tile.gtx", {{"update", 1}, {"platform", "iOS"}}},
        {"media/plate.png", updatable},  {"media/sparks.png", updatable},
        {"media/sparks.xml", updatable}, {"media/voice/en/hello.mp3", updatable},
    };
    // Equal sizes together with each expected name being present mean that the list holds no other
    // name.
    ASSERT_EQ(list.size(), expected.size()) << list.dump();
    for (const auto& [name, fields] : expected) {
        ASSERT_TRUE(list.contains(name)) << name;
        // A copy, so the md5 can be taken out and the remaining fields compared as a whole; an
        // extra field would fail the comparison. The presence check above must come first, since
        // reading a missing key of a const Json object is undefined.
        auto rest = list[name];
        rest.erase("md5");
        EXPECT_EQ(rest, fields) << name;
    }
    // Written with sorted keys: each key appears in the text after the one
    // before it in byte order.
    const auto bytes = readFile(app / "asset/md5.json");
    // Parsing would lose the order of the keys as written, so this part searches the raw text.
    const std::string text(bytes.begin(), bytes.end());
    std::size_t last = 0;
    for (const auto& [name, fields] : expected) {
        // The quotes make the whole name match, so a name that is only a part of a longer one is
        // not found by mistake.
        const auto at = text.find("\"" + name + "\"");
        ASSERT_NE(at, std::string::npos) << name;
        EXPECT_GE(at, last) << name;
        last = at;
    }
}

// Names on pictures are a debugging aid: only --label-pictures writes them,
// only on the generated pictures, and only in their top left corner.
TEST_F(PackTest, OnlyTheLabelOptionWritesNamesOnPictures) {
    const auto plain = pack(fixture(), "plain");
    const auto out = scratch / "labelled";
    // Run directly because pack() takes no extra options.
    const auto r = runArtpack({"--content", fixture().string(), "--out", out.string(), "--label-pictures"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const auto files = listFiles(plain);
    ASSERT_EQ(files, listFiles(out));
    // The two generated pictures and, since it holds their md5 sums, the resource list. Any other
    // file must stay the same, and these three must differ, so an option without effect fails too.
    const std::set<std::string> pictures = {"asset/media/plate.png", "asset/media/sparks.png", "asset/md5.json"};
    for (const auto& f : files) {
        if (pictures.count(f)) EXPECT_NE(readFile(plain / f), readFile(out / f)) << f;
        else EXPECT_EQ(readFile(plain / f), readFile(out / f)) << f;
    }
    // "plate": five letters of six pixels and a margin, nine rows high.
    const auto a = Pictures::readPng(plain / "asset/media/plate.png");
    const auto b = Pictures::readPng(out / "asset/media/plate.png");
    // The loop below indexes both pictures by the size of the first, so their sizes must agree
    // before it starts.
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    int changed = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
            // Compares all four bytes of the pixel, so a change of colour alone counts as well as
            // one of alpha.
            if (std::equal(&a.rgba[i], &a.rgba[i] + 4, &b.rgba[i])) continue;
            ++changed;
            // Five letters give 5 * 6 + 1 = 31 columns, so changes may lie in columns 0 to 30 and
            // rows 0 to 8.
            EXPECT_TRUE(x < 5 * 6 + 1 && y < 9) << "the label reaches " << x << "," << y;
        }
    // Needs more than 30 changed pixels, so a stray dot or two does not pass for a written name.
    EXPECT_GT(changed, 5 * 6);
}

// The encoded pictures of the last pack, by entry name.
std::set<std::string> cacheEntries(const fs::path& cache) {
    // The sorted set matters to the callers: they intersect two of these and take the first and
    // last entry as two different files.
    std::set<std::string> names;
    for (const auto& f : listFiles(cache)) names.insert(f);
    return names;
}

TEST_F(PackTest, ACachedPackGivesTheSameBytesAndTheNextOneReusesItsEntries) {
    // Packed without a cache, this is the measure for both cached packs: one that fills the empty
    // cache and one that reads from it.
    const auto plain = pack(fixture(), "plain");
    const auto cache = scratch / "cache";
    const auto packWithCache = [&](const std::string& name) {
        const auto out = scratch / name;
        const auto r = runArtpack({"--content", fixture().string(), "--out", out.string(), "--cache", cache.string()});
        EXPECT_EQ(r.exitCode, 0) << r.errors;
        return out;
    };
    const auto first = packWithCache("first");
    // One entry for each encoded picture (the panel, the atlas of frames) and
    // each sound (two effects, one loop, one voice in a folder).
    const auto entries = cacheEntries(cache);
    // Two pictures and four sounds make six. A picture or sound added to the fixture changes this
    // number here and in the other cache tests.
    ASSERT_EQ(entries.size(), 6u) << ::testing::PrintToString(entries);
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](const std::string& e) { return e.ends_with(".png"); }),
              2);
    // A day back, far from the time of this run. An entry written again by the second pack would
    // get a new time and show itself, even if its bytes were the same.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (const auto& e : entries) fs::last_write_time(cache / e, old);

    const auto second = packWithCache("second");
    const auto files = listFiles(plain);
    ASSERT_EQ(files, listFiles(first));
    ASSERT_EQ(files, listFiles(second));
    for (const auto& f : files) {
        EXPECT_EQ(readFile(plain / f), readFile(first / f)) << f;
        EXPECT_EQ(readFile(plain / f), readFile(second / f)) << f;
    }
    // The second pack took its pictures and sounds from the cache instead of writing them again.
    EXPECT_EQ(cacheEntries(cache), entries);
    for (const auto& e : entries) EXPECT_EQ(fs::last_write_time(cache / e), old) << e;
}

TEST_F(PackTest, AChangedPackerOrPictureNeverReusesAnEntry) {
    const auto cache = scratch / "cache";
    // A copy, because this test changes a source file and the fixture is shared with the other
    // tests.
    const auto content = scratch / "content";
    copyTree(fixture(), content);
    // Each run shares the cache and the content folder; only the packer and the output's name
    // vary.
    const auto run = [&](const fs::path& packer, const std::string& name) {
        const auto out = scratch / name;
        const auto r =
            runArtpack({"--content", content.string(), "--out", out.string(), "--cache", cache.string()}, "", packer);
        EXPECT_EQ(r.exitCode, 0) << r.errors;
        return out;
    };
    run(ARTPACK_EXECUTABLE, "a");
    const auto before = cacheEntries(cache);
    ASSERT_EQ(before.size(), 6u);

    // Another build of the packer (here: the same one with a byte more) keys
    // its pictures afresh, and the pack prunes what it no longer uses.
    const auto other = scratch / "artpack-rebuilt";
    // Copied so that the byte can be added without touching the built packer.
    fs::copy_file(ARTPACK_EXECUTABLE, other);
    {
        // Opened for appending, as a plain open would empty the file. The inner block closes the
        // stream, so the byte is on disk and the file is no longer open for writing when it is
        // run.
        std::ofstream tail(other, std::ios::binary | std::ios::app);
        tail << '\n';
    }
    const auto b = run(other, "b");
    const auto rebuilt = cacheEntries(cache);
    ASSERT_EQ(rebuilt.size(), 6u);
    // Six new names and none of the old ones: the first packer's entries are gone from the cache,
    // not merely unused.
    for (const auto& e : rebuilt) EXPECT_FALSE(before.count(e)) << e << " came from the other packer";
    // The key changes with the packer, but the picture it stands for does not.
    EXPECT_EQ(readFile(b / "asset/media/plate.png"), readFile(scratch / "a/asset/media/plate.png"));

    // A changed picture gets an entry of its own; the unchanged picture and sounds keep theirs.
    writeFile(content / "textures/plate/picture.json",
              R"({"width": 96, "height": 40, "colour": "#8a3b3b", "art": {"kind": "panel", "radius": 8}})");
    // The same packer as for "b", so the only difference between the two runs is the picture's
    // source.
    const auto c = run(other, "c");
    const auto changed = cacheEntries(cache);
    std::vector<std::string> kept;
    // std::set_intersection needs both ranges sorted, which the sets guarantee.
    std::set_intersection(rebuilt.begin(), rebuilt.end(), changed.begin(), changed.end(), std::back_inserter(kept));
    // Five names kept out of six, with six in all afterwards, means that one entry is new and the
    // old entry of the changed picture was pruned.
    EXPECT_EQ(kept.size(), 5u);
    EXPECT_EQ(changed.size(), 6u);
    EXPECT_NE(readFile(c / "asset/media/plate.png"), readFile(b / "asset/media/plate.png"));
    EXPECT_EQ(readFile(c / "asset/media/sparks.png"), readFile(b / "asset/media/sparks.png"));
}

TEST_F(PackTest, ATornOrForeignCacheEntryIsEncodedAgain) {
    const auto plain = pack(fixture(), "plain");
    const auto cache = scratch / "cache";
    auto r =
        runArtpack({"--content", fixture().string(), "--out", (scratch / "a").string(), "--cache", cache.string()});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const auto entries = cacheEntries(cache);
    ASSERT_EQ(entries.size(), 6u);
    // One entry cut short, another replaced by something that is none.
    const auto first = cache / *entries.begin();
    // The whole entry is kept in memory so that the test can compare the repaired file with it at
    // the end.
    const auto bytes = readFile(first);
    // The first half stays correct, so a check of the entry's beginning alone would still take it
    // for whole.
    writeFile(first, std::string(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2)));
    // The last name in the set. With six entries it can't be the one just cut short.
    writeFile(cache / *entries.rbegin(), "not a picture");
    r = runArtpack({"--content", fixture().string(), "--out", (scratch / "b").string(), "--cache", cache.string()});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    // Compared with the pack made without a cache: the damage must not reach any file of the
    // application folder.
    for (const auto& f : listFiles(plain)) EXPECT_EQ(readFile(plain / f), readFile(scratch / "b" / f)) << f;
    // ... and the entries are whole again.
    EXPECT_EQ(readFile(first), bytes);
}

TEST_F(PackTest, ACacheFolderThatCannotBeMadeStopsThePackNamingIt) {
    const auto cache = scratch / "cache";
    // A plain file in the cache's place makes creating the folder fail without any need to change
    // access rights.
    writeFile(cache, "a file where the folder would be");
    const auto out = scratch / "app";
    const auto r = runArtpack({"--content", fixture().string(), "--out", out.string(), "--cache", cache.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.errors.find("artpack: error: " + cache.string() + ": cannot be made a cache folder"), std::string::npos)
        << r.errors;
    // The failed pack must not leave an application folder behind.
    EXPECT_FALSE(fs::exists(out));
}

// The folder must lie directly below media/ and match as a whole: "gtxiOsX" and a "gtxAndroid" one
// level deeper or without media/ give the empty text, while deeper files in a matching folder
// still count. The name isn't simply cut from the folder, as "gtxiOs" gives "iOS".
TEST(ResourceListTest, PlatformFoldersNameTheirPlatform) {
    const std::pair<const char*, const char*> cases[] = {
        {"media/gtxAndroid/a.gtx", "Android"},
        {"media/gtxiOs/sub/b.gtx", "iOS"},
        {"media/gtxWindows/c.gtx", "Windows"},
        {"media/gtxiOsX/d.gtx", ""},
        {"media/other/gtxAndroid/e.gtx", ""},
        {"gtxAndroid/f.gtx", ""},
        {"media/a.gtx", ""},
    };
    for (const auto& [name, platform] : cases) EXPECT_EQ(ResourceListStage::platformOf(name), platform) << name;
}

TEST_F(PackTest, VerbatimFoldersAreCopiedByteForByte) {
    const auto app = pack(fixture());
    // These files keep their path: the same relative name is read from the pack and from the
    // fixture.
    for (const char* f : {"config/client.json", "asset/media/words.txt"}) {
        EXPECT_EQ(readFile(app / f), readFile(fixture() / f)) << f;
    }
    // Nothing of the sources' own layout leaks into the application folder.
    for (const char* f : {"tables", "media", "sounds", "asset/media/alpha.json"}) {
        // A table belongs inside the archive only, so alpha.json must not also lie loose in the
        // media folder.
        EXPECT_FALSE(fs::exists(app / f)) << f;
    }
    // A file of an asset group moves from media/ to asset/media/, but its bytes stay the same.
    EXPECT_EQ(readFile(app / "asset/media/tips.json"), readFile(fixture() / "media/tips.json"));
}

TEST_F(PackTest, TableArchiveHoldsEachTableUnderItsNameAsTheSameJson) {
    const auto app = pack(fixture());
    const auto entries = readZip(app / "asset/media/alljson.zip");
    std::vector<std::string> names;
    for (const auto& [name, bytes] : entries) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"alpha.json", "beta.json", "delta.json", "gamma.json", "xdata.json"}));
    // Only tables given as a single file can be compared with their source directly; gamma and
    // delta are joined from fragments and have their expected content written out below.
    for (const char* name : {"alpha.json", "beta.json", "xdata.json"}) {
        // Compared as parsed values, so the packer may write other white space or another order of
        // keys than the source.
        EXPECT_EQ(parse(entries.at(name)), parse(readFile(fixture() / "tables" / name))) << name;
    }
    // Fragments joined in file-name order: lists row after row, objects key by key.
    EXPECT_EQ(parse(entries.at("gamma.json")),
              Json::parse(R"([{"id": "1", "name": "first"}, {"id": "2", "name": "second"},
                                       {"id": "3", "name": null}])"));
    // Each key comes from one fragment; a key given by two of them is refused, as the
    // FragmentKeyTwice fault shows.
    EXPECT_EQ(parse(entries.at("delta.json")), Json::parse(R"({"k": "1", "m": "2"})"));
}

TEST_F(PackTest, SoundsDecodeAsMonoMp3OfTheirRecipesLength) {
    const auto app = pack(fixture());
    const auto effects = readZip(app / "asset/media/allsound.zip");
    // A packed sound beside the recipe that it was made from. `loop` marks music, which must also
    // be quiet at both ends.
    struct Case {
        std::string recipe;
        Bytes mp3;
        bool loop;
    };
    std::vector<Case> cases;
    // Effects are looked up in the archive by name; the loop and the voice further down are read
    // as files of their own.
    for (const char* name : {"beep", "sweep"}) {
        const auto entry = effects.find(std::string(name) + ".mp3");
        ASSERT_NE(entry, effects.end()) << name;
        cases.push_back({std::string("sounds/effects/") + name + ".json", entry->second, false});
    }
    // Together with the two names found above, this shows that the archive holds nothing else.
    EXPECT_EQ(effects.size(), 2u);
    cases.push_back({"sounds/music/loop.json", readFile(app / "asset/media/loop.mp3"), true});
    // A sound loaded by folder and name keeps its folders.
    cases.push_back({"sounds/media/voice/en/hello.json", readFile(app / "asset/media/voice/en/hello.mp3"), false});

    for (const auto& c : cases) {
        SCOPED_TRACE(c.recipe);
        // The expected number of samples is worked out from this length in whole numbers: 250 ms
        // gives 250 * 44100 / 1000 = 11025 samples, and 5 ms gives 220, the half sample dropped.
        const auto wantMs = recipeLengthMs(parse(readFile(fixture() / c.recipe)));
        const auto sound = decodeMp3(c.mp3);
        EXPECT_EQ(sound.rate, 44100);
        EXPECT_EQ(sound.channels, 1);
        // The Info frame carries the encoder's delay and padding, so gapless
        // decoding gives back exactly the samples encoded.
        EXPECT_EQ(sound.samples.size(), static_cast<std::size_t>(wantMs) * 44100 / 1000);
        // A file of the right length could still hold silence, which the checks above would not
        // notice.
        EXPECT_GT(sound.peak(), 3000) << "the sound is (nearly) silent";
        // Both ends are measured against the sound's own peak, so a quiet loop is held to the same
        // rule as a loud one.
        if (c.loop) {
            // A loop starts and ends at silence, so its seam does not click.
            EXPECT_LT(sound.meanAbsHead(3), sound.peak() * 0.1);
            EXPECT_LT(sound.meanAbsTail(3), sound.peak() * 0.1);
        }
    }
}

TEST_F(PackTest, AnExistingFolderIsRefusedUnlessReplacedWhole) {
    const auto app = pack(fixture());
    // A file that no source gives, so it can only be there after a pack if the old folder was kept
    // or merged into.
    writeFile(app / "asset/media/stale.txt", "left from an older pack");

    // The result is reused for the second run below, which differs only in the option --replace.
    auto r = runArtpack({"--content", fixture().string(), "--out", app.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.errors.find("exists already"), std::string::npos) << r.errors;
    EXPECT_TRUE(fs::exists(app / "asset/media/stale.txt")) << "a refused pack touches nothing";

    r = runArtpack({"--content", fixture().string(), "--out", app.string(), "--replace"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    // The folder is replaced, not filled up: the stale file is gone from the disk and, as checked
    // next, from the resource list.
    EXPECT_FALSE(fs::exists(app / "asset/media/stale.txt"));
    EXPECT_FALSE(checkResourceList(app).contains("media/stale.txt"));
    // The pack's working folder stands beside the output under this suffix and must not outlast a
    // successful pack.
    EXPECT_FALSE(fs::exists(app.string() + ".staging"));
}

TEST_F(PackTest, AnOutputFolderOverlappingTheSourcesIsRefused) {
    const auto content = scratch / "content";
    copyTree(fixture(), content);
    // Listed before the refused packs, so that the check after the loop can show that no source
    // file was added or removed.
    const auto before = listFiles(content);
    // The content folder itself, a folder inside it, its parent, and the parent again spelled with
    // "..": content/tables/.. is content, and one more step up is the scratch folder. The last one
    // fails if paths are compared as plain text. Passing --replace rules out a refusal merely
    // because the folder exists.
    for (const auto& out : {content, content / "build/app", scratch.path(), content / "tables" / ".." / ".."}) {
        const auto r = runArtpack({"--content", content.string(), "--out", out.string(), "--replace"});
        EXPECT_EQ(r.exitCode, 1) << out;
        EXPECT_NE(r.errors.find("must lie outside the content folder"), std::string::npos) << r.errors;
    }
    EXPECT_EQ(listFiles(content), before);
    // A sibling whose name merely starts like the sources is fine.
    const auto r = runArtpack({"--content", content.string(), "--out", (scratch / "content-app").string()});
    // The name "content-app" begins with "content", so a comparison of bare text without folder
    // borders would refuse it.
    EXPECT_EQ(r.exitCode, 0) << r.errors;
}

TEST_F(PackTest, WrongCommandLinesExitWithUsage) {
    // In order: no options at all, no output folder, no content folder, an unknown option, and
    // --cache without its value.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {},
             {"--content", fixture().string()},
             {"--out", (scratch / "x").string()},
             {"--bogus"},
             {"--content", fixture().string(), "--out", (scratch / "x").string(), "--cache"}}) {
        const auto r = runArtpack(args);
        // A wrong command line ends with 2, while a pack that fails on its sources or folders ends
        // with 1, so a build script can tell the two apart.
        EXPECT_EQ(r.exitCode, 2) << ::testing::PrintToString(args);
        EXPECT_NE(r.errors.find("usage: artpack"), std::string::npos) << r.errors;
    }
    EXPECT_FALSE(fs::exists(scratch / "x"));
}

// A fault in one source file stops the pack with a message that names the
// file, a non-zero exit, and no application folder at all.
struct Fault {
    // Also the test's name in the results, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* label;
    const char* file;                 // relative to the content folder
    // No value and an empty text differ: the first removes the file or folder, the second would
    // write an empty file.
    std::optional<std::string> text;  // its new content; none removes it
    // Searched for as text right after the file's name and a colon, so it may be just the
    // beginning of a longer message.
    const char* message;              // what the message says after the file's name
};

void PrintTo(const Fault& f, std::ostream* os) { *os << f.label; }

class FaultTest : public ::testing::TestWithParam<Fault> {};

TEST_P(FaultTest, FailsNamingTheFileAndLeavesNoFolder) {
    const auto& f = GetParam();
    ScratchDir scratch;
    // Each fault is put into a fresh copy, so the faults can't add up and the message can come
    // only from the one change.
    const auto content = scratch / "content";
    copyTree(fixture(), content);
    // Writing covers both a changed file and a new one that the fixture lacks, such as
    // "tables/notes.txt". remove_all is used for the other case because entries like "tables" are
    // whole folders.
    if (f.text) writeFile(content / f.file, *f.text);
    else fs::remove_all(content / f.file);
    const auto out = scratch / "app";

    const auto r = runArtpack({"--content", content.string(), "--out", out.string()});
    EXPECT_EQ(r.exitCode, 1) << r.errors;
    // The message must give the file's full path in the copied content folder, not only its name.
    const std::string expected = "artpack: error: " + (content / f.file).string() + ": " + f.message;
    EXPECT_NE(r.errors.find(expected), std::string::npos) << "wanted: " << expected << "\ngot: " << r.errors;
    EXPECT_FALSE(fs::exists(out));
    // Checks the working folder as well as the output, since a pack that stops halfway could leave
    // either.
    EXPECT_FALSE(fs::exists(out.string() + ".staging"));
}

// Each row changes one thing in an otherwise good content folder. Places in the messages count
// from 0: in "[{"id": "1"}, {"id": 2}]" the number sits in the second row, so it is reported at
// /1/id. A new row needs only a label, a file, its text and the start of the message.
const Fault faults[] = {
    {"TableNotJson", "tables/alpha.json", "[{\"id\": \"1\",}]", "not valid JSON: [json.exception.parse_error"},
    {"TableTruncated", "tables/beta.json", "{\"limit\": \"10\"", "not valid JSON"},
    {"TableNumber", "tables/alpha.json", "[{\"id\": \"1\"}, {\"id\": 2}]",
     "the value at /1/id is no text (table values are texts, numbers too)"},
    {"TableBoolean", "tables/beta.json", "{\"rows\": [{\"on\": true}]}", "the value at /rows/0/on is no text"},
    {"TableScalar", "tables/beta.json", "\"only a text\"", "a table holds a list or an object"},
    {"TableNameWithDot", "tables/alpha.v2.json", "[]", "table names use only letters"},
    {"TableOtherFile", "tables/notes.txt", "x", "is no table (tables and their fragments are .json files)"},
    {"TableTwoFoldersDeep", "tables/old/deep/gamma.json", "[]",
     "a table is content/tables/<name>.json or a folder content/tables/<name>/ of fragments"},
    {"TableFileAndFolder", "tables/alpha/more.json", "[]",
     "the table \"alpha\" is given both as a file and as a folder"},
    {"FragmentOfOtherShape", "tables/gamma/b.json", "{\"k\": \"1\"}",
     "the fragments of a table are all lists or all objects"},
    {"FragmentKeyTwice", "tables/delta/b.json", "{\"k\": \"2\"}", "the key \"k\" is given by another fragment too"},
    {"FragmentNumber", "tables/gamma/b.json", "[{\"n\": 1}]", "the value at /0/n is no text"},
    {"NoTables", "tables", std::nullopt, "holds no table"},
    {"GroupJsonBroken", "media/tips.json", "[{\"id\": \"1\"", "not valid JSON"},
    {"UnknownWaveform", "sounds/effects/beep.json",
     "{\"voices\": [{\"waveform\": \"organ\", \"notes\": [{\"pitch\": 440, \"ms\": 10}]}]}",
     "voices[0]: unknown waveform \"organ\""},
    {"BadNoteName", "sounds/effects/beep.json",
     "{\"voices\": [{\"waveform\": \"sine\", \"notes\": [{\"pitch\": \"A4\", \"ms\": 10}, {\"pitch\": "
     "\"H4\", \"ms\": 10}]}]}",
     "voices[0].notes[1]: \"pitch\" must be hertz"},
    {"NoteWithoutLength", "sounds/effects/beep.json",
     "{\"voices\": [{\"waveform\": \"sine\", \"notes\": [{\"pitch\": 440}]}]}",
     "voices[0].notes[0]: \"ms\" is missing"},
    {"FractionalMs", "sounds/effects/beep.json",
     "{\"voices\": [{\"waveform\": \"sine\", \"notes\": [{\"pitch\": 440, \"ms\": 10.5}]}]}",
     "voices[0].notes[0]: \"ms\" must be whole milliseconds"},
    {"EndlessSound", "sounds/effects/beep.json",
     "{\"voices\": [{\"waveform\": \"sine\", \"notes\": [{\"pitch\": 440, \"ms\": 400000}, {\"pitch\": 440, "
     "\"ms\": 400000}]}]}",
     "voices[0]: lasts longer than"},
    {"LoudVolume", "sounds/effects/beep.json",
     "{\"volume\": 2, \"voices\": [{\"waveform\": \"sine\", \"notes\": [{\"pitch\": 440, \"ms\": 10}]}]}",
     "recipe: \"volume\" must lie between 0 and 1"},
    {"NoVoices", "sounds/effects/beep.json", "{\"voices\": []}",
     "recipe: \"voices\" must be a list of at least one voice"},
    {"RecipeNotJson", "sounds/effects/beep.json", "{voices}", "not valid JSON"},
    {"MusicVoicesUneven", "sounds/music/loop.json",
     "{\"voices\": [{\"waveform\": \"sine\", \"notes\": [{\"pitch\": 440, \"ms\": 100}]},"
     " {\"waveform\": \"sine\", \"notes\": [{\"pitch\": 220, \"ms\": 90}]}]}",
     "voices[1] lasts 90 ms, the longest 100 ms: a loop needs voices of one length"},
    {"NoEffects", "sounds/effects", std::nullopt, "holds no sound recipe"},
    {"MusicInAFolder", "sounds/music/more/loop2.json", "{\"voices\": [{\"waveform\": \"sine\", \"notes\": []}]}",
     "sound recipes lie directly in"},
    {"MediaSoundFolderWithDot", "sounds/media/voice.v2/hi.json",
     "{\"voices\": [{\"waveform\": \"sine\", \"notes\": [{\"pitch\": 440, \"ms\": 10}]}]}",
     "sound folders use only letters, digits"},
    {"MediaSoundNameWithDot", "sounds/media/voice/hi.v2.json",
     "{\"voices\": [{\"waveform\": \"sine\", \"notes\": [{\"pitch\": 440, \"ms\": 10}]}]}",
     "sound names use only letters, digits"},
    {"MediaSoundOtherFile", "sounds/media/voice/hi.wav", "RIFF", "is no sound recipe (recipes are .json files)"},
    {"ListGivenByHand", "asset/md5.json", "{}", "the pack makes \"asset/md5.json\" itself; this file must go"},
    {"SameFileFromTwoSources", "media/words.txt", "x", "gives \"asset/media/words.txt\", which "},
};

// Runs the test once for each row and names it by the label, so a single fault can be picked with
// a test filter.
INSTANTIATE_TEST_SUITE_P(Sources, FaultTest, ::testing::ValuesIn(faults),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace zentrove::artpack::test
