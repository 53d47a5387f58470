#!/usr/bin/env bash
# A free fight between two players end to end: one simulated server of players past the tutorial, two headless
# clients at once, each a new player. pvp_duel_a.json goes from the hub through the hall to the free-fight lobby,
# starts matchmaking and waits; once it waits in the server's queue, pvp_duel_b.json does the same and the two are
# paired. Both play the duel out by automatic play (the battle screen's own choices, sent by each client) and reach
# the result screen, A (who waited first and opens the duel; equal decks and choices leave equal lives, which go to
# the side that opened) as the winner and B as the loser; the server's record of each side says the same of one
# duel.
# With "load" every core is kept busy beside both runs.
#   pvp_duel.sh ZENTROVE_SCENARIO DEVSERVER_RUN SCENARIO_DIR [load]
set -euo pipefail
scenario="$1"
run="$2"
dir="$3"
load="${4:-}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/free_base_port.sh"

work="$(mktemp -d)"
busy=()
clients=()
source "$here/devserver_up.sh"
cleanup() {
  for pid in "${clients[@]}" "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${clients[@]}" "${busy[@]}"; do wait "$pid" 2>/dev/null || true; done
  devserver_down
  rm -rf "$work"
}
trap cleanup EXIT
devserver_up --players veteran
http="http://127.0.0.1:$((base + 5))"
if [ "$load" = load ]; then
  for _ in $(seq "$(nproc)"); do
    bash -c 'while :; do :; done' &
    busy+=($!)
  done
  echo "pvp duel: $(nproc) busy loops beside both runs"
fi

# The field of a JSON reply at a dotted path (a number indexes a list), empty when absent.
field() {
  python3 -c '
import json, sys
v = json.load(sys.stdin)
for k in sys.argv[1].split("."):
    if isinstance(v, list) and k.isdigit() and int(k) < len(v): v = v[int(k)]
    elif isinstance(v, dict) and k in v: v = v[k]
    else: v = ""; break
print(v if not isinstance(v, bool) else str(v).lower())' "$1"
}

fail() {
  echo "FAILED: $1"
  for name in a b; do
    [ -f "$work/$name.log" ] && { echo "-- client $name (last lines):"; tail -n 30 "$work/$name.log"; }
  done
  echo "-- the simulated server's log (last lines):"
  tail -n 40 "$work/devserver.log"
  exit 1
}

echo "== pvp_duel_a.json"
"$scenario" --devserver-base "$base" --storage "$work/storage_a" "$dir/pvp_duel_a.json" >"$work/a.log" 2>&1 &
a=$!
clients+=($a)
# A waits in the free fights' queue before B starts.
uid_a=""
for _ in $(seq 1 1800); do
  uid_a="$(curl -s "$http/_test/hall" | field queues.free.0 || true)"
  [ -n "$uid_a" ] && break
  kill -0 $a 2>/dev/null || break
  sleep 0.1
done
[ -n "$uid_a" ] || fail "client A never waited in the free fights' queue"
echo "A ($uid_a) waits in the queue"

echo "== pvp_duel_b.json"
"$scenario" --devserver-base "$base" --storage "$work/storage_b" "$dir/pvp_duel_b.json" >"$work/b.log" 2>&1 &
b=$!
clients+=($b)
status_a=0
status_b=0
wait $a || status_a=$?
wait $b || status_b=$?
clients=()
cat "$work/a.log"
cat "$work/b.log"
[ "$status_a" = 0 ] || fail "client A's scenario (exit $status_a; its first FAIL line names the step)"
[ "$status_b" = 0 ] || fail "client B's scenario (exit $status_b; its first FAIL line names the step)"

# One duel, opposite sides, opposite outcomes.
duel_a="$(curl -s "$http/_test/duel?uid=$uid_a")"
uid_b="$(echo "$duel_a" | field opponentUid)"
[ -n "$uid_b" ] && [ "$uid_b" != "$uid_a" ] || fail "A's duel names no other player: $duel_a"
duel_b="$(curl -s "$http/_test/duel?uid=$uid_b")"
[ "$(echo "$duel_a" | field duelid)" = "$(echo "$duel_b" | field duelid)" ] || fail "two duels: $duel_a / $duel_b"
[ "$(echo "$duel_a" | field battleType)" = 2 ] || fail "not a free fight: $duel_a"
[ "$(echo "$duel_a" | field ended)" = true ] || fail "the duel did not end: $duel_a"
[ "$(echo "$duel_a" | field myPlayerName)" = player1 ] || fail "A is not player1: $duel_a"
[ "$(echo "$duel_b" | field myPlayerName)" = player2 ] || fail "B is not player2: $duel_b"
[ "$(echo "$duel_a" | field myWin)" = true ] || fail "A did not win: $duel_a"
[ "$(echo "$duel_b" | field myWin)" = false ] || fail "B did not lose: $duel_b"
# Every round's two choices came from the clients (their automatic play chooses through the battle screen), none
# made by the server for a side whose time ran out.
echo "$duel_a" | python3 -c '
import json, sys
d = json.load(sys.stdin)
rounds = d["rounds"]
assert len(rounds) == 4, "rounds: %d" % len(rounds)
for r in rounds:
    for side in ("player1Choose", "player2Choose"):
        c = r[side]
        assert c and not c.get("timeout") and not c.get("autoBattle"), "round %s %s: %s" % (r["roundNum"], side, c)
assert d["counters"]["chooseCardFight"] == 8 and d["counters"]["chooseErrors"] == 0, d["counters"]
' || fail "the choices were not both clients' own: $duel_a"
echo "pvp duel: $uid_a won and $uid_b lost one free fight against each other, both on the result screen"
