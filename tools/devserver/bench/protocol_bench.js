'use strict';
// Throughput of the framework's own codecs on the client benchmark's messages.
//   node protocol_bench.js --fixtures   prints the schema and the 200-card reply
//   node protocol_bench.js [seconds] [op,op,...]
//                                       prints {operation: operations per second},
//                                       for the named operations or all of them
//   node protocol_bench.js --serve       reads lines "operation seconds", answers
//                                       each with {operation: operations per second}
const path = require('path');
const zlib = require('zlib');
const { Package, Message } = require('pomelo-protocol');
const Protobuf = require('pomelo-protobuf');
const cards = require('../cards');

const route = 'main.demoHandler.getDemoCards';
const jsonRoute = 'main.cardHandler.echo';  // no schema: JSON bodies
const protos = Protobuf.parse(require(path.join(__dirname, '..', 'config', 'serverProtos.json')));
const reply = { code: 200, cards: cards(200), owner: { uid: 1, name: '玩家' } };

if (process.argv[2] === '--fixtures') {
  process.stdout.write(JSON.stringify({ route, jsonRoute, protos, reply }) + '\n');
  process.exit(0);
}

const seconds = process.argv[2] === '--serve' ? 0 : parseFloat(process.argv[2] || '1');
const only = process.argv[3] ? new Set(process.argv[3].split(',')) : null;
Protobuf.init({ encoderProtos: protos, decoderProtos: protos });

const schemaBody = Protobuf.encode(route, reply);
const jsonText = JSON.stringify(reply);
const responseMsg = Message.encode(5, Message.TYPE_RESPONSE, 0, null, zlib.deflateRawSync(Buffer.from(jsonText, 'utf8')));
const dataPackage = Package.encode(Package.TYPE_DATA, responseMsg);
const heartbeat = Package.encode(Package.TYPE_HEARTBEAT);

let sink = 0;
const ops = {
  heartbeat_package_encode: () => { sink += Package.encode(Package.TYPE_HEARTBEAT).length; },
  heartbeat_package_decode: () => { sink += Package.decode(heartbeat).type; },
  cards_package_encode: () => { sink += Package.encode(Package.TYPE_DATA, responseMsg).length; },
  cards_package_decode: () => { sink += Package.decode(dataPackage).body.length; },
  cards_message_encode: () => {
    sink += Message.encode(5, Message.TYPE_REQUEST, 0, jsonRoute, Buffer.from(JSON.stringify(reply), 'utf8')).length;
  },
  cards_message_decode: () => {
    const m = Message.decode(responseMsg);
    sink += JSON.parse(zlib.inflateRawSync(m.body).toString('utf8')).cards.length;
  },
  cards_schema_encode: () => { sink += Protobuf.encode(route, reply).length; },
  cards_schema_decode: () => { sink += Protobuf.decode(route, schemaBody).cards.length; },
};

const warmed = new Set();
function measure(name, secs) {
  const fn = ops[name];
  if (!warmed.has(name)) {
    const warm = Date.now() + 200;
    while (Date.now() < warm) fn();
    warmed.add(name);
  }
  let n = 0;
  const start = process.hrtime.bigint();
  const end = start + BigInt(Math.round(secs * 1e9));
  let now = start;
  while (now < end) {
    for (let i = 0; i < 16; i++) fn();
    n += 16;
    now = process.hrtime.bigint();
  }
  return n / (Number(now - start) / 1e9);
}

if (process.argv[2] === '--serve') {
  // One process for a whole interleaved run: no start-up between rounds.
  const rl = require('readline').createInterface({ input: process.stdin });
  rl.on('line', (line) => {
    const [name, secs] = line.trim().split(/\s+/);
    const out = {};
    if (ops[name]) out[name] = measure(name, parseFloat(secs || '0.2'));
    out._sink = sink > 0;
    process.stdout.write(JSON.stringify(out) + '\n');
  });
} else {
  const out = {};
  for (const name of Object.keys(ops)) {
    if (only && !only.has(name)) continue;
    out[name] = measure(name, seconds);
  }
  out._sink = sink > 0;
  process.stdout.write(JSON.stringify(out) + '\n');
}
