/*
 * Wraps the slots found on a row's art in HeadViews at construction, then on each refresh hands
 * them the row's entries in order and shows or hides each slot's art.
 */
#include "game/ui/playerInfo/HeadGroup.h"

#include <algorithm>
#include <utility>

#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/ui/playerInfo/HeadView.h"
#include "platform/display/DisplayObjectContainer.h"

namespace zentrove {

HeadGroup::HeadGroup(DisplayObjectPtr clip) : QCpuLayer("HeadGroup"), _clip(std::move(clip)) {
    if (!_clip) return;
    addChild(_clip);
    for (int i = 1; i <= SLOTS; ++i) {
        auto slot = platform::display::findDescendant(_clip, "cardMC" + std::to_string(i));
        if (!slot) {
            CToolLog::o().warn("[HeadGroup] the row art lacks cardMC" + std::to_string(i));
            continue;
        }
        _slots.push_back(HeadView::attach(slot));
    }
}

void HeadGroup::refresh(const Json& row) {
    // A row of two shows the first two slots and hides the others; data that is not an array gives
    // 0 and hides them all.
    const size_t shown = row.is_array() ? std::min<size_t>(SLOTS, row.size()) : 0;
    for (size_t i = 0; i < _slots.size(); ++i) {
        const bool used = i < shown;
        if (const auto art = _slots[i]->slot()) art->setVisible(used);
        if (used) _slots[i]->refresh(LooseValue::text(row[i]));
    }
}

}  // namespace zentrove
