// The application folder this build packed, read the way the client reads it
// at start: the table archive into the table store, the sound archive and the
// music decoded by the real mixer (SDL's dummy audio driver).
#include <gtest/gtest.h>

#include <map>

#include "ArtpackTestSupport.h"
#include "engine/asset/CJsonArchive.h"
#include "engine/asset/CSoundArchive.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundSystem.h"
#include "support/TestRuntime.h"

namespace zentrove::artpack::test {
namespace {

namespace fs = std::filesystem;
using platform::sound::Sound;
using platform::sound::SoundSystem;

const fs::path app = ZENTROVE_TEST_APP_DIR;
const fs::path content = fs::path(ZENTROVE_REPO_DIR) / "content";

Json parse(const Bytes& bytes) { return Json::parse(bytes.begin(), bytes.end()); }

std::vector<std::string> recipeNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& f : listFiles(folder)) names.push_back(f.substr(0, f.size() - 5));  // without ".json"
    return names;
}

class PackedContentLoadTest : public zentrove::test::TestRuntime {
protected:
    void SetUp() override {
        zentrove::test::TestRuntime::SetUp();
        SoundSystem::open(SoundSystem::Backend::Mixer);
    }
    void TearDown() override {
        SoundSystem::open(SoundSystem::Backend::Null);
        zentrove::test::TestRuntime::TearDown();
    }
};

TEST_F(PackedContentLoadTest, EveryTableReachesTheStoreAsItsSource) {
    platform::display::AssetManager store;
    // A table is a file, or a folder of fragments joined in name order.
    std::map<std::string, Json> expected;
    for (const auto& file : listFiles(content / "tables")) {
        const auto slash = file.find('/');
        const auto name = slash == std::string::npos ? file.substr(0, file.size() - 5) : file.substr(0, slash);
        auto part = parse(readFile(content / "tables" / file));
        auto& table = expected[name];
        if (table.is_null()) {
            table = std::move(part);
        } else if (table.is_array()) {
            for (auto& row : part) table.push_back(std::move(row));
        } else {
            table.update(part);
        }
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(CJsonArchive::load(readFile(app / "asset/media/alljson.zip"), store), expected.size());
    for (const auto& [name, table] : expected) {
        const auto stored = store.getObject(name);
        ASSERT_TRUE(stored) << name;
        EXPECT_EQ(*stored, table) << name;
    }
}

TEST_F(PackedContentLoadTest, EffectsAndMusicDecodeThroughTheMixerAtTheirRecipesLength) {
    ASSERT_EQ(SoundSystem::backend(), SoundSystem::Backend::Mixer);
    platform::display::AssetManager store;
    const auto effects = recipeNames(content / "sounds/effects");
    EXPECT_EQ(CSoundArchive::load(readFile(app / "asset/media/allsound.zip"), store), effects.size());

    std::vector<std::pair<std::string, std::shared_ptr<Sound>>> sounds;
    for (const auto& name : effects) sounds.emplace_back("effects/" + name, store.getSound(name));
    for (const auto& name : recipeNames(content / "sounds/music")) {
        sounds.emplace_back("music/" + name, Sound::fromBytes(readFile(app / "asset/media" / (name + ".mp3"))));
    }
    for (const auto& [recipe, sound] : sounds) {
        ASSERT_TRUE(sound) << recipe;
        const auto want = recipeLengthMs(parse(readFile(content / "sounds" / (recipe + ".json"))));
        // The mixer's decoder honours the encoder delay and padding: the
        // length is the recipe's to within a sample.
        EXPECT_NEAR(sound->length(), want, 0.05) << recipe;
    }
}

}  // namespace
}  // namespace zentrove::artpack::test
