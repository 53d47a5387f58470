/*
 * Ties one overlay wait to an object's lifetime: enter draws a fresh id and passes it to the
 * overlay, and exit or the destructor hands the same id back.
 */
#include "game/module/loading/LoadingHold.h"

#include <utility>

#include "engine/engine/CEngine.h"

namespace zentrove {

namespace {
// Counting starts at 1, which leaves 0 to mean that nothing is held.
int64_t nextId() {
    static int64_t last = 0;
    return ++last;
}
}  // namespace

LoadingHold::~LoadingHold() { exit(); }

// The source's id becomes 0, so its destructor lifts nothing.
LoadingHold::LoadingHold(LoadingHold&& other) noexcept
    : _overlay(std::move(other._overlay)), _id(std::exchange(other._id, 0)) {}

LoadingHold& LoadingHold::operator=(LoadingHold&& other) noexcept {
    if (this != &other) {
        exit();
        _overlay = std::move(other._overlay);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

LoadingHold LoadingHold::enter(const std::string& overlay, const Params& params) {
    LoadingHold hold;
    hold._overlay = overlay;
    hold._id = nextId();
    Params p = params.is_object() ? params : Params::object();
    p["hold"] = hold._id;
    CEngine::enterModule(overlay, p);
    return hold;
}

void LoadingHold::exit() {
    // The id is cleared before the engine call, so a nested or second exit stops at the check
    // below.
    const int64_t id = std::exchange(_id, 0);
    // An engine being dropped takes its overlays with it: nothing is left to lift.
    if (!id || !CEngine::existing()) return;
    CEngine::exitModule(_overlay, Params{{"hold", id}});
}

}  // namespace zentrove
