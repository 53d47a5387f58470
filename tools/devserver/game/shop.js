'use strict';
// The shop's card packages on the simulated server: the package rows, the
// price taken from the account, cards drawn from the demo card table with the
// server's own randomness (rarer cards the more luck the player has), the
// luck kept per shop, and the first-charge gift that a recorded recharge opens.
const tables = require('./tables');
const players = require('./players');

const ERR_NO_MONEY = 2002;
const ERR_NOT_RECHARGED = 11002;
const FIRST_CHARGE = 1004;
const FACTION_TILE = 1013;
// Luck each opening adds: 5 in the main shop's priced packages, 2 in a faction package.
const LUCK_STEP = 5;
const LUCK_STEP_FACTION = 2;

const MAIN = [
  { id: 1001, cost: 'coin', price: 1000, desc: '金币礼包：抽取一张卡牌，并有机会获得金币', descColor: '0xFFE070',
    pic: 'cardPackage1.png', discount: 1, numOpen: 10, coin: 500 },
  { id: 1002, cost: 'diamond', price: 100, desc: '精品礼包：更容易获得高星卡牌', descColor: '0x80E0FF',
    pic: 'cardPackage2.png', discount: 0.8, numOpen: 10 },
  { id: 1003, cost: 'ticket', price: 1, desc: '抽奖券礼包：用一张抽奖券抽取一张卡牌', descColor: '0xFFB090',
    pic: 'cardPackage3.png', discount: 1, numOpen: 1 },
  { id: 1004, cost: 'diamond', price: 0, desc: '首充礼包', descColor: '0xFFFFFF', pic: 'cardPackage4.png',
    discount: 1, numOpen: 1 },
  { id: 1010, cost: 'diamond', price: 200, desc: '豪华礼包：必得三星以上卡牌', descColor: '0xE0A0FF',
    pic: 'cardPackage5.png', discount: 0.75, numOpen: 1, minRarity: 3 },
  { id: 1011, cost: 'diamond', price: 300, desc: '至尊礼包：必得四星以上卡牌', descColor: '0xFF90B0',
    pic: 'cardPackage6.png', discount: 1, numOpen: 1, minRarity: 4 },
  { id: 1012, cost: 'coin', price: 3000, desc: '高级金币礼包：必得二星以上卡牌', descColor: '0x90FFE0',
    pic: 'cardPackage7.png', discount: 1, numOpen: 1, minRarity: 2 },
  { id: 1013, cost: 'diamond', price: 1, desc: '势力礼包：各阵营的专属卡牌', descColor: '0xFFD080',
    pic: 'cardPackage8.png', discount: 1, numOpen: 1 },
];
// The faction packages: one per card group of the demo table.
const FACTION = [1, 2, 3, 4, 5].map((n) => ({
  id: 10130 + n, cost: 'diamond', price: 120, desc: '阵营' + n + '礼包：只出本阵营的卡牌', descColor: '0xFFD080',
  pic: 'cardPackage' + (8 + n) + '.png', discount: 1, numOpen: 1, groupid: n,
}));

function shopOf(session) {
  return players.area(session, 'shop', () => ({ bought: [] }));
}

// The first-charge gift's state is the first payment's (shopHandler's "firstCharge").
function chargeOf(session) {
  return players.area(session, 'firstCharge', () => ({ charged: false, awardTaken: false }));
}

function clientRow(row, session) {
  const out = {};
  for (const k of ['id', 'cost', 'price', 'desc', 'descColor', 'pic', 'discount', 'numOpen']) out[k] = row[k];
  if (row.id === FIRST_CHARGE) out.isRecharged = chargeOf(session).charged;
  return out;
}

// The list a shop shows: the faction packages for {type: 2}, else the main rows
// (the first-charge gift only while it is still to be taken).
function packages(session, type) {
  if (Number(type) === 2) return FACTION.map((r) => clientRow(r, session));
  const c = chargeOf(session);
  return MAIN.filter((r) => r.id !== FIRST_CHARGE || !c.awardTaken).map((r) => clientRow(r, session));
}

