/*
 * Finds properties by name and reads or writes them as Json. PropertyObject starts at the table
 * its virtual propertyTable() returns, and PropertyTable::find() walks on through the base tables.
 * Writes are checked against the entry's kind before its setter runs; the number helpers go
 * through the same two calls.
 */
#include "platform/props/PropertyObject.h"

namespace zentrove::platform {

const PropertyTable::Entry* PropertyTable::find(std::string_view name) const {
    // The most derived table comes first, so a subclass entry hides a base entry of the same name.
    for (const PropertyTable* t = this; t; t = t->_base) {
        auto it = t->_entries.find(name);
        if (it != t->_entries.end()) return &it->second;
    }
    return nullptr;
}

PropertyTable& PropertyTable::add(std::string name, Entry entry) {
    // Adding a name again replaces its entry in this table.
    _entries[std::move(name)] = std::move(entry);
    return *this;
}

const PropertyTable& PropertyObject::classProperties() {
    static const PropertyTable empty;
    return empty;
}

std::optional<PropertyTable::Kind> PropertyObject::propertyKind(std::string_view name) const {
    if (auto* e = propertyTable().find(name)) return e->kind;
    return std::nullopt;
}

std::optional<Json> PropertyObject::getProperty(std::string_view name) const {
    auto* e = propertyTable().find(name);
    if (!e || !e->get) return std::nullopt;
    return e->get(*this);
}

bool PropertyObject::setProperty(std::string_view name, const Json& value) {
    auto* e = propertyTable().find(name);
    if (!e || !e->set) return false;
    switch (e->kind) {
        case PropertyTable::Kind::Number:
            if (!value.is_number()) return false;
            break;
        case PropertyTable::Kind::Bool:
            if (!value.is_boolean()) return false;
            break;
        case PropertyTable::Kind::Text:
            if (!value.is_string()) return false;
            break;
        case PropertyTable::Kind::Value: break;
    }
    // The result tells that the setter ran, not that the value was taken: SoundChannel's volume
    // setter ignores a non-finite number.
    e->set(*this, value);
    return true;
}

std::optional<double> PropertyObject::getNumber(std::string_view name) const {
    auto v = getProperty(name);
    if (!v || !v->is_number()) return std::nullopt;
    return v->get<double>();
}

bool PropertyObject::setNumber(std::string_view name, double value) { return setProperty(name, value); }

}  // namespace zentrove::platform
