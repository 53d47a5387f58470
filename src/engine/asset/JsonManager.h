#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

// The configuration tables by name. Tables live in the shared GPU asset store
// (the table archive and the asset groups put them there); readers get a
// private deep copy. A small queue loader of its own fills a table of its own,
// which getJson does not read.
class JsonManager {
public:
    static JsonManager& o();
    // Drops the instance and its loads on their way; for a fresh start in tests.
    static void reset();

    void dispose();
    // The table stored under name in the shared store: with withClone a new,
    // independent copy, otherwise the stored value itself (readers must not
    // change it). None for a table that is not there.
    std::shared_ptr<Json> getJson(const std::string& name, bool withClone = true) const;
    // Raises std::invalid_argument ("Duplicate json name: ...") for a name already in the own table.
    void addJson(const std::string& name, Json json);
    // Only the own table; the shared store keeps the table.
    void removeJson(const std::string& name);
    void purge();

    // Texts are addresses (file paths); lists are enqueued element by element;
    // anything else is logged and skipped. name, when given, replaces the
    // table-name rule for a text.
    void enqueue(const Json& assets, const std::string& name = "");
    void enqueue(const char* address, const std::string& name = "") { enqueue(Json(address), name); }
    void enqueue(const std::string& address, const std::string& name = "") { enqueue(Json(address), name); }
    // A file (".json" only) or a folder (its listing) of the file system.
    void enqueue(const std::filesystem::path& fileOrFolder, const std::string& name = "");
    // Loads the raw queue into the own table, last queued first, one entry
    // after a 1 ms pause each; onProgress ends with 1 (with an empty queue it
    // gets not-a-number once).
    void loadQueue(std::function<void(double ratio)> onProgress);

    // The table name of a path: after the last slash or backslash, up to the
    // first character that is not a letter, digit, "_", white space or "-".
    // Raises std::invalid_argument when that leaves nothing.
    static std::string getName(const std::string& path);

    // The own table (for inspection).
    const std::map<std::string, std::shared_ptr<Json>>& ownTable() const { return _jsons; }
    size_t queuedCount() const { return _rawQueue.size(); }

private:
    JsonManager() = default;
    struct RawEntry {
        std::string name;
        std::string asset;
    };
    struct Run;
    void resume(const std::shared_ptr<Run>& run);
    void loadNext(const std::shared_ptr<Run>& run);
    void arrived(const std::shared_ptr<Run>& run, const RawEntry& entry, const std::vector<uint8_t>* bytes,
                 const std::string& failure);
    void push(const std::string& address, const std::string& name);

    std::vector<RawEntry> _rawQueue;
    std::map<std::string, std::shared_ptr<Json>> _jsons;
    std::vector<std::string> _supportedExtensions = {"json"};
    platform::Guard _guard;
};

}  // namespace zentrove
