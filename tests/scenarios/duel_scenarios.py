#!/usr/bin/env python3
"""Writes duel.json, duel_drop.json, duel_recovery.json, duel_again.json, art.json, battle-full.json,
battle-movie.json, cards.json, campaign.json and campaign_again.json (run it here
after changing a step: they share the login, the rounds and the result screen)."""
import json, sys
login = [
  {"step": "waitModule", "name": "CModuleLoadingAndUpdate", "timeoutMs": 20000},
  {"step": "waitState", "name": "CStateNotLogin", "timeoutMs": 120000},
  {"step": "waitNode", "path": "QELRootNode/**/loginInByMobileButton", "timeoutMs": 30000},
  {"step": "tap", "path": "QELRootNode/**/loginInByMobileButton"},
  {"step": "waitState", "name": "CStateGaming", "timeoutMs": 60000},
  {"step": "waitModule", "name": "CModuleMainSceneGpu", "timeoutMs": 30000},
  {"step": "waitNode", "path": "MainSceneGpu", "timeoutMs": 30000},
  {"step": "devserver", "path": "/_test/accounts", "expect": {"accountInfo.level": 12, "accountInfo.coin": 123456}, "timeoutMs": 10000},
  {"step": "waitText", "path": "MainSceneGpu/**/coinTxt", "text": "123456", "timeoutMs": 15000},
  {"step": "expectVisible", "path": "MessageBox", "visible": False},
]
# The server's choose window runs from the round's start, and with the battle animation on (the setting's
# default) the client first plays the last round's hit as the battle movie: a window of 60 s leaves the player
# the time the steps below take.
WINDOW = "window=60000"
def enter(query):
  query = (query + "&" if query else "?") + WINDOW
  return [
    {"step": "devserver", "path": "/_test/duel/start" + query},
    {"step": "waitModule", "name": "CModuleBattle", "timeoutMs": 15000},
    {"step": "devserver", "path": "/_test/duel", "expect": {"counters.getDuel": 1, "battleType": 4}, "timeoutMs": 15000},
    {"step": "waitNode", "path": "SBattleGateView", "timeoutMs": 15000},
    {"step": "devserver", "path": "/_test/duel", "expect": {"counters.readyDuel": 1}, "timeoutMs": 30000},
    {"step": "waitNode", "path": "BattleView", "timeoutMs": 30000},
  ]
# Round n: the server says it is the player's turn; the round banner shows; in even rounds the computer has
# chosen first and its card is shown (a tap closes it); the card is tapped (a second time in case the screen
# was still busy), soldiers added with the plus button, the choice confirmed, and the server has it.
def play(n, slot, plus, shot=None, round_banner=True):
  card = "QELRootNode/**/myCardGpu_%d" % slot
  steps = [
    {"step": "devserver", "path": "/_test/duel", "expect": {"currentRound": n, "turn": "player1"}, "timeoutMs": 60000},
  ]
  # A resumed round has no round start: its banner does not show.
  if round_banner:
    steps += [{"step": "waitNode", "path": "RoundTipView", "timeoutMs": 60000}]
  if n % 2 == 0:
    steps += [
      {"step": "waitNode", "path": "SBattleOppoCardDialog", "timeoutMs": 30000},
      {"step": "advance", "ms": 300},
      {"step": "tap", "path": "SBattleOppoCardDialog"},
    ]
  steps += [
    # The screen's own word that the turn is the player's (BATTLE_MYTURN of round n).
    {"step": "waitText", "path": "BattleView/**/timerTipLabel", "matches": "第%d回合 我方出牌" % n, "timeoutMs": 30000},
    {"step": "advance", "ms": 1000},
    {"step": "tap", "path": card},
    {"step": "advance", "ms": 1500},
    {"step": "tap", "path": card},
    {"step": "waitNode", "path": "BattleView/**/startFightButton", "timeoutMs": 8000},
    {"step": "advance", "ms": 500},
  ]
  for _ in range(plus):
    steps += [{"step": "tap", "path": "BattleView/**/plusButton"}, {"step": "advance", "ms": 100}]
  steps += [{"step": "waitText", "path": "BattleView/**/chooseNumLabel", "matches": "%d/\\d+" % plus, "timeoutMs": 2000}]
  if shot:
    steps += [{"step": "screenshot", "file": shot}]
  steps += [
    {"step": "tap", "path": "BattleView/**/startFightButton"},
    {"step": "devserver", "path": "/_test/duel",
     "expect": {"myChoices.%d.cardIndex" % n: slot, "myChoices.%d.soldierNum" % n: plus}, "timeoutMs": 10000},
    {"step": "expectVisible", "path": "MessageBox", "visible": False},
  ]
  return steps
