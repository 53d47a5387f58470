'use strict';
// Recharge and VIP packages and the payments made for them. A payment arrives
// from a payment service (the channel's notify address or the web payment
// page) and stays pending until a test route completes it: then the diamonds
// are credited, the player counts as recharged and a VIP package sets the level.
const players = require('./players');

const TYPES = ['lengjing', 'alipay', 'AppStore'];
const DAY_MS = 24 * 3600 * 1000;
const VIP_DAYS = 30;

// eid = type's hundred + row: lengjing 1xx, alipay 2xx, AppStore 3xx.
const DIAMOND_ROWS = [
  { row: 1, rmb: 6, diamond: 60, pic: 'recharge1.png' },
  { row: 2, rmb: 30, diamond: 300, rebate: 10, pic: 'recharge2.png' },
  { row: 3, rmb: 98, diamond: 980, rebate: 15, pic: 'recharge3.png' },
  { row: 4, rmb: 328, diamond: 3280, rebateStr: '限时返利30%', rebateSize: 18, pic: 'recharge4.png' },
];
const VIP_ROWS = [
  { row: 11, rmb: 30, vip: 1, pic: 'vip1.png' },
  { row: 12, rmb: 68, vip: 2, pic: 'vip2.png' },
  { row: 13, rmb: 128, vip: 3, rebate: 10, pic: 'vip3.png' },
];

function rows(list, kind) {
  const out = [];
  TYPES.forEach((type, i) => {
    for (const r of list) {
      const rec = Object.assign({}, r, { eid: (i + 1) * 100 + r.row, type });
      delete rec.row;
      if (type === 'AppStore') rec.iapproductid = 'com.zentrove.cardgame.' + (kind === 'vip' ? 'vip' : 'coin') + r.rmb + 'rmb';
      out.push(rec);
    }
  });
  return out;
}

const RECHARGE = rows(DIAMOND_ROWS, 'diamond');
const VIP = rows(VIP_ROWS, 'vip');

function rechargePackages() {
  return RECHARGE.map((r) => Object.assign({}, r));
}
function vipPackages() {
  return VIP.map((r) => Object.assign({}, r));
}
function packageOf(eid) {
  const n = Number(eid);
  return RECHARGE.find((r) => r.eid === n) || VIP.find((r) => r.eid === n) || null;
}

// Every payment by id, in the order they came.
const payments = [];

// {eid, uid, total, count} from a payment service -> {payment} or {error}.
function record(from, form) {
  const pack = packageOf(form.eid);
  if (!pack) return { error: 'no package ' + form.eid };
  const uid = String(form.uid || '');
  if (!uid || uid === '0') return { error: 'no player' };
  const p = { id: payments.length + 1, uid, eid: pack.eid, from, total: Number(form.total) || pack.rmb * 100,
    count: Number(form.count) || 0, state: 'pending' };
  payments.push(p);
  return { payment: Object.assign({}, p) };
}

function pendingOf(uid) {
  return payments.filter((p) => p.uid === String(uid) && p.state === 'pending');
}
function byId(id) {
  return payments.find((p) => p.id === Number(id)) || null;
}
function all(uid) {
  return payments.filter((p) => uid === undefined || p.uid === String(uid)).map((p) => Object.assign({}, p));
}

// The first payment's state (shared with the shop's first-charge gift).
function charge(session) {
  return players.area(session, 'firstCharge', () => ({ charged: false, awardTaken: false }));
}

// Marks the payment done; gives what it bought: {diamond} or {vip, ms}.
function complete(p) {
  p.state = 'done';
  const pack = packageOf(p.eid);
  if (pack && pack.vip) return { vip: pack.vip, ms: VIP_DAYS * DAY_MS };
  return { diamond: pack ? pack.diamond : p.count };
}

exports.TYPES = TYPES;
exports.VIP_DAYS = VIP_DAYS;
exports.rechargePackages = rechargePackages;
exports.vipPackages = vipPackages;
exports.packageOf = packageOf;
exports.record = record;
exports.pendingOf = pendingOf;
exports.byId = byId;
exports.all = all;
exports.charge = charge;
exports.complete = complete;
