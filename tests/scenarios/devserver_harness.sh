#!/usr/bin/env bash
# zentrove-scenario --devserver without the client's start chain: the server
# comes up on a free port, the settings point at it, its routes answer the
# steps, virtual time is paced to real time, and the server is stopped after
# a run that held, after one that failed, and a server that refuses its
# arguments is reported.
#   devserver_harness.sh ZENTROVE_SCENARIO SCENARIO_DIR
set -uo pipefail
scenario="$1"
dir="$2"
out="$(mktemp)"
storage="$(mktemp -d)"
trap 'rm -rf "$out" "$storage"' EXIT
fail() { echo "FAIL: $*"; echo "-- output:"; cat "$out"; exit 1; }
port_of() { sed -n 's/^devserver on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$out" | head -1; }
stopped() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

start=$(date +%s%N)
# The file names the server's arguments itself ("devserver": {"args": ...}).
"$scenario" --devserver "$dir/devserver_harness.json" >"$out" 2>&1
code=$?
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$code" = 0 ] || fail "the harness scenario gave exit $code"
port="$(port_of)"
[ -n "$port" ] || fail "no line naming the server's port"
stopped "$port" || fail "the server on $port still answers after the run"
# The scenario advances 1500 virtual ms; paced, that cannot take less real time.
[ "$elapsed_ms" -ge 1500 ] || fail "1500 virtual ms passed in $elapsed_ms real ms"

"$scenario" --devserver "$dir/devserver_failing.json" >"$out" 2>&1
code=$?
[ "$code" = 1 ] || fail "a failing step gave exit $code"
grep -q '^FAIL 2 .*counters.gateQueries is 0, wanted 5' "$out" || fail "no clear message for the failed step"
grep -q '^skip 3 ' "$out" || fail "the step after the failure was not skipped"
grep -q '^1 of 3 steps held' "$out" || fail "no summary"
port="$(port_of)"
[ -n "$port" ] && stopped "$port" || fail "the server was not stopped after the failure"

"$scenario" --devserver --devserver-arg --faults=nosuch=1 "$dir/devserver_failing.json" >"$out" 2>&1
code=$?
[ "$code" = 1 ] || fail "a server refusing its arguments gave exit $code"
grep -q 'the simulated server did not start' "$out" || fail "no message for the refused arguments"

"$scenario" --devserver-arg --faults=gate=1 "$dir/devserver_failing.json" >"$out" 2>&1
code=$?
[ "$code" = 2 ] || fail "--devserver-arg without --devserver gave exit $code"
"$scenario" --storage "$storage" "$dir/devserver_failing.json" >"$out" 2>&1
code=$?
[ "$code" = 1 ] || fail "a server step without a server gave exit $code"
grep -q 'runs only against the simulated server' "$out" || fail "no message for a server step without a server"
# A stop signal ends a run at once, paced or not, with the server stopped: timeout sends SIGTERM after 2 s
# and kills only a runner that is still there 20 s later. The run waits a day: unpaced, idle frames cost
# next to nothing, and a shorter wait could end before the signal.
timeout --preserve-status -k 20 2 "$scenario" --devserver "$dir/long_wait.json" >"$out" 2>&1
code=$?
[ "$code" = 143 ] || fail "a paced run given SIGTERM gave exit $code (143 wanted)"
grep -q '^stopped by signal 15 at step' "$out" || fail "no line for the stop"
port="$(port_of)"
[ -n "$port" ] && stopped "$port" || fail "the server was not stopped after SIGTERM"
timeout --preserve-status -k 20 2 "$scenario" --storage "$storage" "$dir/long_wait.json" >"$out" 2>&1
code=$?
[ "$code" = 143 ] || fail "an unpaced run given SIGTERM gave exit $code (143 wanted)"

# A server that takes the connection and never answers fails the server step after its answerMs of real
# time: a listener that accepts and reads nothing stands at the HTTP port of base port N (N + 5).
listener_out="$(mktemp)"
python3 -c '
import socket, sys
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen(8)
print(s.getsockname()[1], flush=True)
held = []
while True:
    held.append(s.accept()[0])
' >"$listener_out" &
listener=$!
for _ in $(seq 100); do [ -s "$listener_out" ] && break; sleep 0.05; done
http_port="$(head -1 "$listener_out")"
rm -f "$listener_out"
[ -n "$http_port" ] && [ "$http_port" -gt 5 ] || { kill "$listener"; fail "no silent listener"; }
timeout -k 20 60 "$scenario" --devserver-base $((http_port - 5)) "$dir/devserver_silent.json" >"$out" 2>&1
code=$?
kill "$listener" 2>/dev/null
wait "$listener" 2>/dev/null
[ "$code" = 1 ] || fail "a server step against a silent server gave exit $code"
grep -q '^FAIL 1 .*no answer (none within 1000 ms of real time' "$out" || fail "no clear message for the silent server"
grep -q '^ok 2 ' "$out" || fail "the run did not go on after the silent server"

echo "devserver harness: all cases passed"