def result(shot="duel_result.png"):
  return [
    {"step": "waitNode", "path": "SBattleGateEndView", "timeoutMs": 60000},
    {"step": "devserver", "path": "/_test/duel",
     "expect": {"ended": True, "winner": "player1", "myWin": True, "lives.player1": 390, "lives.player2": 0,
                "reward.coin": 300}, "timeoutMs": 10000},
    # The win's diamonds open a reward dialog over the result as it comes (the battle held it back): the
    # result lies under it until a tap closes it.
    {"step": "waitNode", "path": "QELDialogBase", "timeoutMs": 60000},
    {"step": "devserver", "path": "/_test/accounts", "expect": {"accountInfo.coin": 123756}, "timeoutMs": 10000},
    {"step": "advance", "ms": 1000},
    {"step": "screenshot", "file": shot},
    {"step": "tap", "path": "QELDialogBase"},
    {"step": "advance", "ms": 1500},
    {"step": "expectVisible", "path": "QELDialogBase", "visible": False},
    {"step": "waitNode", "path": "CBattleAccountView", "timeoutMs": 5000},
    {"step": "waitNode", "path": "CBattleAccountView/**/backToHallBtn", "timeoutMs": 15000},
    {"step": "expectVisible", "path": "CBattleAccountView/**/youWin"},
    {"step": "expectVisible", "path": "CBattleAccountView/**/youLose", "visible": False},
    {"step": "waitText", "path": "CBattleAccountView/**/playerGoldNum", "text": "+300", "timeoutMs": 5000},
    {"step": "tap", "path": "CBattleAccountView/**/backToHallBtn"},
    {"step": "waitNode", "path": "MainSceneGpu", "timeoutMs": 30000},
    {"step": "expectVisible", "path": "CBattleAccountView", "visible": False},
    {"step": "expectVisible", "path": "BattleView", "visible": False},
    # The closing gate went with the battle: nothing of it is left over the hub.
    {"step": "expectVisible", "path": "SBattleGateEndView", "visible": False},
    {"step": "waitText", "path": "MainSceneGpu/**/coinTxt", "text": "123756", "timeoutMs": 15000},
    {"step": "expectVisible", "path": "MessageBox", "visible": False},
  ]
duel = {"stopAtFailure": True, "steps": login + enter("") + play(1, 1, 5, "duel_round1.png") + play(2, 0, 0)
        + play(3, 2, 3) + play(4, 3, 4) + result()}
drop = {"stopAtFailure": True, "steps": login + enter("?drop=2") + play(1, 1, 5) + [
    {"step": "devserver", "path": "/_test/duel", "expect": {"dropped": True, "currentRound": 1}, "timeoutMs": 30000},
    {"step": "devserver", "path": "/_test/counters", "expect": {"counters.tokenEntries": 2}, "timeoutMs": 60000},
    {"step": "devserver", "path": "/_test/duel", "expect": {"counters.reloadDuel": 1, "held": False}, "timeoutMs": 30000},
    {"step": "expectVisible", "path": "MessageBox", "visible": False},
    {"step": "waitNode", "path": "BattleView", "timeoutMs": 30000},
  ] + play(2, 0, 0, "duel_drop_round2.png") + play(3, 2, 3) + play(4, 3, 4) + result()}
# A duel the player left unfinished (started before, nothing pushed): a reconnection makes the client look for
# it, the player confirms the question, the battle resumes it by a reload and it is played to its end.
recovery = {"stopAtFailure": True, "steps": login + [
    # The login's own look for a duel (1000 ms after landing) finds none.
    {"step": "advance", "ms": 3000},
    {"step": "devserver", "path": "/_test/duel/start?recovery=1&" + WINDOW},
    {"step": "devserver", "path": "/_test/duel", "expect": {"state": "started", "currentRound": 1, "held": True}},
    {"step": "advance", "ms": 3000},
    {"step": "expectVisible", "path": "BattleView", "visible": False},
    {"step": "devserver", "path": "/_test/faults?drop=1&now=1"},
    {"step": "devserver", "path": "/_test/counters", "expect": {"counters.tokenEntries": 2}, "timeoutMs": 60000},
    {"step": "waitText", "path": "QuestionBox/**/msg", "text": "您有一场未完成的战斗，是否继续战斗？", "timeoutMs": 30000},
    {"step": "devserver", "path": "/_test/duel", "expect": {"counters.getDuel": 1}},
    # The reconnection's own refreshes block input a moment.
    {"step": "advance", "ms": 2000},
    {"step": "tap", "path": "QuestionBox/**/confirmBtn"},
    {"step": "waitModule", "name": "CModuleBattle", "timeoutMs": 15000},
    {"step": "waitNode", "path": "BattleView", "timeoutMs": 60000},
    {"step": "devserver", "path": "/_test/duel", "expect": {"counters.reloadDuel": 1, "counters.readyDuel": 1, "held": False},
     "timeoutMs": 30000},
    {"step": "expectVisible", "path": "MessageBox", "visible": False},
  ] + play(1, 1, 5, round_banner=False) + play(2, 0, 0) + play(3, 2, 3) + play(4, 3, 4) + result()}
# Back on the hub after a duel: nothing of the battle is left on the stage, and the hub takes taps at once (the
# system menu opens and closes).
def hub_usable():
  return [
    {"step": "waitNode", "path": "MainSceneGpu/**/spr_ms_menu_cd", "timeoutMs": 30000},
    {"step": "expectVisible", "path": "SBattleGateEndView", "visible": False},
    {"step": "expectVisible", "path": "SBattleGateView", "visible": False},
    {"step": "expectVisible", "path": "BattleGpuView", "visible": False},
    {"step": "expectVisible", "path": "CModuleNetworkLoading.blocker", "visible": False},
    # The menu's items fly out from under the switcher in 0.5 s as the hub shows.
    {"step": "advance", "ms": 700},
    {"step": "tap", "path": "MainSceneGpu/**/spr_ms_menu_cd"},
    {"step": "waitModule", "name": "CModuleMenu", "timeoutMs": 1000},
    {"step": "waitNode", "path": "MenuView/**/closeBtn", "timeoutMs": 15000},
    {"step": "tap", "path": "MenuView/**/closeBtn"},
    {"step": "advance", "ms": 1000},
    {"step": "expectVisible", "path": "MenuView", "visible": False},
  ]
