/*
 * Gives the event names as compile-time string constants, covering adding and removal, arrival on
 * and departure from the stage, frames and resizing.
 */
#pragma once

namespace zentrove::platform::display {

// Event types of both display trees.
struct DisplayEvents {
    static constexpr const char* ADDED = "added";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* RESIZE = "resize";
};

}  // namespace zentrove::platform::display
