'use strict';
// The hall's queues (game/hall.js): join and leave per mode, each {} -> {code: 200} or a refusal {errcode, errmsg};
// a pair hears "onOpponentFound", a wait that finds nobody "onHallTimeout".
const hallServer = require('../../../../game/hallServer');
const players = require('../../../../game/players');

module.exports = function (app) {
  hallServer.of(app);
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

function whoOf(session) {
  return { uid: players.uidOf(session), account: players.accountOf(session), kind: players.kindOf(session),
    frontendId: session.frontendId, sid: session.id };
}

const FREE = 1;
const LADDER = 2;
const ARENA = 3;

for (const [name, type] of [['Free', FREE], ['Ladder', LADDER], ['Arena', ARENA]]) {
  Handler.prototype['join' + name + 'Battle'] = function (msg, session, next) {
    hallServer.of(this.app).join(type, whoOf(session), (reply) => next(null, reply));
  };
  Handler.prototype['leave' + name + 'Battle'] = function (msg, session, next) {
    hallServer.of(this.app).leave(type, whoOf(session), (reply) => next(null, reply));
  };
}