# Leaving a duel by its escape button: the question, its confirmation, the server ends the duel as lost, the
# closing gate leads to the result screen and its back button to the hub.
def escape(escapes):
  return [
    {"step": "waitNode", "path": "QELRootNode/**/escapeButton", "timeoutMs": 10000},
    # The rows fly in past the top corners as the round starts.
    {"step": "advance", "ms": 1500},
    {"step": "tap", "path": "QELRootNode/**/escapeButton"},
    {"step": "waitText", "path": "QuestionBox/**/msg", "textKey": "BATTLE_ESCAPE_QUES", "timeoutMs": 5000},
    {"step": "tap", "path": "QuestionBox/**/confirmBtn"},
    {"step": "devserver", "path": "/_test/duel",
     "expect": {"counters.escapeDuel": escapes, "ended": True, "endReason": "escape", "myWin": False},
     "timeoutMs": 10000},
    {"step": "waitNode", "path": "SBattleGateEndView", "timeoutMs": 30000},
    {"step": "waitNode", "path": "CBattleAccountView/**/backToHallBtn", "timeoutMs": 60000},
    {"step": "expectVisible", "path": "CBattleAccountView/**/youLose"},
    {"step": "advance", "ms": 1500},
    {"step": "tap", "path": "CBattleAccountView/**/backToHallBtn"},
    {"step": "waitNode", "path": "MainSceneGpu", "timeoutMs": 30000},
    {"step": "expectVisible", "path": "CBattleAccountView", "visible": False},
  ]
# Two duels in one run: the hub is usable after landing and after each duel; in the second duel the entrust
# buttons answer and the escape button leaves it.
again = {"stopAtFailure": True, "steps": login + hub_usable() + enter("") + [
    {"step": "devserver", "path": "/_test/duel", "expect": {"currentRound": 1, "turn": "player1"}, "timeoutMs": 60000},
    {"step": "waitText", "path": "BattleView/**/timerTipLabel", "matches": "第1回合 我方出牌", "timeoutMs": 30000},
  ] + escape(1) + hub_usable() + [
    {"step": "devserver", "path": "/_test/duel/start?" + WINDOW},
    {"step": "waitModule", "name": "CModuleBattle", "timeoutMs": 15000},
    {"step": "waitNode", "path": "BattleView", "timeoutMs": 30000},
    {"step": "devserver", "path": "/_test/duel", "expect": {"currentRound": 1, "turn": "player1", "counters.getDuel": 1},
     "timeoutMs": 60000},
    {"step": "waitText", "path": "BattleView/**/timerTipLabel", "matches": "第1回合 我方出牌", "timeoutMs": 30000},
    {"step": "expectVisible", "path": "SBattleGateEndView", "visible": False},
    {"step": "advance", "ms": 1500},
    # Both buttons answer with their questions (entrusting itself would play the round on).
    {"step": "tap", "path": "QELRootNode/**/escapeButton"},
    {"step": "waitText", "path": "QuestionBox/**/msg", "textKey": "BATTLE_ESCAPE_QUES", "timeoutMs": 5000},
    {"step": "tap", "path": "QuestionBox/**/cancelBtn"},
    {"step": "advance", "ms": 500},
    {"step": "expectVisible", "path": "QuestionBox", "visible": False},
    {"step": "tap", "path": "QELRootNode/**/entrustButton"},
    {"step": "waitText", "path": "QuestionBox/**/msg", "textKey": "BATTLE_ENTRUST_QUES", "timeoutMs": 5000},
    {"step": "tap", "path": "QuestionBox/**/cancelBtn"},
    {"step": "advance", "ms": 500},
    {"step": "expectVisible", "path": "QuestionBox", "visible": False},
    {"step": "expectVisible", "path": "QELRootNode/**/cancelEntrustButton", "visible": False},
  ] + escape(1) + hub_usable()}
# Every duel needs a player past the tutorial, which the simulated server makes with --players=veteran.
# What the art scenario looks at on the hub as it lands, and on the battle screen in round 1.
HUB_PARTS = ["spr_ms_menu_cd", "spr_ms_userInfo", "coinTxt", "diamondTxt", "energyTxt", "lvTxt",
             "spr_ms_hd/**/touchmc", "spr_ms_battle", "spr_ms_friend"]
BATTLE_PARTS = ["escapeButton", "entrustButton", "myCardGpu_0", "myCardGpu_1", "myCardGpu_2", "myCardGpu_3"]
NEEDS = '  "devserver": {"args": ["--players=veteran"]},'
def dump(obj, path, head=()):
  lines = ['{', NEEDS] + ['  %s,' % h for h in head] + ['  "stopAtFailure": true,', '  "steps": [']
  steps = obj["steps"]
  for i, s in enumerate(steps):
    lines.append('    ' + json.dumps(s, ensure_ascii=False) + (',' if i + 1 < len(steps) else ''))
  lines += ['  ]', '}']
  open(path, 'w').write('\n'.join(lines) + '\n')
