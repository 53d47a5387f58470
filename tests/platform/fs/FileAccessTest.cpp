/*
 * Checks reads that finish later: readAsync says at once whether a read was started, and the
 * callback brings the outcome on a later turn, as long as the Guard given as owner lives. The
 * tests put files in the runtime's storage folder, may change the file or drop the owner before
 * advance(), and then count the callbacks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/Guard.h"
#include "platform/fs/FileAccess.h"
#include "support/TestRuntime.h"

using namespace zentrove;
using platform::FileAccess;

namespace {

class FileAccessTest : public test::TestRuntime {
protected:
    std::filesystem::path file(const std::string& name, const std::string& text) {
        auto p = storageDir() / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
};

TEST_F(FileAccessTest, AnAsynchronousReadCompletesOnALaterTurnWithTheContentOfThatTurn) {
    const auto p = file("a.txt", "first");
    platform::Guard owner;
    std::optional<std::string> got;
    int calls = 0;
    ASSERT_TRUE(FileAccess::readAsync(p, owner, [&](platform::SharedBytes b, const std::string&) {
        ++calls;
        if (b) got = std::string(b->begin(), b->end());
    }));
    EXPECT_EQ(calls, 0);
    // Overwriting between the call and the turn shows when the bytes are taken: "first" would mean
    // they were read inside the call.
    ASSERT_FALSE(FileAccess::write(p, {'s', 'e', 'c', 'o', 'n', 'd'}).has_value());
    advance(20);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, "second");
    // More turns must not call back again.
    advance(100);
    EXPECT_EQ(calls, 1);
}

TEST_F(FileAccessTest, AFileGoneBeforeTheReadCompletesWithNoneAndTheReason) {
    const auto p = file("b.txt", "x");
    platform::Guard owner;
    int calls = 0;
    std::string why;
    ASSERT_TRUE(FileAccess::readAsync(p, owner, [&](platform::SharedBytes b, const std::string& e) {
        ++calls;
        EXPECT_EQ(b, nullptr);
        why = e;
    }));
    // The file was there when the read began, so the call succeeds and the loss shows only in the
    // callback.
    std::filesystem::remove(p);
    advance(20);
    EXPECT_EQ(calls, 1);
    EXPECT_NE(why.find(p.string()), std::string::npos) << why;
}

TEST_F(FileAccessTest, NothingIsStartedForAMissingFileOrAFolder) {
    platform::Guard owner;
    int calls = 0;
    auto count = [&](platform::SharedBytes, const std::string&) { ++calls; };
    std::string why;
    EXPECT_FALSE(FileAccess::readAsync(storageDir() / "missing", owner, count, &why));
    EXPECT_FALSE(why.empty());
    // Leaving out the reason is allowed.
    EXPECT_FALSE(FileAccess::readAsync(storageDir(), owner, count));
    advance(20);
    EXPECT_EQ(calls, 0);
}

TEST_F(FileAccessTest, AGoneOwnerIsNotCalledBack) {
    const auto p = file("c.txt", "x");
    int calls = 0;
    {
        // The owner ends with this block, after the start but before the turn that would deliver.
        platform::Guard owner;
        ASSERT_TRUE(FileAccess::readAsync(p, owner, [&](platform::SharedBytes, const std::string&) { ++calls; }));
    }
    advance(20);
    EXPECT_EQ(calls, 0);
}

}  // namespace
