#include "game/module/logo/CModuleQELPic.h"

#include "game/ui/logo/QELPicView.h"

namespace zentrove {

CModuleQELPic::CModuleQELPic() : CModuleBase(NAME) {}
CModuleQELPic::~CModuleQELPic() = default;

void CModuleQELPic::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    // One picture: a second enter keeps the one that is up.
    if (!_view) _view = std::make_unique<QELPicView>();
}

void CModuleQELPic::onExit(const Params& params) {
    if (isEnter() && _view) {
        _view->removeView();
        _view.reset();
    }
    CModuleBase::onExit(params);
}

}  // namespace zentrove