# The screens a player meets, each looked at once: every part a finger goes for is seen whole (nothing drawn over
# its middle takes the press) on the login screen, the hub, the battle round, its question box and the result with
# its reward dialog; a screenshot of each is kept beside the run.
art_login = [
  {"step": "waitModule", "name": "CModuleLoadingAndUpdate", "timeoutMs": 20000},
  {"step": "waitState", "name": "CStateNotLogin", "timeoutMs": 120000},
  {"step": "waitNode", "path": "QELRootNode/**/loginInByMobileButton", "timeoutMs": 30000},
  {"step": "waitText", "path": "QELRootNode/**/serverNameText", "matches": ".+", "timeoutMs": 10000},
  {"step": "expectVisible", "path": "QELRootNode/**/changeServerButton"},
  {"step": "expectVisible", "path": "QELRootNode/**/versionTxt"},
  {"step": "expectVisible", "path": "QELRootNode/**/loginInByMobileButton"},
  {"step": "screenshot", "file": "art_login.png"},
] + login[3:]
art_hub = [
  {"step": "waitText", "path": "MainSceneGpu/**/nameTxt", "matches": ".+", "timeoutMs": 5000},
  # The menu's items fly out from under the switcher in 0.5 s as the hub shows.
  {"step": "advance", "ms": 1500},
] + [{"step": "expectVisible", "path": "MainSceneGpu/**/" + n} for n in HUB_PARTS] + [
  {"step": "screenshot", "file": "art_hub.png"},
]
art_question = [
  {"step": "devserver", "path": "/_test/duel", "expect": {"currentRound": 1, "turn": "player1"}, "timeoutMs": 60000},
  {"step": "waitText", "path": "BattleView/**/timerTipLabel", "matches": "第1回合 我方出牌", "timeoutMs": 30000},
  {"step": "advance", "ms": 1500},
] + [{"step": "expectVisible", "path": "QELRootNode/**/" + n} for n in BATTLE_PARTS] + [
  {"step": "tap", "path": "QELRootNode/**/escapeButton"},
  {"step": "waitText", "path": "QuestionBox/**/msg", "textKey": "BATTLE_ESCAPE_QUES", "timeoutMs": 5000},
  {"step": "expectVisible", "path": "QuestionBox/**/confirmBtn"},
  {"step": "screenshot", "file": "art_question.png"},
  {"step": "tap", "path": "QuestionBox/**/cancelBtn"},
  {"step": "advance", "ms": 500},
  {"step": "expectVisible", "path": "QuestionBox", "visible": False},
]
art = {"stopAtFailure": True, "steps": art_login + art_hub + enter("") + art_question
       + play(1, 1, 5, "art_round1.png", round_banner=False) + play(2, 0, 0) + play(3, 2, 3) + play(4, 3, 4)
       + result("art_result.png")}
