#!/usr/bin/env bash
# A scenario against the simulated server with every core busy: as many busy
# loops as the machine has cores run beside it for the whole run, so the
# client's loop, the server and the battle process all get less time than
# they want. The scenario must hold all the same.
#   under_load.sh ZENTROVE_SCENARIO SCENARIO.json
set -uo pipefail
scenario="$1"
file="$2"
busy=()
stop_busy() {
    for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${busy[@]}"; do wait "$pid" 2>/dev/null; done
}
trap stop_busy EXIT
cores="$(nproc)"
for _ in $(seq "$cores"); do
    bash -c 'while :; do :; done' &
    busy+=($!)
done
echo "under_load: $cores busy loops beside $(basename "$file")"
"$scenario" --devserver "$file"
