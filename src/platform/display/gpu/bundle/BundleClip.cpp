/*
 * Plays a symbol's frames by turning elapsed seconds into frame steps and rebuilding the child
 * list at each step. Being put on or taken off the stage runs onStage, which joins or leaves the
 * juggler that calls advanceTime. Children that stay from one frame to the next are kept as the
 * same objects. The clip shares the layout but holds the bundle weakly, so once the bundle is gone
 * it can still reuse shown children but not make new ones.
 */
#include "platform/display/gpu/bundle/BundleClip.h"

#include "platform/display/DisplayEvents.h"
#include "platform/display/gpu/GpuRenderer.h"
#include "platform/display/gpu/bundle/GpuBundle.h"
#include "platform/display/gpu/bundle/GpuBundleLayout.h"
#include "platform/display/gpu/bundle/JugglerOnStage.h"

namespace zentrove::platform::gpu {

BundleClip::BundleClip(std::weak_ptr<const GpuBundle> bundle, std::shared_ptr<const GpuBundleLayout> layout,
                       std::string symbol, std::shared_ptr<double> fps)
    : _bundle(std::move(bundle)), _symbol(std::move(symbol)), _layout(std::move(layout)), _fps(std::move(fps)) {
    setName(_symbol);
    _total = static_cast<int>(_layout->symbols.at(_symbol).frames.size());
    _added = listener([this] { onStage(true); });
    _removed = listener([this] { onStage(false); });
    addEventListener(display::DisplayEvents::ADDED_TO_STAGE, _added);
    addEventListener(display::DisplayEvents::REMOVED_FROM_STAGE, _removed);
    // _frame is still 0 here, so frame 1 counts as a change and its children are built at once.
    enterFrame(1);
}

BundleClip::~BundleClip() = default;

void BundleClip::onStage(bool on) { jugglerFollowsStage(*this, on, _onJuggler); }

std::string BundleClip::labelOf(int frame) const {
    if (frame < 1 || frame > _total) return "";
    return _layout->symbols.at(_symbol).frames[frame - 1].label;
}

// Clamps to 1.._total. In a clip without frames the clamp gives 0, which equals _frame, so it
// returns before indexing the frames.
void BundleClip::enterFrame(int frame) {
    if (frame < 1) frame = 1;
    if (frame > _total) frame = _total;
    if (frame == _frame) return;
    _frame = frame;
    auto bundle = _bundle.lock();
    const auto& placings = _layout->symbols.at(_symbol).frames[frame - 1].children;
    std::vector<Shown> next;
    std::map<std::string, int> seen;
    for (const auto& p : placings) {
        // Unnamed children are told apart by symbol and running number: two unnamed "star"
        // placings become "#star#0" and "#star#1" and find the same objects again on the next
        // frame.
        std::string key = p.name.empty() ? "#" + p.symbol + "#" + std::to_string(seen[p.symbol]++) : p.name;
        display::DisplayObjectPtr obj;
        for (auto& s : _shown) {
            // A reused entry has had its object moved out, so the null test keeps one object from
            // serving two placings.
            if (s.object && s.key == key && s.symbol == p.symbol) {
                obj = std::move(s.object);
                break;
            }
        }
        if (obj) {
            GpuBundle::applyPlacing(*obj, p);
        } else if (bundle) {
            obj = bundle->instantiate(p);
        }
        if (obj) next.push_back({key, p.symbol, obj});
    }
    // Taking all children out and adding them again gives them the order of this frame's placings;
    // next holds the kept ones alive meanwhile.
    removeChildren();
    _shown = std::move(next);
    for (auto& s : _shown) addChild(s.object);
}

void BundleClip::advanceTime(double seconds) {
    if (!stage()) {
        onStage(false);
        return;
    }
    if (!_playing || (_total <= 1 && !onComplete)) return;
    double rate = fps();
    if (!(rate > 0)) return;
    _carry += seconds;
    const double step = 1.0 / rate;
    int guard = _total + 1;  // a long pause catches up at most one round
    // Frame times come from a clock of whole microseconds: a clip at the stage's own rate steps once
    // a frame, instead of missing a frame by a microsecond and taking two on the next.
    while (_playing && _carry + 1e-6 >= step && guard-- > 0) {
        _carry -= step;
        // Without looping, the step after the last frame stops the clip and leaves before the
        // completion call, so that call is not repeated.
        if (_frame >= _total) {
            if (!loop) {
                _playing = false;
                break;
            }
            enterFrame(1);
        } else {
            enterFrame(_frame + 1);
        }
        if (_frame == _total && onComplete) {
            // The copy keeps the function alive while it runs, even if it replaces or clears
            // onComplete.
            auto cb = onComplete;
            cb();
        }
    }
    // Drops what the guard left over: 4 frames at 10 fps after a 2 second pause take 5 steps, and
    // the other 1.5 seconds are forgotten.
    if (_carry > step) _carry = 0;
}

}  // namespace zentrove::platform::gpu
