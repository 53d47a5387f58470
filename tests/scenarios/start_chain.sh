#!/usr/bin/env bash
# The start chain end to end: one simulated server, the client (the scenario
# runner, headless) with a fresh storage folder through role creation to play,
# then again on the same storage: automatic login, no role creation.
#   start_chain.sh ZENTROVE_SCENARIO DEVSERVER_RUN SCENARIO_DIR
set -euo pipefail
scenario="$1"
run="$2"
dir="$3"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/free_base_port.sh"

work="$(mktemp -d)"
"$run" --base-port "$base" >"$work/ready" 2>"$work/devserver.log" &
server=$!
trap 'kill -TERM $server 2>/dev/null || true; wait $server 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 1 600); do
  if grep -q '"ready":true' "$work/ready"; then break; fi
  kill -0 $server 2>/dev/null || break
  sleep 0.1
done
grep -q '"ready":true' "$work/ready" || { echo "the simulated server did not start:"; cat "$work/devserver.log"; exit 1; }

play() {
  local name="$1"
  echo "== $name"
  if ! "$scenario" --devserver-base "$base" --storage "$work/storage" "$dir/$name"; then
    echo "FAILED: $name (the first FAIL line above names the step the chain did not reach)"
    echo "-- the simulated server's log (last lines):"
    tail -n 40 "$work/devserver.log"
    exit 1
  fi
}
play start.json
play start_again.json
echo "start chain: both runs arrived in play"
