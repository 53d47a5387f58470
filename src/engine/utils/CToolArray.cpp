#include "engine/utils/CToolArray.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/utils/CToolString.h"
#include "engine/utils/LooseValue.h"

namespace zentrove {

namespace {
using json = Json;

// A value as the search operations compare it with a number: besides what reads
// as a number, the empty text and null are 0, true and false are 1 and 0, and
// anything else is NaN (equal to nothing).
double toNumber(const json& v) {
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_null()) return 0;
    if (v.is_string() && v.get_ref<const std::string&>().find_first_not_of(" \t\n\r\f\v") == std::string::npos)
        return 0;
    return LooseValue::numberOr(v, std::numeric_limits<double>::quiet_NaN());
}

const json* field(const json& element, const std::string& attr) { return LooseValue::find(element, attr); }
}  // namespace

bool CToolArray::looselyEquals(const json* a, const json& b) {
    if (!a || a->is_null()) return b.is_null();
    if (b.is_null()) return false;
    if (a->is_structured() || b.is_structured()) return a == &b;
    if (a->is_string() && b.is_string()) return *a == b;
    if (a->is_boolean() && b.is_boolean()) return *a == b;
    return toNumber(*a) == toNumber(b);  // NaN never equals
}

bool CToolArray::contains(const json& array, const json& data) {
    if (!array.is_array()) return false;
    for (const auto& e : array) {
        if (e.is_structured() || data.is_structured()) {
            if (&e == &data) return true;
        } else if (e.is_number() && data.is_number()) {
            if (e.get<double>() == data.get<double>()) return true;
        } else if (e.type() == data.type() && e == data) {
            return true;
        }
    }
    return false;
}

const json* CToolArray::findSingleByAttr(const json& array, const std::string& attr, const json& value) {
    if (!array.is_array()) return nullptr;
    for (const auto& e : array)
        if (looselyEquals(field(e, attr), value)) return &e;
    return nullptr;
}

json* CToolArray::findSingleByAttr(json& array, const std::string& attr, const json& value) {
    return const_cast<json*>(findSingleByAttr(static_cast<const json&>(array), attr, value));
}

json CToolArray::findMultiByAttr(const json& array, const std::string& attr, const json& value) {
    json out = json::array();
    if (!array.is_array()) return out;
    for (const auto& e : array)
        if (looselyEquals(field(e, attr), value)) out.push_back(e);
    return out;
}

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
        if (flags[i] & NUMERIC) {
            double x = toNumber(fa ? *fa : none);
            double y = toNumber(fb ? *fb : none);
            c = x < y ? -1 : x > y ? 1 : 0;
        } else {
            std::string x = fa ? CToolString::toText(*fa) : "undefined";
            std::string y = fb ? CToolString::toText(*fb) : "undefined";
            c = x.compare(y) < 0 ? -1 : x.compare(y) > 0 ? 1 : 0;
        }
        return (flags[i] & DESCENDING) ? -c : c;
    };
    std::vector<json> items(out.begin(), out.end());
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
