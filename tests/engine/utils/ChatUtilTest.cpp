#include <gtest/gtest.h>

#include "engine/utils/CToolString.h"
#include "engine/utils/CWordFilter.h"
#include "engine/utils/ChatUtil.h"
#include "support/TestRuntime.h"

using namespace zentrove;

namespace {

size_t characters(const std::string& s) { return CWordFilter::decodeUtf8(s).size(); }

TEST(CWordFilter, TheFirstEntryInListOrderWinsWhateverItsLength) {
    struct Case {
        const char* list;
        const char* text;
        const char* result;
    };
    const Case cases[] = {
        // The shorter entry comes first: the rest of the longer word stays visible.
        {"傻瓜|傻瓜蛋", "你这个傻瓜蛋", "你这个**蛋"},
        {"傻瓜蛋|傻瓜", "你这个傻瓜蛋", "你这个**"},
        // The leftmost position wins over list order.
        {"妈的|他妈的", "他妈的", "**"},
        // Overlapping entries: the scan goes on after a match, never inside it.
        {"王八|八蛋", "王八蛋", "**蛋"},
        {"ab|bc", "abcbc", "**c**"},
        // Repeated entries, side by side words, empty and clean texts.
        {"滚|滚", "滚滚", "****"},
        {"fuck|shit", "fuckshit", "****"},
        {"坏话", "", ""},
        {"坏话", "一句好话", "一句好话"},
        // Case matters.
        {"SB", "sb SB", "sb **"},
        // Entries with spaces and quotation marks.
        {"\"free\" \"coins\"|免费 送钻", "get \"free\" \"coins\" 免费 送钻", "get ** **"},
        // Escaped characters are plain text.
        {"http:\\/\\/|官方\\u3000客服", "http://x 官方\u3000客服", "**x **"},
    };
    for (const auto& c : cases) EXPECT_EQ(CWordFilter(c.list).filter(c.text), c.result) << c.list << " / " << c.text;
}

TEST(CWordFilter, EntriesWithExpressionSyntaxActAsExpressions) {
    struct Case {
        const char* list;
        const char* text;
        const char* result;
    };
    const Case cases[] = {
        {"[刷卖][金钻]", "卖金 刷钻 买金", "** ** 买金"},
        {"代(充|冲)", "代充 代冲 代练", "** ** 代练"},
        {"法*轮", "法法轮 轮 法", "** ** 法"},  // the starred character may be absent
        {"买.号", "买个号 买号", "** 买号"},
        // A pattern earlier in the list beats a plain entry at the same position, and the other way round.
        {"代(充|冲)值|代充", "代充值", "**"},
        {"代充|代(充|冲)值", "代充值", "**值"},
        // A pattern whose first character is open is still found where it starts.
        {".号|x", "卖号x", "****"},
        {"x|.号", "ab号x", "a****"},
    };
    for (const auto& c : cases) {
        CWordFilter filter(c.list);
        EXPECT_GT(filter.patternCount(), 0u) << c.list;
        EXPECT_EQ(filter.filter(c.text), c.result) << c.list << " / " << c.text;
    }
}

TEST(CWordFilter, EveryMatchBecomesTwoAsterisks) {
    CWordFilter filter("滚|笨蛋");
    // 39 characters with one two-character word stay 39.
    std::string line39 = std::string(37, 'a') + "笨蛋";
    std::string out39 = filter.filter(line39);
    EXPECT_EQ(characters(out39), 39u);
    // 40 characters with a one-character match become 41.
    std::string line40 = std::string(39, 'a') + "滚";
    EXPECT_EQ(characters(filter.filter(line40)), 41u);
}

TEST(CWordFilter, BadEntriesAndBadTextDoNotBreakIt) {
    CWordFilter filter("好|(未闭合");
    EXPECT_EQ(filter.badEntries().size(), 1u);
    EXPECT_EQ(filter.filter("好的"), "**的");
    EXPECT_EQ(CWordFilter("").filter("任何话"), "任何话");
    EXPECT_EQ(CWordFilter("a").filter(std::string("\xFF"
                                                  "a",
                                                  2)),
              "\xEF\xBF\xBD**");
}

class ChatUtilTest : public test::TestRuntime {
protected:
    void SetUp() override {
        TestRuntime::SetUp();
        const auto list = std::filesystem::path("asset") / ChatUtil::RESOURCE;
        std::filesystem::create_directories((appDir() / list).parent_path());
        std::filesystem::copy_file(std::filesystem::path(ZENTROVE_TEST_APP_DIR) / list, appDir() / list);
    }
    void TearDown() override {
        ChatUtil::reset();
        TestRuntime::TearDown();
    }
};

TEST_F(ChatUtilTest, TheShippedListMasksItsWords) {
    EXPECT_EQ(ChatUtil::filter("你这个傻瓜蛋，滚！"), "你这个**蛋，**！");
    EXPECT_EQ(ChatUtil::filter("加QQ群买个号"), "**群**");
    EXPECT_EQ(ChatUtil::filter("sb SB fuck you"), "sb ** ** you");
    EXPECT_EQ(ChatUtil::filter("今天天气很好"), "今天天气很好");
    EXPECT_GE(ChatUtil::reg().entryCount(), 30u);
    EXPECT_TRUE(ChatUtil::reg().badEntries().empty());
}

TEST_F(ChatUtilTest, WithoutTheListNothingIsMaskedAndTheReasonIsLogged) {
    std::filesystem::remove(appDir() / "asset" / ChatUtil::RESOURCE);
    EXPECT_EQ(ChatUtil::filter("滚"), "滚");
    bool logged = false;
    for (const auto& line : logLines()) logged |= line.rfind("[ERROR] word filter: cannot read the word list:", 0) == 0;
    EXPECT_TRUE(logged);
}

}  // namespace
