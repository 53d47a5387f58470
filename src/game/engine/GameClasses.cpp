#include "game/engine/GameClasses.h"

#include "engine/module/CClassTable.h"
#include "game/data/deck/CDataDeck.h"
#include "game/data/heroCard/CHeroCard.h"
#include "game/data/userCards/CDataCards.h"
// data: account, level, VIP, login, settings, device, other modules
#include "game/data/auth/CDataAuth.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/data/board/CDataBoard.h"
#include "game/data/deviceInfo/CDataDeviceInfo.h"
#include "game/data/dig/CDataDigInfo.h"
#include "game/data/ladder/CDataLadderMyScore.h"
#include "game/data/level/CDataLoginLevel.h"
#include "game/data/publicConfig/CDataPublicConfig.h"
#include "game/data/systemSetting/CSystemSetting.h"
#include "game/data/userinfo/CDataUserInfo.h"
#include "game/data/vip/CDataUserVipInfo.h"
#include "game/module/battle/CModuleBattleRecovery.h"
// data: story, prelude, event log, card statistics
#include "game/data/eventLog/CDataCardStatistics.h"
#include "game/data/eventLog/CDataEventLog.h"
#include "game/data/prelude/CDataPrelude.h"
#include "game/data/story/CDataStory.h"
#include "game/data/story/CDataStoryProgress.h"
// the option picker
#include "game/module/scrollSelector/CModuleScrollSelector.h"
// the deck overview
#include "game/module/cardGroup/CModuleCardGroup.h"
// the card catalogue
#include "game/module/cardUpgrade/CModuleCardUpgraderGpu.h"
#include "game/module/cardUpgrade/CModuleDecomposeGpu.h"
#include "game/module/cardUpgrade/CModuleEventCardSelect.h"
#include "game/module/handbook/CModuleHandbook.h"
// the hero growth screen
#include "game/module/heroCard/CModuleHeroCardEdit.h"
// the deck editor
#include "game/module/cardEdit/CModuleCardEdit.h"
// the card capacity check
#include "game/module/cardLib/CModuleCardCountsCheck.h"
#include "game/module/cardLib/CModuleCardLib.h"
// the connection to the game server
#include "game/module/connectServer/CModuleConnectServer.h"
#include "game/module/dig/CModuleDig.h"
// the VIP panel
#include "game/module/fragment/CModuleFragment.h"
#include "game/module/vip/CModuleVip.h"
// the loading-and-update screen
#include "game/module/loadingAndUpdate/CModuleLoadingAndUpdate.h"
// start: loading overlays, splash and logo, game states
#include "engine/engine/CEngine.h"
#include "game/module/lengjing/LengJingExit.h"
#include "game/module/loading/CModuleBlankLoading.h"
#include "game/module/loading/CModuleNetworkLoading.h"
#include "game/module/logo/CModuleLogo.h"
#include "game/module/logo/CModuleQELPic.h"
#include "game/state/CStateAutoUpdate.h"
#include "game/state/CStateFirstGuide.h"
#include "game/state/CStateGameInit.h"
#include "game/state/CStateGaming.h"
#include "game/state/CStateInitRole.h"
#include "game/state/CStateLogo.h"
#include "game/state/CStateNotLogin.h"
// login and the channel SDK glue
#include "game/module/lengjing/CModuleLengJing.h"
#include "game/module/login/CModuleLogin.h"
// role creation, game initialisation and the neighbours it enters
#include "game/module/achievement/CModuleAchListener.h"
#include "game/module/activeTask/CModuleActiveTask.h"
#include "game/module/gameInit/CModuleGameInit.h"
#include "game/module/getCard/CModuleGetCard.h"
#include "game/module/heroCard/CModuleHeroCardUpgrade.h"
#include "game/module/roleInit/CModuleRoleInit.h"
#include "game/module/story/CModuleHardChoose.h"
#include "game/module/story/CModuleWorldMap.h"
#include "game/module/story/CModuleWorldMapChapter.h"
#include "game/module/task/CModuleTask.h"
#include "game/module/vip/CModuleVipListener.h"
// platform services: analytics, notifications, memory warning
#include "ane/device/GetPhoneUUID.h"
#include "engine/utils/CToolDeviceIdentify.h"
#include "game/data/eventLog/CEventLogManager.h"
#include "game/module/localNotification/CModuleLocalNotification.h"
#include "game/module/memwarn/CModuleMemWarn.h"
#include "game/module/push/CModuleGetui.h"
#include "game/module/push/CModulePushNotification.h"
#include "game/module/umeng/CModuleUmengPay.h"
#include "game/module/umeng/UmengameManager.h"
// the hub and the special events it calls
#include "game/module/mainScene/CModuleMainSceneGpu.h"
#include "game/module/specialEvent/CModuleSpecialEvent.h"
// the hub: energy regeneration
#include "game/module/energy/CModuleEnergy.h"
// the system menu and the level-up listener
#include "game/module/levelListener/CModuleLevelListener.h"
#include "game/module/menu/CModuleMenu.h"
// the battle: entry, loading, ready
#include "game/module/battle/CModuleBattle.h"
#include "game/module/battle/CModuleBattleLoading.h"
#include "game/module/battle/CModuleBattleMovie.h"
#include "game/module/battle/CModuleBattleReady.h"
#include "game/module/battle/CModuleBattleRule.h"
#include "game/module/battle/CModuleBattleSingle.h"
#include "game/module/battle/guide/CModuleBattleGuide.h"
#include "game/module/battle/guide/CModuleBattleGuideLoading.h"
#include "game/module/battle/guide/CModuleBattleGuideReady.h"
// the battle's result screen
#include "game/module/battle/CModuleBattleAccount.h"
// the first-login opening
#include "game/module/guide/CModuleFirstGuide.h"
// the wake-up opening
#include "game/module/welcome/CModuleWakeup.h"
// the drama player (its object registers as "CModuleDRAMA")
#include "game/module/drama/CModuleDrama.h"
// the training course (its object registers as "CModuleWorldPrelude")
#include "game/module/prelude/CModulePrelude.h"
// card growth: the hero choice
#include "game/module/heroCard/CModuleChooseHero.h"
// card details
#include "game/module/cardShow/CModuleCardShow.h"
// the world chat: its log and listener, its window
#include "game/module/chat/CModuleChat.h"
#include "game/module/chat/CModuleChatListener.h"
// broadcasts: the system message listener
#include "game/module/sysMsg/CModuleSysMsgListener.h"
// the own profile and its signature editor
#include "game/module/playerInfo/CModuleEditSignature.h"
#include "game/module/playerInfo/CModulePlayerInfo.h"
// the tower and its daily reset check
#include "game/module/shop/CModuleShop.h"
#include "game/module/shop/CModuleShopB.h"
#include "game/module/tower/CModuleTower.h"
#include "game/module/tower/CModuleTowerReset.h"
// player versus player: the hall, matchmaking, the free-fight lobby
#include "game/module/battle/CModuleBattleDouble.h"
#include "game/module/hall/CModuleHall.h"
#include "game/module/hall/CModuleHallFree.h"

