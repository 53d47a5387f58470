#include <gtest/gtest.h>

#include <fstream>

#include "platform/fs/WholeFile.h"
#include "support/TestRuntime.h"

using namespace zentrove::platform;
using zentrove::test::TempDir;

namespace {

size_t entriesIn(const std::filesystem::path& dir) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

TEST(WholeFile, WritesReplacesAndReadsWholeFiles) {
    TempDir dir;
    const auto file = dir.path() / "sub" / "folder" / "data_x";
    EXPECT_FALSE(WholeFile::exists(file));
    ASSERT_FALSE(WholeFile::writeAtomic(file, {1, 2, 3}).has_value());
    EXPECT_TRUE(WholeFile::exists(file));
    ASSERT_FALSE(WholeFile::writeAtomic(file, {9}).has_value());
    auto bytes = WholeFile::read(file);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, (WholeFile::Bytes{9}));
    // No temporary file stays behind.
    EXPECT_EQ(entriesIn(file.parent_path()), 1u);
}

TEST(WholeFile, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    TempDir dir;
    // A folder where the file should be: the rename fails after the temporary was written.
    const auto target = dir.path() / "taken";
    std::filesystem::create_directories(target / "inside");
    auto error = WholeFile::writeAtomic(target, {1, 2, 3});
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("taken"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(WholeFile, ReadingAMissingFileGivesTheReason) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(WholeFile::read(dir.path() / "none", &error).has_value());
    EXPECT_NE(error.find("none"), std::string::npos);
}

TEST(WholeFile, AFolderThatCannotBeMadeIsAnError) {
    TempDir dir;
    std::ofstream(dir.path() / "plain") << "x";
    EXPECT_TRUE(WholeFile::writeAtomic(dir.path() / "plain" / "child", {1}).has_value());
}

}  // namespace
