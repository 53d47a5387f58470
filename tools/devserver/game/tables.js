'use strict';
// The demo game's configuration tables, read from the repository's content/
// folder as the packer joins them, so the server's logic and the client's
// tables always agree.
const fs = require('fs');
const path = require('path');

const tablesDir = path.join(__dirname, '..', '..', '..', 'content', 'tables');
const cache = new Map();

function join(table, part, file) {
  if (table === undefined) return part;
  if (Array.isArray(table) !== Array.isArray(part)) throw new Error(file + ': fragments of one table differ in shape');
  if (Array.isArray(table)) return table.concat(part);
  return Object.assign({}, table, part);
}

// The table of that name (a list of rows or an object), or undefined when content has none.
exports.get = function (name) {
  if (cache.has(name)) return cache.get(name);
  let table;
  const file = path.join(tablesDir, name + '.json');
  const folder = path.join(tablesDir, name);
  if (fs.existsSync(file)) {
    table = JSON.parse(fs.readFileSync(file, 'utf8'));
  } else if (fs.existsSync(folder) && fs.statSync(folder).isDirectory()) {
    for (const f of fs.readdirSync(folder).filter((n) => n.endsWith('.json')).sort()) {
      table = join(table, JSON.parse(fs.readFileSync(path.join(folder, f), 'utf8')), f);
    }
  }
  cache.set(name, table);
  return table;
};
