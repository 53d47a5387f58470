#pragma once
#include <nlohmann/json.hpp>

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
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

namespace detail {
// Blocks for Json's containers and strings. Each thread keeps a bounded
// number of freed small blocks for its next values, since a message's tree
// is many same-sized blocks made and freed together; a block may be freed on
// any thread. Builds with a sanitizer take every block from the heap, so
// that it sees each one.
void* takeJsonBlock(size_t bytes);
void giveJsonBlock(void* block, size_t bytes) noexcept;
}  // namespace detail

template <class T>
struct JsonAllocator {
    using value_type = T;
    using is_always_equal = std::true_type;
    JsonAllocator() = default;
    template <class U>
    JsonAllocator(const JsonAllocator<U>&) noexcept {}
    T* allocate(size_t n) { return static_cast<T*>(detail::takeJsonBlock(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { detail::giveJsonBlock(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const JsonAllocator<U>&) const noexcept {
        return true;
    }
};

// The project's one JSON value: server messages, table rows, parameter
// objects. Objects keep their keys in the order they were made or read,
// because a message's key order is part of its wire form (the schema
// encoder writes fields in that order, and JSON bodies go out as built).
using Json = nlohmann::basic_json<JsonMembers, std::vector, std::string, bool, std::int64_t, std::uint64_t, double,
                                  JsonAllocator>;

}  // namespace zentrove::platform

// Declared before anything can destroy a Json; defined below.
template <>
inline void zentrove::platform::Json::json_value::destroy(value_t t);

namespace zentrove::platform {

namespace detail {

// A container holding a container: destroying it where it is would go as deep
// as the tree.
inline bool holdsContainers(const Json& v) {
    if (v.is_object()) {
        for (const auto& member : v.get_ref<const Json::object_t&>())
            if (member.second.is_structured()) return true;
    } else if (v.is_array()) {
        for (const auto& item : v.get_ref<const Json::array_t&>())
            if (item.is_structured()) return true;
    }
    return false;
}

// Moves every container below `children` that holds containers onto a heap
// stack and empties it there, so that what is left is destroyed at most two
// calls deep, however deep the tree.
template <class Children, class ValueOf>
void releaseNested(Children& children, ValueOf valueOf) {
    std::vector<Json> deep;
    auto take = [&deep](Json& v) {
        if (holdsContainers(v)) deep.push_back(std::move(v));
    };
    for (auto& child : children) take(valueOf(child));
    while (!deep.empty()) {
        Json item = std::move(deep.back());
        deep.pop_back();
        if (item.is_object())
            for (auto& member : item.get_ref<Json::object_t&>()) take(member.second);
        else
            for (auto& element : item.get_ref<Json::array_t&>()) take(element);
    }
}

template <class T>
void dropJsonPart(T* part) {
    JsonAllocator<T> alloc;
    std::allocator_traits<JsonAllocator<T>>::destroy(alloc, part);
    std::allocator_traits<JsonAllocator<T>>::deallocate(alloc, part, 1);
}

}  // namespace detail

}  // namespace zentrove::platform

// The library's own destruction moves every value of a tree onto a heap stack
// before destroying it, to bound the depth of the C++ stack; a message's tree
// of small objects spends more time there than in being read. This one
// destroys containers of plain values where they are and moves only deeper
// ones aside, with the same bound.
template <>
inline void zentrove::platform::Json::json_value::destroy(value_t t) {
    namespace d = zentrove::platform::detail;
    switch (t) {
        case value_t::object:
            if (object == nullptr) return;
            d::releaseNested(*object, [](auto& member) -> basic_json& { return member.second; });
            d::dropJsonPart(object);
            return;
        case value_t::array:
            if (array == nullptr) return;
            d::releaseNested(*array, [](basic_json& item) -> basic_json& { return item; });
            d::dropJsonPart(array);
            return;
        case value_t::string:
            if (string != nullptr) d::dropJsonPart(string);
            return;
        case value_t::binary:
            if (binary != nullptr) d::dropJsonPart(binary);
            return;
        case value_t::null:
        case value_t::boolean:
        case value_t::number_integer:
        case value_t::number_unsigned:
        case value_t::number_float:
        case value_t::discarded: return;
    }
}

namespace zentrove {
using platform::Json;
}  // namespace zentrove
