#!/usr/bin/env bash
# zentrove-pomelo-probe against tools/devserver on a free base port.
set -euo pipefail
probe="$1"
run="$2"
devdir="$(dirname "$run")"
if [ ! -d "$devdir/node_modules/pomelo" ]; then echo "devserver not installed"; exit 77; fi

base=""
for _ in $(seq 1 50); do
  candidate=$(( (RANDOM % 1200 + 2000) * 10 ))  # below the ephemeral range
  busy=0
  for i in 0 1 2 3 4 5; do
    if (exec 3<>"/dev/tcp/127.0.0.1/$((candidate + i))") 2>/dev/null; then busy=1; break; fi
  done
  if [ "$busy" = 0 ]; then base=$candidate; break; fi
done
[ -n "$base" ] || { echo "no free base port"; exit 1; }

out="$(mktemp)"
"$run" --base-port "$base" >"$out" 2>/dev/null &
server=$!
trap 'kill -TERM $server 2>/dev/null || true; wait $server 2>/dev/null || true; rm -f "$out"' EXIT
for _ in $(seq 1 400); do
  if grep -q '"ready":true' "$out"; then break; fi
  sleep 0.1
done
grep -q '"ready":true' "$out" || { echo "devserver did not start"; exit 1; }
port=$(( base + 1 ))

fail() { echo "FAIL: $*"; exit 1; }

reply="$("$probe" 127.0.0.1 "$port" connector.entryHandler.enter '{"uid":7}')" || fail "request exit $?"
[ "$(printf '%s\n' "$reply" | wc -l)" = 1 ] || fail "more than one line: $reply"
case "$reply" in *'"code":200'*'"uid":7'*) ;; *) fail "unexpected reply: $reply" ;; esac

cards="$("$probe" 127.0.0.1 "$port" main.demoHandler.getDemoCards '{"count":3}')" || fail "schema request exit $?"
case "$cards" in *'"name":"card-2"'*) ;; *) fail "unexpected schema reply: $cards" ;; esac

push="$("$probe" 127.0.0.1 "$port" connector.entryHandler.push '{"body":{"hello":"probe"}}' --wait-push onTestPush)" \
  || fail "push exit $?"
[ "$push" = '{"hello":"probe"}' ] || fail "unexpected push: $push"

notified="$("$probe" 127.0.0.1 "$port" main.cardHandler.echo '{}' --notify)" || fail "notify exit $?"
[ "$notified" = '{"notified":"main.cardHandler.echo"}' ] || fail "unexpected notify output: $notified"

set +e
"$probe" 127.0.0.1 "$((base + 9))" connector.entryHandler.enter '{}' >/dev/null 2>"$out.err"
code=$?
set -e
[ "$code" = 2 ] || fail "refused connection gave exit $code"
grep -q "connection failed" "$out.err" || fail "no clear message: $(cat "$out.err")"
"$probe" 127.0.0.1 "$port" connector.entryHandler.silent '{}' --timeout 1500 >/dev/null 2>"$out.err" && fail "time-out gave exit 0"
grep -q "timed out" "$out.err" || fail "no time-out message: $(cat "$out.err")"
rm -f "$out.err"
echo "probe: all cases passed"
