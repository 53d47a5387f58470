#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (tests/fuzz/corpus/<target>/):
a few well-formed inputs and a few broken ones each, all made here.
Run again after changing it; the files are kept in the repository."""
import json
import os
import struct
import zlib

here = os.path.dirname(os.path.abspath(__file__))


def put(target, name, data):
    folder = os.path.join(here, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode()
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def deflate(data):
    c = zlib.compressobj(9, zlib.DEFLATED, -15)
    return c.compress(data) + c.flush()


def varint(n):
    out = bytearray()
    while True:
        b = n & 0x7F
        n >>= 7
        if n:
            out.append(b | 0x80)
        else:
            out.append(b)
            return bytes(out)


def zigzag(n):
    return n * 2 if n >= 0 else -n * 2 - 1


# --- handshake: reply JSON, a 0 byte, then one data message body.
protos = {
    "server": {
        "s.route": {
            "n": {"option": "optional", "type": "sInt32", "tag": 1},
            "s": {"option": "repeated", "type": "string", "tag": 2},
            "node": {"option": "optional", "type": "Node", "tag": 3},
            "__tags": {"1": "n", "2": "s", "3": "node"},
            "__messages": {},
        },
        "message Node": {
            "v": {"option": "optional", "type": "uInt32", "tag": 1},
            "__tags": {"1": "v"},
            "__messages": {},
        },
    },
    "client": {
        "c.route": {
            "n": {"option": "required", "type": "sInt32", "tag": 1},
            "s": {"option": "optional", "type": "string", "tag": 2},
            "__tags": {"1": "n", "2": "s"},
            "__messages": {},
        }
    },
}
good = {"code": 200, "sys": {"heartbeat": 3, "dict": {"s.route": 1, "c.route": 2, "j.route": 3}, "protos": protos}}
hs = json.dumps(good).encode()
schema_body = b"\x08" + varint(zigzag(-5)) + b"\x12\x03abc" + b"\x1a\x02\x08\x07"
put("handshake_fuzz", "schema_push", hs + b"\0" + b"\x07\x00\x01" + schema_body)
put("handshake_fuzz", "json_push", hs + b"\0" + b"\x07\x00\x03" + deflate(b'{"hello":[1,2,3]}'))
put("handshake_fuzz", "named_push", hs + b"\0" + b"\x06\x07s.route" + schema_body)
put("handshake_fuzz", "plain", json.dumps({"code": 200, "sys": {"heartbeat": 30}}))
put("handshake_fuzz", "refused", json.dumps({"code": 500}))
put("handshake_fuzz", "truncated", hs[: len(hs) // 2])
put("handshake_fuzz", "dict_not_object", json.dumps({"code": 200, "sys": {"dict": [1, 2], "protos": "x"}}))
bad_protos = {"server": {"s.route": {"n": {"option": "repeated", "type": "Nope", "tag": -1}, "__tags": {"x": "n"}}}}
put("handshake_fuzz", "bad_schema", json.dumps({"code": 200, "sys": {"dict": {"s.route": 70000}, "protos": bad_protos}})
    + "\0" + "\x07\x11\x70\x0a\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff")
put("handshake_fuzz", "short_message", hs + b"\0" + b"\x07\x00")

# --- mp3: MPEG audio frames with silent (all zero) side info and data.
def frame(header, length):
    return header + bytes(length - len(header))


mpeg1 = frame(b"\xff\xfb\x90\x64", 417)  # MPEG-1 layer III, 128 kbit/s, 44.1 kHz, joint stereo
mpeg2 = frame(b"\xff\xf3\x48\xc4", 144)  # MPEG-2 layer III, 32 kbit/s, 16 kHz, mono
id3 = b"ID3\x03\x00\x00" + bytes([0, 0, 0, 20]) + b"TIT2" + struct.pack(">I", 6) + b"\0\0\0seed" + bytes(2)
put("mp3_fuzz", "mpeg1_frames.mp3", mpeg1 * 8)
put("mp3_fuzz", "mpeg2_mono.mp3", mpeg2 * 12)
put("mp3_fuzz", "id3_then_frames.mp3", id3 + mpeg1 * 4)
put("mp3_fuzz", "truncated_frame.mp3", mpeg1 * 2 + mpeg1[:100])
put("mp3_fuzz", "id3_oversized.mp3", b"ID3\x04\x00\x00\x7f\x7f\x7f\x7f" + mpeg1)
put("mp3_fuzz", "bad_header.mp3", b"\xff\xfb\xff\xff" + bytes(60) + b"\xff\xe0\x00\x00" * 8)
put("mp3_fuzz", "garbage_between.mp3", mpeg1 + b"junkjunk" * 9 + mpeg1)

# --- asset groups: the first byte picks the kind (see assetgroup_fuzz.cpp).
kinds = ["json", "cmds", "anims", "pex", "sxml", "xml", "mp3", "png", "jpg", "gtx"]


def asset(name, kind, content):
    put("assetgroup_fuzz", name, bytes([kinds.index(kind)]) + (content.encode() if isinstance(content, str) else content))


asset("json", "json", '{"cards":[{"id":1,"name":"a"},{"id":2}],"v":1.5}')
asset("json_broken", "json", '{"cards":[{"id":1,')
asset("cmds", "cmds", json.dumps([{"subroute": "onRoundStart", "msgIndex": 1, "roundNum": 1},
                                  {"subroute": "onDuelEnd", "msgIndex": 2}]))
asset("anims", "anims", json.dumps([{"name": "hero_idle", "frames": [0, 1, 2]}, {"name": "hero_hit"}]))
asset("anims_not_list", "anims", '{"name":"x"}')
asset("pex", "pex", '<?xml version="1.0"?><particleEmitterConfig><texture name="f.png"/>'
      '<maxParticles value="20"/><duration value="-1"/><particleLifeSpan value="1"/>'
      '<startColor red="1" green="0.5" blue="0" alpha="1"/></particleEmitterConfig>')
asset("pex_unclosed", "pex", "<particleEmitterConfig><maxParticles value=")
asset("sxml", "sxml", '<Sprites><Sprite name="a" x="1" y="2"/></Sprites>')
asset("atlas", "xml", '<TextureAtlas imagePath="atlas.png"><SubTexture name="a_01" x="0" y="0" width="2" height="2"/>'
      '<SubTexture name="a_02" x="2" y="0" width="2" height="2" frameX="-1" frameY="0" frameWidth="3" frameHeight="2"/>'
      "</TextureAtlas>")
asset("atlas_outside", "xml", '<TextureAtlas imagePath="atlas.png"><SubTexture name="b" x="-5" y="3" width="99999" height="2"/></TextureAtlas>')
asset("atlas_no_image", "xml", '<TextureAtlas imagePath="../../nothere.png"/>')
asset("mp3", "mp3", mpeg1 * 3)


def png(w, h):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\0" + bytes([0x33, 0x66, 0x99, 0xFF]) * w for _ in range(h))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


asset("png", "png", png(3, 2))
asset("png_truncated", "png", png(3, 2)[:40])
asset("png_huge", "png", png(1, 1)[:16] + struct.pack(">II", 100000, 100000) + png(1, 1)[24:])
asset("jpg_header_only", "jpg", b"\xff\xd8\xff\xc0\x00\x11\x08\x00\x10\x00\x10\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01\xff\xd9")
asset("gtx_broken", "gtx", "ZGTX....")

# --- version check replies.
def reply(data):
    return json.dumps({"data": data})


version = {"min-version": "1.0.0", "suggest-update": "1.2.0", "max-version": "1.2.3",
           "download-url": "http://example.invalid/get", "update-text": "new", "too-lower-text": "old"}
put("versioncheck_fuzz", "ok", reply({"version": version, "server": {"resource": "http://127.0.0.1:9/"}}))
put("versioncheck_fuzz", "direct", reply({"version": version, "directUser": {"direct": 1, "force": 1, "update-text": "go",
                                                                          "download-url": "http://example.invalid/apk"}}))
put("versioncheck_fuzz", "numbers", reply({"version": {"min-version": 2, "suggest-update": 1.5, "max-version": 10}}))
put("versioncheck_fuzz", "odd_versions", reply({"version": {"min-version": "1..2", "suggest-update": "01.2.x",
                                                            "max-version": "99999999999999999999999.1"}}))
put("versioncheck_fuzz", "error", json.dumps({"errcode": 202}))
put("versioncheck_fuzz", "version_not_object", reply({"version": "1.0"}))
put("versioncheck_fuzz", "truncated", reply({"version": version})[:30])

# --- battle command stream: one pushed body per line.
def lines(*commands):
    return "\n".join(c if isinstance(c, str) else json.dumps(c) for c in commands)


duel = {"duelid": "d1", "myPlayerName": "player1", "currentRound": 1,
        "player1": {"uid": 1, "remainSoldierNum": 10, "cardList": [{"cardid": 2031}]},
        "player2": {"uid": 2, "remainSoldierNum": 9, "cardList": [{"cardid": 2031}, {"cardid": 1001}]}}
round1 = {"roundNum": 1, "state": 1, "myPlayerName": "player1", "firstPlayerName": "player2"}
put("battlecommands_fuzz", "a_duel", lines(
    {"subroute": "onDuelStart", "msgIndex": 1, "duelid": "d1", "duel": duel},
    {"subroute": "onRoundStart", "msgIndex": 2, "duelid": "d1", "round": round1},
    {"subroute": "onPlayerChoosed", "msgIndex": 3, "duelid": "d1", "choose": {"playerName": "player2", "cardIndex": 1}},
    {"subroute": "onChooseTimeout", "msgIndex": 4, "duelid": "d1", "chooseStartTime": 1000, "chooseTotalTime": 20},
    {"subroute": "onRoundEnd", "msgIndex": 5, "duelid": "d1", "round": dict(round1, state=3)},
    {"subroute": "onDuelEnd", "msgIndex": 6, "duelid": "d1", "duelEnd": {"winner": "player1"}}))
put("battlecommands_fuzz", "out_of_order", lines(
    {"subroute": "onRoundStart", "msgIndex": 3, "round": round1},
    {"subroute": "onBroadcastDuel", "msgIndex": 2, "duel": duel},
    {"subroute": "onBroadcastDuel", "msgIndex": 2, "duel": duel},
    {"subroute": "onReloadDuel", "startTime": 12345, "round": round1, "duel": duel}))
put("battlecommands_fuzz", "hostile_fields", lines(
    {"subroute": "onPlayerChoosed", "msgIndex": -7, "choose": {"playerName": None, "cardIndex": 99999999}},
    {"subroute": "onRoundStart", "msgIndex": 1e300, "round": {"roundNum": "x", "state": [1]}},
    {"subroute": "onDuelStart", "msgIndex": "9", "duel": "not a duel"},
    {"subroute": 5, "msgIndex": {}}))
put("battlecommands_fuzz", "not_records", lines("[1,2,3]", "null", "{\"subroute\":\"onDuelEnd\"", "plain text", "\"s\""))
put("battlecommands_fuzz", "unknown_and_other_duel", lines(
    {"subroute": "onSomethingNew", "msgIndex": 1},
    {"subroute": "onDuelStart", "msgIndex": 2, "duelid": "d1", "duel": duel},
    {"subroute": "onRoundEnd", "msgIndex": 3, "duelid": "other", "round": round1}))

# --- login replies: the token exchange's body, the gate's body, the connector entry's reply.
put("login_fuzz", "granted", lines({"code": 200, "uid": 1001, "token": "t-1"},
                                   {"code": 200, "host": "127.0.0.1", "port": 3010},
                                   {"code": 200, "uid": "1001"}))
put("login_fuzz", "refused_token", lines({"code": 500, "errcode": 401, "errmsg": "过期"},
                                         {"code": 200, "host": "127.0.0.1", "port": "3010"},
                                         {"code": 500, "errcode": 401}))
put("login_fuzz", "gate_down", lines({"uid": "7", "token": "t"}, {"errcode": 202}, {"code": 200}))
put("login_fuzz", "gate_unusable", lines({"uid": [1], "token": {"a": 1}},
                                         {"host": "", "port": 70000}, "plain text"))
put("login_fuzz", "odd_types", lines("[]", {"host": 5, "port": 3010.5, "errmsg": None},
                                     {"uid": {"x": 1}, "errcode": "401", "errmsg": ["a"]}))
put("login_fuzz", "not_json", "<html>\n{\"host\":\"a\"\n\x00\x01")

# --- JSON texts for the fast reader against the reference one.
put("jsontext_fuzz", "cards", json.dumps({"code": 200, "cards": [
    {"id": 100000 + i, "cardId": 2000 + i, "level": 1, "name": "card-%d" % i, "power": -50 + i, "rate": 0.5}
    for i in range(3)], "owner": {"uid": 1, "name": "玩家"}}, ensure_ascii=False))
put("jsontext_fuzz", "numbers", "[0,-0,1,-1,9223372036854775807,-9223372036854775808,18446744073709551615,"
    "18446744073709551616,-9223372036854775809,0.1,-0.0,1E2,1e-400,1.7976931348623157e308,4.9e-324,1e400]")
put("jsontext_fuzz", "escapes", r'{"a":"\"\\\/\b\f\n\r\t\u0000\u00e9\ud83d\ude00","b":"\ud800"}')
put("jsontext_fuzz", "repeated_keys", '{"a":1,"b":2,"a":{"x":[1,{"x":2,"x":3}]}}')
put("jsontext_fuzz", "bad_utf8", b'["\xff","\xc0\x80","\xed\xa0\x80","\xe4\xbd"]')
put("jsontext_fuzz", "bom", b'\xef\xbb\xbf{"a":[true,false,null]}')
put("jsontext_fuzz", "deep", "[" * 1030 + "]" * 1030)
put("jsontext_fuzz", "broken", '{"a":[1,2,],"b":01,"c":"open')
put("jsontext_fuzz", "many_keys", "{" + ",".join('"k%d":%d' % (i, i) for i in range(20)) + ',"k3":[3],"k0":{"k0":0,"k0":1}}')
put("jsontext_fuzz", "alike_keys", '{"axb":1,"ayb":2,"azb":3,"ayb":4,"a\\u0078b":{"n":[1]},"":0,"":1}')

# --- raw deflate streams: a server's body (one block with its own codes), its
# cut and over-long forms, and blocks of the other kinds.
cards_text = json.dumps({"code": 200, "cards": [
    {"id": 100000 + i, "cardId": 2000 + (i % 97) * 10, "level": 1 + i % 40, "name": "card-%d" % i,
     "rate": 0.5 + i / 400} for i in range(60)]}).encode()
cards_body = deflate(cards_text)
put("inflate_fuzz", "one_block", cards_body)
put("inflate_fuzz", "one_block_trailing", cards_body + b"\x00")
put("inflate_fuzz", "one_block_cut", cards_body[:len(cards_body) // 2])
put("inflate_fuzz", "fixed_block", deflate(b"short text, short text"))
stored = zlib.compressobj(0, zlib.DEFLATED, -15)
put("inflate_fuzz", "stored_block", stored.compress(b"stored") + stored.flush())
put("inflate_fuzz", "too_many_codes", b"\xfd\x03\x00")

# --- messages: a response (even ids read JSON) and a push with deflated JSON bodies.
put("message_fuzz", "json_response", b"\x04\x06" + cards_body)
put("message_fuzz", "json_push", b"\x07\x00\x01" + deflate(b'{"event":"x","n":[1,2,{"a":null}]}'))
