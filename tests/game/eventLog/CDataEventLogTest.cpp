/*
 * Checks that a named analytics event leaves the game once per installation. The fixture puts a
 * recorder in place of the analytics sink and enters the data module that holds the marks, so a
 * test calls addOnceUmengEvent and then reads what was sent, stored and announced. A restart drops
 * the running engine but keeps the saved marks, and the module has to be entered again before an
 * event can go out.
 */
#include <gtest/gtest.h>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/utils/CToolDataStore.h"
#include "game/data/eventLog/CEventLogManager.h"
#include "game/support/StoryGameTest.h"
#include "platform/EventDispatcher.h"

using namespace zentrove;
using json = zentrove::Json;

namespace {

class EventLog : public test::StoryGameTest {
protected:
    void SetUp() override {
        StoryGameTest::SetUp();
        // The sink captures this fixture and stays in place over a restart, so events sent
        // afterwards still land in sent.
        CEventLogManager::setAnalytics([this](const std::string& n, const json& a) { sent.push_back({n, a}); });
        CEngine::enterDataModule("CDataEventLog");
    }
    void restart() {
        restartEngine();
        CEngine::enterDataModule("CDataEventLog");
    }
    struct Sent {
        std::string name;
        json attr;
    };
    std::vector<Sent> sent;
};

TEST_F(EventLog, AnEventGoesOutOncePerInstallationAcrossRestarts) {
    CEventLogManager::addOnceUmengEvent("EVENT_BEGIN_OPEN");
    CEventLogManager::addOnceUmengEvent("EVENT_BEGIN_OPEN");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "EVENT_BEGIN_OPEN");
    EXPECT_TRUE(sent[0].attr.is_null());
    restart();
    CEventLogManager::addOnceUmengEvent("EVENT_BEGIN_OPEN");
    CEventLogManager::addOnceUmengEvent("EVENT_BEGIN_MENU");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].name, "EVENT_BEGIN_MENU");
    EXPECT_EQ(CEngine::getData("CDataEventLog"), json({{"EVENT_BEGIN_OPEN", true}, {"EVENT_BEGIN_MENU", true}}));
}

TEST_F(EventLog, OnlyTheFirstLoginWayIsReportedWithItsAttributes) {
    CEventLogManager::addOnceUmengEvent("EVENT_BEGIN_REG", {{"type", "weibo"}});
    CEventLogManager::addOnceUmengEvent("EVENT_BEGIN_REG", {{"type", "qq"}});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].attr, json({{"type", "weibo"}}));
}

TEST_F(EventLog, MarkingStoresAndAnnouncesBeforeSending) {
    std::vector<json> heard;
    auto l = platform::listener([&](platform::Event& e) { heard.push_back(e.data()); });
    CEventBus::sharedBus().addEventListener("KDataEventLog", l);
    // No send count here comes near 99, so the later check against 0 also proves that the listener
    // ran.
    size_t sentWhenHeard = 99;
    CEventLogManager::setAnalytics([&](const std::string&, const json&) { sent.push_back({}); });
    auto order = platform::listener([&] { sentWhenHeard = sent.size(); });
    CEventBus::sharedBus().addEventListener("KDataEventLog", order);
    CEventLogManager::addOnceUmengEvent("EVENT_BEGIN_LOAD_START");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], json({{"EVENT_BEGIN_LOAD_START", true}}));
    EXPECT_EQ(sentWhenHeard, 0u);
    EXPECT_EQ(sent.size(), 1u);
    auto stored = CToolDataStore::instance().loadData("KDataEventLog");
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, json({{"EVENT_BEGIN_LOAD_START", true}}));
    // Both listeners hold references to locals of this test, so they come off the bus before those
    // locals end.
    CEventBus::sharedBus().removeEventListener("KDataEventLog", l);
    CEventBus::sharedBus().removeEventListener("KDataEventLog", order);
}

TEST_F(EventLog, AStoredLogThatIsNoObjectStartsAnew) {
    // Valid JSON of the wrong kind: an array cannot hold marks by event name, so the module begins
    // with an empty object and the next event goes out as a first one.
    CToolDataStore::instance().saveData(std::make_shared<json>(json::array({1, 2})), "KDataEventLog", true);
    restart();
    EXPECT_EQ(CEngine::getData("CDataEventLog"), json::object());
    CEventLogManager::addOnceUmengEvent("EVENT_BEGIN_REG_END");
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(EventLog, WithoutTheLogNothingIsSent) {
    CEngine::exitDataModule("CDataEventLog");
    CEventLogManager::addOnceUmengEvent("EVENT_BEGIN_OPEN");
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(logHas("[WARN] event log not entered; event EVENT_BEGIN_OPEN not sent"));
}

}  // namespace
