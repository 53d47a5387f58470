/*
 * Checks the text of log lines and which levels are written. Each log is given a sink that
 * collects finished lines, and the virtual clock or an explicit time makes the stamps predictable.
 * A line is a stamp, a level in brackets and the values joined by commas. The build type sets the
 * starting threshold, which can be changed afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "engine/appconfig/CToolConst.h"
#include "engine/utils/CToolLog.h"
#include "support/FixedTimeZone.h"
#include "support/TestRuntime.h"

using namespace zentrove;

namespace {

using test::localMillis;

class LogTest : public test::TestRuntime {
protected:
    std::vector<std::string> lines;
    CToolLog::Sink sink() {
        // The sink writes into the fixture, so a log that uses it must not outlive the test.
        return [this](const std::string& l) { lines.push_back(l); };
    }
};

TEST_F(LogTest, LineFormatHasNoPaddingAndUsesTheVirtualClock) {
    // The last argument is 45 milliseconds. It is written unpadded as ".45", so the digits after
    // the dot are a count of milliseconds and not a decimal fraction of a second.
    vclock().setWallMillis(localMillis(2027, 3, 5, 9, 5, 7, 45));
    for (bool debugBuild : {true, false}) {
        CToolLog log(debugBuild);
        log.setSink(sink());
        log.info("a", 1);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"2027-3-5 9:5:7.45 [INFO] a,1", "2027-3-5 9:5:7.45 [INFO] a,1"}));
}

TEST_F(LogTest, FieldsAtTheirWidestAndNarrowest) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
        const char* stamp;
    };
    for (const Case& c : {Case{2026, 12, 31, 23, 59, 59, 999, "2026-12-31 23:59:59.999"},
                          Case{2026, 1, 1, 0, 0, 0, 0, "2026-1-1 0:0:0.0"},
                          Case{2026, 10, 9, 10, 0, 30, 100, "2026-10-9 10:0:30.100"}}) {
        // formatLine takes the time as an argument, so these cases do not depend on the clock.
        EXPECT_EQ(CToolLog::formatLine(CToolLog::_WARNFLAG, "x", localMillis(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms)),
                  std::string(c.stamp) + " [WARN] x");
    }
}

TEST_F(LogTest, LevelsByBuildType) {
    CToolLog debugLog(true), releaseLog(false);
    std::vector<std::string> dbg, rel;
    // Cuts the stamp off: "2027-3-5 9:5:7.45 [INFO] a,1" becomes "[INFO] a,1".
    debugLog.setSink([&](const std::string& l) { dbg.push_back(l.substr(l.find(" [") + 1)); });
    releaseLog.setSink([&](const std::string& l) { rel.push_back(l.substr(l.find(" [") + 1)); });
    for (CToolLog* log : {&debugLog, &releaseLog}) {
        log->debug("d");
        log->debug2(true, "[Pomelo] client received:", 12);
        log->info("i");
        log->warn("w");
        log->error("e");
        // A false flag silences the call even in a debug build. debug takes the flag last, while
        // debug2 takes it first so that any number of values can follow.
        log->debug("never", false);
        log->debug2(false, "never");
    }
    EXPECT_EQ(dbg, (std::vector<std::string>{"[DEBUG] d", "[DEBUG] [Pomelo] client received:,12", "[INFO] i",
                                             "[WARN] w", "[ERROR] e"}));
    EXPECT_EQ(rel, (std::vector<std::string>{"[INFO] i", "[WARN] w", "[ERROR] e"}));
    EXPECT_EQ(debugLog.loglevel(), 0);
    EXPECT_EQ(releaseLog.loglevel(), 1);
}

TEST_F(LogTest, TheSharedLogFollowsTheBuild) {
    // A new log is built from IS_DEBUG, so the checks below tie the compile-time macro to both the
    // flag and the starting threshold.
    CToolLog fresh(CToolConst::o().IS_DEBUG);
#ifdef ZENTROVE_DEBUG_BUILD
    EXPECT_TRUE(CToolConst::o().IS_DEBUG);
    EXPECT_EQ(fresh.loglevel(), CToolLog::_DEBUGFLAG);
#else
    EXPECT_FALSE(CToolConst::o().IS_DEBUG);
    EXPECT_EQ(fresh.loglevel(), CToolLog::_INFOFLAG);
#endif
}

TEST_F(LogTest, ThresholdThreeLeavesOnlyErrors) {
    CToolLog log(true);
    log.setSink(sink());
    // Debug, info and warn rank below 3 and are dropped; error still passes.
    log.setLoglevel(3);
    log.debug("d");
    log.info("i");
    log.warn("w");
    log.error("e");
    // This must stop the test on failure, because the next line indexes lines[0].
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("[ERROR] e"), std::string::npos);
}

TEST_F(LogTest, ValuesAsTheyAreShown) {
    CToolLog log(true);
    log.setSink(sink());
    // Arrays are flattened without brackets, so [1,[2,"x"],3] reads as 1,2,x,3, just like separate
    // arguments. Objects stay as JSON, and 2.0 loses its fraction.
    log.info(Json::array({1, Json::array({2, "x"}), 3}), 1.5, 2.0, true, nullptr, Json{{"k", "v"}}, std::string("s"),
             -7, 1e21);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(lines[0].find(" [") + 1), "[INFO] 1,2,x,3,1.5,2,true,null,{\"k\":\"v\"},s,-7,1e+21");
}

TEST_F(LogTest, ControlCharactersAreWrittenOutSoOneCallIsOneLine) {
    CToolLog log(true);
    log.setSink(sink());
    // A raw newline in a player's name would start a line that looks like a real entry. The text
    // with a zero byte passes its length, 5, because construction from the literal alone would
    // stop at "nul". The "del" piece is a separate literal because its d and e would otherwise be
    // read as more hex digits of \x07. Backslashes and Chinese characters pass unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"name\n2026-1-1 0:0:0.0 [INFO] forged", "name\\n2026-1-1 0:0:0.0 [INFO] forged"},
        {"a\r\nb", "a\\r\\nb"},
        {"tab\there", "tab\\there"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"\x1b[2Jbell\x07"
         "del\x7f",
         "\\x1b[2Jbell\\x07del\\x7f"},
        {"玩家 \\n stays", "玩家 \\n stays"},
    };
    for (const auto& [text, shown] : cases) {
        lines.clear();
        log.warn("player", text);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].substr(lines[0].find(" [") + 1), "[WARN] player," + shown);
    }
    // The standard error output gets one line per call too.
    log.setSink(nullptr);
    ::testing::internal::CaptureStderr();
    log.error("two\nlines?");
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The one newline counted is the line's own end; the one in the message was written as two
    // characters.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("[ERROR] two\\nlines?\n"), std::string::npos) << err;
}

TEST_F(LogTest, NumbersThatAreNotFinite) {
    std::string out;
    // append adds to what the string already holds, so the three results build up in one text.
    CToolLog::append(out, std::numeric_limits<double>::quiet_NaN());
    out += ' ';
    CToolLog::append(out, -std::numeric_limits<double>::infinity());
    out += ' ';
    CToolLog::append(out, 0.1);
    EXPECT_EQ(out, "NaN -Infinity 0.1");
}

}  // namespace
