#pragma once
#include <cstddef>
#include <vector>

#include "platform/EventDispatcher.h"
#include "platform/Json.h"

namespace zentrove::platform::ui {

// The items a list shows, by index. Every change announces "change"; adding,
// removing and replacing one item also announce "addItem", "removeItem" and
// "replaceItem" with the index as data, and replacing everything "reset", so
// a list can follow without looking at every item.
class ListCollection : public EventDispatcher {
public:
    static constexpr const char* CHANGE = "change";
    static constexpr const char* ADD_ITEM = "addItem";
    static constexpr const char* REMOVE_ITEM = "removeItem";
    static constexpr const char* REPLACE_ITEM = "replaceItem";
    static constexpr const char* RESET = "reset";
    static constexpr const char* UPDATE_ITEM = "updateItem";

    ListCollection() = default;
    // Anything but an array gives an empty collection.
    explicit ListCollection(Json items);

    int length() const { return static_cast<int>(_items.size()); }
    // An index outside the collection gives null.
    const Json& getItemAt(int index) const;
    // Changes made through this reference are announced by updateItemAt.
    Json* itemAt(int index);
    int getItemIndex(const Json& item) const;

    void addItem(Json item) { addItemAt(std::move(item), length()); }
    // The index is clamped to 0 .. length.
    void addItemAt(Json item, int index);
    // Gives the item removed (null when the index lies outside).
    Json removeItemAt(int index);
    void removeAll();
    void setItemAt(Json item, int index);
    // Announces that the item at index changed in place.
    void updateItemAt(int index);
    void setData(Json items);
    Json data() const { return Json(_items); }

private:
    void announce(const char* what, int index);
    std::vector<Json> _items;
};

}  // namespace zentrove::platform::ui
