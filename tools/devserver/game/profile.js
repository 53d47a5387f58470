'use strict';
// The player's own profile on the simulated server: the profile record, the
// titles, the head picture, the nickname (for diamonds) and the signature,
// which keeps its forbidden words masked by the word list the client ships.
const fs = require('fs');
const path = require('path');
const players = require('./players');
const account = require('./account');
const role = require('./role');

const RENAME_COST = 1000;
const MAX_SIGNATURE = 30;  // UTF-16 units, as the client counts them
const HEAD_PATTERN = /^card_head_[0-9]+(_[0-9]+)?\.png$/;
const wordListFile = path.join(__dirname, '..', '..', '..', 'content', 'asset', 'media', 'chatfilter.txt');

let wordPattern;
// The client's word list, one expression of entries joined by "|"; none when it cannot be read.
function words() {
  if (wordPattern === undefined) {
    try {
      wordPattern = new RegExp(fs.readFileSync(wordListFile, 'utf8').trim(), 'g');
    } catch (e) {
      console.error('profile: no word list (' + e.message + '); signatures are kept as sent');
      wordPattern = null;
    }
  }
  return wordPattern;
}

// Every forbidden word of the text replaced by "**".
function filter(text) {
  const re = words();
  return re ? String(text).replace(re, '**') : String(text);
}

// The titles the player holds (title 0, the plain one, is everyone's and never listed).
function titles(session) {
  return players.area(session, 'titles', () => ({ held: [1, 2] }));
}

// The profile record: the account with the ladder badge of the player's standing.
function record(session, ladderBadge) {
  const a = account.view(session);
  return Object.assign(a, { ladderBadge: ladderBadge === undefined ? 0 : ladderBadge });
}

function fail(next, errcode, errmsg) {
  next(null, { errcode, errmsg });
}

// Routes of main.userAccountHandler; `standing` gives the ladder record of a session.
function install(proto, standing, report) {
  // {uid} -> {accountInfo: {uid: record}}: only the player's own profile is kept here.
  proto.getUserInfo = function (msg, session, next) {
    const own = players.uidOf(session);
    const uid = msg && msg.uid !== undefined ? msg.uid : own;
    if (String(uid) !== String(own)) return fail(next, 404, '没有这个玩家');
    next(null, { code: 200, accountInfo: { [String(own)]: record(session, standing(session).ladderBadge) } });
  };

  proto.getUserTitles = function (msg, session, next) {
    next(null, { code: 200, titles: titles(session).held.slice() });
  };

  // {titleid} -> {setInfo: {titleid}}; title 0 or a held one.
  proto.updateUserTitle = function (msg, session, next) {
    const id = Number(msg && msg.titleid);
    if (!Number.isInteger(id) || (id !== 0 && !titles(session).held.includes(id))) {
      return fail(next, 400, '还没有获得这个称号');
    }
    account.apply(session, { titleid: id });
    next(null, { code: 200, setInfo: { titleid: id } });
    report(session, account.view(session));
  };

  // {headpic} -> {setInfo: {headpic}}: a card head picture's file name.
  proto.updateUserHeadPic = function (msg, session, next) {
    const pic = msg && msg.headpic;
    if (typeof pic !== 'string' || !HEAD_PATTERN.test(pic)) return fail(next, 400, '头像无效');
    account.apply(session, { headpic: pic });
    next(null, { code: 200, setInfo: { headpic: pic } });
    report(session, account.view(session));
  };

  // {nickname} -> {status}: -2 not a valid name, -1 taken, 1 changed (for RENAME_COST diamonds, pushed).
  proto.updateUserNickname = function (msg, session, next) {
    const uid = players.uidOf(session);
    const name = typeof (msg && msg.nickname) === 'string' ? msg.nickname.trim() : '';
    if (name === '' || name.length > role.MAX_NAME) return next(null, { code: 200, status: -2 });
    const a = account.of(session);
    if (name !== a.nickname && role.isTaken(name)) return next(null, { code: 200, status: -1 });
    if (Number(a.diamond) < RENAME_COST) return fail(next, 400, '晶钻不足');
    role.take(name, uid);
    role.of(session).nickname = name;
    const pushed = account.apply(session, { nickname: name, diamond: Number(a.diamond) - RENAME_COST });
    next(null, { code: 200, status: 1, nickname: name });
    account.pushChange(this.app, session, pushed);
    report(session, account.view(session));
  };

  // {signature} -> {signature: the text kept, forbidden words masked}; refused above MAX_SIGNATURE units.
  proto.updateAccountEx = function (msg, session, next) {
    const sig = msg && msg.signature;
    if (typeof sig !== 'string') return fail(next, 400, '签名无效');
    if (sig.length > MAX_SIGNATURE) return fail(next, 400, '签名不能超过' + MAX_SIGNATURE + '个字');
    const kept = filter(sig);
    account.apply(session, { signature: kept });
    next(null, { code: 200, signature: kept });
    report(session, account.view(session));
  };

  // Test helper: {titles: ids} replaces the titles the player holds.
  proto._testSetTitles = function (msg, session, next) {
    const ids = Array.isArray(msg && msg.titles) ? msg.titles.map(Number).filter(Number.isInteger) : null;
    if (!ids) return fail(next, 400, 'titles is a list of ids');
    titles(session).held = ids;
    next(null, { code: 200, titles: ids });
  };
}

// {uid} -> {rank, score}: the player's place among the friends (alone here: first) and the ladder score.
function installRank(proto, standing) {
  proto.requestRankAndScore = function (msg, session, next) {
    const s = standing(session);
    next(null, { code: 200, rank: 1, score: Number(s.score) || 0 });
  };
}

exports.RENAME_COST = RENAME_COST;
exports.MAX_SIGNATURE = MAX_SIGNATURE;
exports.filter = filter;
exports.install = install;
exports.installRank = installRank;
