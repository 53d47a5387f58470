#include "game/module/loading/CModuleNetworkLoading.h"

#include <string>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/engine/CEngine.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/loading/NetworkLoadingView.h"
#include "platform/display/BitmapData.h"

namespace zentrove {

CModuleNetworkLoading::CModuleNetworkLoading() : CModuleNetworkLoading(NAME) {}

CModuleNetworkLoading::CModuleNetworkLoading(std::string name) : CModuleBase(std::move(name)) {}

void CModuleNetworkLoading::exitAll() { CEngine::exitModule(NAME, Params{{"all", true}}); }

void CModuleNetworkLoading::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    ++_depth;
    // A nested enter only counts; the first enter's blocker and timer stand.
    if (_entered) return;
    _entered = true;
    if (!_blocker) {
        const auto& cfg = CApplicationConfig::o();
        auto pixels = std::make_shared<platform::display::BitmapData>(
            static_cast<int>(cfg.STAGE_WIDTH), static_cast<int>(cfg.STAGE_HEIGHT), true, 0x00000000);
        _blocker = std::make_shared<platform::display::Bitmap>(pixels);
        _blocker->setName(name() + ".blocker");
    }
    QCpuRootNode::o().loadLayer().addChild(_blocker);
    const double delay = blankTime(params);
    if (delay <= 0) {
        showSpinner();
        return;
    }
    _timerId = _timers.after(delay, [this] {
        _timerId = 0;
        showSpinner();
    });
}

double CModuleNetworkLoading::blankTime(const Params& params) const {
    if (params.is_object() && params.contains("blanktime")) {
        const auto& t = params["blanktime"];
        if (t.is_number()) return t.get<double>();
        CToolLog::o().warn(name() + ": blanktime is not a number: " + t.dump());
    }
    return DEFAULT_BLANK_TIME;
}

void CModuleNetworkLoading::showSpinner() {
    if (!_spinner) _spinner = std::make_shared<NetworkLoadingView>();
    QCpuRootNode::o().loadLayer().addChild(_spinner);
}

void CModuleNetworkLoading::cancelTimer() {
    _timers.cancel(_timerId);
    _timerId = 0;
}

void CModuleNetworkLoading::exit(const Params& params) {
    const bool all = params.is_object() && params.value("all", false) == true;
    if (all) {
        _depth = 0;
    } else if (_depth > 0) {
        --_depth;
    }
    if (_depth > 0) {
        CToolLog::o().debug(name() + ": an inner wait ended, " + std::to_string(_depth) + " still open");
        return;
    }
    CModuleBase::exit(params);
}

void CModuleNetworkLoading::onExit(const Params& params) {
    cancelTimer();
    if (auto root = QCpuRootNode::existing()) {
        root->loadLayer().removeChild(_blocker);
        root->loadLayer().removeChild(_spinner);
    }
    _entered = false;
    CModuleBase::onExit(params);
}

}  // namespace zentrove
