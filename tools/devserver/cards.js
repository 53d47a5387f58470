'use strict';
// A demo card list, the size of a real account's.
module.exports = function cards(count) {
  const list = [];
  for (let i = 0; i < count; i++) {
    list.push({ id: 100000 + i, cardId: 2000 + (i % 97) * 10 + (i % 3), level: 1 + (i % 40), exp: i * 37,
      star: 1 + (i % 5), locked: i % 7 === 0 ? 1 : 0, name: 'card-' + i, power: -50 + i * 3, rate: 0.5 + i / 400 });
  }
  return list;
};
