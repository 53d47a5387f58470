'use strict';
// What the whole simulated server shares, kept by the master process: the
// accounts of the token exchange with their tokens, the injected faults and
// the counters the tests read. The connector and the back-ends reach it over
// the HTTP port's /_internal/ routes (internal.js), so every process sees
// the same accounts and faults.
const crypto = require('crypto');

const VERSION_MODES = ['none', 'suggest', 'force', 'direct', 'direct-force', 'error', 'hostile'];
const RESOURCE_MODES = ['none', 'hostile'];
// Faults that count down: each hit uses one.
const COUNTED = ['gate', 'drop', 'kick', 'account'];
const FIRST_UID = 100001;
// What a new channel account is made as: a new player, or one past the tutorial.
const PLAYER_KINDS = ['new', 'veteran'];

class Control {
  constructor(options = {}) {
    this.tokenTtlMs = (options.tokenTtlSeconds || 86400) * 1000;
    this.now = options.now || (() => Date.now());
    this.accounts = new Map();  // channelID/channelUserID -> {uid, account, kind}
    this.tokens = new Map();    // token -> {uid, account, kind, expiresAt}
    this.nextUid = FIRST_UID;
    this.playersKind = PLAYER_KINDS.includes(options.playersKind) ? options.playersKind : 'new';
    // The last account each player was told (uid -> accountInfo), reported by the back-end.
    this.told = new Map();
    this.lastTold = null;
    // Each player's guide steps (uid -> {uid, guides}), reported by the back-end.
    this.guided = new Map();
    this.lastGuided = null;
    this.faults = Control.noFaults();
    // Drops and kicks for the sessions bound now, taken by the connector's next look.
    this.pendingNow = [];
    // After the first of two drops: the next gate query names refusingPort.
    this.dropArmedForRefusal = false;
    this.refusingPort = 0;
    // Who entered the connector, by uid (the duel test routes name the last one by default).
    this.entered = new Map();
    this.lastEnteredUid = null;
    // The test routes' questions to a back-end ("battle": the duels, "main": the story progress), taken by its
    // poll, and the replies held for them.
    this.tasks = { battle: [], main: [], hall: [] };
    this.battleWaiting = new Map();
    this.nextTask = 1;
    this.resetCounters();
  }

  static noFaults() {
    return { version: 'none', resources: 'none', gate: 0, drop: 0, kick: 0, account: 0, duelDrop: 0, hallTimeout: 0 };
  }

  resetCounters() {
    this.counters = {
      versionChecks: 0, versionErrors: 0, versionPrompts: 0,
      tokenExchanges: 0, tokenRefusals: 0,
      gateQueries: 0, gateErrors: 0,
      entries: 0, tokenEntries: 0, entryRefusals: 0,
      drops: 0, refusedByDrop: 0, kicks: 0,
      accountRequests: 0, accountFailures: 0,
      // Requests answered 404 ("not found"): a file the client names that the server lacks.
      notFound: 0,
    };
  }

