#pragma once

namespace zentrove {

// The campaign's bus events (CEventBus::sharedBus()).
struct StoryEvent {
    // A level item was tapped and its level is to be played; data: the level's progress record.
    static constexpr const char* CHOOSE_HARD = "qelt.game.ui.storyMode.choose_hard";
    // The duel result closed (or the deck screen closed during a tutorial step, with {flag: true}).
    static constexpr const char* BACK_TO_MAP = "qelt.game.ui.storyMode.back_to_map";
    // Sent right after BACK_TO_MAP by the duel result; nothing hears it yet.
    static constexpr const char* BACK_TO_TOWER = "qelt.game.ui.storyMode.back_to_tower";
};

}  // namespace zentrove