# The whole battle screen in one duel: in round 1 the player opens the phrase panel, sends a phrase and sees the
# server's echo in the own bubble while the chat button rests; the opponent chats through the test route and its
# bubble shows on its panel; then the player entrusts the battle (the question confirmed), automatic play commits
# round 1 (the battle's chance fixed at 0.5: the card of slot 2 with 3 soldiers), the player takes the battle back
# and plays rounds 2 to 4 with the cards left, and the duel runs to its end.
MY_PANEL = "BattleView/**/myPlayerPanel"
OPPO_PANEL = "BattleView/**/oppoPlayerPanel"
chat = [
  {"step": "devserver", "path": "/_test/duel", "expect": {"currentRound": 1, "turn": "player1"}, "timeoutMs": 60000},
  {"step": "waitText", "path": "BattleView/**/timerTipLabel", "matches": "第1回合 我方出牌", "timeoutMs": 30000},
  {"step": "waitNode", "path": MY_PANEL + "/**/chatButton", "timeoutMs": 5000},
  {"step": "tap", "path": MY_PANEL + "/**/chatButton"},
  {"step": "waitNode", "path": "BattleView/chatChoosePanel/chatChooseButton3", "timeoutMs": 2000},
  {"step": "expectVisible", "path": MY_PANEL + "/**/chatButton", "visible": False},
  {"step": "screenshot", "file": "battle_full_phrases.png"},
  {"step": "tap", "path": "BattleView/chatChoosePanel/chatChooseButton3"},
  {"step": "expectVisible", "path": "BattleView/chatChoosePanel", "visible": False},
  {"step": "devserver", "path": "/_test/duel", "expect": {"chats.1.playerName": "player1", "chats.1.chatid": 3},
   "timeoutMs": 10000},
  {"step": "waitText", "path": MY_PANEL + "/**/chatText", "text": "这张卡真厉害！", "timeoutMs": 10000},
  {"step": "expectVisible", "path": MY_PANEL + "/**/chatButton", "visible": False},
  {"step": "devserver", "path": "/_test/duel/chat?chatid=2"},
  {"step": "waitText", "path": OPPO_PANEL + "/**/chatText", "text": "快点出牌吧！", "timeoutMs": 10000},
  {"step": "screenshot", "file": "battle_full_chat.png"},
  # The bubbles end 5 s after they came and the own chat button is back.
  {"step": "waitNode", "path": MY_PANEL + "/**/chatButton", "timeoutMs": 8000},
  {"step": "expectVisible", "path": MY_PANEL + "/**/chatBar", "visible": False},
]
# The rule panel, opened from the battle screen on tab 1, turned to tab 4 and closed again.
rule_panel = [
  {"step": "waitNode", "path": "QELRootNode/**/ruleButton", "timeoutMs": 10000},
  {"step": "tap", "path": "QELRootNode/**/ruleButton"},
  {"step": "waitNode", "path": "BattleRuleView/**/ruleImage/battle_rule_1", "timeoutMs": 10000},
  {"step": "tap", "path": "BattleRuleView/**/tabButton4"},
  {"step": "waitNode", "path": "BattleRuleView/**/ruleImage/battle_rule_4", "timeoutMs": 5000},
  {"step": "expectVisible", "path": "BattleRuleView/**/ruleImage/battle_rule_1", "visible": False},
  {"step": "screenshot", "file": "battle_rules.png"},
  {"step": "tap", "path": "BattleRuleView/**/closeButton"},
  {"step": "waitNode", "path": "BattleRuleView", "visible": False, "timeoutMs": 5000},
  {"step": "expectVisible", "path": "QELRootNode/**/ruleButton"},
]
entrust = [
  {"step": "tap", "path": "QELRootNode/**/entrustButton"},
  {"step": "waitText", "path": "QuestionBox/**/msg", "textKey": "BATTLE_ENTRUST_QUES", "timeoutMs": 5000},
  {"step": "tap", "path": "QuestionBox/**/confirmBtn"},
  {"step": "waitNode", "path": "QELRootNode/**/cancelEntrustButton", "timeoutMs": 5000},
  {"step": "expectVisible", "path": MY_PANEL + "/**/entrustTip"},
  {"step": "devserver", "path": "/_test/duel", "expect": {"myChoices.1.cardIndex": 2, "myChoices.1.soldierNum": 3},
   "timeoutMs": 15000},
  {"step": "tap", "path": "QELRootNode/**/cancelEntrustButton"},
  {"step": "waitNode", "path": "QELRootNode/**/entrustButton", "timeoutMs": 5000},
  {"step": "expectVisible", "path": MY_PANEL + "/**/entrustTip", "visible": False},
]
def ending():
  return [
    {"step": "waitNode", "path": "SBattleGateEndView", "timeoutMs": 60000},
    {"step": "devserver", "path": "/_test/duel", "expect": {"ended": True, "endReason": "rounds", "myWin": True,
     "myChoices.4.cardIndex": 3, "myChoices.4.soldierNum": 5}, "timeoutMs": 10000},
    # The win's reward dialog over the result, closed by a tap; the way back leads to the hub.
    {"step": "waitNode", "path": "QELDialogBase", "timeoutMs": 60000},
    {"step": "advance", "ms": 1000},
    {"step": "tap", "path": "QELDialogBase"},
    {"step": "waitNode", "path": "CBattleAccountView/**/backToHallBtn", "timeoutMs": 60000},
    {"step": "expectVisible", "path": "CBattleAccountView/**/youWin"},
    {"step": "advance", "ms": 1500},
    {"step": "tap", "path": "CBattleAccountView/**/backToHallBtn"},
    {"step": "waitNode", "path": "MainSceneGpu", "timeoutMs": 30000},
    {"step": "expectVisible", "path": "BattleView", "visible": False},
    {"step": "expectVisible", "path": "MessageBox", "visible": False},
  ]
full = {"stopAtFailure": True, "steps": login + enter("") + chat + rule_panel + entrust + play(2, 0, 0)
        + play(3, 1, 4) + play(4, 3, 5) + ending()}
# The battle movie: the animation switch is on (the settings panel shows it and closes at once, the movie's art
# being in), each round's decisive hit plays as the movie over the battle; round 1's is watched to its own end
# with a picture of its march, round 2's is skipped by a tap on its skip picture, and the duel runs to its result.
MOVIE = "BattleMovieRootView"
settings_on = [
  {"step": "devserver", "path": "/_test/duel", "expect": {"currentRound": 1, "turn": "player1"}, "timeoutMs": 60000},
  {"step": "waitText", "path": "BattleView/**/timerTipLabel", "matches": "第1回合 我方出牌", "timeoutMs": 30000},
  {"step": "advance", "ms": 1500},
  {"step": "tap", "path": "QELRootNode/**/settingButton"},
  {"step": "waitNode", "path": "BattleSettingView/**/animateOnBtn", "timeoutMs": 5000},
  {"step": "expectVisible", "path": "BattleSettingView/**/animateOnBtn2", "visible": False},
  {"step": "tap", "path": "BattleSettingView/**/closeBtn"},
  {"step": "waitNode", "path": "BattleSettingView", "visible": False, "timeoutMs": 2000},
  {"step": "expectVisible", "path": "CModuleNetworkLoading.blocker", "visible": False},
]
def movie_played(shot):
  return [
    {"step": "waitNode", "path": MOVIE + "/**/soldierLayer", "timeoutMs": 60000},
    {"step": "expectVisible", "path": "BattleView", "visible": False},
    # The white veil fades (1.1 s), the armies come in (2.5 s) and stand (0.95 s): then they march.
    {"step": "advance", "ms": 5000},
    {"step": "screenshot", "file": shot},
    {"step": "waitNode", "path": MOVIE, "visible": False, "timeoutMs": 60000},
    {"step": "waitNode", "path": "BattleView", "timeoutMs": 10000},
  ]
