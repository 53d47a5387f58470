/*
 * These tests drive the control-flow helpers of CToolAsync with small tasks and check what reaches
 * the final callback. Tasks finish either inside the call or through runtime timers, which fire
 * when the test calls advance(), so a test fixes the order of completions by its choice of delays.
 * The fixture collects two records: the events that tasks note as they run, and the argument list
 * of each call to the final callback. A test starts a flow, advances the clock and compares both.
 * The number of entries in finals matters as much as their content, since a flow must report once.
 */
#include <gtest/gtest.h>

#include "engine/utils/CToolAsync.h"
#include "support/TestRuntime.h"

using namespace zentrove;
using json = Json;
using Args = CToolAsync::Args;

namespace {

// Built with append: GCC 12 warns falsely on "text" + a temporary string in release builds.
std::string cat(const char* a, const std::string& b) {
    std::string out = a;
    out.append(b);
    return out;
}

class AsyncTest : public test::TestRuntime {
protected:
    // A task that completes after ms with the given arguments, noting when it started and ended.
    CToolAsync::Task after(double ms, Args args, const std::string& name = "") {
        // Returns a task and starts nothing itself: "start" is noted when the flow calls the task,
        // "end" just before it completes. An unnamed task notes neither, so tests that look at
        // results alone leave events empty.
        return [this, ms, args, name](CToolAsync::Callback cb) {
            if (!name.empty()) events.push_back(cat("start ", name));
            rt().timers().setTimeout(ms, [this, cb, args, name]() {
                if (!name.empty()) events.push_back(cat("end ", name));
                cb(args);
            });
        };
    }
    // Records every call of a final callback.
    CToolAsync::Callback recorder() {
        // Appends instead of overwriting, so a second call of the final callback shows up as a
        // larger finals.size().
        return [this](const Args& args) { finals.push_back(args); };
    }
    std::vector<std::string> events;
    // One entry per call of the final callback, holding its whole argument list: the error first,
    // then the results if there are any.
    std::vector<Args> finals;
};

TEST_F(AsyncTest, ParallelKeepsResultsByPositionWhateverOrderTheyComeIn) {
    // The delays run against the positions: the fourth task completes at 1 ms and the first at 20
    // ms. Results stored in order of arrival would come out reversed.
    CToolAsync::parallel(
        {after(20, {nullptr, 1}), after(10, {nullptr, 2}), after(5, {nullptr, 3, 4}), after(1, {nullptr})}, recorder());
    EXPECT_TRUE(finals.empty());
    advance(30);
    ASSERT_EQ(finals.size(), 1u);
    EXPECT_TRUE(finals[0][0].is_null());
    // One value is stored as it is, several values become an array (3 and 4 give [3, 4]), and a
    // completion without a value leaves null in its place.
    EXPECT_EQ(finals[0][1], json::parse("[1, 2, [3, 4], null]"));
}

TEST_F(AsyncTest, ParallelReportsTheFirstErrorOnceWithTheResultsSoFar) {
    // The third task fails first, at 5 ms, and its value 3 is kept beside the error. The results
    // of the other two are still null then, and their completions at 10 and 30 ms must not cause a
    // second report.
    CToolAsync::parallel({after(30, {nullptr, 1}), after(10, {"late", 2}), after(5, {json{{"code", 9}}, 3})},
                         recorder());
    advance(40);
    ASSERT_EQ(finals.size(), 1u);
    EXPECT_EQ(finals[0][0], json({{"code", 9}}));
    EXPECT_EQ(finals[0][1], json::parse("[null, null, 3]"));
}

TEST_F(AsyncTest, KeyedTasksGiveResultsByKey) {
    CToolAsync::parallel(
        CToolAsync::KeyedTasks{
            {"user", after(5, {nullptr, "u"})}, {"deck", after(1, {nullptr, 4})}, {"none", after(2, {nullptr})}},
        recorder());
    advance(10);
    ASSERT_EQ(finals.size(), 1u);
    // A keyed task that completes without a value leaves no entry at all, so "none" is missing
    // here, whereas the list form would hold null.
    EXPECT_EQ(finals[0][1], json({{"user", "u"}, {"deck", 4}}));
}

TEST_F(AsyncTest, SeriesStopsAtTheFirstErrorAndNeverStartsTheRest) {
    CToolAsync::series({after(5, {nullptr, "one"}, "a"), after(5, {"broken", "two"}, "b"), after(5, {nullptr}, "c")},
                       recorder());
    advance(50);
    // Task "b" fails at 10 ms. The remaining 40 ms of the advance would show "start c" if the
    // series went on.
    EXPECT_EQ(events, (std::vector<std::string>{"start a", "end a", "start b", "end b"}));
    ASSERT_EQ(finals.size(), 1u);
    EXPECT_EQ(finals[0][0], json("broken"));
    // The result list has a place for each task, even those not started. The failing task's own
    // value "two" is kept, and the third place stays null.
    EXPECT_EQ(finals[0][1], json::parse(R"(["one", "two", null])"));
}

TEST_F(AsyncTest, FalsyErrorsAreSuccess) {
    // An error counts only when it is truthy in the script sense: false, 0, "" and null all let
    // the series go on, and the final error is then null, not the last falsy value.
    CToolAsync::series({after(1, {false, 1}), after(1, {0, 2}), after(1, {"", 3}), after(1, {nullptr, 4})}, recorder());
    advance(10);
    ASSERT_EQ(finals.size(), 1u);
    EXPECT_TRUE(finals[0][0].is_null());
    EXPECT_EQ(finals[0][1], json::parse("[1, 2, 3, 4]"));
}

TEST_F(AsyncTest, EmptyListsFinishAtOnce) {
    CToolAsync::each(
        {}, [](const json&, CToolAsync::Callback) { FAIL(); }, recorder());
    CToolAsync::eachLimit(
        {}, 3, [](const json&, CToolAsync::Callback) { FAIL(); }, recorder());
    // A limit of 0 could never start an item, so the flow finishes at once although two items are
    // given. Otherwise it would wait for ever.
    CToolAsync::eachLimit(
        {1, 2}, 0, [](const json&, CToolAsync::Callback) { FAIL(); }, recorder());
    CToolAsync::parallel(std::vector<CToolAsync::Task>{}, recorder());
    CToolAsync::series(std::vector<CToolAsync::Task>{}, recorder());
    // No advance() comes before this, so all five calls must have reported before they returned.
    // The item helpers pass no arguments at all, while parallel and series pass a null error and
    // an empty list.
    ASSERT_EQ(finals.size(), 5u);
    EXPECT_TRUE(finals[0].empty());
    EXPECT_TRUE(finals[1].empty());
    EXPECT_TRUE(finals[2].empty());
    EXPECT_EQ(finals[3], (Args{nullptr, json::array()}));
    EXPECT_EQ(finals[4], (Args{nullptr, json::array()}));
}

TEST_F(AsyncTest, EachStartsAllAndReportsTheFirstErrorOnly) {
    CToolAsync::each(
        {30, 10, 20},
        [this](const json& item, CToolAsync::Callback cb) {
            events.push_back(cat("start ", item.dump()));
            rt().timers().setTimeout(item.get<double>(), [cb, item]() {
                // Item 10 fires first and fails with "e10". Item 20 fails later and must be
                // ignored, and item 30 succeeds with a null error.
                cb({item.get<int>() == 30 ? json() : json(cat("e", item.dump()))});
            });
        },
        recorder());
    // Checked before the clock moves: each() starts all its items within the call, without waiting
    // for a completion.
    EXPECT_EQ(events.size(), 3u);
    advance(40);
    ASSERT_EQ(finals.size(), 1u);
    EXPECT_EQ(finals[0], (Args{"e10"}));
}

TEST_F(AsyncTest, EachSeriesRunsOneAtATimeInOrder) {
    CToolAsync::eachSeries(
        {3, 1, 2},
        [this](const json& item, CToolAsync::Callback cb) {
            events.push_back(cat("start ", item.dump()));
            rt().timers().setTimeout(item.get<double>(), [this, cb, item]() {
                events.push_back(cat("end ", item.dump()));
                cb({});
            });
        },
        recorder());
    // The items take 3 + 1 + 2 = 6 ms one after another, so 10 ms covers the whole run. Started
    // together, they would end in the order 1, 2, 3.
    advance(10);
    EXPECT_EQ(events, (std::vector<std::string>{"start 3", "end 3", "start 1", "end 1", "start 2", "end 2"}));
    ASSERT_EQ(finals.size(), 1u);
    EXPECT_EQ(finals[0], (Args{nullptr}));
}

TEST_F(AsyncTest, EachLimitNeverRunsMoreThanTheLimit) {
    int running = 0;
    int most = 0;
    std::vector<json> items;
    // The delays cycle through 1, 3, 5, 2, 4 ms, so places become free at different times and the
    // limit is tested while items overlap unevenly.
    for (int i = 0; i < 12; ++i) items.push_back((i * 7) % 5 + 1);
    CToolAsync::eachLimit(
        items, 5,
        [&](const json& item, CToolAsync::Callback cb) {
            // Counts the item before comparing, so most holds the highest number under way at
            // once. The later check for exactly 5 also proves that the limit is used in full.
            most = std::max(most, ++running);
            rt().timers().setTimeout(item.get<double>(), [&running, cb]() {
                --running;
                cb({nullptr});
            });
        },
        recorder());
    advance(100);
    EXPECT_EQ(most, 5);
    ASSERT_EQ(finals.size(), 1u);
    EXPECT_TRUE(finals[0].empty());  // no argument
}

TEST_F(AsyncTest, EachLimitStartsNothingAfterAnError) {
    int started = 0;
    CToolAsync::eachLimit(
        {1, 2, 3, 4, 5}, 2,
        [&](const json& item, CToolAsync::Callback cb) {
            ++started;
            rt().timers().setTimeout(item.get<double>(), [cb, item]() { cb({item == 2 ? json("fail") : json()}); });
        },
        recorder());
    // Item 3 starts at 1 ms and ends at 4 ms, after the failure at 2 ms. Its late success must
    // neither start item 4 nor report again.
    advance(20);
    EXPECT_EQ(started, 3);  // 1 and 2, then 3 after 1 succeeded; 2 fails
    ASSERT_EQ(finals.size(), 1u);
    EXPECT_EQ(finals[0], (Args{"fail"}));
}

TEST_F(AsyncTest, WaterfallDefersEveryTaskAndHandsValuesOn) {
    std::vector<Args> received;
    CToolAsync::waterfall({[&](const Args& values, CToolAsync::Callback cb) {
                               received.push_back(values);
                               cb({nullptr, 7, 8});  // at once: the next task still waits for a timer
                               EXPECT_EQ(received.size(), 1u);
                           },
                           [&](const Args& values, CToolAsync::Callback cb) {
                               received.push_back(values);
                               rt().timers().setTimeout(5, [cb]() { cb({nullptr, 9}); });
                           }},
                          recorder());
    // Even the first task is deferred: nothing has run when waterfall() returns.
    EXPECT_TRUE(received.empty());
    // One millisecond is enough for both deferred starts, but the second task then waits on its
    // own 5 ms timer, so there is no final call yet.
    advance(1);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_TRUE(received[0].empty());
    // The leading error is taken off before values are handed on: {null, 7, 8} arrives as {7, 8}.
    // The final callback does get the error place.
    EXPECT_EQ(received[1], (Args{7, 8}));
    EXPECT_TRUE(finals.empty());
    advance(10);
    ASSERT_EQ(finals.size(), 1u);
    EXPECT_EQ(finals[0], (Args{nullptr, 9}));
}

TEST_F(AsyncTest, WaterfallGivesTheFirstErrorWithItsValuesAndStops) {
    bool thirdRan = false;
    CToolAsync::waterfall({[&](const Args&, CToolAsync::Callback cb) {
                               cb({nullptr, 1});
                           },
                           [&](const Args&, CToolAsync::Callback cb) {
                               cb({"bad", 2, 3});
                           },
                           [&](const Args&, CToolAsync::Callback cb) {
                               thirdRan = true;
                               cb({});
                           }},
                          recorder());
    advance(10);
    EXPECT_FALSE(thirdRan);
    ASSERT_EQ(finals.size(), 1u);
    EXPECT_EQ(finals[0], (Args{"bad", 2, 3}));
    // With no tasks there is nothing to defer: the final call comes at once and without arguments.
    CToolAsync::waterfall({}, recorder());
    ASSERT_EQ(finals.size(), 2u);
    EXPECT_TRUE(finals[1].empty());
}

TEST_F(AsyncTest, WaterfallWithAnEmptyEntryRunsNothingAndSaysWhy) {
    bool ran = false;
    // The entries are checked before any task is scheduled, so one empty entry in second place
    // also keeps the valid first task from running.
    CToolAsync::waterfall({[&](const Args&, CToolAsync::Callback cb) {
                               ran = true;
                               cb({});
                           },
                           nullptr},
                          recorder());
    ASSERT_EQ(finals.size(), 1u);  // at once, not after a timer
    EXPECT_EQ(finals[0], (Args{json{{"message", "First argument to waterfall must be an array of functions"}}}));
    advance(10);
    EXPECT_FALSE(ran);
    EXPECT_EQ(finals.size(), 1u);
}

TEST_F(AsyncTest, EachSeriesStartsNothingAfterAnError) {
    std::vector<int> started;
    CToolAsync::eachSeries(
        {1, 2, 3},
        [&](const json& item, CToolAsync::Callback cb) {
            started.push_back(item.get<int>());
            rt().timers().setTimeout(1, [cb, item]() { cb({item == 2 ? json("fail") : json()}); });
        },
        recorder());
    advance(10);
    // The failure of item 2 ends the flow, so item 3 is missing although there was time left for
    // it.
    EXPECT_EQ(started, (std::vector<int>{1, 2}));
    ASSERT_EQ(finals.size(), 1u);
    EXPECT_EQ(finals[0], (Args{"fail"}));
}

TEST_F(AsyncTest, SynchronousCompletionsRunInOrderWithinTheCall) {
    // Each task completes before the next starts, and the final callback comes before the call returns.
    auto now = [this](const std::string& name, Args args) {
        return [this, name, args](CToolAsync::Callback cb) {
            events.push_back(name);
            cb(args);
        };
    };
    CToolAsync::series({now("a", {nullptr, 1}), now("b", {nullptr, 2}), now("c", {nullptr})}, recorder());
    ASSERT_EQ(finals.size(), 1u);
    EXPECT_EQ(finals[0], (Args{nullptr, json::parse("[1, 2, null]")}));
    int running = 0;
    int most = 0;
    CToolAsync::eachLimit(
        {1, 2, 3, 4, 5}, 2,
        [&](const json&, CToolAsync::Callback cb) {
            most = std::max(most, ++running);
            // Lowered before the completion is called, because that call may start the next item
            // before it returns. The other order could count two items as running together.
            --running;
            cb({});
        },
        recorder());
    ASSERT_EQ(finals.size(), 2u);
    EXPECT_TRUE(finals[1].empty());
    // The limit allows two, but each item is over before the next one begins, so the count never
    // passes 1.
    EXPECT_EQ(most, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(AsyncTest, AFlowWhoseTasksNeverCompleteIsFreed) {
    // The state lives in the completions only: once the held ones go, so does the flow.
    std::vector<CToolAsync::Callback> held;
    // Both iterator functions hold a copy of the tracker. Once the local one is reset, the weak
    // pointer expires only when both flows have let go of their functions.
    auto tracker = std::make_shared<int>(0);
    std::weak_ptr<int> watch = tracker;
    CToolAsync::eachSeries({1, 2}, [&held, tracker](const json&, CToolAsync::Callback cb) { held.push_back(cb); });
    CToolAsync::eachLimit({1, 2, 3}, 2, [&held, tracker](const json&, CToolAsync::Callback cb) { held.push_back(cb); });
    tracker.reset();
    // One completion comes from the series, which waits on its first item, and two from the flow
    // with a limit of 2.
    EXPECT_EQ(held.size(), 3u);
    EXPECT_FALSE(watch.expired());
    held.clear();
    EXPECT_TRUE(watch.expired());
}

TEST_F(AsyncTest, ACompletionCalledTwiceCountsOnce) {
    CToolAsync::each(
        {1, 2},
        [](const json&, CToolAsync::Callback cb) {
            cb({nullptr});
            cb({nullptr});
        },
        recorder());
    // Both items completed once each: one final call, not an early one after the first item's second call.
    ASSERT_EQ(finals.size(), 1u);
    EXPECT_EQ(finals[0], (Args{nullptr}));
}

TEST_F(AsyncTest, NullCallbacksAreAllowed) {
    int ran = 0;
    auto task = [&](CToolAsync::Callback cb) {
        ++ran;
        cb({nullptr, 1});
    };
    CToolAsync::parallel({task, task}, nullptr);
    CToolAsync::series({task}, nullptr);
    CToolAsync::each({1}, [&](const json&, CToolAsync::Callback cb) {
        ++ran;
        // With no final callback given, the error has nowhere to go and must simply be dropped.
        cb({"err"});
    });
    CToolAsync::waterfall({[&](const Args&, CToolAsync::Callback cb) {
        ++ran;
        cb({});
    }});
    // Needed for the waterfall, whose task is deferred to a timer. The five runs are two from
    // parallel and one each from series, each and waterfall.
    advance(1);
    EXPECT_EQ(ran, 5);
}

}  // namespace
