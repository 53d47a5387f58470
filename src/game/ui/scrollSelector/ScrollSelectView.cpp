/*
 * Lays out the picker overlay: the clip it is given, the option list centred on the stage, and a
 * border at each end of the list. The option array and callback pass straight to the list, which
 * handles selection. A tap on the clip's "mask_btn" child exits the module without a choice.
 */
#include "game/ui/scrollSelector/ScrollSelectView.h"

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "game/module/scrollSelector/CModuleScrollSelector.h"
#include "game/ui/scrollSelector/ScrollSelectList.h"
#include "platform/display/MouseEvent.h"

namespace zentrove {

using platform::display::DisplayObjectContainer;
using platform::display::MouseEvent;

ScrollSelectView::ScrollSelectView(platform::display::DisplayObjectPtr mc, std::shared_ptr<Json> data, Json cb)
    : QCpuLayer("ScrollSelectView"), _contentMC(std::move(mc)), _data(std::move(data)), _cb(std::move(cb)) {
    if (!_data) _data = std::make_shared<Json>(Json::array());
    _close = platform::listener([this] { _onCloseHandler(); });
}

void ScrollSelectView::onInitialize() { _initView(); }

void ScrollSelectView::_initView() {
    if (_contentMC) {
        addChildTo(_contentMC, 0, 0);
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(_contentMC.get()))
            _backgroud = c->getChildByName("mask_btn");
    }
    auto border = CClass::getClassDirect("scrollselector.border", CModuleScrollSelector::BUNDLE);

    const int n = _data->is_array() ? static_cast<int>(_data->size()) : 0;
    // Up to seven rows are shown whole, so 7 options give 420. With 8 or more the height stays at
    // 450, seven and a half rows, and the rest is reached by scrolling.
    const int h = visibleHeight(n);
    const auto& config = CApplicationConfig::o();
    // On a 960 x 640 stage with 8 options, x is 184, as integer division drops the half, and y is
    // 95. The borders then sit at 93 and 545.
    const int x = (static_cast<int>(config.STAGE_WIDTH) - LIST_WIDTH) / 2;
    const double y = (static_cast<double>(config.STAGE_HEIGHT) - h) / 2;

    _textlist = std::make_shared<ScrollSelectList>(_data, _cb);
    _textlist->setX(x);
    _textlist->setY(y);
    addChild(_textlist);

    if (border) {
        _topborder = border->create();
        _bottomborder = border->create();
    }
    if (_topborder) addChildTo(_topborder, x, y - 2);
    if (_bottomborder) addChildTo(_bottomborder, x, y + h);

    if (_backgroud) _backgroud->addEventListener(MouseEvent::CLICK, _close);
}

void ScrollSelectView::_onCloseHandler() { CEngine::exitModule(CModuleScrollSelector::NAME); }

void ScrollSelectView::dispose() {
    // Needs the same listener object that _initView() added, hence the _close member.
    if (_backgroud) _backgroud->removeEventListener(MouseEvent::CLICK, _close);
    QCpuLayer::dispose();
}

}  // namespace zentrove