function rowOf(packType) {
  const id = Number(packType);
  return MAIN.concat(FACTION).find((r) => r.id === id) || null;
}

// Cards that a package may give: base forms of the table, of the package's group, from its lowest rarity.
function pool(row) {
  const all = (tables.get('cardbase') || []).filter((r) => Number(r.level) === 1);
  const fits = all.filter((r) => (!row.groupid || Number(r.groupid) === row.groupid)
    && Number(r.rarity) >= (row.minRarity || 1));
  return fits.length ? fits : all;
}

// One card: each rarity weighs less the rarer it is, and luck lifts the rare ones.
function drawOne(cards, luck, random) {
  const weights = cards.map((r) => {
    const rarity = Number(r.rarity);
    return Math.max(1, 6 - rarity) * 10 + (rarity >= 4 ? Math.min(luck, 200) / 10 : 0);
  });
  let pick = random() * weights.reduce((a, b) => a + b, 0);
  for (let i = 0; i < cards.length; i++) {
    pick -= weights[i];
    if (pick < 0) return Number(cards[i].cardid);
  }
  return Number(cards[cards.length - 1].cardid);
}

// Checks and takes the price, draws the cards; gives {errcode, errmsg} or
// {cards, coin, luckKey, luck, changes}. The caller adds the cards and tells the account.
function open(session, account, packType, numOpen, random = Math.random) {
  const row = rowOf(packType);
  if (!row || row.id === FACTION_TILE) return { errcode: 500, errmsg: '没有这个礼包' };
  const count = Number(numOpen) === 10 && row.numOpen >= 10 ? 10 : 1;
  if (row.id === FIRST_CHARGE) {
    const c = chargeOf(session);
    if (!c.charged) return { errcode: ERR_NOT_RECHARGED, errmsg: '您没有充值过，无法领取' };
    if (c.awardTaken) return { errcode: 500, errmsg: '首充礼包已经领取过了' };
  }
  const cost = row.price * count;
  const money = row.cost === 'ticket' ? 'vxticket' : row.cost;
  if (cost > 0 && (Number(account[money]) || 0) < cost) {
    return { errcode: ERR_NO_MONEY, errmsg: row.cost === 'coin' ? '金币不足' : row.cost === 'ticket' ? '抽奖券不足' : '晶钻不足' };
  }
  const faction = !!row.groupid;
  const luckKey = faction ? 'luck_in_shop2' : 'luck_in_shop';
  const luck = Number(account[luckKey]) || 0;
  const cards = [];
  const from = pool(row);
  for (let i = 0; i < count; i++) cards.push(drawOne(from, luck, random));
  const changes = {};
  if (cost > 0) changes[money] = (Number(account[money]) || 0) - cost;
  const coin = row.coin ? row.coin * count : 0;
  if (coin > 0) changes.coin = (changes.coin !== undefined ? changes.coin : Number(account.coin) || 0) + coin;
  // Priced packages raise the luck; the free gift does not.
  const newLuck = cost > 0 ? luck + (faction ? LUCK_STEP_FACTION : LUCK_STEP) * count : luck;
  changes[luckKey] = newLuck;
  if (row.id === FIRST_CHARGE) chargeOf(session).awardTaken = true;
  shopOf(session).bought.push({ packType: row.id, numOpen: count, cards: cards.slice(), coin });
  return { cards, coin, luckKey, luck: newLuck, changes, packtype: String(row.id), showLuck: cost > 0 };
}

exports.ERR_NO_MONEY = ERR_NO_MONEY;
exports.ERR_NOT_RECHARGED = ERR_NOT_RECHARGED;
exports.FIRST_CHARGE = FIRST_CHARGE;
exports.MAIN = MAIN;
exports.FACTION = FACTION;
exports.packages = packages;
exports.open = open;
exports.shopOf = shopOf;
exports.chargeOf = chargeOf;
exports.drawOne = drawOne;
exports.pool = pool;
