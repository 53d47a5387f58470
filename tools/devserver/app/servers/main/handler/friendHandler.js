'use strict';
// Friend requests waiting for the player, and friend-duel requests. The test
// routes make them arrive as the pushes "requestFriend" and "requestFright".
const players = require('../../../../game/players');
const profile = require('../../../../game/profile');

module.exports = function (app) {
  return new Handler(app);
};

function Handler(app) {
  this.app = app;
}

// The profile's friend ranking (requestRankAndScore): game/profile.js.
profile.installRank(Handler.prototype, (session) => require('./ladderHandler').standing(session));

function friends(session) {
  return players.area(session, 'friends', () => ({ requests: [] }));
}

function friendInfo(msg) {
  const uid = Number(msg && msg.fromUid) || 900001;
  return { uid, nickname: (msg && msg.nickname) || '好友' + uid, headpic: 'card_head_1021.png', level: 8 };
}

// {} -> {res: whether a friend request waits}
Handler.prototype.checkHaveUnhandleRequest = function (msg, session, next) {
  next(null, { code: 200, res: friends(session).requests.length > 0 });
};

// Test helper: {fromUid?, nickname?} a friend request arrives (kept, then pushed as "requestFriend").
Handler.prototype._testRequestFriend = function (msg, session, next) {
  const info = friendInfo(msg);
  friends(session).requests.push(info);
  next(null, { code: 200, waiting: friends(session).requests.length });
  players.push(this.app, session, 'requestFriend', { friendInfo: info });
};

// Test helper: the waiting requests are handled (none left).
Handler.prototype._testClearFriendRequests = function (msg, session, next) {
  friends(session).requests = [];
  next(null, { code: 200, waiting: 0 });
};

// Test helper: {data: 0 asks, 1 refused, 2 agreed, 3 withdrawn, fromUid?, nickname?} pushed as "requestFright".
Handler.prototype._testRequestFight = function (msg, session, next) {
  const data = Number(msg && msg.data);
  if (![0, 1, 2, 3].includes(data)) return next(null, { errcode: 400, errmsg: 'data is 0, 1, 2 or 3' });
  next(null, { code: 200 });
  players.push(this.app, session, 'requestFright', { data, friendInfo: friendInfo(msg) });
};
