/*
 * Gathers the text keys of the tutorial guides as compile-time constants, so a screen can name a
 * guide without retyping its key. GuideService takes such a key as its guideName, compares it
 * character for character with the names loaded from the server, and sends it back as the "guide"
 * field when a step is passed. The text is therefore shared data: changing a value cuts a player
 * off from progress stored under it, whereas renaming a constant touches code alone. These are
 * bare char pointers, so == between two constants compares addresses; one side has to be a
 * std::string to compare text.
 */
#pragma once

namespace zentrove {

// The guide names, as the server stores them (misspellings included).
// Guides without a constant ("digspeak", "battle1-1-1", ...) are named where they are used.
struct GuideList {
    static constexpr const char* GUIDE0 = "guide0";
    static constexpr const char* FIRST_IN = "first_in";
    static constexpr const char* GUIDE2 = "guide2";
    static constexpr const char* GUIDE3 = "guide3";
    static constexpr const char* GUIDE5 = "guide5";
    static constexpr const char* GUIDE6 = "guide6";
    static constexpr const char* GUIDE7 = "guide7";
    // The suffixed keys are guides of their own: progress under "guide7" says nothing about
    // "guide7_a", because lookup matches whole names.
    static constexpr const char* GUIDE7_a = "guide7_a";
    static constexpr const char* GUIDE7_b = "guide7_b";
    static constexpr const char* GUIDE7_c = "guide7_c";
    static constexpr const char* GUIDE_CARD = "guide_card";
    static constexpr const char* GUIDE_CARD_EDIT_UNLOCK = "guide_card_edit_unlock";
    // The value reads "gudie", unlike the constant's name, and has to stay so: with another
    // spelling isGuide() finds no stored entry and answers false.
    static constexpr const char* GUIDE_CARD_UP_UNLOCK = "gudie_card_up_unlock";
    static constexpr const char* GUIDE_CARD_UP_FIRST_IN = "guide_card_up_first_in";
    static constexpr const char* GUIDE_FIRST_CARD = "guide_first_card";
    // This value and the next two begin with "gcard_", so a key cannot be worked out from its
    // constant's name.
    static constexpr const char* GUIDE_CARD_DECK_EDIT = "gcard_deck_edit";
    static constexpr const char* GUIDE_CARD_UPGRADE = "gcard_upgrade";
    static constexpr const char* GUIDE_CARD_HERO_UPGRADE = "gcard_hero_upgrade";
    static constexpr const char* GUIDE_SHOP = "gudie_shop";
    static constexpr const char* GUIDE_FIRST_IN_SHOP = "guide_first_in_shop";
    static constexpr const char* GUIDE_FIRST_BUY_COIN_PACKAGE = "guide_first_buy_coin_package";
    static constexpr const char* GUIDE_EIGHT_UNLOCKED = "guide_eight_unlocked";
    static constexpr const char* GUIDE_FREE_FIGHT = "guide_free_fight";
    static constexpr const char* GUIDE_LADDER_FIGHT = "guide_ladder_fight";
    static constexpr const char* GUIDE_ARENA_FIGHT = "guide_arena_fight";
    static constexpr const char* GUIDE_FRAGMENT = "guide_fragment";
    static constexpr const char* GUIDE_HOME_CARD_BTN = "guide_home_card_btn";
    static constexpr const char* GUIDE_HOME_HERO_BTN = "guide_home_hero_btn";
    static constexpr const char* GUIDE_HOME_FRAG_BTN = "guide_home_frag_btn";
    static constexpr const char* GUIDE_HOME_FIGHT_BTN = "guide_home_fight_btn";
    static constexpr const char* GUIDE_HOME_SHOP_BTN = "guide_home_shop_btn";
    static constexpr const char* GUIDE_TOWER = "guide_tower";
    // The value is "guide_dig"; look for that text, not the constant's name, when tracing this
    // guide in server data or logs.
    static constexpr const char* GUIDE_AUTO_BATTLE = "guide_dig";
    static constexpr const char* CHAPT_INTRO_1 = "chapt_intro_1";
    static constexpr const char* CHAPT_INTRO_2 = "chapt_intro_2";
    static constexpr const char* CHAPT_INTRO_3 = "chapt_intro_3";
    static constexpr const char* CHAPT_INTRO_4 = "chapt_intro_4";
    static constexpr const char* GUIDE_ACHIEVEMENT = "guide_achievement";
    static constexpr const char* GUIDE_NEW_EVENT_BOARD_MISSION = "gnewevent_board_mission";
    static constexpr const char* GUIDE_NEW_EVENT_MISSION_INVITE = "gnewevent_mission_invite";
    static constexpr const char* GUIDE_NEW_EVENT_MISSION_SHARE = "gnewevent_mission_share";
    static constexpr const char* GUIDE_NEW_EVENT_MISSION_COMMENT = "gnewevent_mission_comment";
    static constexpr const char* GUIDE_NEW_EVENT_MISSION_DIAMOND = "gnewevent_mission_diamond";
    // The prelude keys carry two numbers: the first runs from 0 to 7, and the second is 0 for each
    // of these and also 1 for 1 to 6. There is no constant for 0_1 or 7_1.
    static constexpr const char* GUIDE_PRELUDE_0_0 = "guide_prelude_0_0";
    static constexpr const char* GUIDE_PRELUDE_1_0 = "guide_prelude_1_0";
    static constexpr const char* GUIDE_PRELUDE_2_0 = "guide_prelude_2_0";
    static constexpr const char* GUIDE_PRELUDE_3_0 = "guide_prelude_3_0";
    static constexpr const char* GUIDE_PRELUDE_4_0 = "guide_prelude_4_0";
    static constexpr const char* GUIDE_PRELUDE_5_0 = "guide_prelude_5_0";
    static constexpr const char* GUIDE_PRELUDE_6_0 = "guide_prelude_6_0";
    static constexpr const char* GUIDE_PRELUDE_1_1 = "guide_prelude_1_1";
    static constexpr const char* GUIDE_PRELUDE_2_1 = "guide_prelude_2_1";
    static constexpr const char* GUIDE_PRELUDE_3_1 = "guide_prelude_3_1";
    static constexpr const char* GUIDE_PRELUDE_4_1 = "guide_prelude_4_1";
    static constexpr const char* GUIDE_PRELUDE_5_1 = "guide_prelude_5_1";
    static constexpr const char* GUIDE_PRELUDE_6_1 = "guide_prelude_6_1";
    static constexpr const char* GUIDE_PRELUDE_7_0 = "guide_prelude_7_0";
};

}  // namespace zentrove
