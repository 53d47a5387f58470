#include "game/ui/loading/NetworkLoadingView.h"

#include "engine/loader/CClass.h"
#include "engine/utils/CToolLog.h"
#include "platform/bundle/classic/ClassicClass.h"

namespace zentrove {

NetworkLoadingView::NetworkLoadingView() : QCpuLayer(NAME) {}

void NetworkLoadingView::onInitialize() {
    auto show = [this](const CClass::ClassRef& cls) {
        if (_clip) return;
        if (!cls) {
            CToolLog::o().warn(std::string("NetworkLoadingView: no popup.load in loading.bundle"));
            return;
        }
        _clip = cls->create();
        if (_clip) addChild(_clip);
    };
    // The bundle is loaded at start; should it be missing, the clip comes with its load.
    auto later = _life.wrap(show);
    auto after = [later](const CClass::ClassRef& cls) mutable { later(cls); };
    if (auto cls = CClass::getClassDirect(CLIP, BUNDLE, nullptr, after)) show(cls);
}

void NetworkLoadingView::onDispose() {
    _life.reset();
    QCpuLayer::onDispose();
}

}  // namespace zentrove
