#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Json.h"

namespace zentrove::platform {

class PropertyObject;

// The named properties of one class, reached by text. Tweens animate numeric
// entries by name; parameter objects are applied through the same table.
// A table chains to its base class's table, so subclasses only add their own.
class PropertyTable {
public:
    enum class Kind { Number, Bool, Text, Value };
    using Getter = std::function<Json(const PropertyObject&)>;
    using Setter = std::function<void(PropertyObject&, const Json&)>;
    struct Entry {
        Kind kind = Kind::Value;
        Getter get;
        Setter set;  // empty for read-only properties
    };

    explicit PropertyTable(const PropertyTable* base = nullptr) : _base(base) {}

    // The entry by name, here or in a base table; null when no class has it.
    const Entry* find(std::string_view name) const;

    PropertyTable& add(std::string name, Entry entry);

    // A numeric property through a getter and an optional setter of T.
    template <class T>
    PropertyTable& number(std::string name, double (T::*get)() const, void (T::*set)(double) = nullptr) {
        Entry e{Kind::Number, [get](const PropertyObject& o) { return Json((static_cast<const T&>(o).*get)()); },
                nullptr};
        if (set)
            e.set = [set](PropertyObject& o, const Json& v) {
                if (v.is_number()) (static_cast<T&>(o).*set)(v.get<double>());
            };
        return add(std::move(name), std::move(e));
    }
    template <class T>
    PropertyTable& boolean(std::string name, bool (T::*get)() const, void (T::*set)(bool) = nullptr) {
        Entry e{Kind::Bool, [get](const PropertyObject& o) { return Json((static_cast<const T&>(o).*get)()); },
                nullptr};
        if (set)
            e.set = [set](PropertyObject& o, const Json& v) {
                if (v.is_boolean()) (static_cast<T&>(o).*set)(v.get<bool>());
            };
        return add(std::move(name), std::move(e));
    }
    template <class T>
    PropertyTable& text(std::string name, std::string (T::*get)() const, void (T::*set)(const std::string&) = nullptr) {
        Entry e{Kind::Text, [get](const PropertyObject& o) { return Json((static_cast<const T&>(o).*get)()); },
                nullptr};
        if (set)
            e.set = [set](PropertyObject& o, const Json& v) {
                if (v.is_string()) (static_cast<T&>(o).*set)(v.get<std::string>());
            };
        return add(std::move(name), std::move(e));
    }

private:
    const PropertyTable* _base;
    std::map<std::string, Entry, std::less<>> _entries;
};

// Base of everything whose properties can be reached by name. Each class
// with properties of its own defines
//     static const PropertyTable& classProperties();   // chained to Base::classProperties()
//     const PropertyTable& propertyTable() const override { return classProperties(); }
class PropertyObject {
public:
    virtual ~PropertyObject() = default;

    static const PropertyTable& classProperties();
    virtual const PropertyTable& propertyTable() const { return classProperties(); }

    bool hasProperty(std::string_view name) const { return propertyTable().find(name) != nullptr; }
    std::optional<PropertyTable::Kind> propertyKind(std::string_view name) const;
    std::optional<Json> getProperty(std::string_view name) const;
    // False when there is no such property, it is read-only, or the value has the wrong type.
    bool setProperty(std::string_view name, const Json& value);

    std::optional<double> getNumber(std::string_view name) const;
    bool setNumber(std::string_view name, double value);
};

}  // namespace zentrove::platform