  // Sets faults from name/value pairs (the test route's query or the --faults list).
  // Gives an error text for an unknown name or a bad value, changing nothing then.
  setFaults(pairs) {
    const next = Object.assign({}, this.faults);
    let now = false;
    for (const [name, raw] of Object.entries(pairs)) {
      const value = String(raw);
      if (name === 'now') {
        now = value === '1' || value === 'true';
      } else if (name === 'version') {
        if (!VERSION_MODES.includes(value)) return 'version must be one of ' + VERSION_MODES.join(', ');
        next.version = value;
      } else if (name === 'resources') {
        if (!RESOURCE_MODES.includes(value)) return 'resources must be one of ' + RESOURCE_MODES.join(', ');
        next.resources = value;
      } else if (name === 'duelDrop') {
        // The round at whose start the next duel drops its player's connection (0: none).
        const n = Number(value);
        if (!Number.isInteger(n) || n < 0 || n > 100) return 'duelDrop needs a round number from 0 to 100';
        next.duelDrop = n;
      } else if (name === 'hallTimeout') {
        // How long the hall's queues keep a player before "onHallTimeout" (0: the default wait).
        const n = Number(value);
        if (!Number.isInteger(n) || n < 0 || n > 3600000) return 'hallTimeout needs milliseconds from 0 to 3600000';
        next.hallTimeout = n;
      } else if (COUNTED.includes(name)) {
        const n = Number(value);
        if (!Number.isInteger(n) || n < 0 || n > 1000) return name + ' needs a count from 0 to 1000';
        if (name === 'drop' && n > 2) return 'drop is 0, 1 or 2';
        next[name] = n;
      } else {
        return 'unknown fault ' + name;
      }
    }
    this.faults = next;
    // "now": the first drop or the kick hits the connections bound at this moment.
    if (now && this.faults.drop > 0) {
      this.faults.drop -= 1;
      this.pendingNow.push('drop');
    }
    if (now && this.faults.kick > 0) {
      this.faults.kick -= 1;
      this.pendingNow.push('kick');
    }
    return null;
  }

  // Parses "name=value,name=value" (the command line's --faults).
  static parseFaultList(text) {
    const pairs = {};
    for (const part of String(text || '').split(',')) {
      if (!part.trim()) continue;
      const eq = part.indexOf('=');
      if (eq <= 0) return { error: 'fault "' + part + '" is not name=value' };
      pairs[part.slice(0, eq).trim()] = part.slice(eq + 1).trim();
    }
    return { pairs };
  }

  take(name) {
    if (this.faults[name] > 0) {
      this.faults[name] -= 1;
      return true;
    }
    return false;
  }

  // The token exchange: one stable uid per channel account, a fresh token every time.
  exchange(form) {
    this.counters.tokenExchanges += 1;
    const required = ['channelID', 'channelUserID', 'token', 'userID', 'username', 'productCode', 'version'];
    const missing = required.filter((k) => form[k] === undefined);
    if (missing.length > 0 || String(form.channelUserID) === '' || String(form.token) === '') {
      this.counters.tokenRefusals += 1;
      const what = missing.length > 0 ? missing.join(', ') : 'channelUserID/token';
      return { errcode: 400, errmsg: '登录信息不完整（' + what + '）' };
    }
    const key = String(form.channelID) + '/' + String(form.channelUserID);
    let entry = this.accounts.get(key);
    if (!entry) {
      entry = { uid: String(this.nextUid++), account: key, kind: this.playersKind };
      this.accounts.set(key, entry);
    }
    const token = crypto.randomBytes(16).toString('hex');
    this.tokens.set(token, { uid: entry.uid, account: key, kind: entry.kind, expiresAt: this.now() + this.tokenTtlMs });
    return { code: 200, uid: entry.uid, token };
  }

  // Makes the tokens of one account (or of every account) invalid; gives how many.
  expireTokens(account) {
    let n = 0;
    for (const [token, t] of this.tokens) {
      if (account === undefined || account === '' || t.account === account || t.uid === account) {
        this.tokens.delete(token);
        n += 1;
      }
    }
    return n;
  }

  gate(ports) {
    this.counters.gateQueries += 1;
    // Two drops: after the first, the reconnection cannot reach the connector
    // (the gate names a port where nothing listens), so the client meets two
    // failures in a row without an entry in flight.
    if (this.dropArmedForRefusal) {
      this.dropArmedForRefusal = false;
      this.counters.refusedByDrop += 1;
      this.counters.drops += 1;
      return { code: 200, host: '127.0.0.1', port: this.refusingPort || 1 };
    }
    if (this.take('gate')) {
      this.counters.gateErrors += 1;
      return { errcode: 500, errmsg: '服务器维护中，请稍后再试' };
    }
    return { code: 200, host: '127.0.0.1', port: ports.connector };
  }

