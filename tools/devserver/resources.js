'use strict';
// The resource server of the MD5 update: the list of one folder's files as
// "asset/md5_new.json.<id>.txt" and each file as "asset/<name>.<md5>" (or
// under its plain name), with counters the tests read.
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const md5 = (bytes) => crypto.createHash('md5').update(bytes).digest('hex');
const PLATFORM_FOLDERS = { gtxAndroid: 'Android', gtxiOs: 'iOS', gtxWindows: 'Windows' };

// What a hostile resource server adds to its list (the "resources=hostile" fault):
// names that lead out of the client's storage folder, a file far larger than
// its listed size, and one whose bytes are not those its MD5 promises.
const OVERSIZED_BYTES = 4 << 20;
const HOSTILE = [
  { name: '../../escaped.txt', label: 'escape', listed: 'outside', served: 'outside' },
  { name: '/tmp/zentrove-absolute.txt', label: 'escape', listed: 'absolute', served: 'absolute' },
  { name: 'media/hostile/oversized.bin', label: 'oversized', listed: 'sixteen bytes...', size: 16,
    served: Buffer.alloc(OVERSIZED_BYTES, 'z') },
  { name: 'media/hostile/mismatch.txt', label: 'mismatch', listed: 'promised', served: 'something else' },
];

function walk(root, dir, out) {
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) walk(root, full, out);
    else if (entry.isFile()) out.push(path.relative(root, full).split(path.sep).join('/'));
  }
}

class Resources {
  constructor(root) {
    this.root = path.resolve(root);
    this.tampered = new Set();
    this.delayMs = 0;
    // The list served, and the id the version check names, carry the hostile entries while this is set.
    this.hostile = false;
    this.resetCounters();
    this.rescan();
  }

  resetCounters() {
    this.requests = {};
    this.downloads = 0;
    this.inFlight = 0;
    this.maxInFlight = 0;
    this.listRequests = 0;
    this.hostileRequests = { escape: 0, oversized: 0, mismatch: 0 };
  }

  get listText() { return this.hostile ? this.hostileListText : this.plainListText; }
  get id() { return this.hostile ? this.hostileId : this.plainId; }

  // Reads the folder again: names, MD5s, the list and its id.
  rescan() {
    const names = [];
    if (fs.existsSync(this.root)) walk(this.root, this.root, names);
    names.sort();
    this.files = new Map();
    const list = {};
    for (const name of names) {
      // The served lists are never themselves resources.
      if (name === 'md5.json' || name.startsWith('md5_new.json')) continue;
      const sum = md5(fs.readFileSync(path.join(this.root, name)));
      this.files.set(name, sum);
      const entry = { md5: sum, update: 1 };
      const folder = name.split('/').find((part) => PLATFORM_FOLDERS[part]);
      if (folder) entry.platform = PLATFORM_FOLDERS[folder];
      list[name] = entry;
    }
    this.plainListText = JSON.stringify(list);
    this.plainId = md5(this.plainListText);
    const hostileList = Object.assign({}, list);
    for (const h of HOSTILE) {
      hostileList[h.name] = Object.assign({ md5: md5(h.listed), update: 1 }, h.size ? { size: h.size } : {});
    }
    this.hostileListText = JSON.stringify(hostileList);
    this.hostileId = md5(this.hostileListText);
    return { id: this.id, files: this.files.size };
  }

  count(p) {
    this.requests[p] = (this.requests[p] || 0) + 1;
  }

  stats() {
    return { id: this.id, requests: this.requests, downloads: this.downloads, inFlight: this.inFlight,
      maxInFlight: this.maxInFlight, listRequests: this.listRequests, hostile: this.hostile,
      hostileRequests: Object.assign({}, this.hostileRequests) };
  }

  // The file a request names, or null: a known name, plain or followed by "." and its MD5.
  lookup(name) {
    if (this.files.has(name)) return { name, md5: this.files.get(name) };
    const dot = name.lastIndexOf('.');
    if (dot < 0) return null;
    const base = name.slice(0, dot);
    const sum = name.slice(dot + 1);
    if (!this.files.has(base)) return null;
    if (this.files.get(base) !== sum && !this.tampered.has(base)) return null;
    return { name: base, md5: sum };
  }

  // Answers GET /asset/...; false when the path is not the resource server's or names no file it has.
  serve(p, res) {
    if (!p.startsWith('/asset/')) return false;
    let name = null;
    try {
      name = decodeURIComponent(p.slice('/asset/'.length));
    } catch (e) {
      // A malformed escape names nothing; it must not take the server down.
    }
    this.count(p);
    if (name !== null && name === 'md5_new.json.' + this.id + '.txt') {
      this.listRequests += 1;
      return this.send(res, Buffer.from(this.listText, 'utf8'), false), true;
    }
    const hostile = this.hostile && name !== null ? HOSTILE.find((h) => name === h.name || name.startsWith(h.name + '.')) : null;
    if (hostile) {
      this.hostileRequests[hostile.label] += 1;
      return this.send(res, Buffer.from(hostile.served), true), true;
    }
    if (this.hostile && name !== null && (name.includes('..') || name.startsWith('/'))) this.hostileRequests.escape += 1;
    const hit = name === null ? null : this.lookup(name);
    const full = hit ? path.resolve(this.root, hit.name) : null;
    if (!full || !full.startsWith(this.root + path.sep) || !fs.existsSync(full)) return false;
    let data = fs.readFileSync(full);
    if (this.tampered.has(hit.name)) data = Buffer.concat([data, Buffer.from('tampered')]);
    this.send(res, data, true);
    return true;
  }

  send(res, data, isFile) {
    if (isFile) {
      this.downloads += 1;
      this.inFlight += 1;
      this.maxInFlight = Math.max(this.maxInFlight, this.inFlight);
    }
    const finish = () => {
      if (isFile) this.inFlight -= 1;
      res.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': data.length });
      res.end(data);
    };
    // Held a moment on request, so that concurrent downloads overlap visibly.
    if (this.delayMs > 0) setTimeout(finish, this.delayMs);
    else finish();
  }
}

module.exports = Resources;
