// The world chat's log: history, pushes, the cut to 20, "from", "lastChat", the
// bus announcement, and a repeated history after a reconnection.
#include <gtest/gtest.h>

#include "game/chat/ChatFixture.h"
#include "game/module/chat/CModuleChat.h"

using namespace zentrove;
using namespace zentrove::test;

namespace {

// A record without "msgTxt" comes out as "?", so a missing text shows up in a failed comparison
// instead of being skipped.
std::vector<std::string> texts(const Json& log) {
    std::vector<std::string> out;
    for (const auto& r : log) out.push_back(r.value("msgTxt", std::string("?")));
    return out;
}

}  // namespace

class ChatLog : public ChatFixture {};

// A history longer than 20 is not cut on arrival; the cut comes with the next push. Here 30 lines
// and one push make 31, and the newest 20 are line11 to line29 plus "new".
TEST_F(ChatLog, HistoryOfThirtyIsKeptWholeUntilAPushCutsTheLogToItsNewestTwenty) {
    historyReply = {{"msg", lines(30)}};
    // Taken by reference before the entry and read after it, so the list must grow in place. The
    // 30 lines of the history lead to one announcement, that of the newest.
    const auto& announced = heard(CModuleChatListener::EVENT_NEW_MESSAGE);
    enterListener();
    ASSERT_EQ(log().size(), 30u);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0]["msgTxt"], "line29");
    EXPECT_EQ(announced[0]["from"], "other");

    push(line(300, "q", "new"));
    ASSERT_EQ(log().size(), 20u);
    EXPECT_EQ(log().front()["msgTxt"], "line11");
    EXPECT_EQ(log().back()["msgTxt"], "new");
}

// The limit is exact: m0 to m19 fill the log and m0 is still held, then m20 makes it 21 and only
// m0 goes.
TEST_F(ChatLog, TheTwentyFirstPushRemovesTheOldest) {
    enterListener();
    EXPECT_TRUE(heard(CModuleChatListener::EVENT_NEW_MESSAGE).empty()) << "an empty history announces nothing";
    EXPECT_TRUE(log().empty());
    for (int i = 0; i < 20; ++i) push(line(200, "p", std::string("m").append(std::to_string(i))));
    ASSERT_EQ(log().size(), 20u);
    EXPECT_EQ(log().front()["msgTxt"], "m0");
    push(line(200, "p", "m20"));
    ASSERT_EQ(log().size(), 20u);
    EXPECT_EQ(log().front()["msgTxt"], "m1");
    EXPECT_EQ(log().back()["msgTxt"], "m20");
}

TEST_F(ChatLog, OwnEchoAndOthersLinesSetFromLastChatAndTheAnnouncement) {
    // The chat module stands in: only whether it is entered counts here.
    auto window = replaceWithRecorder(CEngine::sharedEngine().moduleManager(), CModuleChat::NAME);
    ASSERT_TRUE(window);
    enterListener();
    // Another player's line is announced, the account's own echo is not, since sending has already
    // announced it. The line becomes "lastChat" when it is one's own, or when the window is open
    // to show it. The uid may come as a number or as a string, and 101 and "101" both mean "me".
    struct Case {
        Json uid;
        bool windowOpen;
        const char* from;
        bool announced;
        bool marked;
    } cases[] = {
        {"101", false, "me", false, true},  // the account's uid is the number 101
        {101, true, "me", false, true},     {202, false, "other", true, false},
        {"202", true, "other", true, true}, {nullptr, false, "other", true, false},  // no uid: another player
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(n);
        if (c.windowOpen) CEngine::enterModule(CModuleChat::NAME);
        // The announcements add up over the cases, so each case compares with the count just
        // before its push.
        const size_t before = heard(CModuleChatListener::EVENT_NEW_MESSAGE).size();
        const std::string text = std::string("t").append(std::to_string(n++));
        Json body = line(c.uid, "昵称", text);
        // Here a null uid stands for a missing key, so the key is taken out before the push.
        if (c.uid.is_null()) body.erase("uid");
        // A known value is stored first: a line that is not marked must leave it as it is, and one
        // that is marked replaces it with nickname and text joined.
        CToolDataStore::instance().saveData(std::make_shared<Json>("untouched"), CModuleChatListener::STORE_KEY);
        push(body);
        EXPECT_EQ(log().back()["from"], c.from);
        EXPECT_EQ(log().back()["msgTxt"], text);
        EXPECT_EQ(heard(CModuleChatListener::EVENT_NEW_MESSAGE).size(), before + (c.announced ? 1 : 0));
        EXPECT_EQ(lastChat(), c.marked ? "昵称" + text : "untouched");
        // The next case expects a closed window unless it opens one itself.
        if (c.windowOpen) CEngine::exitModule(CModuleChat::NAME);
    }
}