  // A connector entry: what the connector does with it. With a token the token
  // decides the player; without one the given uid (the game tests' way in).
  enter(body) {
    this.counters.entries += 1;
    let uid;
    let account = null;
    let kind = 'new';
    if (body.token !== undefined && body.token !== null && body.token !== '') {
      this.counters.tokenEntries += 1;
      const t = this.tokens.get(String(body.token));
      if (!t || t.expiresAt <= this.now()) {
        if (t) this.tokens.delete(String(body.token));
        this.counters.entryRefusals += 1;
        return { refuse: { errcode: 401, errmsg: 'invalid token' } };
      }
      uid = t.uid;
      account = t.account;
      kind = t.kind || 'new';
    } else {
      uid = String(body.uid || 1);
    }
    let after = null;
    if (this.take('drop')) {
      after = 'drop';
      this.counters.drops += 1;
      if (this.take('drop')) this.dropArmedForRefusal = true;
    } else if (this.take('kick')) {
      after = 'kick';
      this.counters.kicks += 1;
    }
    this.entered.set(String(uid), { uid: String(uid), account, kind });
    this.lastEnteredUid = String(uid);
    return { uid, account, kind, after };
  }

  // A test route's question for a back-end ("battle" or "main"); answer(status, body) is called with its reply (or
  // a 504 when the back-end does not take it within the time).
  askBackend(type, task, answer, timeoutMs = 10000) {
    const id = this.nextTask++;
    const timer = setTimeout(() => {
      this.battleWaiting.delete(id);
      this.tasks[type] = this.tasks[type].filter((t) => t.id !== id);
      answer(504, { error: 'the ' + type + ' back-end did not answer' });
    }, timeoutMs);
    this.battleWaiting.set(id, (status, body) => {
      clearTimeout(timer);
      answer(status, body);
    });
    this.tasks[type].push(Object.assign({ id }, task));
  }

  askBattle(task, answer, timeoutMs = 10000) {
    this.askBackend('battle', task, answer, timeoutMs);
  }

  // The questions a back-end has not taken yet (taken once).
  takeTasks(type) {
    const tasks = this.tasks[type] || [];
    if (this.tasks[type]) this.tasks[type] = [];
    return tasks;
  }

  takeBattleTasks() {
    return this.takeTasks('battle');
  }

  battleAnswer(body) {
    const waiting = this.battleWaiting.get(Number(body && body.id));
    if (!waiting) return { code: 404 };
    this.battleWaiting.delete(Number(body.id));
    waiting(Number(body.status) || 200, body.body);
    return { code: 200 };
  }

  // The duel start route's task: the player (the last who entered without a uid) and the round to drop at (the
  // query's, else the fault duelDrop, which the duel uses up).
  duelStartTask(query) {
    const q = Object.assign({}, query);
    const uid = q.uid !== undefined && q.uid !== '' ? String(q.uid) : this.lastEnteredUid;
    delete q.uid;
    if ((q.drop === undefined || q.drop === '') && this.faults.duelDrop > 0) {
      q.drop = String(this.faults.duelDrop);
      this.faults.duelDrop = 0;
    }
    // A player who has not entered yet (a duel left for the login) is found by the token exchange's uid.
    let who = uid === null ? null : (this.entered.get(uid) || null);
    if (uid !== null && !who) {
      const known = Array.from(this.accounts.entries()).find(([, e]) => e.uid === uid);
      who = known ? { uid, account: known[0], kind: known[1].kind } : { uid };
    }
    return { kind: 'start', who, query: q };
  }

  // The drops and kicks asked for the connections bound now (taken once).
  takeNow() {
    const actions = this.pendingNow;
    this.pendingNow = [];
    for (const a of actions) {
      if (a === 'drop') {
        this.counters.drops += 1;
        // A second drop asked with it refuses the reconnection.
        if (this.take('drop')) this.dropArmedForRefusal = true;
      } else {
        this.counters.kicks += 1;
      }
    }
    return actions;
  }

