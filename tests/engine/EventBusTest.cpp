/*
 * Checks how the event bus delivers events: order, duplicates, removal during a dispatch, nesting
 * and one-time listeners. Tests in the fixture share one bus, register listeners that append to
 * seen, dispatch, and compare the recorded order. Dispatch is synchronous, so the results can be
 * read as soon as the call returns. The last tests pin the event name texts and the capture
 * behaviour of a separate dispatcher.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/event/QCpuEventDispatcher.h"

using namespace zentrove;
using platform::Event;
using platform::listener;

namespace {

class EventBusTest : public ::testing::Test {
protected:
    // Listeners capture the fixture by pointer. Destroying the bus here keeps them from being
    // called after the fixture is gone, and gives the next test an empty bus.
    void TearDown() override { CEventBus::destroySharedBus(); }
    CEventBus& bus() { return CEventBus::sharedBus(); }
    std::vector<std::string> seen;
};

TEST_F(EventBusTest, OneBusForTheRun) { EXPECT_EQ(&CEventBus::sharedBus(), &CEventBus::sharedBus()); }

TEST_F(EventBusTest, ListenersRunInOrderOfRegistrationWithTheData) {
    for (const char* tag : {"a", "b", "c"}) {
        // The tag is captured by value because the loop variable changes, and the literal it
        // points to lives for the whole program.
        bus().addEventListener(CDataEventConsts::KDataUserInfo, listener([this, tag](Event&, const Json& d) {
                                   seen.push_back(std::string(tag) + d.dump());
                               }));
    }
    bus().dispatchEventWith(CDataEventConsts::KDataUserInfo, false, {{"level", 3}});
    EXPECT_EQ(seen, (std::vector<std::string>{"a{\"level\":3}", "b{\"level\":3}", "c{\"level\":3}"}));
}

TEST_F(EventBusTest, AListenerAddedTwiceRunsOnceAndOneRemovalRemovesIt) {
    // Both calls must pass the same listener, since a second listener made from identical code
    // would be a different one. The repeated add is ignored, so there is one entry to remove.
    auto l = listener([this] { seen.push_back("x"); });
    bus().addEventListener("KDataUserInfo", l);
    bus().addEventListener("KDataUserInfo", l);
    bus().dispatchEventWith("KDataUserInfo");
    EXPECT_EQ(seen.size(), 1u);
    bus().removeEventListener("KDataUserInfo", l);
    EXPECT_FALSE(bus().hasEventListener("KDataUserInfo"));
    bus().dispatchEventWith("KDataUserInfo");
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(EventBusTest, RemovalDuringDispatchTakesEffectFromTheNextEvent) {
    platform::Listener second = listener([this] { seen.push_back("second"); });
    platform::Listener third = listener([this] { seen.push_back("third"); });
    // A dispatch works on the listeners that were present when it began. The removed second is
    // therefore still called in this round, and the added third waits for the next event.
    platform::Listener first = listener([&] {
        seen.push_back("first");
        bus().removeEventListener("e", second);
        bus().addEventListener("e", third);
    });
    bus().addEventListener("e", first);
    bus().addEventListener("e", second);
    bus().dispatchEventWith("e");
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
    seen.clear();
    // Without this, first would run again in the next round and be recorded too.
    bus().removeEventListener("e", first);
    bus().dispatchEventWith("e");
    EXPECT_EQ(seen, std::vector<std::string>{"third"});
}

TEST_F(EventBusTest, AListenerThatRemovesItselfHearsOnce) {
    // The listener needs a handle to itself in order to be removed. It holds that handle weakly,
    // because a shared pointer stored inside the object it owns would form a cycle and never be
    // freed.
    auto self = std::make_shared<platform::Listener>();
    *self = listener([this, w = std::weak_ptr<platform::Listener>(self)] {
        seen.push_back("once");
        if (auto s = w.lock()) bus().removeEventListener("e", *s);
    });
    bus().addEventListener("e", *self);
    bus().dispatchEventWith("e");
    bus().dispatchEventWith("e");
    EXPECT_EQ(seen, std::vector<std::string>{"once"});
}

TEST_F(EventBusTest, NestedDispatchRunsToTheEndFirst) {
    bus().addEventListener("outer", listener([this] {
                               seen.push_back("outer-1");
                               // The inner event is delivered completely before this call returns,
                               // so its entry lands between the two outer ones.
                               bus().dispatchEventWith("inner");
                               seen.push_back("outer-2");
                           }));
    bus().addEventListener("inner", listener([this] { seen.push_back("inner"); }));
    bus().dispatchEventWith("outer");
    EXPECT_EQ(seen, (std::vector<std::string>{"outer-1", "inner", "outer-2"}));
}

TEST_F(EventBusTest, RemoveEventListenersNeedsAName) {
    bus().addEventListener("path_complete", listener([this] { seen.push_back("p"); }));
    bus().addEventListener("path_complete", listener([this] { seen.push_back("q"); }));
    bus().addEventListener("other", listener([this] { seen.push_back("o"); }));
    // Without a name the call removes nothing; it is not a way to empty the bus.
    bus().removeEventListeners();
    EXPECT_TRUE(bus().hasEventListener("path_complete"));
    EXPECT_TRUE(bus().hasEventListener("other"));
    bus().removeEventListeners("path_complete");
    // A name with no listeners is accepted and changes nothing.
    bus().removeEventListeners("nobody");
    bus().dispatchEventWith("path_complete");
    bus().dispatchEventWith("other");
    EXPECT_EQ(seen, std::vector<std::string>{"o"});
}

TEST_F(EventBusTest, ReadyMadeEventsAreDelivered) {
    Event e(CEventConsts::PANEL_CLOSE, false, "panel");
    std::string got;
    // A listener may take no argument, the event, or the event and its data. This one reads the
    // data from the event itself.
    bus().addEventListener(CEventConsts::PANEL_CLOSE, listener([&](Event& ev) { got = ev.data().get<std::string>(); }));
    bus().dispatchEvent(e);
    EXPECT_EQ(got, "panel");
}

TEST(EventConstsTest, ConstantsWhoseNameDiffersFromTheirText) {
    // Two constants carry one text, so a listener added under either name hears events sent under
    // the other.
    EXPECT_STREQ(CEventConsts::KBattleMovieComplete, CEventConsts::KBattleNetCommandComplete);
    EXPECT_STREQ(CEventConsts::PANEL_CLOSE, "qel.game.common.event.panel_close");
    EXPECT_STREQ(CEventConsts::KEVENT_IAP_TRANS_CANCEL, "KEvent_IAP_Trans_Finish_Cancel");
    EXPECT_STREQ(CEventConsts::KEvent_BATTLE_END_BACK, "KEvent_Battle_End_Back");
    EXPECT_STREQ(CDataEventConsts::KDataUserInfo_RemoteData, "KDataUserInfoRemoteData");
    EXPECT_STREQ(CDataEventConsts::KDataUserInfo_GetRemoteError, "KDataUserInfoGetRemoteError");
}

TEST(QCpuEventDispatcherTest, OnceListenerWithCaptureFlagHearsTheFirstEventOnly) {
    QCpuEventDispatcher d;
    int calls = 0;
    // The last argument asks for the capture phase, so the listener is reached by events on their
    // way to a child.
    d.addOnceListener("battle_all_skill_end", listener([&] { ++calls; }), true);
    EXPECT_TRUE(d.hasEventListener("battle_all_skill_end"));
    // Capture listeners of a node hear events that pass through it; a child stands in here.
    class Child : public platform::EventDispatcher {
    public:
        explicit Child(EventDispatcher* p) : _p(p) {}

    protected:
        // Naming d as the parent puts it on the path of the child's events. The pointer is not
        // owned, and child is declared after d so that it is destroyed first.
        EventDispatcher* eventParent() const override { return _p; }

    private:
        EventDispatcher* _p;
    } child(&d);
    child.dispatchEventWith("battle_all_skill_end");
    // The second event finds no listener, since the first delivery removed it.
    child.dispatchEventWith("battle_all_skill_end");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(d.hasEventListener("battle_all_skill_end"));
}

}  // namespace
