#pragma once
#include <nlohmann/json.hpp>

#include <algorithm>
#include <compare>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zentrove::platform {

// The members of a JSON object in the order they were made or read. Two
// objects are equal when they have the same members, in whatever order, as
// JSON means it; only writing them out keeps the order.
template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
struct JsonMembers : nlohmann::ordered_map<Key, T, IgnoredLess, Allocator> {
    using nlohmann::ordered_map<Key, T, IgnoredLess, Allocator>::ordered_map;

    friend bool operator==(const JsonMembers& a, const JsonMembers& b) {
        if (a.size() != b.size()) return false;
        for (const auto& [key, value] : a) {
            auto it = b.find(key);
            if (it == b.end() || !(it->second == value)) return false;
        }
        return true;
    }
    friend bool operator!=(const JsonMembers& a, const JsonMembers& b) { return !(a == b); }
    // Ordered as the members sorted by key, so that it agrees with ==.
    friend std::partial_ordering operator<=>(const JsonMembers& a, const JsonMembers& b) {
        auto byKey = [](const JsonMembers& m) {
            std::vector<const typename JsonMembers::value_type*> v;
            v.reserve(m.size());
            for (const auto& member : m) v.push_back(&member);
            std::sort(v.begin(), v.end(), [](auto* x, auto* y) { return x->first < y->first; });
            return v;
        };
        const auto sa = byKey(a), sb = byKey(b);
        for (size_t i = 0; i < sa.size() && i < sb.size(); ++i) {
            if (auto c = sa[i]->first <=> sb[i]->first; c != 0) return c;
            if (auto c = sa[i]->second <=> sb[i]->second; c != 0) return c;
        }
        return sa.size() <=> sb.size();
    }
};

// The project's one JSON value: server messages, table rows, parameter
// objects. Objects keep their keys in the order they were made or read,
// because a message's key order is part of its wire form (the schema
// encoder writes fields in that order, and JSON bodies go out as built).
using Json = nlohmann::basic_json<JsonMembers>;

}  // namespace zentrove::platform

namespace zentrove {
using platform::Json;
}  // namespace zentrove