def movie_skipped():
  return [
    # The skip picture pulses: shown from its first light, held fully lit from 2/3 s to 5/3 s.
    {"step": "waitNode", "path": MOVIE + "/**/B_skip", "timeoutMs": 60000},
    {"step": "advance", "ms": 1000},
    {"step": "tap", "path": MOVIE + "/**/B_skip"},
    {"step": "waitNode", "path": MOVIE, "visible": False, "timeoutMs": 2000},
    {"step": "waitNode", "path": "BattleView", "timeoutMs": 10000},
  ]
movie = {"stopAtFailure": True, "steps": login + enter("") + settings_on
         + play(1, 1, 5, round_banner=False) + movie_played("battle_movie_round1.png")
         + play(2, 0, 0) + movie_skipped() + play(3, 2, 3) + play(4, 3, 4) + result("battle_movie_result.png")}
# The card draw after a story duel: the server starts a duel of battle type 1 whose sides hold 100 life, round 1
# wins it, the result's reward carries the draw and the draw screen comes over the result; the first card is drawn
# for free, the second after its cost is confirmed (the veteran's 888 diamonds and the win's 2, less 20), a picture
# is taken with two cards turned, and leaving reveals the last one and goes back to the result and the hub.
DRAW = "GetCardMainView"
story_enter = [
  {"step": "devserver", "path": "/_test/duel/start?battleType=1&life=100&" + WINDOW},
  {"step": "waitModule", "name": "CModuleBattle", "timeoutMs": 15000},
  {"step": "devserver", "path": "/_test/duel", "expect": {"counters.getDuel": 1, "battleType": 1}, "timeoutMs": 15000},
  {"step": "waitNode", "path": "SBattleGateView", "timeoutMs": 15000},
  {"step": "devserver", "path": "/_test/duel", "expect": {"counters.readyDuel": 1}, "timeoutMs": 30000},
  {"step": "waitNode", "path": "BattleView", "timeoutMs": 30000},
]
draw = [
  {"step": "waitNode", "path": "SBattleGateEndView", "timeoutMs": 60000},
  {"step": "devserver", "path": "/_test/duel", "expect": {"ended": True, "myWin": True, "reward.drawCard": 1},
   "timeoutMs": 10000},
  # The win's diamonds open a reward dialog over the result (and the draw screen that follows it).
  {"step": "waitNode", "path": "QELDialogBase", "timeoutMs": 60000},
  {"step": "advance", "ms": 1000},
  {"step": "tap", "path": "QELDialogBase"},
  {"step": "waitNode", "path": "QELDialogBase", "visible": False, "timeoutMs": 5000},
  {"step": "waitText", "path": DRAW + "/**/tipsTxt", "text": "您有一次免费抽卡的机会！", "timeoutMs": 30000},
  {"step": "waitText", "path": DRAW + "/**/diomandTxt", "text": "890", "timeoutMs": 15000},
  {"step": "expectVisible", "path": "CModuleNetworkLoading.blocker", "visible": False},
  {"step": "tap", "path": DRAW + "/**/cardback1"},
  {"step": "waitText", "path": DRAW + "/**/tipsTxt", "text": "只需20晶钻就能再抽一次，试试手气吧！", "timeoutMs": 30000},
  {"step": "waitNode", "path": DRAW + "/**/cardback1", "visible": False, "timeoutMs": 1000},
  # The flip: 0.5 s for the back, 0.6 s for the face.
  {"step": "advance", "ms": 1500},
  {"step": "tap", "path": DRAW + "/**/cardback2"},
  {"step": "waitText", "path": "QuestionBox/**/msg", "text": "再次抽卡需要花费20晶钻,是否继续?", "timeoutMs": 5000},
  {"step": "tap", "path": "QuestionBox/**/confirmBtn"},
  {"step": "waitText", "path": DRAW + "/**/tipsTxt", "text": "只需50晶钻就能再抽一次，试试手气吧！", "timeoutMs": 30000},
  {"step": "devserver", "path": "/_test/accounts", "expect": {"accountInfo.diamond": 870}, "timeoutMs": 10000},
  {"step": "advance", "ms": 1500},
  {"step": "waitText", "path": DRAW + "/**/diomandTxt", "text": "870", "timeoutMs": 15000},
  {"step": "expectVisible", "path": DRAW + "/**/cardback3"},
  {"step": "expectVisible", "path": DRAW + "/**/completeBtn"},
  {"step": "expectVisible", "path": DRAW + "/**/rechargeBtn"},
  {"step": "expectVisible", "path": "QuestionBox", "visible": False},
  {"step": "screenshot", "file": "cards_draw.png"},
  {"step": "tap", "path": DRAW + "/**/completeBtn"},
  {"step": "waitText", "path": "QuestionBox/**/msg", "text": "确定要离开吗？\n你还有翻卡机会！", "timeoutMs": 5000},
  {"step": "tap", "path": "QuestionBox/**/confirmBtn"},
  {"step": "waitNode", "path": DRAW + "/**/cardback3", "visible": False, "timeoutMs": 2000},
  {"step": "waitNode", "path": DRAW, "visible": False, "timeoutMs": 10000},
  {"step": "waitNode", "path": "CBattleAccountView/**/backToHallBtn", "timeoutMs": 15000},
  {"step": "expectVisible", "path": "CBattleAccountView/**/youWin"},
  {"step": "advance", "ms": 1500},
  {"step": "tap", "path": "CBattleAccountView/**/backToHallBtn"},
  {"step": "waitNode", "path": "MainSceneGpu", "timeoutMs": 30000},
  {"step": "expectVisible", "path": "CBattleAccountView", "visible": False},
  {"step": "expectVisible", "path": "MessageBox", "visible": False},
]
cards = {"stopAtFailure": True, "steps": login + story_enter + play(1, 1, 5) + draw}
# The campaign end to end, in two runs of the client on one server (campaign_chain.sh). The first: from the hub's
# story building to the world map (chapter 1 open at 0 %), into chapter 1 (only level 1-1 reached), a tap on 1-1
# plays its drama to the end (the server hears the drama seen), the difficulty choice opens, easy starts the story
# duel of 1-1 (its energy taken), round 1 wins it (the story duels hold 100 life here), the draw is left, the
# result's way back leads to the chapter map, where the new-level flow lights 1-1's star and reveals 1-2. The
# second: a new start of the client (automatic login) finds 1-1 with one star and 1-2 reached.
WORLD = "WorldMapView"
CHAPTER = "WorldMapChapterView"
# A level item is looked for by its number: the tutorial's hand may stand over the middle of its flag.
def level(n, part=None):
  return CHAPTER + "/**/stageonelevel%d" % n + ("/**/" + part if part else "")
