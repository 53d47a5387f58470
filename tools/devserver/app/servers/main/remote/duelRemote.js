'use strict';
// What the battle back-end asks of "main" for a duel: the player's record and
// duel cards, and the booking of a duel's reward on the account.
const players = require('../../../../game/players');
const account = require('../../../../game/account');
const collection = require('../../../../game/collection');
const tables = require('../../../../game/tables');
const towerAward = require('../../../../game/towerAward');
const tower = require('../../../../game/tower');
const campaign = require('../../../../game/story');
const daily = require('../../../../game/daily');
const training = require('../../../../game/training');
const pvp = require('../../../../game/pvp');
const { report } = require('../handler/userAccountHandler');

const DUEL_CARDS = 4;

module.exports = function (app) {
  return new Remote(app);
};

function Remote(app) {
  this.app = app;
}

// A session-like object for a player the battle back-end names: the areas and the
// pushes need its uid, front-end and (for an account of the token exchange) its kind.
function sessionOf(app, who) {
  const w = typeof who === 'object' && who !== null ? who : { uid: who };
  const keys = { account: w.account || undefined, kind: w.kind || undefined };
  const fronts = app.getServersByType('connector') || [];
  return { uid: String(w.uid), frontendId: w.frontendId || (fronts.length ? fronts[0].id : undefined),
    get: (k) => keys[k] };
}

// who {uid, account?, kind?, frontendId?} -> {account, cards: the default deck's first cards, table: card rows by id}
Remote.prototype.playerOf = function (who, cb) {
  const session = sessionOf(this.app, who);
  const a = account.view(session);
  const state = collection.of(session);
  const deck = state.decks.find((d) => d.isdefault) || state.decks[0];
  const byOrder = new Map(state.cards.map((c) => [c.cardorderid, c]));
  const cards = (deck ? deck.deckcontent : []).map((id) => byOrder.get(id)).filter(Boolean)
    .filter((c) => c.cardid !== collection.HERO_CARD_ID).slice(0, DUEL_CARDS);
  const table = {};
  for (const r of tables.get('cardbase') || []) table[r.cardid] = r;
  cb(null, { account: { nickname: a.nickname, headpic: a.headpic, level: a.level, exp: a.exp, titleid: a.titleid,
    viplevel: a.viplevel || 0, gender: a.gender, score: 0 }, cards, table });
};

// uid, reward {coin, exp, diamond?, drawCard?}, win, story (the duel's story level or null) -> the account takes it
// (level by the exp), the duel counts too, a card draw waits when the reward names one, and the player hears
// "onRemoteUserAccountChanged", then for a won training duel (chapter 0) "storyGuideNewLevel", for a won story duel
// each raised or opened level as "storyNewLevel" (and a chapter draw as "storyAward" when nothing else waits), for a
// won tower floor the raised progress as "towerNewLevel", after a free or ladder duel (battleType 2, 3) the free
// count or the ladder standing (game/pvp.js), all before cb, so before the duel's end is pushed. A win that
// completes the knight task keeps its completion for the next tutorial step (game/daily.js).
Remote.prototype.grant = function (uid, reward, win, story, battleType, cb) {
  if (typeof battleType === 'function') {
    cb = battleType;
    battleType = null;
  }
  const app = this.app;
  const session = sessionOf(app, uid);
  const a = account.of(session);
  const changes = {
    coin: (Number(a.coin) || 0) + (Number(reward.coin) || 0),
    exp: (Number(a.exp) || 0) + (Number(reward.exp) || 0),
    battletotal: (Number(a.battletotal) || 0) + 1,
  };
  if (reward.diamond) changes.diamond = (Number(a.diamond) || 0) + Number(reward.diamond);
  if (win) changes.battlewin = (Number(a.battlewin) || 0) + 1;
  const level = account.levelFor(Number(a.level) || 1, changes.exp);
  if (level !== a.level) changes.level = level;
  const pushed = account.apply(session, changes);
  if (reward.drawCard) towerAward.grant(session);
  report(session, account.view(session));
  const pushes = [['onRemoteUserAccountChanged', { accountInfo: pushed }]];
  if (win && story && story.tower) {
    const floor = tower.win(session, story);
    if (floor) pushes.push(['towerNewLevel', floor]);
  } else if (win && training.isTraining(story)) {
    pushes.push(training.winPush(story));
  } else if (win && story) {
    for (const data of campaign.win(session, story)) pushes.push(['storyNewLevel', { data }]);
    const award = campaign.offerAward(session);
    if (award) pushes.push(['storyAward', award]);
    daily.winStory(session, story);
  }
  for (const p of pvp.afterDuel(session, battleType, win)) pushes.push(p);
  // One after another, so that they reach the player in this order.
  const sid = session.frontendId;
  const send = (i) => {
    if (i >= pushes.length) return cb(null, pushed);
    app.get('channelService').pushMessageByUids(pushes[i][0], pushes[i][1], [{ uid: session.uid, sid }],
      () => send(i + 1));
  };
  send(0);
};