TEST_F(ChatLog, ARepeatedHistoryAfterAReconnectionDoesNotShowHeldLinesTwice) {
    const Json a = line(201, "a", "a"), b = line(202, "b", "b"), c = line(203, "c", "c"), d = line(204, "d", "d"),
               x = line(205, "x", "x");
    // Each case enters twice without an exit between and compares the order of the log as well as
    // its content. With a, b, c held and b, c, d arriving, the shared b and c are kept once and d
    // follows.
    struct Case {
        Json first, again;
        std::vector<std::string> expected;
    } cases[] = {
        {{a, b, c}, {a, b, c, d}, {"a", "b", "c", "d"}},  // the history grew while away
        {{a, b, c}, {b, c, d}, {"a", "b", "c", "d"}},     // the oldest fell out of the server's history
        {{b, c}, {a, b, c, d}, {"a", "b", "c", "d"}},     // the log lies inside the history
        {{a, b}, {x, d}, {"a", "b", "x", "d"}},           // nothing shared: the history follows
        {{a, b, c}, {a, b, c}, {"a", "b", "c"}},          // nothing new
    };
    for (const auto& k : cases) {
        historyReply = {{"msg", k.first}};
        enterListener();
        historyReply = {{"msg", k.again}};
        // The hub enters again on "KReconnectedToServer", without an exit.
        enterListener();
        EXPECT_EQ(texts(log()), k.expected) << k.first.dump() << " then " << k.again.dump();
        // The exit empties the log, so the next pair of histories starts from nothing.
        CEngine::exitModule(CModuleChatListener::NAME);
    }
}

TEST_F(ChatLog, ABrokenHistoryOrPushChangesNothingAndAnExitEmptiesTheLog) {
    historyReply = {{"msg", lines(2)}};
    enterListener();
    ASSERT_EQ(log().size(), 2u);
    // Three replies without a usable list: an error, a "msg" of the wrong type, and a reply that
    // is no object at all. The two held lines stay through each of them.
    for (const Json& reply : {Json{{"errcode", 500}, {"errmsg", "no"}}, Json{{"msg", "not a list"}}, Json("text")}) {
        historyReply = reply;
        enterListener();
        EXPECT_EQ(log().size(), 2u) << reply.dump();
    }
    // The list is read entry by entry: the 7 is dropped and the record after it still joins the
    // two held lines.
    historyReply = {{"msg", Json::array({7, line(209, "z", "kept")})}};
    enterListener();
    EXPECT_EQ(texts(log()), (std::vector<std::string>{"line0", "line1", "kept"}))
        << "a line that is no object is left out";
    push(Json("no object"));
    push(Json::array({1, 2}));
    EXPECT_EQ(log().size(), 3u);

    CEngine::exitModule(CModuleChatListener::NAME);
    EXPECT_TRUE(log().empty());
    // The subscription outlives the exit.
    push(line(210, "w", "late"));
    EXPECT_EQ(texts(log()), (std::vector<std::string>{"late"}));
}
