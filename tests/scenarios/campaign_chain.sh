#!/usr/bin/env bash
# The campaign end to end in two runs of the client on one simulated server
# (players past the tutorial) and one storage folder: campaign.json plays
# level 1-1 and opens 1-2; campaign_again.json, a new start of the client,
# finds that progress kept by the server. With "load" every core is kept busy
# beside both runs.
#   campaign_chain.sh ZENTROVE_SCENARIO DEVSERVER_RUN SCENARIO_DIR [load]
set -euo pipefail
scenario="$1"
run="$2"
dir="$3"
load="${4:-}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/free_base_port.sh"

work="$(mktemp -d)"
busy=()
source "$here/devserver_up.sh"
cleanup() {
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${busy[@]}"; do wait "$pid" 2>/dev/null || true; done
  devserver_down
  rm -rf "$work"
}
trap cleanup EXIT
devserver_up --players veteran
if [ "$load" = load ]; then
  for _ in $(seq "$(nproc)"); do
    bash -c 'while :; do :; done' &
    busy+=($!)
  done
  echo "campaign chain: $(nproc) busy loops beside both runs"
fi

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
play campaign.json
play campaign_again.json
echo "campaign chain: 1-1 won and 1-2 opened, and found again by the second run"