to_world_map = [
  {"step": "waitNode", "path": "MainSceneGpu/**/spr_ms_hd/**/touchmc", "timeoutMs": 10000},
  # The menu's items fly out from under the switcher in 0.5 s as the hub shows.
  {"step": "advance", "ms": 1500},
  {"step": "tap", "path": "MainSceneGpu/**/spr_ms_hd/**/touchmc"},
  {"step": "waitModule", "name": "CModuleWorldMap", "timeoutMs": 10000},
  {"step": "waitNode", "path": WORLD + "/**/stageMC1", "timeoutMs": 30000},
  {"step": "expectVisible", "path": "CModuleNetworkLoading.blocker", "visible": False},
]
to_chapter = [
  {"step": "tap", "path": WORLD + "/**/stageMC1"},
  {"step": "waitModule", "name": "CModuleWorldMapChapter", "timeoutMs": 10000},
  {"step": "waitNode", "path": level(1, "levelNum"), "timeoutMs": 30000},
  {"step": "expectVisible", "path": "CModuleNetworkLoading.blocker", "visible": False},
]
drama_lines = [
  {"step": "waitModule", "name": "CModuleDRAMA", "timeoutMs": 10000},
  {"step": "waitText", "path": "QELRootNode/**/DramaDialogView1/**/contentTxt", "matches": "迷雾森林[\\s\\S]*",
   "timeoutMs": 30000},
]
for k in range(1, 5):
  drama_lines += [
    {"step": "advance", "ms": 1000},
    {"step": "tap", "path": "QELRootNode/**/DramaMainUI"},
    {"step": "waitText", "path": "QELRootNode/**/DramaMainUI/**/contentTxt", "textKey": "STAGE_LEVEL_CONVERSATION_1_1_%d" % k,
     "timeoutMs": 10000},
  ]