namespace zentrove::game {

namespace {
template <class T>
void add(const char* className) {
    CClassTable::o().add(moduleClass<T>(className));
}
}  // namespace

// One block per area, so areas add their classes without touching each other's lines.
void addGameClasses() {
    // data: cards, decks, hero card
    add<CDataDeck>("CDataDeck");
    add<CDataCards>("CDataCards");
    add<CHeroCard>("CHeroCard");

    // data: account, level, VIP, login, settings, device, other modules
    add<CDataAuth>(CDataAuth::NAME);
    add<CDataUserInfo>(CDataUserInfo::NAME);
    add<CDataModuleDuel>(CDataModuleDuel::NAME);
    add<CSystemSetting>(CSystemSetting::NAME);
    add<CDataLadderMyScore>(CDataLadderMyScore::NAME);
    add<CDataDeviceInfo>(CDataDeviceInfo::NAME);
    add<CDataBoard>(CDataBoard::NAME);
    add<CDataPublicConfig>(CDataPublicConfig::NAME);
    add<CDataDigInfo>(CDataDigInfo::NAME);
    add<CDataUserVipInfo>(CDataUserVipInfo::NAME);
    add<CDataLoginLevel>(CDataLoginLevel::NAME);

    // data: story, prelude, event log, card statistics
    add<CDataStory>("CDataStory");
    add<CDataStoryProgress>("CDataStoryProgress");
    add<CDataPrelude>("CDataPrelude");
    add<CDataEventLog>("CDataEventLog");
    add<CDataCardStatistics>("CDataCardStatistics");

    // battle: duel recovery
    add<CModuleBattleRecovery>(CModuleBattleRecovery::NAME);

    // the option picker
    add<CModuleScrollSelector>(CModuleScrollSelector::NAME);

    // the card catalogue
    add<CModuleHandbook>(CModuleHandbook::NAME);

    // the hero growth screen
    add<CModuleHeroCardEdit>(CModuleHeroCardEdit::NAME);

    // the deck overview and the deck editor
    add<CModuleCardGroup>(CModuleCardGroup::NAME);
    add<CModuleCardEdit>(CModuleCardEdit::NAME);

    // card growth: levelling a card by eating others
    add<CModuleCardUpgraderGpu>(CModuleCardUpgraderGpu::NAME);

    // card growth: picking one owned card for an event fight
    add<CModuleEventCardSelect>(CModuleEventCardSelect::NAME);
    // card growth: breaking A and S cards into fragments
    add<CModuleDecomposeGpu>(CModuleDecomposeGpu::NAME);

    // the card capacity check
    add<CModuleCardCountsCheck>(CModuleCardCountsCheck::NAME);
    // the card library and selling
    add<CModuleCardLib>(CModuleCardLib::NAME);

    // the connection to the game server
    add<CModuleConnectServer>(CModuleConnectServer::NAME);

    // the loading-and-update screen
    add<CModuleLoadingAndUpdate>(CModuleLoadingAndUpdate::NAME);

    // start: loading overlays, splash and logo, game states
    add<CModuleNetworkLoading>(CModuleNetworkLoading::NAME);
    add<CModuleBlankLoading>(CModuleBlankLoading::NAME);
    add<CModuleQELPic>(CModuleQELPic::NAME);
    add<CModuleLogo>(CModuleLogo::NAME);
    // The game's steps of the application events.
    CEngine::gameHooks() = {[] {
                                CModuleLocalNotification::SWITCH_ACITIVITY = false;
                                UmengameManager::OnResumeUmeng();
                            },
                            [] { UmengameManager::OnPauseUmeng(); }, [] { LengJingExit::exit(); }};
    add<CStateLogo>(CStateLogo::NAME);
    add<CStateAutoUpdate>(CStateAutoUpdate::NAME);
    add<CStateNotLogin>(CStateNotLogin::NAME);
    add<CStateInitRole>(CStateInitRole::NAME);
    add<CStateGameInit>(CStateGameInit::NAME);
    add<CStateFirstGuide>(CStateFirstGuide::NAME);
    add<CStateGaming>(CStateGaming::NAME);
    // login and the channel SDK glue
    add<CModuleLogin>(CModuleLogin::NAME);
    add<CModuleLengJing>(CModuleLengJing::NAME);

    // role creation, game initialisation and the neighbours it enters
    add<CModuleRoleInit>(CModuleRoleInit::NAME);
    add<CModuleGameInit>(CModuleGameInit::NAME);
    add<CModuleTask>(CModuleTask::NAME);
    add<CModuleActiveTask>(CModuleActiveTask::NAME);
    add<CModuleVipListener>(CModuleVipListener::NAME);
    add<CModuleAchListener>(CModuleAchListener::NAME);

    // platform services: analytics, notifications, memory warning
    add<CModuleUmengPay>(CModuleUmengPay::NAME);
    add<CModuleLocalNotification>(CModuleLocalNotification::NAME);
    add<CModulePushNotification>(CModulePushNotification::NAME);
    add<CModuleGetui>(CModuleGetui::NAME);
    add<CModuleMemWarn>(CModuleMemWarn::NAME);

    // the hub and the special events it calls
    add<CModuleMainSceneGpu>(CModuleMainSceneGpu::NAME);
    add<CModuleSpecialEvent>(CModuleSpecialEvent::NAME);

    CToolDeviceIdentify::setUuidSource([] { return GetPhoneUUID().getUUID(); });
    CEventLogManager::setAnalytics([](const std::string& name, const Json& attr) {
        if (attr.is_null()) UmengameManager::Event(name);
        else UmengameManager::EventWithAttributes(name, attr);
    });

    // the hub: energy regeneration
    add<CModuleEnergy>(CModuleEnergy::NAME);

    // the world chat: its log and listener, its window
    add<CModuleChatListener>(CModuleChatListener::NAME);
    add<CModuleChat>(CModuleChat::NAME);

    // the system menu and the level-up listener
    add<CModuleMenu>(CModuleMenu::NAME);
    add<CModuleLevelListener>(CModuleLevelListener::NAME);

    // the battle: entry, loading, ready
    add<CModuleBattle>(CModuleBattle::NAME);
    add<CModuleBattleLoading>(CModuleBattleLoading::NAME);
    add<CModuleBattleReady>(CModuleBattleReady::NAME);
    add<CModuleBattleSingle>(CModuleBattleSingle::NAME);

    // the simulated tutorial battles: entry, loading, ready
    add<CModuleBattleGuide>(CModuleBattleGuide::NAME);
    add<CModuleBattleGuideLoading>(CModuleBattleGuideLoading::NAME);
    add<CModuleBattleGuideReady>(CModuleBattleGuideReady::NAME);

    // the battle's rule panel
    add<CModuleBattleRule>(CModuleBattleRule::NAME);

    // the battle movie of a decisive hit
    add<CModuleBattleMovie>(CModuleBattleMovie::NAME);

    // the battle's result screen
    add<CModuleBattleAccount>(CModuleBattleAccount::NAME);

    // the card draw after a battle
    add<CModuleGetCard>(CModuleGetCard::NAME);

    // the hero's skill tree
    add<CModuleHeroCardUpgrade>(CModuleHeroCardUpgrade::NAME);
    add<CModuleWorldMapChapter>(CModuleWorldMapChapter::NAME);

    // the first-login opening
    add<CModuleFirstGuide>(CModuleFirstGuide::NAME);

    // the wake-up opening
    add<CModuleWakeup>(CModuleWakeup::NAME);

    // the drama player (its object registers as "CModuleDRAMA")
    add<CModuleDrama>("CModuleDrama");

    // the training course (its object registers as "CModuleWorldPrelude")
    add<CModulePrelude>("CModulePrelude");

    // the campaign: world map and the difficulty choice (its object registers as "CModuleDifficultChoose")
    add<CModuleWorldMap>(CModuleWorldMap::NAME);
    add<CModuleHardChoose>("CModuleHardChoose");

    // card growth: the hero choice
    add<CModuleChooseHero>(CModuleChooseHero::NAME);

    // card details
    add<CModuleCardShow>(CModuleCardShow::NAME);

    // broadcasts: the system message listener (the hub's marquee is a view of the hub)
    add<CModuleSysMsgListener>(CModuleSysMsgListener::NAME);
    // the own profile and its signature editor
    add<CModulePlayerInfo>(CModulePlayerInfo::NAME);
    add<CModuleEditSignature>(CModuleEditSignature::NAME);

    // the tower and its daily reset check
    add<CModuleTower>(CModuleTower::NAME);
    add<CModuleTowerReset>(CModuleTowerReset::NAME);

    // the timed dig of a chapter
    add<CModuleDig>(CModuleDig::NAME);

    // the shop and the faction shop (one screen over two package lists)
    add<CModuleShop>(CModuleShop::NAME);
    add<CModuleShopB>(CModuleShopB::NAME);

    // the VIP panel and its daily claims
    add<CModuleVip>(CModuleVip::NAME);

    // card growth: the fragment exchange
    add<CModuleFragment>(CModuleFragment::NAME);

    // player versus player: the hall, matchmaking, the free-fight lobby
    add<CModuleHall>(CModuleHall::NAME);
    add<CModuleBattleDouble>(CModuleBattleDouble::NAME);
    add<CModuleHallFree>(CModuleHallFree::NAME);
}

}  // namespace zentrove::game
