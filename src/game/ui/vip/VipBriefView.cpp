/*
 * Lays a scrolling benefit table over its art, as a layer that the VIP panel opens or that stands
 * alone in brief mode. The constructor does all the building: it computes the rows from the card
 * list, wires the close button and fills the list. The rows sit in a shared JSON array that the
 * view and the list's data provider both hold.
 */
#include "game/ui/vip/VipBriefView.h"

#include "engine/loader/CClass.h"
#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLog.h"
#include "game/module/vip/CModuleVip.h"
#include "game/ui/vip/VipBenefits.h"
#include "game/ui/vip/VipBriefItemRenderer.h"
#include "platform/bundle/classic/ClassicClass.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"

namespace zentrove {

using platform::display::MouseEvent;

VipBriefView::VipBriefView(const Json& vipcardlist, std::function<void()> onClose)
    : QCpuLayer(NAME),
      _rows(std::make_shared<Json>(VipBenefits::briefRows(vipcardlist))),
      _onClose(std::move(onClose)) {
    auto cls = CClass::getClassDirect(ART, CModuleVip::BUNDLE);
    _clip = cls ? cls->create() : nullptr;
    // Without art there is no frame and no close button, but the list is still built and added.
    if (!_clip) {
        CToolLog::o().warn(std::string("[VipBriefView] no ") + ART + " in " + CModuleVip::BUNDLE);
    } else {
        CFontUtils::setEmbeddedFontsInTree(_clip);
        addChild(_clip);
        if (auto btn = platform::display::findDescendant(_clip, "closeBtn")) {
            _onCloseTap = platform::listener([this] { close(); });
            btn->addEventListener(MouseEvent::CLICK, _onCloseTap);
        }
    }
    _list = std::make_shared<CReuseScrollGrid>(GRID_W, GRID_H, 2, 1, ROW_W, ROW_H, 0, 0);
    _list->setName("briefList");
    _list->setX(GRID_X);
    _list->setY(GRID_Y);
    _list->itemRenderClass = [] { return std::make_shared<VipBriefItemRenderer>(); };
    _list->initReuseItem(POOL);
    _list->dataProvider = _rows;
    _list->reload();
    addChild(_list);
}

VipBriefView::~VipBriefView() = default;

// Only the first call acts. The view must be owned by a shared_ptr: the local reference keeps it
// alive while its parent and the closing function drop theirs. The function is moved to a local
// first, so it runs after the removal without relying on the members.
void VipBriefView::close() {
    if (_closed) return;
    _closed = true;
    auto keep = shared_from_this();
    auto onClose = std::move(_onClose);
    removeFromParent(true);
    if (onClose) onClose();
}

void VipBriefView::onDispose() {
    if (_list) _list->destroy();
}

}  // namespace zentrove
