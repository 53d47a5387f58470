/*
 * Searches, filters and sorts JSON records. contains compares strictly by kind, while the ByAttr
 * methods fetch a field and hand it to looselyEquals, with a null pointer standing for an absent
 * field. The single searches return a pointer into the caller's array, valid while that array is
 * unchanged; the multi searches and convertObject2Array return copies, which no longer count as
 * the same node as their source.
 */
#include "engine/utils/CToolArray.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/utils/CToolString.h"

namespace zentrove {

namespace {
using json = Json;

// A text read as a number, as the runtime converts it: white space around is
// ignored, the empty text is 0, anything else unreadable is NaN.
double textToNumber(const std::string& text) {
    // b and e close in from both ends, so a text of nothing but spaces ends up empty and reads as
    // 0.
    size_t b = 0;
    size_t e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    std::string t = text.substr(b, e - b);
    if (t.empty()) return 0;
    if (t == "Infinity" || t == "+Infinity") return std::numeric_limits<double>::infinity();
    if (t == "-Infinity") return -std::numeric_limits<double>::infinity();
    // "0x1F" gives 31. A bare "0x" is too short for this branch and ends as NaN at the character
    // check, as does a signed "-0x10".
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        char* end = nullptr;
        unsigned long long v = std::strtoull(t.c_str() + 2, &end, 16);
        return *end == '\0' ? static_cast<double>(v) : std::numeric_limits<double>::quiet_NaN();
    }
    // strtod would also accept "inf", "nan" and hexadecimal fractions; this check turns them away
    // first.
    for (char c : t) {
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
            return std::numeric_limits<double>::quiet_NaN();
    }
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    // The whole text must be used up: "1-2" stops at the minus sign and gives NaN, not 1.
    return *end == '\0' ? v : std::numeric_limits<double>::quiet_NaN();
}

double toNumber(const json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) return textToNumber(v.get<std::string>());
    if (v.is_null()) return 0;
    // Arrays and objects have no number value here.
    return std::numeric_limits<double>::quiet_NaN();
}

const json* field(const json& element, const std::string& attr) {
    // An element that is no object is treated like a record without the field; a field present but
    // null still gives a pointer.
    if (!element.is_object()) return nullptr;
    auto it = element.find(attr);
    return it == element.end() ? nullptr : &*it;
}
}  // namespace

bool CToolArray::looselyEquals(const json* a, const json& b) {
    // Settling null first keeps it from reaching toNumber, which would make it equal to 0 and "".
    if (!a || a->is_null()) return b.is_null();
    if (b.is_null()) return false;
    // Compares addresses, so two records with the same content differ.
    if (a->is_structured() || b.is_structured()) return a == &b;
    if (a->is_string() && b.is_string()) return *a == b;
    if (a->is_boolean() && b.is_boolean()) return *a == b;
    // Reached by two numbers or by mixed kinds: true equals "1", since both read as 1.
    return toNumber(*a) == toNumber(b);  // NaN never equals
}

bool CToolArray::contains(const json& array, const json& data) {
    if (!array.is_array()) return false;
    for (const auto& e : array) {
        if (e.is_structured() || data.is_structured()) {
            if (&e == &data) return true;
        } else if (e.is_number() && data.is_number()) {
            // Compared as doubles because 5 and 5.0 have different JSON types and would fail the
            // type test below.
            if (e.get<double>() == data.get<double>()) return true;
        } else if (e.type() == data.type() && e == data) {
            return true;
        }
    }
    return false;
}

// A null value finds the first element that lacks the field or holds null in it.
const json* CToolArray::findSingleByAttr(const json& array, const std::string& attr, const json& value) {
    if (!array.is_array()) return nullptr;
    for (const auto& e : array)
        if (looselyEquals(field(e, attr), value)) return &e;
    return nullptr;
}

json* CToolArray::findSingleByAttr(json& array, const std::string& attr, const json& value) {
    // The cast is sound because the array came in as non-const.
    return const_cast<json*>(findSingleByAttr(static_cast<const json&>(array), attr, value));
}

json CToolArray::findMultiByAttr(const json& array, const std::string& attr, const json& value) {
    json out = json::array();
    if (!array.is_array()) return out;
    for (const auto& e : array)
        if (looselyEquals(field(e, attr), value)) out.push_back(e);
    return out;
}

// The exact complement of findMultiByAttr, so elements without the field are kept unless value is
// null.
json CToolArray::findNotMultiByAttr(const json& array, const std::string& attr, const json& value) {
    json out = json::array();
    if (!array.is_array()) return out;
    for (const auto& e : array)
        if (!looselyEquals(field(e, attr), value)) out.push_back(e);
    return out;
}

json CToolArray::convertObject2Array(const json& object, const json& sortOn, const json& sortOptions) {
    json out = json::array();
    if (!object.is_object()) return out;
    // The keys are lost here; only the values go on.
    for (const auto& [key, value] : object.items()) out.push_back(value);
    if (sortOn.is_null()) return out;

    std::vector<std::string> fields;
    if (sortOn.is_string()) fields.push_back(sortOn.get<std::string>());
    else if (sortOn.is_array())
        for (const auto& f : sortOn)
            if (f.is_string()) fields.push_back(f.get<std::string>());
    std::vector<int> flags;
    for (size_t i = 0; i < fields.size(); ++i) {
        int f = 0;
        // One number applies to every field. With a list, fields beyond its end keep 0: ascending,
        // as text.
        if (sortOptions.is_number()) f = sortOptions.get<int>();
        else if (sortOptions.is_array() && i < sortOptions.size() && sortOptions[i].is_number())
            f = sortOptions[i].get<int>();
        flags.push_back(f);
    }
    auto compareField = [&](const json& a, const json& b, size_t i) {
        const json* fa = field(a, fields[i]);
        const json* fb = field(b, fields[i]);
        static const json none;
        int c = 0;
        // An absent field sorts as 0 when numeric and as the word "undefined" when text.
        if (flags[i] & NUMERIC) {
            double x = toNumber(fa ? *fa : none);
            double y = toNumber(fb ? *fb : none);
            c = x < y ? -1 : x > y ? 1 : 0;
        } else {
            std::string x = fa ? CToolString::toText(*fa) : "undefined";
            std::string y = fb ? CToolString::toText(*fb) : "undefined";
            // Text order puts "10" before "9"; NUMERIC is what puts 9 first.
            c = x.compare(y) < 0 ? -1 : x.compare(y) > 0 ? 1 : 0;
        }
        return (flags[i] & DESCENDING) ? -c : c;
    };
    std::vector<json> items(out.begin(), out.end());
    // Later fields decide only where the earlier ones tie. Full ties keep their previous order,
    // and with no usable field name nothing moves.
    std::stable_sort(items.begin(), items.end(), [&](const json& a, const json& b) {
        for (size_t i = 0; i < fields.size(); ++i) {
            int c = compareField(a, b, i);
            if (c != 0) return c < 0;
        }
        return false;
    });
    return json(items);
}

}  // namespace zentrove
