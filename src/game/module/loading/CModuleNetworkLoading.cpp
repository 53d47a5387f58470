/*
 * Counts open waits and keeps the blocker and spinner on the load layer while the count is above
 * zero. An enter adds a hold id or a pooled wait, and only the first one puts up the blocker and
 * starts the spinner's timer. An exit takes its wait off and reaches the base exit, and through it
 * onExit, once depth() is 0.
 */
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

namespace {

// The hold id an enter or exit names; 0 for none.
int64_t holdOf(const Params& params) {
    // 0 can stand for none because LoadingHold numbers its ids from 1. An id that is not an
    // integer also gives 0, so such a call counts in the pool.
    if (!params.is_object() || !params.contains("hold")) return 0;
    const auto& id = params["hold"];
    return id.is_number_integer() ? id.get<int64_t>() : 0;
}

}  // namespace

void CModuleNetworkLoading::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    if (const int64_t hold = holdOf(params)) _holds.insert(hold);
    else ++_shared;
    // A nested enter only counts; the first enter's blocker and timer stand.
    if (_entered) return;
    _entered = true;
    // Built once and kept after an exit; later enters add the same bitmap again.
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
        // Cleared first, so a later cancelTimer does not name a timer that has already fired.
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

// With two pooled waits and one hold the depth is 3. A plain exit makes it 2, an exit with "all"
// makes it 1, and the hold's own exit makes it 0 and takes the overlay down.
void CModuleNetworkLoading::exit(const Params& params) {
    const bool all = params.is_object() && params.value("all", false) == true;
    if (const int64_t hold = holdOf(params)) {
        // An owner's wait: only its own id lifts it, once.
        if (!_holds.erase(hold)) return;
    } else if (all) {
        _shared = 0;
    } else if (_shared > 0) {
        --_shared;
    } else if (!_holds.empty()) {
        CToolLog::o().debug(name() + ": an exit by name while only owners' waits are open changes nothing");
        return;
    }
    if (depth() > 0) {
        CToolLog::o().debug(name() + ": a wait ended, " + std::to_string(depth()) + " still open");
        return;
    }
    CModuleBase::exit(params);
}

void CModuleNetworkLoading::onExit(const Params& params) {
    cancelTimer();
    // The root may be gone already during a teardown, hence the check before the layer is touched.
    if (auto root = QCpuRootNode::existing()) {
        root->loadLayer().removeChild(_blocker);
        root->loadLayer().removeChild(_spinner);
    }
    _entered = false;
    CModuleBase::onExit(params);
}

}  // namespace zentrove
