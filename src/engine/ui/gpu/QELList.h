#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/gpu/QELListItem.h"
#include "platform/ui/List.h"

namespace zentrove {

// The GPU list of the screens, with what they ask of it beyond the kit's list.
class QELList : public platform::ui::List {
public:
    std::string className() const override { return "QELList"; }

    // Every renderer held now draws its item again at the next validation.
    void refreshAll();
    // A new array of the renderers held now, in no set order.
    std::vector<std::shared_ptr<platform::ui::Control>> displayItemRenders() const;
    // The renderer showing the item at index now, or none (also for an index outside the data).
    platform::ui::Control* getItemRendererAtIndex(int index) const;
};

}  // namespace zentrove
