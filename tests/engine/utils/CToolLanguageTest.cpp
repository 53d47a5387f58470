#include <gtest/gtest.h>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/appconfig/CToolAssert.h"
#include "engine/appconfig/CToolConst.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolNumberChange.h"
#include "support/TestRuntime.h"

using namespace zentrove;
using json = Json;

namespace {

class LanguageTest : public test::TestRuntime {
protected:
    void SetUp() override {
        TestRuntime::SetUp();
        table = json::parse(R"([
            {"langid": "CHAT_TOO_LONG", "lang_cn": "消息不能超过{value1}个字"},
            {"langid": "FIXED", "lang_cn": "a{+}b{null}c{\\n}d"},
            {"langid": "UNIT_YI", "lang_cn": "亿"},
            {"langid": "UINT_WAN", "lang_cn": "万"},
            {"langid": "SSLIST_LEVEL_1", "lang_cn": "1星"},
            {"langid": "SSLIST_LEVEL_2", "lang_cn": "2星"},
            {"langid": "SSLIST_LEVELS", "lang_cn": "x"},
            {"langid": "TWICE", "lang_cn": "first"},
            {"langid": "SSLIST_LEVEL_1", "lang_cn": "一星"},
            {"langid": "TWICE", "lang_cn": "second"},
            {"langid": "EMPTY", "lang_cn": ""},
            {"langid": "NO_TEXT", "lang_cn": null},
            {"langid": 42, "lang_cn": 7},
            {"langid": "PRODUCT_NAME_ZENTROVE", "lang_cn": "星辰卡牌"}
        ])");
        CToolLanguage::o().setTableSource({[this](const std::string& name) {
                                               asked.push_back(name);
                                               return name == "lang_cn" ? table : json();
                                           },
                                           [this](const std::string& name) { removed.push_back(name); }});
    }
    void TearDown() override {
        CToolLanguage::reset();
        TestRuntime::TearDown();
    }
    CToolLanguage& lang() { return CToolLanguage::o(); }

    // A look-up of a key without a text: empty in a release build, the assertion in a debug build.
    void expectMissing(const std::string& key) {
        if (CToolConst::o().IS_DEBUG) {
            try {
                lang().getLanguageString(key);
                ADD_FAILURE() << key;
            } catch (const CAssertionError& e) {
                EXPECT_EQ(std::string(e.what()), "找不到指定语言ID对应语言资源 ID[" + key + "]");
            }
        } else {
            EXPECT_EQ(lang().getLanguageString(key), "");
        }
    }

    json table;
    std::vector<std::string> asked;
    std::vector<std::string> removed;
};

TEST_F(LanguageTest, InitReadsTheTableOnceAndDropsItFromTheStore) {
    lang().init();
    lang().init();
    EXPECT_EQ(asked, (std::vector<std::string>{"lang_cn"}));
    EXPECT_EQ(removed, (std::vector<std::string>{"lang_cn"}));
    EXPECT_TRUE(lang().isInited());
}

TEST_F(LanguageTest, AMissingTableLeavesTheLanguageUnbuiltForALaterTry) {
    json saved = table;
    table = nullptr;
    lang().init();
    EXPECT_FALSE(lang().isInited());
    EXPECT_TRUE(logHas("[ERROR] language table missing or not a list of rows:,lang_cn"));
    table = saved;
    lang().init();
    EXPECT_TRUE(lang().isInited());
    EXPECT_EQ(lang().getLanguageString("TWICE"), "second");
}

TEST_F(LanguageTest, FillsParametersAndTheThreeFixedPlaceholders) {
    lang().init();
    EXPECT_EQ(lang().getLanguageString("CHAT_TOO_LONG", {{"value1", 40}}), "消息不能超过40个字");
    EXPECT_EQ(lang().getLanguageString("FIXED"), "a,bc\nd");
    // The fixed ones win over a caller's entries of the same names.
    EXPECT_EQ(lang().getLanguageString("FIXED", {{"+", "plus"}}), "a,bc\nd");
    // Without the parameter the placeholder stays.
    EXPECT_EQ(lang().getLanguageString("CHAT_TOO_LONG"), "消息不能超过{value1}个字");
    EXPECT_EQ(lang().getLanguageString("42"), "7");
}

