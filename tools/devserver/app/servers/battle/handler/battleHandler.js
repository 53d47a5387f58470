'use strict';
// The duel's routes. The duel itself (rules, order of the pushes) is game/duel.js;
// game/duels.js keeps one per player and wires it to the pushes.
const duels = require('../../../../game/duels');
const players = require('../../../../game/players');

module.exports = function (app) {
  duels.init(app);
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

const NO_DUEL = { errcode: 500, errmsg: '没有进行中的战斗' };
const refuse = (text) => ({ errcode: 500, errmsg: text });

function duelOf(session) {
  duels.seen(session);
  return duels.running(players.uidOf(session));
}

// {} -> {duel}: the player's running duel as the player's side sees it.
Handler.prototype.getDuel = function (msg, session, next) {
  const d = duelOf(session);
  if (!d) return next(null, NO_DUEL);
  d.counters.getDuel += 1;
  next(null, { code: 200, duel: d.duelView(d.sideOf(players.uidOf(session))) });
};

// {} -> {code}; then "onDuelStart" and round 1 (a duel of two players: once both are ready).
Handler.prototype.readyDuel = function (msg, session, next) {
  const d = duelOf(session);
  if (!d) return next(null, NO_DUEL);
  next(null, { code: 200 });
  d.ready(players.uidOf(session));
};

// Counted only: the rounds do not wait for it.
Handler.prototype.readyRound = function (msg, session, next) {
  const d = duelOf(session);
  if (!d) return next(null, NO_DUEL);
  d.counters.readyRound += 1;
  next(null, { code: 200 });
};

// {cardIndex, soldierNum, abuse, inspire} -> {code} or a refusal (not the player's turn, a used or unknown
// card, soldiers the player does not have, both boosts).
Handler.prototype.chooseCardFight = function (msg, session, next) {
  const d = duelOf(session);
  if (!d) return next(null, NO_DUEL);
  const error = d.choose(players.uidOf(session), msg || {});
  next(null, error ? refuse(error) : { code: 200 });
};

// The player gives up: the duel ends lost, "onDuelEnd" follows the reply.
Handler.prototype.escapeDuel = function (msg, session, next) {
  const d = duelOf(session);
  if (!d) return next(null, NO_DUEL);
  const error = d.escape(players.uidOf(session));
  next(null, error ? refuse(error) : { code: 200 });
};

// The rest of the duel is chosen for the player.
Handler.prototype.autoBattle = function (msg, session, next) {
  const d = duelOf(session);
  if (!d) return next(null, NO_DUEL);
  const error = d.auto(players.uidOf(session));
  next(null, error ? refuse(error) : { code: 200 });
};

// Notify {chatID}: the player says phrase chatID (an integer 1 to 6; anything else is ignored), pushed as
// "battle.onChat" to both players of the duel. No reply goes back to a notify.
Handler.prototype.sendChat = function (msg, session, next) {
  const d = duelOf(session);
  if (d) {
    const error = d.chat(d.sideOf(players.uidOf(session)), msg ? msg.chatID : undefined);
    if (error) d.log('chat ignored: ' + error);
  }
  next(null, { code: 200 });
};

// {} -> the command "onReloadDuel" with the duel as it stands.
Handler.prototype.reloadDuel = function (msg, session, next) {
  const d = duelOf(session);
  if (!d) return next(null, NO_DUEL);
  const r = d.reload(players.uidOf(session));
  next(null, r.error ? refuse(r.error) : Object.assign({ code: 200 }, r.reply));
};