drama_lines += [
  {"step": "advance", "ms": 1000},
  {"step": "tap", "path": "QELRootNode/**/DramaMainUI"},
  {"step": "waitNode", "path": "QELRootNode/**/DramaMainUI", "visible": False, "timeoutMs": 10000},
]
campaign_first = to_world_map + [
  {"step": "devserver", "path": "/_test/story", "expect": {"latest": "1-1", "count": 1, "levels.1-1.isFirstLoad": 0}},
  # The story duels of this run hold 100 life and a long choose window, as the card draw's duel does.
  {"step": "devserver", "path": "/_test/story/duel?life=100&" + WINDOW},
  {"step": "waitText", "path": WORLD + "/**/progressTxt1", "text": "0%", "timeoutMs": 5000},
  {"step": "screenshot", "file": "campaign_world_map.png"},
] + to_chapter + [
  {"step": "expectVisible", "path": level(2), "visible": False},
  {"step": "expectVisible", "path": level(1, "star1"), "visible": False},
  {"step": "screenshot", "file": "campaign_chapter_map.png"},
  # The tutorial's hand points at the flag's middle: the level is tapped on its number below it.
  {"step": "tap", "path": level(1, "levelNum")},
] + drama_lines + [
  {"step": "devserver", "path": "/_test/story", "expect": {"levels.1-1.isFirstLoad": 1}, "timeoutMs": 10000},
  {"step": "waitModule", "name": "CModuleDifficultChoose", "timeoutMs": 10000},
  {"step": "waitNode", "path": "ChooseHardView/**/easyMC/**/challengeBtn", "timeoutMs": 30000},
  {"step": "expectVisible", "path": "CModuleNetworkLoading.blocker", "visible": False},
  {"step": "tap", "path": "ChooseHardView/**/easyMC/**/challengeBtn"},
  {"step": "waitModule", "name": "CModuleBattle", "timeoutMs": 15000},
  {"step": "devserver", "path": "/_test/duel",
   "expect": {"battleType": 1, "story.chapter": 1, "story.level": 1, "story.hardType": 1}, "timeoutMs": 15000},
  {"step": "devserver", "path": "/_test/accounts", "expect": {"accountInfo.energy": 39}, "timeoutMs": 10000},
  {"step": "waitNode", "path": "SBattleGateView", "timeoutMs": 15000},
  {"step": "devserver", "path": "/_test/duel", "expect": {"counters.readyDuel": 1}, "timeoutMs": 30000},
  {"step": "waitNode", "path": "BattleView", "timeoutMs": 30000},
] + play(1, 1, 5, "campaign_round1.png") + [
  {"step": "waitNode", "path": "SBattleGateEndView", "timeoutMs": 60000},
  {"step": "devserver", "path": "/_test/duel", "expect": {"ended": True, "myWin": True, "reward.drawCard": 1},
   "timeoutMs": 10000},
  # The server has raised 1-1 and opened 1-2 before the duel's end.
  {"step": "devserver", "path": "/_test/story",
   "expect": {"latest": "1-2", "count": 2, "levels.1-1.passHardType": 1, "levels.1-2.passHardType": 0}},
  {"step": "waitNode", "path": "QELDialogBase", "timeoutMs": 60000},
  {"step": "advance", "ms": 1000},
  {"step": "tap", "path": "QELDialogBase"},
  {"step": "waitNode", "path": "QELDialogBase", "visible": False, "timeoutMs": 5000},
  {"step": "waitText", "path": DRAW + "/**/tipsTxt", "text": "您有一次免费抽卡的机会！", "timeoutMs": 30000},
  {"step": "expectVisible", "path": "CModuleNetworkLoading.blocker", "visible": False},
  {"step": "tap", "path": DRAW + "/**/completeBtn"},
  {"step": "waitText", "path": "QuestionBox/**/msg", "text": "确定要离开吗？\n你还有翻卡机会！", "timeoutMs": 5000},
  {"step": "tap", "path": "QuestionBox/**/confirmBtn"},
  {"step": "waitNode", "path": DRAW, "visible": False, "timeoutMs": 10000},
  {"step": "waitNode", "path": "CBattleAccountView/**/backToHallBtn", "timeoutMs": 15000},
  {"step": "expectVisible", "path": "CBattleAccountView/**/youWin"},
  {"step": "advance", "ms": 1500},
  {"step": "tap", "path": "CBattleAccountView/**/backToHallBtn"},
  # Back on the chapter map: 1-1's star lights, the hero walks to 1-2 and 1-2 is revealed.
  {"step": "waitNode", "path": level(1, "levelNum"), "timeoutMs": 30000},
  {"step": "expectVisible", "path": "CBattleAccountView", "visible": False},
  {"step": "waitNode", "path": level(1, "star1"), "timeoutMs": 10000},
  {"step": "waitNode", "path": level(2, "levelNum"), "timeoutMs": 20000},
  {"step": "expectVisible", "path": level(2, "star1"), "visible": False},
  {"step": "expectVisible", "path": "MessageBox", "visible": False},
  {"step": "screenshot", "file": "campaign_new_level.png"},
]
campaign = {"stopAtFailure": True, "steps": login + campaign_first}
# The second run logs in by itself with the stored account.
campaign_again = {"stopAtFailure": True, "steps": [
  {"step": "waitModule", "name": "CModuleLoadingAndUpdate", "timeoutMs": 20000},
  {"step": "waitState", "name": "CStateGaming", "timeoutMs": 120000},
  {"step": "waitModule", "name": "CModuleMainSceneGpu", "timeoutMs": 30000},
  {"step": "waitNode", "path": "MainSceneGpu", "timeoutMs": 30000},
  {"step": "devserver", "path": "/_test/story", "expect": {"latest": "1-2", "count": 2, "levels.1-1.passHardType": 1}},
  {"step": "expectVisible", "path": "MessageBox", "visible": False},
] + to_world_map + [
  # One star of chapter 1's 30: 3 %.
  {"step": "waitText", "path": WORLD + "/**/progressTxt1", "text": "3%", "timeoutMs": 5000},
] + to_chapter + [
  {"step": "waitNode", "path": level(2, "levelNum"), "timeoutMs": 10000},
  {"step": "expectVisible", "path": level(1, "star1")},
  {"step": "expectVisible", "path": level(2, "star1"), "visible": False},
  {"step": "expectVisible", "path": level(3), "visible": False},
  {"step": "expectVisible", "path": "MessageBox", "visible": False},
  {"step": "screenshot", "file": "campaign_again_chapter_map.png"},
]}
dump(duel, 'duel.json')
dump(drop, 'duel_drop.json')
dump(recovery, 'duel_recovery.json')
dump(again, 'duel_again.json')
dump(art, 'art.json')
dump(full, 'battle-full.json', ['"battleChance": 0.5'])
dump(movie, 'battle-movie.json')
dump(cards, 'cards.json')
dump(campaign, 'campaign.json')
dump(campaign_again, 'campaign_again.json')
