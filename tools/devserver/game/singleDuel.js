'use strict';
// A single duel against the computer, made on the battle back-end for the session's player: the duel of
// "main.battleHandler.createSingleDuel" and of a story level ("main.storyHandler.challenge").
const players = require('./players');

// extra: more start options (e.g. {story: {chapter, level, hardType}}); cb(reply): {duelid} or {errcode, errmsg}.
exports.create = function (app, session, extra, cb) {
  const battles = app.getServersByType('battle') || [];
  if (battles.length === 0) return cb({ errcode: 500, errmsg: '战斗服务器不可用' });
  const who = { uid: players.uidOf(session), account: players.accountOf(session), kind: players.kindOf(session),
    frontendId: session.frontendId };
  const opts = Object.assign({ battleType: '1', push: '0' }, extra || {});
  app.rpc.battle.duelRemote.create.toServer(battles[0].id, who, opts, (err, r) => {
    if (err || !r || r.error) return cb({ errcode: 500, errmsg: '创建战斗失败' });
    cb({ duelid: r.duelid });
  });
};
