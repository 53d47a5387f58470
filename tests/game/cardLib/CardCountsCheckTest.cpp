/*
 * Drives the card-count check from outside: a test enters the module, lets the scripted server
 * reply or push, and reads the outcome from the recorders put in place of the library and the
 * overlay. Two paths lead to the library. A reply is judged by its count and cap as soon as it
 * arrives, while a push is deferred for as long as setToBlock(true) holds it. The push is heard
 * between the first enter and the module's destruction, so tests about pushes run a harmless check
 * first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine/CEngine.h"
#include "engine/module/CModuleManager.h"
#include "game/module/cardLib/CModuleCardCountsCheck.h"
#include "game/support/GameTest.h"
#include "support/RecordingModule.h"

namespace zentrove::test {
namespace {

using json = Json;
using Check = CModuleCardCountsCheck;

// Order ids count up from 101, so ownedCards(3) gives 101, 102 and 103, the first with cardid 1011
// and the rest with 2001. For n of 0 the result is an empty array, not null.
json ownedCards(int n) {
    auto list = json::array();
    for (int i = 0; i < n; ++i) list.push_back({{"cardorderid", 101 + i}, {"cardid", i == 0 ? 1011 : 2001}});
    return list;
}

// The check against a scripted server, with the library and the overlay recorded in place of their screens.
class CardCountsCheck : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A fatal assertion in the base SetUp leaves that function alone, so the failure has to be
        // looked up here before the server is used.
        if (HasFatalFailure()) return;
        srv = &scripted();
        ASSERT_TRUE(srv->connected());
        auto& modules = CEngine::sharedEngine().moduleManager();
        library = replaceWithRecorder(modules, Check::LIBRARY);
        overlay = replaceWithRecorder(modules, "CModuleNetworkLoading");
        ASSERT_TRUE(library && overlay);
        check = modules.getModuleAs<Check>(Check::NAME);
        ASSERT_NE(check, nullptr) << "registered at engine start";
    }

    // One enter, its request answered with reply.
    void runCheck(const json& reply) {
        // The assertion below returns from this helper and not from the test, which is why callers
        // wrap it in ASSERT_NO_FATAL_FAILURE.
        CEngine::enterModule(Check::NAME);
        ASSERT_TRUE(srv->reply(Check::ROUTE_ALL_CARDS, reply));
        advance(1);
    }
    void push() {
        srv->push(Check::PUSH_OVER_MAX, json::object());
        advance(1);
    }

    ScriptedServer* srv = nullptr;
    std::shared_ptr<RecordingModule> library;
    std::shared_ptr<RecordingModule> overlay;
    // Not owned: the pointer comes from the module manager, and the tests go on using it after
    // destroyModule.
    Check* check = nullptr;
};

TEST_F(CardCountsCheck, EveryEnterAsksForTheCardsUnderTheOverlayAndJudgesTheReply) {
    EXPECT_EQ(Check::cardCapacity, 200u) << "before the first check";
    EXPECT_EQ(check->cardNums(), 0u);

    // The last three fields are expectations. The library opens when the count is above the cap
    // the reply itself carries: 300 cards without a cap open nothing, though the old capacity is
    // 200. Without a usable card list the old count of 7 is judged, so a cap of 5 opens and a cap
    // of 250 does not.
    struct Case {
        const char* name;
        json reply;
        unsigned capacity;
        unsigned nums;
        bool opens;
    };
    // Each case starts at a capacity of 200 with 7 counted cards.
    const Case cases[] = {
        {"one card over the new cap", {{"allcards", ownedCards(251)}, {"cardcap", 250}}, 250, 251, true},
        {"exactly at the cap", {{"allcards", ownedCards(250)}, {"cardcap", 250}}, 250, 250, false},
        {"below a cap under the old one", {{"allcards", ownedCards(40)}, {"cardcap", 60}}, 60, 40, false},
        {"no cap, far over the old one", {{"allcards", ownedCards(300)}}, 200, 300, false},
        {"a cap in text", {{"allcards", ownedCards(251)}, {"cardcap", "250"}}, 250, 251, true},
        {"a cap that is no number", {{"allcards", ownedCards(251)}, {"cardcap", "many"}}, 200, 251, false},
        // A cap of 0 is no capacity, yet the count is still held against it.
        {"a cap of 0", {{"allcards", ownedCards(3)}, {"cardcap", 0}}, 200, 3, true},
        {"no card list", {{"cardcap", 250}}, 250, 7, false},
        {"a card list that is no list", {{"allcards", "251"}, {"cardcap", 5}}, 5, 7, true},
        {"an error reply",
         {{"errcode", 500}, {"errmsg", "busy"}, {"allcards", ownedCards(9)}, {"cardcap", 5}},
         200,
         7,
         false},
        {"not connected", {{"errcode", 201}}, 200, 7, false},
        {"a reply that is no object", json::array({1, 2}), 200, 7, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The capacity is static and would carry over from the case before, as would the count and
        // the recorded calls that are read below by index 0.
        Check::cardCapacity = 200;
        check->setCardNums(7);
        library->enters.clear();
        overlay->enters.clear();
        overlay->exits.clear();

        CEngine::enterModule(Check::NAME);
        ASSERT_FALSE(srv->sent().empty());
        EXPECT_EQ(srv->sent().back().route, Check::ROUTE_ALL_CARDS);
        EXPECT_EQ(srv->sent().back().msg, json::object());
        ASSERT_EQ(overlay->entered(), 1);
        EXPECT_EQ(overlay->exited(), 0) << "up while the request waits";
        ASSERT_TRUE(srv->reply(Check::ROUTE_ALL_CARDS, c.reply));
        advance(1);

        ASSERT_EQ(overlay->exited(), 1) << "down on every reply";
        // The overlay is released with the same hold value it was raised with, which ties an exit
        // to its own enter.
        EXPECT_EQ(overlay->exits[0]["hold"], overlay->enters[0]["hold"]);
        EXPECT_EQ(Check::cardCapacity, c.capacity);
        EXPECT_EQ(check->cardNums(), c.nums);
        EXPECT_EQ(library->entered(), c.opens ? 1 : 0);
        if (c.opens) {
            // A default json is null, which differs from an empty object, so passing {} as
            // parameters would fail here.
            EXPECT_EQ(library->lastEnter(), json()) << "entered without parameters";
        }
    }
}

TEST_F(CardCountsCheck, TheCheckOpensTheLibraryWhateverTheHold) {
    // The hold is for pushes. A reply with 61 cards against a cap of 60 opens the library at once
    // and leaves nothing pending.
    check->setToBlock(true);
    ASSERT_NO_FATAL_FAILURE(runCheck({{"allcards", ownedCards(61)}, {"cardcap", 60}}));
    EXPECT_EQ(library->entered(), 1);
    EXPECT_FALSE(check->pending());
}

TEST_F(CardCountsCheck, ThePushOpensTheLibraryAtOnceOrAtTheReleaseOfTheHold) {
    // This enter makes the module listen for the push. Its reply has no cap and so opens nothing,
    // which leaves the counts below to the pushes.
    ASSERT_NO_FATAL_FAILURE(runCheck({{"allcards", ownedCards(3)}}));
    ASSERT_EQ(library->entered(), 0);

    // P a push, H hold, R release; opens: the library's enters counted after each step.
    struct Case {
        // Character i of opens is the running total after step i. "HPRHPR" with "001112" reads:
        // held, push deferred, release opens one, held again, push deferred, release opens the
        // second.
        const char* steps;
        const char* opens;
        bool pendingAtEnd;
    };
    const Case cases[] = {
        {"P", "1", false},            // nothing holds
        {"PHR", "111", false},        // a hold and release after it, without a new push
        {"HP", "00", true},           // held: waits
        {"HPPPR", "00001", false},    // three pushes, one opening at the release
        {"HPHR", "0001", false},      // holding again keeps the one deferred opening
        {"HHPR", "0001", false},      // the hold is not counted
        {"HR", "00", false},          // a release without a push
        {"HPRR", "0011", false},      // the second release has nothing left to open
        {"HPRHPR", "001112", false},  // each held push opens at its own release
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        // Releasing comes before clearing: the case "HP" ends with a deferred opening, which this
        // release lets out, and the clear then drops it from the next case's count.
        check->setToBlock(false);
        library->enters.clear();
        for (size_t i = 0; c.steps[i]; ++i) {
            const char step = c.steps[i];
            if (step == 'P') {
                push();
            } else {
                // No turn of the loop follows, so the release has to open the library within this
                // very call.
                check->setToBlock(step == 'H');
            }
            EXPECT_EQ(library->entered(), c.opens[i] - '0') << "after step " << i + 1;
        }
        EXPECT_EQ(check->pending(), c.pendingAtEnd);
        for (const auto& p : library->enters) EXPECT_EQ(p, json());
    }
    EXPECT_EQ(srv->sent().size(), 1u) << "a push asks the server nothing";
}

TEST_F(CardCountsCheck, APushBeforeTheFirstEnterIsNotHeardButTheHoldIsKept) {
    check->setToBlock(true);  // the module object exists from engine start
    push();
    EXPECT_EQ(library->entered(), 0);
    EXPECT_FALSE(check->pending()) << "not subscribed yet";

    ASSERT_NO_FATAL_FAILURE(runCheck({{"allcards", ownedCards(3)}, {"cardcap", 60}}));
    push();
    EXPECT_EQ(library->entered(), 0) << "still held";
    check->setToBlock(false);
    EXPECT_EQ(library->entered(), 1);
}

TEST_F(CardCountsCheck, DestroyEndsTheSubscriptionAndTheNextEnterSubscribesOnce) {
    ASSERT_NO_FATAL_FAILURE(runCheck({{"allcards", ownedCards(3)}}));
    ASSERT_NO_FATAL_FAILURE(runCheck({{"allcards", ownedCards(3)}}));
    push();
    EXPECT_EQ(library->entered(), 1) << "two enters, one subscription";

    // Destroying has to drop the subscription. Otherwise the enter further down would add a second
    // one and the last push would bring the total to 3 instead of 2.
    CEngine::destroyModule(Check::NAME);
    push();
    EXPECT_EQ(library->entered(), 1) << "destroyed: not heard";

    ASSERT_NO_FATAL_FAILURE(runCheck({{"allcards", ownedCards(3)}}));
    push();
    EXPECT_EQ(library->entered(), 2);
}

TEST_F(CardCountsCheck, TheHubTakesTheCheckWithItWhenDestroyed) {
    ASSERT_NO_FATAL_FAILURE(runCheck({{"allcards", ownedCards(3)}}));
    // Another module is destroyed here, yet the check loses its initialised state and its
    // subscription along with it.
    CEngine::destroyModule("CModuleMainSceneGpu");
    EXPECT_FALSE(check->isInit());
    push();
    EXPECT_EQ(library->entered(), 0);
}

TEST_F(CardCountsCheck, AReplyAfterDestroyOpensNothingAndTheOverlayIsDownAlready) {
    CEngine::enterModule(Check::NAME);
    CEngine::destroyModule(Check::NAME);
    EXPECT_EQ(overlay->exited(), 1) << "lifted at destroy";
    // The request is still waiting at the server, so the late reply can be sent. With 61 cards
    // against 60 it would open the library and set the capacity to 60 if the destroyed module
    // still took it.
    ASSERT_TRUE(srv->reply(Check::ROUTE_ALL_CARDS, {{"allcards", ownedCards(61)}, {"cardcap", 60}}));
    advance(1);
    EXPECT_EQ(library->entered(), 0);
    EXPECT_EQ(Check::cardCapacity, 200u);
    EXPECT_EQ(overlay->exited(), 1);
}

TEST_F(CardCountsCheck, ChecksThatOverlapLiftOnlyTheirOwnOverlay) {
    CEngine::enterModule(Check::NAME);
    CEngine::enterModule(Check::NAME);
    ASSERT_EQ(overlay->entered(), 2);
    ASSERT_NE(overlay->enters[0]["hold"], overlay->enters[1]["hold"]);
    // Replies go to the oldest waiting request, so this one belongs to the first enter and may
    // lift that enter's hold alone.
    ASSERT_TRUE(srv->reply(Check::ROUTE_ALL_CARDS, {{"allcards", ownedCards(3)}, {"cardcap", 60}}));
    advance(1);
    ASSERT_EQ(overlay->exited(), 1);
    EXPECT_EQ(overlay->exits[0]["hold"], overlay->enters[0]["hold"]);
    ASSERT_TRUE(srv->reply(Check::ROUTE_ALL_CARDS, {{"allcards", ownedCards(61)}, {"cardcap", 60}}));
    advance(1);
    ASSERT_EQ(overlay->exited(), 2);
    EXPECT_EQ(overlay->exits[1]["hold"], overlay->enters[1]["hold"]);
    EXPECT_EQ(library->entered(), 1) << "the second reply is over its cap";
}

}  // namespace
}  // namespace zentrove::test
