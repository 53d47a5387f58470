/*
 * Checks whole-file storage on real temporary folders: atomic replacement, appending, file modes,
 * failure reasons and the sweep of leftover temporaries. An atomic write goes to a temporary
 * beside the target and is then renamed over it, so the tests count folder entries to see that
 * none is left. Writing calls return an empty optional on success and an error text otherwise,
 * which is why success reads as has_value() being false.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/Folders.h"
#include "platform/fs/WholeFile.h"
#include "support/FileMode.h"
#include "support/TestRuntime.h"

using namespace zentrove::platform;
using zentrove::test::modeOf;
using zentrove::test::TempDir;

namespace {

// Counts direct entries, subfolders and dot files included, so a forgotten temporary raises the
// number.
size_t entriesIn(const std::filesystem::path& dir) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

TEST(WholeFile, WritesReplacesAndReadsWholeFiles) {
    TempDir dir;
    // Neither folder exists yet, so the first write has to make both.
    const auto file = dir.path() / "sub" / "folder" / "data_x";
    EXPECT_FALSE(WholeFile::exists(file));
    ASSERT_FALSE(WholeFile::writeAtomic(file, {1, 2, 3}).has_value());
    EXPECT_TRUE(WholeFile::exists(file));
    // Shorter than the first content on purpose: writing over the old bytes in place would leave
    // 9, 2, 3.
    ASSERT_FALSE(WholeFile::writeAtomic(file, {9}).has_value());
    auto bytes = WholeFile::read(file);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, (WholeFile::Bytes{9}));
    // No temporary file stays behind.
    EXPECT_EQ(entriesIn(file.parent_path()), 1u);
}

TEST(WholeFile, FilesAndFoldersItMakesAreReadableByTheirOwnerAlone) {
    // Fixes what a plain file gets: 0666 without 022 is 0644, the mode asserted for the older log
    // below. The 0600 and 0700 expected later therefore cannot come from the umask.
    const zentrove::test::ScopedUmask mask(022);
    TempDir dir;
    const auto written = dir.path() / "made" / "deeper" / "data_x";
    ASSERT_FALSE(WholeFile::writeAtomic(written, {1, 2}).has_value());
    const auto appended = dir.path() / "logs" / "push.log";
    ASSERT_FALSE(WholeFile::append(appended, "one\n").has_value());
    ASSERT_FALSE(WholeFile::append(appended, "two\n").has_value());
    EXPECT_EQ(WholeFile::read(appended),
              std::optional<WholeFile::Bytes>(WholeFile::Bytes{'o', 'n', 'e', '\n', 't', 'w', 'o', '\n'}));
    // A log an older run left readable by all is closed at its next line.
    const auto older = dir.path() / "analytics.log";
    std::ofstream(older) << "old\n";
    ASSERT_EQ(modeOf(older), 0644);
    ASSERT_FALSE(WholeFile::append(older, "new\n").has_value());
    const Folders folders(dir.path(), dir.path() / "home" / "storage");
    ASSERT_FALSE(folders.prepare().has_value());

    // The folders in between are listed too, since every level created on the way must be closed,
    // not just the last.
    const std::pair<std::filesystem::path, int> expected[] = {
        {written, 0600},
        {written.parent_path(), 0700},
        {dir.path() / "made", 0700},
        {appended, 0600},
        {appended.parent_path(), 0700},
        {older, 0600},
        {dir.path() / "home" / "storage", 0700},
        {dir.path() / "home", 0700},
    };
    for (const auto& [path, mode] : expected) EXPECT_EQ(modeOf(path), mode) << path;
}

TEST(WholeFile, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    TempDir dir;
    // A folder where the file should be: the rename fails after the temporary was written.
    const auto target = dir.path() / "taken";
    // The inner folder shows afterwards that the target was neither replaced nor emptied.
    std::filesystem::create_directories(target / "inside");
    auto error = WholeFile::writeAtomic(target, {1, 2, 3});
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("taken"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
    // The one entry is "taken" itself.
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

// A journal's append returns once the line is synced, and says so to the step hook; a plain one does not.
TEST(WholeFile, ASyncedAppendReachesItsStepAndAFolderSyncNeedsAFolder) {
    TempDir dir;
    std::vector<WholeFile::WriteStep> steps;
    // The hook is set on the class and refers to a local vector, so it is taken out again before
    // the test ends.
    WholeFile::setStepHook([&](WholeFile::WriteStep s) { steps.push_back(s); });
    const auto file = dir.path() / "new" / "journal";
    EXPECT_FALSE(WholeFile::append(file, "one\n").has_value());
    EXPECT_TRUE(steps.empty());
    // The third argument asks for the sync. Only this append may report a step, so the list ends
    // with exactly one.
    EXPECT_FALSE(WholeFile::append(file, "two\n", true).has_value());
    WholeFile::setStepHook(nullptr);
    EXPECT_EQ(steps, std::vector<WholeFile::WriteStep>{WholeFile::WriteStep::Appended});
    const auto bytes = WholeFile::read(file);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "one\ntwo\n");
    EXPECT_FALSE(WholeFile::syncFolder(file.parent_path()).has_value());
    const auto missing = WholeFile::syncFolder(dir.path() / "none");
    ASSERT_TRUE(missing.has_value());
    EXPECT_NE(missing->find("none"), std::string::npos);
}

TEST(WholeFile, ReadingAMissingFileGivesTheReason) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(WholeFile::read(dir.path() / "none", &error).has_value());
    EXPECT_NE(error.find("none"), std::string::npos);
}

TEST(WholeFile, AFolderThatCannotBeMadeIsAnError) {
    TempDir dir;
    // A plain file stands where the parent folder would have to be, so the folder cannot be made.
    std::ofstream(dir.path() / "plain") << "x";
    EXPECT_TRUE(WholeFile::writeAtomic(dir.path() / "plain" / "child", {1}).has_value());
}

// A leftover is a regular file named with a dot, the wanted prefix, any rest, ".tmp-" and exactly
// six characters, and older than the given age. In ".data_user.tmp-1.tmp-Q9w8e7" the last ".tmp-"
// counts, as the key itself may contain one.
TEST(WholeFile, RemovesOnlyOldTemporariesOfTheNamedFiles) {
    TempDir dir;
    // Five minutes against the limit of 60 seconds leaves a wide margin on a slow machine.
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
    struct Case {
        const char* name;
        bool old;
        bool removed;
    };
    const Case cases[] = {
        {".data_KDataAuth.tmp-a1B2c3", true, true},
        {".data_.tmp-zzzzzz", true, true},
        {".data_user.tmp-1.tmp-Q9w8e7", true, true},
        {".data_lastChat.tmp-Q9w8e7", false, false},  // young: perhaps a write under way elsewhere
        {"data_KDataAuth", true, false},              // a value itself
        {"data_x.tmp-a1b2c3", true, false},           // no leading dot: the value of key "x.tmp-a1b2c3"
        {".data_KDataAuth.tmp-abc", true, false},     // not six characters
        {".data_KDataAuth.tmp-a1b2c3x", true, false},
        {".other.tmp-a1b2c3", true, false},  // another name
    };
    for (const auto& c : cases) {
        std::ofstream(dir.path() / c.name) << "x";
        if (c.old) std::filesystem::last_write_time(dir.path() / c.name, longAgo);
    }
    // Matches by name and age, but it is a folder and must stay.
    std::filesystem::create_directory(dir.path() / ".data_folder.tmp-a1b2c3");
    std::filesystem::last_write_time(dir.path() / ".data_folder.tmp-a1b2c3", longAgo);

    size_t expected = 0;
    // Each true adds one, so the table gives 3.
    for (const auto& c : cases) expected += c.removed;
    EXPECT_EQ(WholeFile::removeLeftovers(dir.path(), "data_", std::chrono::seconds(60)), expected);
    for (const auto& c : cases) EXPECT_EQ(std::filesystem::exists(dir.path() / c.name), !c.removed) << c.name;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / ".data_folder.tmp-a1b2c3"));
    // A missing folder counts as nothing to remove, not as a failure.
    EXPECT_EQ(WholeFile::removeLeftovers(dir.path() / "missing", "data_", std::chrono::seconds(60)), 0u);
}

}  // namespace

namespace {

// The recursive sweep takes no name prefix: a leftover of any file counts if its name and age fit.
TEST(WholeFile, RemovesOldTemporariesInEveryFolderBelowButNotThroughALink) {
    TempDir dir;
    TempDir outside;
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
    auto make = [&](const std::filesystem::path& file, bool old) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "x";
        if (old) std::filesystem::last_write_time(file, longAgo);
    };
    // What a download cut off by a kill leaves: its part file, under the name a part file really takes.
    auto part = WholeFile::PartFile::create(dir.path() / "asset" / "ui" / "hub.bundle");
    ASSERT_TRUE(part);
    // Copied before the part is dropped, because the path is needed to put the file back as an old
    // one.
    const auto killed = part->temporaryPath();
    part.reset();
    make(killed, true);  // as a kill leaves it, half written
    make(dir.path() / ".data_KDataAuth.tmp-a1B2c3", true);
    make(dir.path() / "asset" / ".young.png.tmp-a1B2c3", false);
    make(dir.path() / "asset" / "kept.png", true);
    make(outside.path() / ".theirs.png.tmp-a1B2c3", true);
    // Following this link would also delete the old temporary in the outside folder and make the
    // count 3.
    std::filesystem::create_directory_symlink(outside.path(), dir.path() / "asset" / "link");

    // The two are the part file and the one at the top. The young one is too recent, and kept.png
    // is no temporary by name.
    EXPECT_EQ(WholeFile::removeLeftoversBelow(dir.path(), std::chrono::seconds(60)), 2u);
    EXPECT_FALSE(std::filesystem::exists(killed));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / ".data_KDataAuth.tmp-a1B2c3"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "asset" / ".young.png.tmp-a1B2c3"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "asset" / "kept.png"));
    EXPECT_TRUE(std::filesystem::exists(outside.path() / ".theirs.png.tmp-a1B2c3"));
    EXPECT_EQ(WholeFile::removeLeftoversBelow(dir.path() / "missing", std::chrono::seconds(60)), 0u);
}

}  // namespace
