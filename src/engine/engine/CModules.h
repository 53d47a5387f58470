/*
 * Gathers compile-time name strings in one place, with no state or code of its own. The text, not
 * the identifier, is what a lookup by name compares, so it has to equal the registered name
 * exactly, including case. Prefixes tell the kinds apart: CModul for modules, CData for data
 * modules and CState for states.
 */
#pragma once

namespace zentrove {

// Registered names callers use to reach modules, states and data modules.
struct CModules {
    // The text has no "e" after "CModul", unlike the other module names; a name typed by hand must
    // match that spelling.
    static constexpr const char* FRIEND = "CModulFriend";
    static constexpr const char* MAIL = "CModuleMail";
    static constexpr const char* SHOP = "CModuleShop";
    static constexpr const char* SHOPB = "CModuleShopB";
    static constexpr const char* CHOOSE_HERO = "CModuleChooseHero";
    static constexpr const char* TOWER = "CModuleTower";
    static constexpr const char* ROLEINIT = "CModuleRoleInit";
    static constexpr const char* CARD_SHOW = "CModuleCardShow";
    static constexpr const char* HANDBOOK = "CModuleHandbook";
    static constexpr const char* GETCARD = "CModuleGetCard";
    static constexpr const char* DRAMA = "CModuleDRAMA";
    // Identifier and text differ in wording here and in STORY_CHAPTER below, so search for both
    // when tracing a use.
    static constexpr const char* STORY_HARD_CHOOSE = "CModuleDifficultChoose";
    static constexpr const char* STORY_CHAPTER = "CModuleWorldMapChapter";
    static constexpr const char* CARD_GROUP = "CModuleCardGroup";
    static constexpr const char* FIRST_GUIDE = "CModuleFirstGuide";
    static constexpr const char* GAME_INIT = "CModuleGameInit";
    static constexpr const char* LOGIN = "CModuleLogin";
    static constexpr const char* USER_INFO = "CModuleUserInfo";
    static constexpr const char* TASK = "CModuleTask";
    static constexpr const char* ACTIVE_TASK = "CModuleActiveTask";
    static constexpr const char* PRELUDE = "CModuleWorldPrelude";
    static constexpr const char* SPECIAL_EVENT = "CModuleSpecialEvent";
    static constexpr const char* SPECIAL_EVENT_NOTIFY = "CModuleSpecialEventNotify";
    static constexpr const char* SPECIAL_EVENT_AWARD = "CModuleSpecialEventAward";
    static constexpr const char* MAIN_SCENE_GPU = "CModuleMainSceneGpu";
    static constexpr const char* WORLD_MAP = "CModuleWorldMap";
    static constexpr const char* D_STORY_PROGRESS = "CDataStoryProgress";
    static constexpr const char* D_USER = "CDataUserInfo";
    static constexpr const char* STATE_INITROLE = "CStateInitRole";
    static constexpr const char* STATE_GAME_INIT = "CStateGameInit";
    static constexpr const char* STATE_FIRST_GUIDE = "CStateFirstGuide";
    // The text reads "CStateGaming", spelled differently from the identifier.
    static constexpr const char* STATE_GAMEING = "CStateGaming";
};

}  // namespace zentrove
