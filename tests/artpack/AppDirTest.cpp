// The application folder this build packed from content/: what the client
// reads at start must be in it, in the shape the client reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "ArtpackTestSupport.h"

namespace zentrove::artpack::test {
namespace {

namespace fs = std::filesystem;

const fs::path app = ZENTROVE_TEST_APP_DIR;

Json parse(const Bytes& bytes) { return Json::parse(bytes.begin(), bytes.end()); }

TEST(AppDirTest, ResourceListMatchesThePackedFiles) {
    const auto list = checkResourceList(app);
    // Asset-group files may be renewed by the update; the two archives and
    // the word list are read as installed (the table archive is selected by
    // its name, without the flag).
    for (const char* name :
         {"media/starttips.json", "media/bg_test_0.mp3", "media/bg_test_1.mp3", "media/battle.mp3"}) {
        ASSERT_TRUE(list.contains(name)) << name;
        EXPECT_EQ(list[name].value("update", 0), 1) << name;
    }
    for (const char* name : {"media/alljson.zip", "media/allsound.zip", "media/chatfilter.txt"}) {
        ASSERT_TRUE(list.contains(name)) << name;
        EXPECT_FALSE(list[name].contains("update")) << name;
    }
}

TEST(AppDirTest, LanguageTableHoldsTheKeysTheEngineReads) {
    const auto tables = readZip(app / "asset/media/alljson.zip");
    const auto lang = tables.find("lang_cn.json");
    ASSERT_NE(lang, tables.end());
    const auto rows = parse(lang->second);
    ASSERT_TRUE(rows.is_array());
    std::map<std::string, std::string> texts;
    for (const auto& row : rows) {
        ASSERT_TRUE(row.contains("langid") && row["langid"].is_string()) << row.dump();
        ASSERT_TRUE(row.contains("lang_cn") && row["lang_cn"].is_string()) << row.dump();
        texts[row["langid"].get<std::string>()] = row["lang_cn"].get<std::string>();
    }
    for (const char* key : {"PRODUCT_NAME_ZENTROVE", "UNIT_YI", "UINT_WAN"}) {
        ASSERT_TRUE(texts.count(key)) << key;
        EXPECT_FALSE(texts[key].empty()) << key;
    }
}

TEST(AppDirTest, StartTipsAreRowsOfIdAndOneLineContent) {
    const auto tips = parse(readFile(app / "asset/media/starttips.json"));
    ASSERT_TRUE(tips.is_array());
    ASSERT_FALSE(tips.empty());
    std::set<std::string> ids;
    for (const auto& row : tips) {
        ASSERT_TRUE(row.is_object()) << row.dump();
        ASSERT_TRUE(row.contains("id") && row["id"].is_string()) << row.dump();
        ASSERT_TRUE(row.contains("content") && row["content"].is_string()) << row.dump();
        const auto content = row["content"].get<std::string>();
        EXPECT_FALSE(content.empty()) << row.dump();
        EXPECT_EQ(content.find('\n'), std::string::npos) << row.dump();
        EXPECT_TRUE(ids.insert(row["id"].get<std::string>()).second) << "id given twice: " << row.dump();
    }
}

TEST(AppDirTest, EffectsAndMusicThePartsPlayAreThereAndDecode) {
    const auto effects = readZip(app / "asset/media/allsound.zip");
    struct Sound {
        std::string name;
        Bytes mp3;
        double atLeast;  // seconds
    };
    std::vector<Sound> sounds;
    for (const char* name : {"s_click",       "s_open",      "s_close",       "s_explore",       "sfx_player_levelup",
                             "s_win",         "s_fail",      "s_newmail",     "s_soldier",       "hitcard_huo",
                             "hitcard_shui",  "hitcard_an",  "hitcard_tu",    "hitcard_feng",    "hitcard_lei",
                             "hitcard_guang", "hitcard_sui", "hitcard_over6", "hitcard_qiangli", "s_skill_73_2"}) {
        const auto e = effects.find(std::string(name) + ".mp3");
        ASSERT_NE(e, effects.end()) << name;
        sounds.push_back({name, e->second, 0.02});
    }
    // The battle chat's voices, loaded one by one from their folder: a male and a female one per phrase.
    for (const char* voice : {"chat_nan_", "chat_nv_"})
        for (int phrase = 1; phrase <= 6; ++phrase) {
            const std::string name = std::string(voice) + std::to_string(phrase);
            sounds.push_back({name, readFile(app / "asset/media/otherSound/chat" / (name + ".mp3")), 0.3});
        }
    // Music loops for a few seconds at least, so the loop is not heard as a stutter.
    for (const char* name : {"bg_test_0", "bg_test_1", "battle"}) {
        sounds.push_back({name, readFile(app / "asset/media" / (std::string(name) + ".mp3")), 3.0});
    }
    for (const auto& s : sounds) {
        const auto d = decodeMp3(s.mp3);
        EXPECT_EQ(d.rate, 44100) << s.name;
        EXPECT_GE(d.seconds(), s.atLeast) << s.name;
        EXPECT_LE(d.seconds(), 30.0) << s.name;
        EXPECT_GT(d.peak(), 3000) << s.name;
    }
}

// A skill's sound is named by the skill table; one the archive lacks would
// play as silence.
TEST(AppDirTest, EverySoundTheSkillTableNamesIsPacked) {
    const auto effects = readZip(app / "asset/media/allsound.zip");
    const auto table = parse(readFile(fs::path(ZENTROVE_REPO_DIR) / "content/tables/skillanim.json"));
    ASSERT_TRUE(table.is_array());
    std::set<std::string> named;
    for (const auto& row : table)
        if (row.contains("sound") && row["sound"].is_string()) named.insert(row["sound"].get<std::string>());
    ASSERT_FALSE(named.empty());
    for (const auto& name : named) EXPECT_TRUE(effects.count(name + ".mp3")) << name;
}

// Music loops: each starts and ends at silence, so the seam where the loop
// begins again does not click, and it is long enough not to be heard as a stutter.
TEST(AppDirTest, MusicLoopsStartAndEndAtSilence) {
    int loops = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(ZENTROVE_REPO_DIR) / "content/sounds/music")) {
        const auto name = entry.path().stem().string();
        SCOPED_TRACE(name);
        ++loops;
        const auto d = decodeMp3(readFile(app / "asset/media" / (name + ".mp3")));
        ASSERT_GT(d.peak(), 3000);
        // The notes rise from nothing and fall to nothing: the first and last
        // millisecond stay near silence, their outermost samples nearer still.
        EXPECT_LT(d.meanAbsHead(1), d.peak() * 0.1);
        EXPECT_LT(d.meanAbsTail(1), d.peak() * 0.1);
        ASSERT_FALSE(d.samples.empty());
        EXPECT_LT(std::abs(d.samples.front()), d.peak() * 0.03);
        EXPECT_LT(std::abs(d.samples.back()), d.peak() * 0.03);
    }
    EXPECT_GE(loops, 3);
}

TEST(AppDirTest, SettingsAndWordListAreInPlace) {
    const auto settings = parse(readFile(app / "config/client.json"));
    EXPECT_TRUE(settings.is_object());
    EXPECT_EQ(readFile(app / "asset/media/chatfilter.txt"),
              readFile(fs::path(ZENTROVE_REPO_DIR) / "content/asset/media/chatfilter.txt"));
}

}  // namespace
}  // namespace zentrove::artpack::test