  account() {
    this.counters.accountRequests += 1;
    if (this.take('account')) {
      this.counters.accountFailures += 1;
      return { fail: { errcode: 500, errmsg: '读取角色信息失败，请重新登录' } };
    }
    return { fail: null };
  }

  // Sets what the channel accounts made from now on are; gives an error text for an unknown kind.
  setPlayersKind(kind) {
    if (!PLAYER_KINDS.includes(String(kind))) return 'players must be one of ' + PLAYER_KINDS.join(', ');
    this.playersKind = String(kind);
    return null;
  }

  // The back-end tells a player's guide steps after each step passed.
  reportGuides(body) {
    if (!body || body.uid === undefined || !body.guides || typeof body.guides !== 'object') return { code: 400 };
    const entry = { uid: String(body.uid), guides: Object.assign({}, body.guides) };
    this.guided.set(entry.uid, entry);
    this.lastGuided = entry;
    return { code: 200 };
  }

  // The back-end tells what account a player was last told.
  reportAccount(body) {
    if (!body || body.uid === undefined || !body.accountInfo) return { code: 400 };
    const entry = { uid: String(body.uid), accountInfo: body.accountInfo };
    this.told.set(entry.uid, entry);
    this.lastTold = entry;
    return { code: 200 };
  }

  // The version check's reply for the client's version text.
  versionReply(form, urls, resourceId) {
    this.counters.versionChecks += 1;
    const mode = this.faults.version;
    if (mode === 'error') {
      this.counters.versionErrors += 1;
      return { errcode: 500, errmsg: '版本检查服务暂不可用' };
    }
    const current = typeof form.version === 'string' && form.version !== '' ? form.version : '0';
    const newer = Control.nextVersion(current);
    const version = {
      'min-version': current,
      'suggest-update': current,
      'max-version': current,
      'download-url': urls.download,
      'share-url': urls.share,
    };
    const data = {
      RESOUNRCE_SERVER: urls.resource,
      ERROR_LOG_SERVER: urls.errorLog,
      MD5_REMOTE: resourceId,
      PHP_SERVER_BASE: urls.web,
      version,
    };
    if (mode === 'hostile') {
      // A resource server the client must not fetch from: a local device behind a scheme it does not speak.
      data.RESOUNRCE_SERVER = 'file:///dev/zero?';
      return { code: 200, version: current, update: false, MD5_REMOTE: resourceId, data };
    }
    if (mode === 'suggest') {
      // No offer text: the client names max-version in its own.
      version['suggest-update'] = newer;
      version['max-version'] = newer;
    } else if (mode === 'force') {
      version['min-version'] = newer;
      version['suggest-update'] = newer;
      version['max-version'] = newer;
    } else if (mode === 'direct' || mode === 'direct-force') {
      data.directUser = { direct: true, force: mode === 'direct-force', 'update-text': '有新的版本可以下载，是否前往？',
        'download-url': urls.download };
    }
    if (mode !== 'none') this.counters.versionPrompts += 1;
    return { code: 200, version: current, update: mode !== 'none', MD5_REMOTE: resourceId, data };
  }

  // The version after v: its last number part one higher ("2.2.0" -> "2.2.1").
  static nextVersion(v) {
    const parts = String(v).split('.');
    const last = parseInt(parts[parts.length - 1], 10);
    parts[parts.length - 1] = String((Number.isFinite(last) ? last : 0) + 1);
    return parts.join('.');
  }

  snapshot() {
    return { faults: Object.assign({}, this.faults), pendingNow: this.pendingNow.slice(),
      counters: Object.assign({}, this.counters), accounts: this.accounts.size, tokens: this.tokens.size,
      players: this.playersKind };
  }
}

Control.VERSION_MODES = VERSION_MODES;
Control.PLAYER_KINDS = PLAYER_KINDS;
module.exports = Control;
