#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Json.h"

namespace zentrove {

// Flows of tasks that each finish through one error-first callback.
//
// A completion's arguments are a list: the error first, then any values. An
// empty list is a completion without arguments. The error counts when it is an
// object or array, a non-empty text, a non-zero number or true; null, false, 0
// and "" are success.
class CToolAsync {
public:
    using Args = std::vector<Json>;
    using Callback = std::function<void(const Args& args)>;
    using Task = std::function<void(Callback cb)>;
    using KeyedTasks = std::vector<std::pair<std::string, Task>>;  // in key order
    using Iterator = std::function<void(const Json& item, Callback cb)>;
    // Receives the previous task's values, then its completion callback.
    using WaterfallTask = std::function<void(const Args& values, Callback cb)>;

    static bool isError(const Json& err);
    static bool isError(const Args& args) { return !args.empty() && isError(args.front()); }

    // Every item at once; callback({null}) when all completed, {err} at the first error, {} for none.
    static void each(const std::vector<Json>& arr, Iterator iterator, Callback callback = nullptr);
    // One item at a time; after an error no further item starts.
    static void eachSeries(const std::vector<Json>& arr, Iterator iterator, Callback callback = nullptr);
    // At most limit at a time; callback({}) when all completed, {err} at the first error.
    static void eachLimit(const std::vector<Json>& arr, int limit, Iterator iterator, Callback callback = nullptr);
    // callback({err, results}): results by position (an array) or by key (an object);
    // a task's result is nothing, its one value, or the array of its values.
    static void parallel(std::vector<Task> tasks, Callback callback);
    static void parallel(KeyedTasks tasks, Callback callback);
    static void series(std::vector<Task> tasks, Callback callback);
    static void series(KeyedTasks tasks, Callback callback);
    // Each task runs after a 0 ms timer with the previous task's values; the last
    // one completes into callback itself; the first error goes to callback as given.
    // A list with an empty entry runs nothing: callback({error}) at once, the
    // error an object whose "message" says the list must hold functions.
    static void waterfall(std::vector<WaterfallTask> tasks, Callback callback = nullptr);

private:
    static void map(KeyedTasks tasks, bool byKey, bool inSeries, Callback callback);
};

}  // namespace zentrove
