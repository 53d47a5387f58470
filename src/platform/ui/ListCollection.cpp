/*
 * Holds an array of Json items and announces each change made through its methods. The items are
 * changed first and announce runs last, so listeners see the finished state. Each change sends a
 * specific event with the index, then a general one.
 */
#include "platform/ui/ListCollection.h"

#include <algorithm>

#include "platform/Diagnostics.h"

namespace zentrove::platform::ui {

namespace {
const Json kNull;
}

ListCollection::ListCollection(Json items) {
    if (items.is_array()) {
        // Null starts an empty collection silently, while another value that isn't an array also
        // gives a notice.
        for (auto& i : items) _items.push_back(std::move(i));
    } else if (!items.is_null()) {
        notice("a list collection takes an array; it starts empty");
    }
}

// The reference should not be kept across a change to the collection. An index outside it gives a
// shared null value.
const Json& ListCollection::getItemAt(int index) const {
    if (index < 0 || index >= length()) return kNull;
    return _items[static_cast<size_t>(index)];
}

// Writing through the pointer announces nothing; call updateItemAt afterwards so that a list
// redraws the item.
Json* ListCollection::itemAt(int index) {
    if (index < 0 || index >= length()) return nullptr;
    return &_items[static_cast<size_t>(index)];
}

int ListCollection::getItemIndex(const Json& item) const {
    auto it = std::find(_items.begin(), _items.end(), item);
    return it == _items.end() ? -1 : static_cast<int>(it - _items.begin());
}

void ListCollection::addItemAt(Json item, int index) {
    // In a collection of 3, index 10 becomes 3 and appends, and -2 becomes 0. The event carries
    // the clamped index.
    index = std::clamp(index, 0, length());
    _items.insert(_items.begin() + index, std::move(item));
    announce(ADD_ITEM, index);
}

Json ListCollection::removeItemAt(int index) {
    if (index < 0 || index >= length()) {
        notice(std::string("a list collection has no item ").append(std::to_string(index)).append(" to remove"));
        return nullptr;
    }
    Json out = std::move(_items[static_cast<size_t>(index)]);
    _items.erase(_items.begin() + index);
    announce(REMOVE_ITEM, index);
    return out;
}

void ListCollection::removeAll() {
    if (_items.empty()) return;
    _items.clear();
    announce(RESET, -1);
}

void ListCollection::setItemAt(Json item, int index) {
    if (index < 0 || index >= length()) {
        notice(std::string("a list collection has no item ").append(std::to_string(index)).append(" to replace"));
        return;
    }
    _items[static_cast<size_t>(index)] = std::move(item);
    announce(REPLACE_ITEM, index);
}

void ListCollection::updateItemAt(int index) {
    if (index < 0 || index >= length()) return;
    announce(UPDATE_ITEM, index);
}

// Unlike removeAll, this announces a reset even if the collection was and stays empty.
void ListCollection::setData(Json items) {
    _items.clear();
    if (items.is_array()) {
        for (auto& i : items) _items.push_back(std::move(i));
    }
    announce(RESET, -1);
}

void ListCollection::announce(const char* what, int index) {
    // A negative index is sent as null, which List reads back as -1.
    dispatchEventWith(what, false, index >= 0 ? Json(index) : Json());
    dispatchEventWith(CHANGE);
}

}  // namespace zentrove::platform::ui
