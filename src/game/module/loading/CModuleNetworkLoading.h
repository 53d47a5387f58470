#pragma once
#include <memory>

#include "engine/module/CModuleBase.h"
#include "platform/OwnedTimers.h"
#include "platform/display/Bitmap.h"

namespace zentrove {

class NetworkLoadingView;

// The wait overlay: an invisible blocker over the whole design area on the
// classic root's load layer at once, and the spinner after a delay.
//
// Enters and exits are counted: a nested enter only adds to the depth (its
// "blanktime" is ignored, the first enter's timer stands), an exit takes one
// off, and only the exit that brings the depth to 0 takes the overlay down, so
// an inner wait never lifts the blocker of an outer one. An exit at depth 0
// changes nothing and does not fail. An exit with {"all": true} ends the wait
// whatever the depth (see exitAll).
//
// Parameters of enter: "blanktime", the spinner's delay in ms (500 when absent,
// 0 for at once).
class CModuleNetworkLoading : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleNetworkLoading";
    static constexpr double DEFAULT_BLANK_TIME = 500;

    CModuleNetworkLoading();

    // Takes the overlay down whatever the depth: for the end of a chain of
    // waits whose enters and exits do not pair up.
    static void exitAll();

    void exit(const Params& params = nullptr) override;

    bool entered() const { return _entered; }
    int depth() const { return _depth; }
    const std::shared_ptr<platform::display::Bitmap>& blocker() const { return _blocker; }
    const std::shared_ptr<NetworkLoadingView>& spinner() const { return _spinner; }
    platform::TimerId timerId() const { return _timerId; }

protected:
    explicit CModuleNetworkLoading(std::string name);
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    // The spinner's delay for this enter.
    virtual double blankTime(const Params& params) const;

private:
    void showSpinner();
    void cancelTimer();

    std::shared_ptr<platform::display::Bitmap> _blocker;
    std::shared_ptr<NetworkLoadingView> _spinner;
    bool _entered = false;
    int _depth = 0;
    platform::TimerId _timerId = 0;
    platform::OwnedTimers _timers;
};

}  // namespace zentrove
