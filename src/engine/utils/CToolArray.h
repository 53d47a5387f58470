#pragma once
#include <string>

#include "platform/Json.h"

namespace zentrove {

// Searching and ordering arrays of records.
//
// Records and arrays are the same only when they are the same node: an
// element is found by a reference to that element, never by an equal copy.
class CToolArray {
public:
    // An element identical to data: the same node, or an equal number, text or
    // Boolean of the same kind (5 does not match "5").
    static bool contains(const Json& array, const Json& data);
    // The first element whose field attr loosely equals value, or none.
    static const Json* findSingleByAttr(const Json& array, const std::string& attr, const Json& value);
    static Json* findSingleByAttr(Json& array, const std::string& attr, const Json& value);
    static Json findMultiByAttr(const Json& array, const std::string& attr, const Json& value);
    static Json findNotMultiByAttr(const Json& array, const std::string& attr, const Json& value);
    // The values of the record's fields, sorted by sortOn (a field name or a
    // list of them) when given; sortOptions holds one flag set, or one per field:
    // DESCENDING, NUMERIC. Without NUMERIC a field compares as text.
    static Json convertObject2Array(const Json& object, const Json& sortOn = nullptr, const Json& sortOptions = 0);

    static constexpr int DESCENDING = 2;
    static constexpr int NUMERIC = 16;

    // Loose equality: a number and a text are equal when the text reads as the
    // number ("" as 0), true and false equal 1 and 0, null equals an absent
    // field (a null pointer here) and nothing else; records and arrays equal
    // only themselves.
    static bool looselyEquals(const Json* a, const Json& b);
};

}  // namespace zentrove