TEST_F(LanguageTest, KeysWithoutATextGiveTheEmptyText) {
    expectMissing("NOT_THERE");
    lang().init();
    expectMissing("NOT_THERE");
    expectMissing("NO_TEXT");
    EXPECT_FALSE(lang().hasLanguageString("NO_TEXT"));
    // An empty text is a text.
    EXPECT_TRUE(lang().hasLanguageString("EMPTY"));
    EXPECT_EQ(lang().getLanguageString("EMPTY"), "");
}

TEST_F(LanguageTest, TheForgivingLookupGivesTheEmptyTextWithAWarningAndNeverFails) {
    lang().init();
    EXPECT_EQ(lang().getLanguageStringOrEmpty("CHAT_TOO_LONG", {{"value1", 40}}), "消息不能超过40个字");
    EXPECT_EQ(lang().getLanguageStringOrEmpty("NOT_THERE"), "");
    EXPECT_TRUE(logHas("[WARN] no text for the language key NOT_THERE"));
}

TEST_F(LanguageTest, ALaterRowWinsAndFamiliesKeepEveryRowInTableOrder) {
    lang().init();
    EXPECT_EQ(lang().getLanguageString("TWICE"), "second");
    auto rows = lang().getLanguageStringArr("SSLIST_LEVEL_");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->at("lang_cn"), "1星");
    EXPECT_EQ(rows[1]->at("lang_cn"), "2星");
    EXPECT_EQ(rows[2]->at("lang_cn"), "一星");
    // A key without "_" belongs to the empty family.
    auto plain = lang().getLanguageStringArr("");
    ASSERT_EQ(plain.size(), 5u);  // FIXED, TWICE twice, EMPTY, 42
    EXPECT_EQ(plain[0]->at("langid"), "FIXED");
    EXPECT_EQ(plain[2]->at("lang_cn"), "second");
}

TEST_F(LanguageTest, TheProductNameIsReadUntilThereIsOne) {
    auto& config = CApplicationConfig::o();
    if (CToolConst::o().IS_DEBUG) {
        EXPECT_THROW(config.productName(), CAssertionError);
    } else {
        EXPECT_EQ(config.productName(), "");
    }
    lang().init();
    EXPECT_EQ(config.productName(), "星辰卡牌");
    table[13]["lang_cn"] = "changed";
    EXPECT_EQ(config.productName(), "星辰卡牌");
}

TEST_F(LanguageTest, NumbersSwitchToTheShortFormAtTheirThresholds) {
    lang().init();
    struct Case {
        json num;
        double changeMin;
        const char* text;
    };
    const Case cases[] = {
        {99999, CToolNumberChange::DIAMOND_CHANGE_MIN, "99999"},
        {100000, CToolNumberChange::DIAMOND_CHANGE_MIN, "10万"},
        {1234567890, CToolNumberChange::DIAMOND_CHANGE_MIN, "12亿"},
        {9999999, CToolNumberChange::COIN_CHANGE_MIN, "9999999"},
        {12345678, CToolNumberChange::COIN_CHANGE_MIN, "1234万"},
        {999999999, CToolNumberChange::EXP_CHANGE_MIN, "99999万"},
        {1000000000, CToolNumberChange::COIN_CHANGE_MIN, "10亿"},
        {7000, 5000, "7000"},
        {12345.7, 10000, "1万"},
        {"12345", 100000, "12345"},
        {"250000abc", 100000, "25万"},
        {-3, 100000, "-3"},
        {"abc", 100000, "NaN"},
        {"", 100000, "NaN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CToolNumberChange::numberToString(c.num, c.changeMin), c.text) << c.num.dump();
    EXPECT_EQ(CToolNumberChange::numberToString(150000), "15万");  // the default threshold is 100,000
}

}  // namespace
