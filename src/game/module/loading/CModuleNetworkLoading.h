#pragma once
#include <cstdint>
#include <memory>
#include <set>

#include "engine/module/CModuleBase.h"
#include "platform/OwnedTimers.h"
#include "platform/display/Bitmap.h"

namespace zentrove {

class NetworkLoadingView;

// The wait overlay: an invisible blocker over the whole design area on the
// classic root's load layer at once, and the spinner after a delay.
//
// Waits are counted by owner. An owner that holds a LoadingHold has a wait of
// its own, entered with {"hold": id} and exited once by the same id; nobody
// else can lift it. Enters and exits by name alone share one counted pool: a
// nested enter only adds to it, an exit takes one off, an exit with
// {"all": true} empties it (see exitAll) and leaves the holds alone. The
// overlay is up while any wait is open, so an inner wait never lifts the
// blocker of an outer one; a nested enter's "blanktime" is ignored (the first
// enter's timer stands). An exit with nothing open changes nothing and does
// not fail.
//
// Parameters of enter: "blanktime", the spinner's delay in ms (500 when absent,
// 0 for at once); "hold", the id of a LoadingHold.
class CModuleNetworkLoading : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleNetworkLoading";
    static constexpr double DEFAULT_BLANK_TIME = 500;

    CModuleNetworkLoading();

    // Ends every wait entered by name alone: for the end of a chain of waits
    // whose enters and exits do not pair up. The owners' holds stay.
    static void exitAll();

    void exit(const Params& params = nullptr) override;

    bool entered() const { return _entered; }
    // The waits open: the pool's and the holds'.
    int depth() const { return _shared + static_cast<int>(_holds.size()); }
    int holds() const { return static_cast<int>(_holds.size()); }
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
    // Waits entered by name alone.
    int _shared = 0;
    // The ids of the owners' waits.
    std::set<int64_t> _holds;
    platform::TimerId _timerId = 0;
    platform::OwnedTimers _timers;
};

}  // namespace zentrove
