/*
 * Checks how story progress is held: setData takes a flat list of records and splits it into
 * groups, and updateProgress then merges single records into them. The tests read the result back
 * as a list of groups, each a list of level records. The module is entered once in SetUp, and
 * steps within a test build on the progress left by the step before.
 */
#include <gtest/gtest.h>

#include "engine/engine/CEngine.h"
#include "engine/engine/CModules.h"
#include "game/data/story/CDataStoryProgress.h"
#include "game/support/StoryGameTest.h"

using namespace zentrove;
using json = zentrove::Json;

namespace {

class StoryProgress : public test::StoryGameTest {
protected:
    void SetUp() override {
        StoryGameTest::SetUp();
        CEngine::enterDataModule(CModules::D_STORY_PROGRESS);
    }
    // Chapter and level are taken as json, so a test can pass them as numbers or as texts.
    static json rec(json chapter, json level, int hard = 0) {
        return {{"mapStageId", chapter}, {"stageLevelId", level}, {"passHardType", hard}};
    }
    // The group sizes of the held progress.
    static std::vector<size_t> sizes() {
        std::vector<size_t> out;
        for (const auto& g : CEngine::getData(CModules::D_STORY_PROGRESS)) out.push_back(g.size());
        return out;
    }
    // updateProgress belongs to the concrete class, so the module is looked up by name and cast.
    CDataStoryProgress& progress() {
        return *CEngine::sharedEngine().dataManager().getDataModuleAs<CDataStoryProgress>(CModules::D_STORY_PROGRESS);
    }
};

TEST_F(StoryProgress, GroupsFollowTheChapterRunsAndUpdatesReplaceOrAppend) {
    CEngine::setData(CModules::D_STORY_PROGRESS, json::array({rec(1, 1), rec(1, 2), rec(2, 1), rec(2, 2), rec(2, 3)}));
    EXPECT_EQ(sizes(), (std::vector<size_t>{2, 3}));

    // Chapter 2 has a group but no level 4 yet, so the record goes to the end of that group, at
    // index 3.
    progress().updateProgress(rec(2, 4));
    EXPECT_EQ(sizes(), (std::vector<size_t>{2, 4}));
    EXPECT_EQ(CEngine::getData(CModules::D_STORY_PROGRESS)[1][3]["stageLevelId"], 4);

    // The server may write ids as texts: "1" is chapter 1.
    progress().updateProgress(rec("1", "1", 3));
    const json groups = CEngine::getData(CModules::D_STORY_PROGRESS);
    EXPECT_EQ(sizes(), (std::vector<size_t>{2, 4}));
    EXPECT_EQ(groups[0][0]["passHardType"], 3) << "replaced in place";
    EXPECT_EQ(groups[0][1]["stageLevelId"], 2);

    // No group holds chapter 3, so the record starts a third one.
    progress().updateProgress(rec(3, 1));
    EXPECT_EQ(sizes(), (std::vector<size_t>{2, 4, 1}));
}

TEST_F(StoryProgress, ANewChapterAfterAnotherStartsItsOwnGroupAndBadInputHoldsNothing) {
    // Groups are runs, not chapters: the second record of chapter 1 follows one of chapter 2 and
    // so is not joined to the first group.
    CEngine::setData(CModules::D_STORY_PROGRESS, json::array({rec(1, 1), rec(2, 1), rec(1, 2)}));
    EXPECT_EQ(sizes(), (std::vector<size_t>{1, 1, 1}));
    // An object is not a list; it also clears the three groups held before, rather than leaving
    // them in place.
    CEngine::setData(CModules::D_STORY_PROGRESS, json{{"not", "a list"}});
    EXPECT_TRUE(CEngine::getData(CModules::D_STORY_PROGRESS).empty());
    progress().updateProgress("junk");
    EXPECT_TRUE(CEngine::getData(CModules::D_STORY_PROGRESS).empty());
}

TEST_F(StoryProgress, ExitingDropsTheProgress) {
    CEngine::setData(CModules::D_STORY_PROGRESS, json::array({rec(1, 1)}));
    CEngine::exitDataModule(CModules::D_STORY_PROGRESS);
    CEngine::enterDataModule(CModules::D_STORY_PROGRESS);
    EXPECT_TRUE(CEngine::getData(CModules::D_STORY_PROGRESS).empty());
}

}  // namespace
