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
source "$here/devserver_up.sh"
trap 'devserver_down; rm -rf "$work"' EXIT
devserver_up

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
