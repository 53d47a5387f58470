/*
 * Keeps a process-wide table of numbered weak pointers, so an object can be named inside JSON.
 * refOf reuses or adds an entry, and find turns the number back into an object if the type
 * matches. Entries of dead objects go when find meets them or when prune runs.
 */
#include "engine/module/ParamRef.h"

#include <unordered_map>

namespace zentrove {

namespace {

struct Entry {
    std::weak_ptr<void> object;
    std::type_index type;
};

struct Registry {
    std::unordered_map<std::uint64_t, Entry> entries;
    std::uint64_t nextId = 1;
    std::size_t pruneAt = 64;

    void prune() {
        for (auto it = entries.begin(); it != entries.end();) {
            if (it->second.object.expired()) {
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
        // The threshold follows the survivors: with 100 left, the next sweep waits for 264
        // entries, so sweeps stay rare as the table grows.
        pruneAt = entries.size() * 2 + 64;
    }
};

Registry& registry() {
    static Registry r;
    return r;
}

constexpr const char* KEY = "$ref";

}  // namespace

Json ParamRef::refOf(std::shared_ptr<void> object, std::type_index type) {
    auto& r = registry();
    // One id per object and type, so handing the same object twice compares equal.
    for (const auto& [id, entry] : r.entries) {
        // When neither pointer orders before the other they share an owner, which can be tested
        // without locking the weak one.
        if (entry.type == type && !entry.object.owner_before(object) && !object.owner_before(entry.object) &&
            !entry.object.expired()) {
            return Json{{KEY, id}};
        }
    }
    if (r.entries.size() >= r.pruneAt) r.prune();
    // Ids are not handed out again after a prune, so a stale reference cannot reach a newer
    // object.
    const auto id = r.nextId++;
    r.entries.emplace(id, Entry{object, type});
    return Json{{KEY, id}};
}

bool ParamRef::isRef(const Json& value) {
    // The strict shape lets find read the id without checking the value again.
    return value.is_object() && value.size() == 1 && value.contains(KEY) && value[KEY].is_number_unsigned();
}

std::shared_ptr<void> ParamRef::find(const Json& value, std::type_index type) {
    if (!isRef(value)) return nullptr;
    auto& r = registry();
    const auto it = r.entries.find(value[KEY].get<std::uint64_t>());
    if (it == r.entries.end() || it->second.type != type) return nullptr;
    auto object = it->second.object.lock();
    if (!object) r.entries.erase(it);
    return object;
}

bool ParamRef::call(const Json& value, const Json& arg) {
    const auto fn = get<Callback>(value);
    if (!fn || !*fn) return false;
    const auto keep = fn;  // the callback may drop the caller's handle
    (*keep)(arg);
    return true;
}

std::size_t ParamRef::registered() {
    auto& r = registry();
    r.prune();
    return r.entries.size();
}

}  // namespace zentrove
