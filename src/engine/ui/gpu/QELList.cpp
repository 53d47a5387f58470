#include "engine/ui/gpu/QELList.h"

#include "engine/utils/CToolLog.h"

namespace zentrove {

void QELList::refreshAll() {
    for (auto& r : activeRenderers()) r->invalidate(QELListItem::INVALIDATION_FLAG_DATA);
    invalidate(INVALIDATION_FLAG_DATA);
}

std::vector<std::shared_ptr<platform::ui::Control>> QELList::displayItemRenders() const { return activeRenderers(); }

platform::ui::Control* QELList::getItemRendererAtIndex(int index) const {
    const auto& dp = dataProvider();
    if (!dp || index < 0 || index >= dp->length()) {
        CToolLog::o().warn(
            std::string("QELList.getItemRendererAtIndex: no item at index ").append(std::to_string(index)));
        return nullptr;
    }
    const Json& item = dp->getItemAt(index);
    platform::ui::Control* c = indexToItemRenderer(index);
    auto* r = dynamic_cast<platform::ui::IListItemRenderer*>(c);
    if (r && r->data() == item) return c;
    // The collection changed since the last layout: the item may still be shown at its old place.
    return itemToItemRenderer(item);
}

}  // namespace zentrove
