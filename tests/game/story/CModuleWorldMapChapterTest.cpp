// The chapter map module when the engine goes while the map is open (the end
// of the application): nothing is popped, so the screen below is not shown and
// refreshed again into an engine that is half gone.
#include "engine/engine/CEngine.h"
#include "game/story/ChapterMapFixture.h"
#include "platform/Subscription.h"
#include "platform/display/DisplayEvents.h"

namespace zentrove {
namespace {

using platform::display::DisplayEvents;

class ChapterMapModule : public test::ChapterMapTest {};

TEST_F(ChapterMapModule, TheEngineGoesWithTheMapOpenWithoutShowingTheScreenBelow) {
    setProgress(test::chapterRecords(1, 2));
    ASSERT_NO_FATAL_FAILURE(open(1));
    ASSERT_NE(QELDirector::o().runningScene(), starter);
    // The world map under a chapter map redraws from the engine's data whenever it is shown again.
    int shownAgain = 0;
    {
        platform::Subscription below(*starter->cpuScene, DisplayEvents::ADDED_TO_STAGE, platform::listener([&] {
            ++shownAgain;
            CEngine::getData("CDataUserInfo");
        }));
        CEngine::destroySharedEngine();
    }
    EXPECT_EQ(shownAgain, 0) << "the screen below was shown again while the engine went";
    EXPECT_EQ(CEngine::existing(), nullptr) << "a new engine was made while the old one went";
}

}  // namespace
}  // namespace zentrove
