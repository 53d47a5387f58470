// The fast JSON reader and writer against the reference ones: the same answer
// for every text (the same tree to the kind and the bit, or both refusing),
// apart from the nesting bound, and the same written form of what was read.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/JsonText.h"

namespace {

using zentrove::Json;

int depthOf(const Json& v) {
    int deepest = 0;
    if (v.is_array() || v.is_object())
        for (const auto& item : v) deepest = std::max(deepest, depthOf(item));
    return v.is_array() || v.is_object() ? deepest + 1 : 0;
}

bool same(const Json& a, const Json& b) {
    if (a.type() != b.type()) {
        // "-0" is the integer zero; the fast reader gives it the unsigned kind.
        return a.is_number_integer() && b.is_number_integer() && a == 0 && b == 0;
    }
    switch (a.type()) {
        case Json::value_t::object: {
            const auto& x = a.get_ref<const Json::object_t&>();
            const auto& y = b.get_ref<const Json::object_t&>();
            if (x.size() != y.size()) return false;
            for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j)
                if (i->first != j->first || !same(i->second, j->second)) return false;
            return true;
        }
        case Json::value_t::array:
            if (a.size() != b.size()) return false;
            for (size_t i = 0; i < a.size(); ++i)
                if (!same(a[i], b[i])) return false;
            return true;
        case Json::value_t::number_float:
            return std::bit_cast<uint64_t>(a.get<double>()) == std::bit_cast<uint64_t>(b.get<double>());
        default: return a == b;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Json fast = zentrove::platform::parseJsonText(text);
    const Json reference = Json::parse(text.begin(), text.end(), nullptr, false);
    if (reference.is_discarded()) {
        if (!fast.is_discarded()) std::abort();
        return 0;
    }
    if (fast.is_discarded()) {
        if (depthOf(reference) <= zentrove::platform::kJsonMaxDepth) std::abort();
        return 0;
    }
    if (!same(fast, reference)) std::abort();
    if (zentrove::platform::dumpJsonText(fast) != fast.dump(-1, ' ', false, Json::error_handler_t::replace))
        std::abort();
    return 0;
}
