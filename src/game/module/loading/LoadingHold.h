#pragma once
#include <cstdint>
#include <string>

#include "engine/module/IGameModule.h"
#include "game/module/loading/CModuleNetworkLoading.h"

namespace zentrove {

// One owner's wait on a loading overlay: made by enter, lifted once by exit or
// when the hold goes. Other owners' exits and exitAll never lift it, and it
// lifts nothing but itself.
class LoadingHold {
public:
    // Holds nothing.
    LoadingHold() = default;
    ~LoadingHold();
    LoadingHold(LoadingHold&& other) noexcept;
    LoadingHold& operator=(LoadingHold&& other) noexcept;
    LoadingHold(const LoadingHold&) = delete;
    LoadingHold& operator=(const LoadingHold&) = delete;

    // Enters the overlay of that name for a new wait; params as the overlay's
    // ("blanktime").
    static LoadingHold enter(const std::string& overlay = CModuleNetworkLoading::NAME, const Params& params = nullptr);

    // Lifts this wait; later calls do nothing.
    void exit();
    bool held() const { return _id != 0; }
    int64_t id() const { return _id; }

private:
    std::string _overlay;
    int64_t _id = 0;
};

}  // namespace zentrove
