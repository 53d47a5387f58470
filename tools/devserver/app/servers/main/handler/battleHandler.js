'use strict';
// A single duel against the computer, made on request ("CModuleBattleSingle"); the duel lives on the battle back-end.
const players = require('../../../../game/players');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

// {} -> {code: 200, duelid}; the client then enters the battle and fetches the duel.
Handler.prototype.createSingleDuel = function (msg, session, next) {
  const battles = this.app.getServersByType('battle') || [];
  if (battles.length === 0) return next(null, { errcode: 500, errmsg: '战斗服务器不可用' });
  const who = { uid: players.uidOf(session), account: players.accountOf(session), kind: players.kindOf(session),
    frontendId: session.frontendId };
  this.app.rpc.battle.duelRemote.create.toServer(battles[0].id, who, { battleType: '1', push: '0' }, (err, r) => {
    if (err || !r || r.error) return next(null, { errcode: 500, errmsg: '创建战斗失败' });
    next(null, { code: 200, duelid: r.duelid });
  });
};
