/*
 * Runs callback-style tasks over a list at once, one by one or up to a limit, or as a chain that
 * hands values along. A completion receives Args with the error first and results after it, and
 * isError decides whether the task failed. parallel and series both go through map, which feeds
 * positions to each or eachSeries and gathers the results. Tasks start on the caller's stack,
 * except in waterfall, which goes through a timer. The shared state has no lock, so completions
 * must not arrive on several threads at once.
 */
#include "engine/utils/CToolAsync.h"

#include <memory>

#include "platform/Runtime.h"

namespace zentrove {

namespace {
using json = Json;
using Args = CToolAsync::Args;

// The final callback of one flow: called at most once for an error, after which it is silent.
struct Final {
    // May be empty from the start; call then does nothing.
    CToolAsync::Callback fn;
    void call(const Args& args) {
        if (!fn) return;
        // The callback is taken out before it runs, so a nested call finds nothing left. The
        // explicit null is needed because a moved-from std::function has no specified content.
        auto f = std::move(fn);
        fn = nullptr;
        f(args);
    }
};

// A completion callback that counts only its first call.
CToolAsync::Callback once(std::function<void(const Args&)> fn) {
    // The flag is shared because copying a std::function copies its captures; all copies must
    // count as one completion.
    auto called = std::make_shared<bool>(false);
    return [called, fn = std::move(fn)](const Args& args) {
        if (*called) return;
        *called = true;
        fn(args);
    };
}

void later(std::function<void()> fn) {
    if (auto* rt = platform::Runtime::current()) rt->timers().setTimeout(0, std::move(fn));
    else fn();  // no loop to defer to
}

// {null, 5} gives 5, {null, 5, 6} gives [5, 6], and an error alone or no arguments give null.
json resultOf(const Args& args) {
    if (args.size() <= 1) return nullptr;
    if (args.size() == 2) return args[1];
    return json(Args(args.begin() + 1, args.end()));
}

// The flows below keep their state in one shared object that every pending
// completion holds; nothing holds itself, so a flow whose tasks never complete is freed.
struct SeriesState {
    Final final;
    std::vector<json> items;
    CToolAsync::Iterator iterator;
    size_t completed = 0;
};

// Starts the item after the completed ones; its success starts the next one from inside its completion.
void seriesNext(const std::shared_ptr<SeriesState>& s) {
    // completed doubles as the index of the item to run, so it must not move until that item has
    // succeeded.
    s->iterator(s->items[s->completed], once([s](const Args& args) {
                    // An error ends the series: the next item is never started.
                    if (CToolAsync::isError(args)) {
                        s->final.call({args.front()});
                        return;
                    }
                    if (++s->completed == s->items.size()) {
                        s->final.call({nullptr});
                        return;
                    }
                    // An iterator that completes before returning nests one more call here for
                    // each item.
                    seriesNext(s);
                }));
}

// Until a failure, started equals running plus completed. With 5 items and a limit of 2, items 0
// and 1 start, and item 2 starts when either of them completes.
struct LimitState {
    Final final;
    std::vector<json> items;
    CToolAsync::Iterator iterator;
    size_t started = 0;
    size_t running = 0;
    size_t completed = 0;
    size_t limit = 0;
    bool failed = false;  // not the same as a spent final callback: that may have been null from the start
};

// Starts items in order while fewer than the limit run.
void limitFill(const std::shared_ptr<LimitState>& s) {
    while (!s->failed && s->running < s->limit && s->started < s->items.size()) {
        // Both counters go up before the iterator runs, because it may complete at once and
        // re-enter limitFill; the nested call must neither start this item again nor exceed the
        // limit.
        const json& item = s->items[s->started++];
        ++s->running;
        s->iterator(item, once([s](const Args& args) {
                        // Items already running when another failed still complete, but no longer
                        // count.
                        if (s->failed) return;
                        if (CToolAsync::isError(args)) {
                            s->failed = true;
                            s->final.call({args.front()});
                            return;
                        }
                        --s->running;
                        if (++s->completed == s->items.size()) {
                            s->final.call({});
                            return;
                        }
                        limitFill(s);
                    }));
    }
}

struct WaterfallState {
    std::vector<CToolAsync::WaterfallTask> tasks;
    Final final;
};

// Runs task index after a 0 ms timer with values; the last task completes into the final callback itself.
void waterfallRun(const std::shared_ptr<WaterfallState>& s, size_t index, Args values) {
    // With a runtime, each task starts from a fresh stack, and waterfall returns before the first
    // one runs.
    later([s, index, values = std::move(values)]() {
        CToolAsync::Callback cb;
        if (index + 1 == s->tasks.size()) {
            // Needs no once: Final already ignores a second call. Error and results pass through
            // unchanged.
            cb = [s](const Args& args) { s->final.call(args); };
        } else {
            cb = once([s, index](const Args& args) {
                if (CToolAsync::isError(args)) {
                    s->final.call(args);
                    return;
                }
                // Drops the error slot: {null, 1, 2} calls the next task with 1 and 2. An empty
                // list passes on no values.
                waterfallRun(s, index + 1, Args(args.empty() ? args.begin() : args.begin() + 1, args.end()));
            });
        }
        s->tasks[index](values, std::move(cb));
    });
}
}  // namespace

// Follows script truthiness: null, false, 0, NaN and "" mean success, while "0" and an empty
// object count as errors.
bool CToolAsync::isError(const json& err) {
    switch (err.type()) {
        case json::value_t::null:
        case json::value_t::discarded: return false;
        case json::value_t::boolean: return err.get<bool>();
        case json::value_t::string: return !err.get_ref<const std::string&>().empty();
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return err.get<int64_t>() != 0;
        case json::value_t::number_float: {
            double d = err.get<double>();
            // d == d is false for NaN alone.
            return d == d && d != 0;
        }
        default: return true;  // objects, arrays, binary
    }
}

void CToolAsync::each(const std::vector<json>& arr, Iterator iterator, Callback callback) {
    if (arr.empty()) {
        if (callback) callback({});
        return;
    }
    struct State {
        Final final;
        size_t completed = 0;
        size_t total = 0;
    };
    auto state = std::make_shared<State>();
    state->final.fn = std::move(callback);
    // Set before the loop, since an iterator may complete at once; a total counted up along the
    // way would match after the first item.
    state->total = arr.size();
    for (const auto& item : arr) {
        // An error does not stop the loop, so the remaining items still start. The failed item is
        // never counted, so completed can't reach total afterwards.
        iterator(item, once([state](const Args& args) {
                     if (isError(args)) {
                         state->final.call({args.front()});
                         return;
                     }
                     if (++state->completed == state->total) state->final.call({nullptr});
                 }));
    }
}

void CToolAsync::eachSeries(const std::vector<json>& arr, Iterator iterator, Callback callback) {
    if (arr.empty()) {
        if (callback) callback({});
        return;
    }
    auto state = std::make_shared<SeriesState>();
    state->final.fn = std::move(callback);
    // Copied because completions may arrive after the caller's vector is gone.
    state->items = arr;
    state->iterator = std::move(iterator);
    seriesNext(state);
}

void CToolAsync::eachLimit(const std::vector<json>& arr, int limit, Iterator iterator, Callback callback) {
    // A limit of 0 or less starts nothing and reports success at once.
    if (arr.empty() || limit <= 0) {
        if (callback) callback({});
        return;
    }
    auto state = std::make_shared<LimitState>();
    state->final.fn = std::move(callback);
    state->items = arr;
    state->iterator = std::move(iterator);
    state->limit = static_cast<size_t>(limit);
    limitFill(state);
}

void CToolAsync::map(KeyedTasks tasks, bool byKey, bool inSeries, Callback callback) {
    auto results = std::make_shared<json>(byKey ? json::object() : json::array());
    auto named = std::make_shared<KeyedTasks>(std::move(tasks));
    // Slots filled in advance keep results in task order whichever finishes first; after an error,
    // unfinished tasks read as null.
    if (!byKey)
        for (size_t i = 0; i < named->size(); ++i) (*results)[i] = nullptr;
    std::vector<json> positions;
    for (size_t i = 0; i < named->size(); ++i) positions.push_back(i);
    Iterator iterator = [named, results, byKey](const json& position, Callback done) {
        const size_t i = position.get<size_t>();
        auto& [key, task] = (*named)[i];
        if (!task) return;  // an empty entry never completes
        // key = key copies the name, so it outlives this call; before C++20 a structured binding
        // can't be captured directly.
        task([results, byKey, i, key = key, done](const Args& args) {
            json r = resultOf(args);
            if (byKey) {
                // A keyed task without a result leaves its key out, whereas a positional one
                // stores null to keep its slot.
                if (args.size() > 1) (*results)[key] = r;
            } else {
                (*results)[i] = r;
            }
            // Just the error travels on, as the results are already stored.
            done(args.empty() ? Args{} : Args{args.front()});
        });
    };
    Callback final = [results, callback](const Args& args) {
        if (!callback) return;
        // On failure the callback still gets the results gathered so far, after the error.
        callback({args.empty() ? json() : args.front(), *results});
    };
    if (inSeries) eachSeries(positions, std::move(iterator), std::move(final));
    else each(positions, std::move(iterator), std::move(final));
}

void CToolAsync::parallel(std::vector<Task> tasks, Callback callback) {
    KeyedTasks keyed;
    // The empty names are never read, because byKey is false.
    for (auto& t : tasks) keyed.emplace_back("", std::move(t));
    map(std::move(keyed), false, false, std::move(callback));
}

void CToolAsync::parallel(KeyedTasks tasks, Callback callback) {
    map(std::move(tasks), true, false, std::move(callback));
}

void CToolAsync::series(std::vector<Task> tasks, Callback callback) {
    KeyedTasks keyed;
    for (auto& t : tasks) keyed.emplace_back("", std::move(t));
    map(std::move(keyed), false, true, std::move(callback));
}

void CToolAsync::series(KeyedTasks tasks, Callback callback) { map(std::move(tasks), true, true, std::move(callback)); }

void CToolAsync::waterfall(std::vector<WaterfallTask> tasks, Callback callback) {
    if (!callback) callback = [](const Args&) {};
    // The whole list is checked before anything runs, so one empty task means none starts.
    for (const auto& task : tasks) {
        if (!task) {
            callback({json{{"message", "First argument to waterfall must be an array of functions"}}});
            return;
        }
    }
    if (tasks.empty()) {
        callback({});
        return;
    }
    auto state = std::make_shared<WaterfallState>();
    state->tasks = std::move(tasks);
    state->final.fn = std::move(callback);
    waterfallRun(state, 0, {});
}

}  // namespace zentrove
