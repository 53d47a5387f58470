/*
 * Checks the parsing of the program's options, where parse returns nothing on success and a
 * message on failure, and fills the object it is given.
 */
#include <gtest/gtest.h>

#include "platform/CommandLine.h"

using zentrove::platform::CommandLine;

namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    CommandLine cl;
    auto err = CommandLine::parse({"--headless", "--app-dir", "/a", "--storage", "/s", "--set", "k=v", "--set", "n=3",
                                   "--frames", "120", "--screenshot", "out.png"},
                                  cl);
    ASSERT_FALSE(err.has_value()) << *err;
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.appDir->string(), "/a");
    EXPECT_EQ(cl.storageDir->string(), "/s");
    EXPECT_EQ(cl.overrides, (std::vector<std::string>{"k=v", "n=3"}));
    EXPECT_EQ(*cl.frames, 120u);
    // An option that was not given stays empty, which differs from a given value of 0.
    EXPECT_FALSE(cl.seconds.has_value());
    EXPECT_EQ(cl.screenshot->string(), "out.png");
}

TEST(CommandLineTest, SecondsTakeFractions) {
    CommandLine cl;
    ASSERT_FALSE(CommandLine::parse({"--seconds", "1.5"}, cl).has_value());
    EXPECT_DOUBLE_EQ(*cl.seconds, 1.5);
}

TEST(CommandLineTest, RefusesWhatItCannotUse) {
    // Covers missing, empty, negative, unreadable and not-a-number values, a setting without a
    // name or an equals sign, and an unknown option. Frames and seconds are each valid alone but
    // refused together.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},
        {"--frames", "-3"},
        {"--frames", "12x"},
        {"--frames", ""},
        {"--seconds", "abc"},
        {"--seconds", "-1"},
        {"--seconds", "nan"},
        {"--set", "novalue"},
        {"--set", "=v"},
        {"--app-dir"},
        {"--storage", ""},
        {"--what"},
        {"--frames", "1", "--seconds", "1"},
        {"--screenshot"},
        {"--screenshot", ""},
    };
    for (const auto& args : bad) {
        // A new object for each row, so nothing left by one refused line can affect the next.
        CommandLine cl;
        EXPECT_TRUE(CommandLine::parse(args, cl).has_value()) << args.front() << " " << args.size();
    }
}

TEST(CommandLineTest, KeepsPositionalArgumentsInOrder) {
    CommandLine cl;
    ASSERT_FALSE(CommandLine::parse({"a.json", "--headless", "b"}, cl).has_value());
    // An option between two plain arguments neither ends the list nor changes its order.
    EXPECT_EQ(cl.positional, (std::vector<std::string>{"a.json", "b"}));
}

}  // namespace
