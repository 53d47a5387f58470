// The actors with the art this build packs: every soldier, hero and castle part the table and the actors name
// is found, so no soldier of any card plays as a stand-in.
#include <gtest/gtest.h>

#include <set>

#include "engine/asset/AssetGroupManager.h"
#include "engine/asset/JsonManager.h"
#include "engine/utils/LooseValue.h"
#include "game/battleMovie/MovieActorsFixture.h"
#include "game/ui/battleMovie/BattleSoldierLayer.h"
#include "game/ui/battleMovie/CSoldierAnimManager.h"

namespace zentrove::test {
namespace {

// Gathers soldier ids, hero ids and sheet names from the "soldieranim" table, loads the sheets,
// then builds one soldier layer per soldier row and looks up the reels its figures need. A sheet
// that fails to load ends the test before a layer is built. Within the loop the opponent is
// shifted by 7 and its hero by 3, so each gathered soldier and hero row is used on both sides.
class PackedActorsArtTest : public MovieActorsFixture {
protected:
    void load(const std::vector<std::string>& files) {
        // An atlas description comes with its sheet.
        std::vector<std::string> copies = files;
        // The loop walks files and not copies, since push_back may move the elements of the vector
        // being walked. The last four characters are cut, so "B_s_dead.xml" adds "B_s_dead.png".
        for (const auto& f : files) copies.push_back(f.substr(0, f.size() - 4) + ".png");
        ASSERT_NO_FATAL_FAILURE(copyMedia(copies));
        bool done = false;
        AssetGroupManager::o().enqueueInGroup("BattleMC_battleMovie2", files);
        // done latches: once the progress has reached 1, a later smaller value can't clear it.
        AssetGroupManager::o().loadQueue([&](double r) { done = done || r >= 1; });
        ASSERT_TRUE(waitFor([&] { return done; }));
        for (const auto& f : files) ASSERT_TRUE(AssetGroupManager::o().loadedAsset(f)) << f;
    }
    // A missing key reads as empty text, so callers need only test for empty to skip a column.
    static std::string cell(const Json& row, const char* key) {
        return row.contains(key) ? LooseValue::text(row[key]) : std::string();
    }
};

TEST_F(PackedActorsArtTest, EverySoldierHeroAndCastleFindsItsArt) {
    auto table = JsonManager::o().getJson("soldieranim", false);
    ASSERT_TRUE(table && table->is_array());
    std::vector<std::string> soldiers, heroes;
    // A set, because rows may share an animation set. The two names put in here are shared sheets
    // that the loop below doesn't derive from a row.
    std::set<std::string> files = {"B_others.xml", "B_s_dead.xml"};
    for (const auto& row : *table) {
        const std::string set = cell(row, "animset");
        const std::string hero = cell(row, "heroanimset");
        if (!set.empty()) soldiers.push_back(cell(row, "soldierid"));
        if (!hero.empty()) heroes.push_back(cell(row, "soldierid"));
        for (const char* side : {"_1", "_2"}) {
            if (!set.empty()) files.insert("B_s_" + set + side + ".xml");
            if (!hero.empty()) files.insert("B_h_" + hero + side + ".xml");
        }
    }
    // The hero count is also the 15 of the index arithmetic below: change them together.
    ASSERT_EQ(soldiers.size(), 20u);
    ASSERT_EQ(heroes.size(), 15u);
    ASSERT_NO_FATAL_FAILURE(load({files.begin(), files.end()}));

    for (size_t i = 0; i < soldiers.size(); ++i) {
        const std::string& mine = soldiers[i];
        // With 20 rows, row 15 meets row 22 % 20 = 2, and no row meets itself.
        const std::string& oppo = soldiers[(i + 7) % soldiers.size()];
        const Json choose = Json{{"soldierNum", 12}, {"card", {{"soldierid", mine}, {"heroid", heroes[i % 15]}}}};
        const Json other = Json{{"soldierNum", 3}, {"card", {{"soldierid", oppo}, {"heroid", heroes[(i + 3) % 15]}}}};
        // 12 against 3 hit points gives a full formation and a small one. The winner alternates
        // with i, so both layout orders are used.
        auto l = shown(std::make_shared<BattleSoldierLayer>(
            12, 3, "", Json{{"round", {{"myChoose", choose}, {"oppoChoose", other}}}, {"win", i % 2 == 0}}));
        SCOPED_TRACE("soldier " + mine + " against " + oppo);
        for (const auto* side : {&l->getLeftSoldiers(), &l->getRightSoldiers()}) {
            for (const auto& s : *side) {
                // Fatal, because the lookups below go through this pointer.
                ASSERT_TRUE(s->animation()) << s->animSetName();
                const auto& row = CSoldierAnimManager::getSoldierAnimByID(s->isLeftSoldier() ? mine : oppo);
                for (const char* key : {"stand", "run", "comein", "arc"}) {
                    if (cell(row, key).empty()) continue;
                    EXPECT_TRUE(s->animation()->getAnimationReel(s->animSetName() + cell(row, key)))
                        << s->animSetName() << cell(row, key);
                }
                // The side goes at the end here, as in "ren_dead_1", whereas the other reels carry
                // it before the action, as in "rengongjianbing_1_run".
                if (!s->dead().empty()) {
                    EXPECT_TRUE(s->animation()->getAnimationReel(s->dead() + (s->isLeftSoldier() ? "_1" : "_2")));
                }
                // Drawn at a soldier's size, its feet on its place.
                EXPECT_GT(s->width(), 10);
                EXPECT_GT(s->height(), 10);
                const auto b = s->getBounds(l.get());
                EXPECT_NEAR(b.y + b.height, s->y(), 1e-6);
            }
        }
        for (const auto& t : {l->leftTower(), l->rightTower()}) {
            ASSERT_TRUE(t);
            EXPECT_TRUE(t->picture() && t->clip() && t->cover());
            EXPECT_GT(t->clip()->numFrames(), 1);
            ASSERT_TRUE(t->hero()->animation()) << t->hero()->animSetName();
            for (const char* suffix : {BattleHero::stand, BattleHero::liftSword, BattleHero::dead})
                EXPECT_TRUE(t->hero()->animation()->getAnimationReel(t->hero()->animSetName() + suffix));
        }
        EXPECT_TRUE(l->rightTower()->flag());
        drop(l);
    }
}

}  // namespace
}  // namespace zentrove::test
