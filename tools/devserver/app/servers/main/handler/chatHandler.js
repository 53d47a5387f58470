'use strict';
// The world chat: one channel for every player. A line sent is kept in a short history and pushed as
// "onRomoteChatMessage" (so spelt) to every player who has asked for the history or sent a line since the
// back-end started, the sender included (the client's own echo). A test route makes another player speak.
const account = require('../../../../game/account');
const players = require('../../../../game/players');

const HISTORY = 30;
const MAX_UNITS = 40;
const PUSH = 'onRomoteChatMessage';
const ERR_BAD_TEXT = 6001;
const OTHER_UID = 900001;

const history = [];
// uid -> front-end id of every player who listens.
const listeners = new Map();

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

function listen(session) {
  if (session && session.frontendId) listeners.set(players.uidOf(session), session.frontendId);
}

function say(app, record) {
  history.push(record);
  if (history.length > HISTORY) history.splice(0, history.length - HISTORY);
  const cs = app.get('channelService');
  for (const [uid, sid] of listeners) cs.pushMessageByUids(PUSH, record, [{ uid, sid }], () => {});
  return record;
}

// {} -> {msg: [records, oldest first]}: the newest lines, at most 30.
Handler.prototype.queryOldMsg = function (msg, session, next) {
  listen(session);
  next(null, { code: 200, msg: history.slice() });
};

// {headpic, nickname, msgTxt} -> {code: 200}; the record pushed carries the account's own nickname and head
// picture, whatever the message says. A text that is no text, blank or longer than 40 units: {errcode, errmsg}.
Handler.prototype.sendMsg = function (msg, session, next) {
  listen(session);
  const text = msg && msg.msgTxt;
  if (typeof text !== 'string' || text.trim() === '' || text.length > MAX_UNITS) {
    return next(null, { errcode: ERR_BAD_TEXT, errmsg: '发言内容不合规定' });
  }
  const a = account.of(session);
  say(this.app, { uid: a.uid, nickname: a.nickname, msgTxt: text, headpic: a.headpic, viplevel: 0 });
  next(null, { code: 200 });
};

// The test route /_test/chat/say?text=T[&nickname=N&uid=U]: another player's line reaches everyone listening.
function task(app, t) {
  const q = t.query || {};
  if (typeof q.text !== 'string' || q.text === '') return { status: 400, body: { error: 'text is needed' } };
  const record = say(app, { uid: q.uid !== undefined ? Number(q.uid) || q.uid : OTHER_UID,
    nickname: q.nickname || '路过的旅人', msgTxt: q.text, headpic: 'card_head_1022.png', viplevel: 1 });
  return { status: 200, body: { said: record, listeners: listeners.size, history: history.length } };
}

module.exports.task = task;
module.exports.HISTORY = HISTORY;
