/*
 * Links the recycled list to a row of heads: the art is made once in the constructor, and each
 * refreshData passes the row's data to the same HeadGroup.
 */
#include "game/ui/playerInfo/HeadListItem.h"

#include "engine/loader/CClass.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/playerInfo/ChangeHeadPicView.h"
#include "game/ui/playerInfo/HeadGroup.h"
#include "platform/bundle/classic/ClassicClass.h"

namespace zentrove {

HeadListItem::HeadListItem() {
    setName("HeadListItem");
    // The profile's bundle is loaded before its picker makes rows.
    auto cls = CClass::getClassDirect(ChangeHeadPicView::ROW_CLASS, ChangeHeadPicView::BUNDLE);
    auto clip = cls ? cls->create() : nullptr;
    if (!clip)
        CToolLog::o().warn(std::string("[HeadListItem] no ") + ChangeHeadPicView::ROW_CLASS + "; the row is empty");
    // A null clip gives a group without slots, whose refresh does nothing.
    _group = std::make_shared<HeadGroup>(clip);
    addChild(_group);
}

void HeadListItem::refreshData() {
    if (_group) _group->refresh(data());
}

}  // namespace zentrove
