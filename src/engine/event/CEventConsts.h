/*
 * Collects the event type strings that senders and listeners share, split into general bus events
 * and data change notices. There is no state or behaviour here: the two sides meet only through
 * equal text, so a literal typed elsewhere that differs by one letter simply never matches,
 * without a compile error. Identifiers and texts are not always alike, so a search for the uses of
 * an event should cover both.
 */
#pragma once

namespace zentrove {

// Shared names of bus events.
struct CEventConsts {
    // Battle
    static constexpr const char* KBattleNetCommandComplete = "KBattleNetCommandComplete";
    static constexpr const char* KBattleMovieComplete = "KBattleNetCommandComplete";
    static constexpr const char* KBattlePlayerStartChoose = "KBattlePlayerStartChoose";
    static constexpr const char* KBattleShowCpuLayer = "KBattleShowCpuLayer";
    static constexpr const char* KBattleHideCpuLayer = "KBattleHideCpuLayer";
    static constexpr const char* KBattlePopOppoCardLayer = "KBattlePopOppoCardLayer";
    static constexpr const char* KBattleCloseOppoCardLayer = "KBattleCloseOppoCardLayer";
    static constexpr const char* KBattleHideGpuLayer = "KBattleHideGpuLayer";
    // The spelling "Solider" is part of the text as well as of the identifier, so correcting one
    // use alone would separate sender and listener.
    static constexpr const char* KBattleSoliderNumChanged = "KBattleSoliderNumChanged";
    static constexpr const char* KBattleAllAnimEnd = "KBattleAllAnimEnd";
    static constexpr const char* KEvent_Battle_Loading_Fail = "KEvent_Battle_Loading_Fail";
    static constexpr const char* KEvent_Replay_Crit = "KEvent_Replay_Crit";
    static constexpr const char* KEvent_Replay_AttackCard = "KEvent_Replay_AttackCard";
    static constexpr const char* KEvent_Battle_End_Error = "KEvent_Battle_End_Error";
    // The text uses mixed case, "Battle_End_Back", where the identifier has capitals; string
    // comparison is case-sensitive.
    static constexpr const char* KEvent_BATTLE_END_BACK = "KEvent_Battle_End_Back";
    // Card and list selection
    static constexpr const char* KSellCardSelect = "KSellCardSelect";
    static constexpr const char* KUserCardItemSelect = "KUserCardItemSelect";
    static constexpr const char* KUserDeckItemSelect = "KUserDeckItemSelect";
    static constexpr const char* KUserScrollListSelect = "KUserScrollListSelect";
    // This text begins with the whole of KUserScrollListSelect, yet it is a separate type:
    // listening for the shorter name does not register for this one.
    static constexpr const char* KUserScrollListSelectMainViewRefresh = "KUserScrollListSelectMainViewRefresh";
    static constexpr const char* KCostExpUpdate = "KCostExpUpdate";
    // Player and profile
    static constexpr const char* KUserSignatureUpdate = "KUserSignatureUpdate";
    static constexpr const char* KUserRemoteCallSuccess = "KUserRemoteCallSuccess";
    static constexpr const char* KEvent_LevelUp = "KEvent_LevelUp";
    // Connection, after a successful connector enter
    static constexpr const char* KReconnectedToServer = "KReconnectedToServer";
    // A different string from KReconnectedToServer, so code that must react to both kinds of
    // connection has to register for both.
    static constexpr const char* KConnectedToServer = "KConnectedToServer";
    // Application focus
    static constexpr const char* KActivate = "KActivate";
    static constexpr const char* KDeactivate = "KDeactivate";
    // Panels
    static constexpr const char* PANEL_CLOSE = "qel.game.common.event.panel_close";
    // Purchases
    static constexpr const char* KEVENT_IAP_REQUESTPRODUCT_COMPLETE = "KEvent_IAP_RequestProduct_Complete";
    // This text is all capitals, while the other purchase texts are in mixed case, so it can't be
    // derived from its neighbours' pattern.
    static constexpr const char* KEVENT_IAP_DETAIL_FAIL = "KEVENT_IAP_DETAIL_FAIL";
    static constexpr const char* KEVENT_IAP_TRANS_SUCC = "KEvent_IAP_Trans_Succ";
    static constexpr const char* KEVENT_IAP_TRANS_FAIL = "KEvent_IAP_Trans_Fail";
    // The text ends in "Trans_Finish_Cancel", with a word the identifier lacks.
    static constexpr const char* KEVENT_IAP_TRANS_CANCEL = "KEvent_IAP_Trans_Finish_Cancel";
    // Tutorial and notice board
    static constexpr const char* KEVENT_TUTORIAL_FIGHT_GUIDE_3_END = "KTUTORIAL_FIGHT_GUIDE_3_END";
    // The text starts with "KTUTORIAL", without the identifier's "KEVENT_" part, as does the one
    // above; the board event below keeps it.
    static constexpr const char* KEVENT_TUTORIAL_FIGHT_GUIDE_3_TRUEEND = "KTUTORIAL_FIGHT_GUIDE_3_TRUEEND";
    static constexpr const char* KEVENT_BOARD_TUTORIAL_ALL_CLEAR = "KEVENT_BOARD_TUTORIAL_ALL_CLEAR";
    // Chat and achievements
    static constexpr const char* KEvent_NewChatMessage = "KEvent_NewChatMessage";
    // Here and in the next name the text writes "Achievement" in mixed case, unlike the
    // identifier.
    static constexpr const char* KEvent_ACHIEVEMENT_UNLOCKED = "KEvent_Achievement_Unlocked";
    static constexpr const char* KEvent_ACHIEVEMENT_DISPATCHED = "KEvent_Achievement_Dispatched";
    // Memory
    static constexpr const char* KEvent_MEM_WARN = "KEvent_MEM_WARN";
    // Channel login
    static constexpr const char* KEvent_Darura_LoginSuccess = "KEvent_Darura_LoginSuccess";
    static constexpr const char* KEvent_Darura_LoginFailed = "KEvent_Darura_LoginFailed";
    static constexpr const char* KEvent_Darura_Logout = "KEvent_Darura_Logout";
};

// Names under which data modules announce a change of their data.
struct CDataEventConsts {
    // In this group the identifier and the text are equal except for the two KDataUserInfo names
    // that contain an underscore.
    static constexpr const char* KDataAuth = "KDataAuth";
    static constexpr const char* KDataWorldCup = "KDataWorldCup";
    static constexpr const char* KDataLoginLevel = "KDataLoginLevel";
    static constexpr const char* KDataUserInfo = "KDataUserInfo";
    static constexpr const char* KDataVipInfo = "KDataVipInfo";
    static constexpr const char* KDataDuel = "KDataDuel";
    static constexpr const char* KDataUserAllCards = "KDataUserAllCards";
    static constexpr const char* KDataHeroCard = "KDataHeroCard";
    // The text drops the identifier's underscore, as does the next one. Both are types of their
    // own beside KDataUserInfo, so a listener for plain user info is not registered for remote
    // data or its error.
    static constexpr const char* KDataUserInfo_RemoteData = "KDataUserInfoRemoteData";
    static constexpr const char* KDataUserInfo_GetRemoteError = "KDataUserInfoGetRemoteError";
    static constexpr const char* KDataSystemSetting = "KDataSystemSetting";
    static constexpr const char* KDataLadderMyScore = "KDataLadderMyScore";
    static constexpr const char* KDataPublicConfig = "KDataPublicConfig";
    static constexpr const char* KDataDigInfo = "KDataDigInfo";
    static constexpr const char* KDataEventLog = "KDataEventLog";
};

}  // namespace zentrove
