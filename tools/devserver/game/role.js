'use strict';
// The player's role: whether it has been created, and with which name. A
// demo player (a bare uid at entry) has one from the start; an account of
// the token exchange has none until role creation completes. Names are
// unique among the roles created in this server's run.
const players = require('./players');
const clock = require('./clock');
const veteran = require('./veteran');

const MAX_NAME = 6;  // UTF-16 units, as the client counts them
const taken = new Map();  // name -> uid

exports.MAX_NAME = MAX_NAME;

// createdAt: when the role was made (on the back-end's clock); null until then.
exports.of = function (session) {
  return players.area(session, 'role', (uid, s) => {
    const fresh = players.accountOf(s) !== null;
    if (fresh && players.kindOf(s) === 'veteran') {
      // A player past the tutorial: the role was made long ago, under a name of its own.
      const nickname = exports.randomName(Number(uid) % 2);
      taken.set(nickname, uid);
      return { inited: true, fresh: false, veteran: true, nickname, gender: Number(uid) % 2, signature: '',
        code: '', createdAt: clock.now() - veteran.ROLE_AGE_MS };
    }
    return { inited: !fresh, fresh, veteran: false, nickname: fresh ? '' : '玩家' + uid, gender: 0, signature: '',
      code: '', createdAt: fresh ? null : clock.now() };
  });
};

// Gives the refusal text, or null when the name is free and fits.
exports.check = function (name, uid) {
  if (typeof name !== 'string' || name.trim() === '') return '名字不能为空';
  if (name.length > MAX_NAME) return '名字不能超过' + MAX_NAME + '个字';
  const owner = taken.get(name);
  if (owner !== undefined && owner !== uid) return '这个名字已经有人用了';
  return null;
};

exports.isTaken = (name) => taken.has(name);

exports.take = function (name, uid) {
  taken.set(name, uid);
};

exports.reset = function () {
  taken.clear();
};

const SURNAMES = ['林', '陈', '苏', '叶', '沈', '白', '顾', '江', '秦', '萧', '宁', '楚'];
const GIVEN = [
  ['云', '天', '浩', '风', '辰', '逸', '峰', '轩', '宇', '凌', '霄', '城'],   // boys
  ['雪', '瑶', '月', '晴', '薇', '灵', '婉', '琳', '紫', '梦', '语', '萱'],   // girls
];

// A name for the gender (0 boy, 1 girl) that no role has taken yet.
exports.randomName = function (gender, random = Math.random) {
  const given = GIVEN[Number(gender) === 1 ? 1 : 0];
  const pick = (list) => list[Math.floor(random() * list.length)];
  for (let i = 0; i < 50; i += 1) {
    const name = pick(SURNAMES) + pick(given) + (random() < 0.5 ? pick(given) : '');
    if (!taken.has(name)) return name;
  }
  // Every short name taken: a number makes it unique (still within six characters).
  for (let n = 1; ; n += 1) {
    const name = pick(SURNAMES) + pick(given) + String(n);
    if (name.length <= MAX_NAME && !taken.has(name)) return name;
  }
};
