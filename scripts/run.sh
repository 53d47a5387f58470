#!/usr/bin/env bash
# Sets up the machine, builds the client, starts the simulated game server on
# loopback and runs the client against it.
#   With a display: the client in a window; the player logs in and creates the role.
#   Without one (or with --headless): the client plays tests/scenarios/hub.json
#   through zentrove-scenario (login as a seasoned player, the hub by day or by
#   night, its buttons, logging out and in again) as an Android device with a
#   fresh storage folder, then tests/scenarios/duel.json (a duel against the
#   computer played to its result screen and back to the hub).
# Headless, each scenario starts its own server with what its file names (seasoned players,
# --players veteran, so a login lands on the hub), as ctest runs it.
# Arguments go to the client (for example --headless --seconds 10).
# ZENTROVE_BASE_PORT picks the windowed run's server ports.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

headless=0
for a in "$@"; do
    if [ "$a" = "--headless" ]; then headless=1; fi
done
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then headless=1; fi

bash scripts/setup.sh
cmake --preset release
if [ "$headless" = 1 ]; then target=zentrove-scenario; else target=zentrove-client; fi
cmake --build --preset release -j "$(nproc)" --target "$target"

if [ "$headless" = 1 ]; then
    # The same command as ctest's: the file says what it needs of the server and the client.
    ./build/release/app/scenario/zentrove-scenario --devserver "$@" tests/scenarios/hub.json
    # Then a duel against the computer, started by the server's test route, played round by round to the
    # result screen and back to the hub.
    ./build/release/app/scenario/zentrove-scenario --devserver "$@" tests/scenarios/duel.json
    exit 0
fi

base="${ZENTROVE_BASE_PORT:-41000}"
ready="$(mktemp)"
server_args=(--base-port "$base" --players veteran)
# The windowed run serves the build's own resources, so it fetches nothing.
server_args+=(--resource-dir build/release/appdir/asset)
# The server logs a lot; it goes to a file beside the build.
tools/devserver/run "${server_args[@]}" >"$ready" 2>build/devserver.log &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$ready"' EXIT

for _ in $(seq 300); do
    if grep -q '"ready":true' "$ready"; then break; fi
    if ! kill -0 "$server" 2>/dev/null; then echo "run: the simulated server did not start" >&2; exit 1; fi
    sleep 0.1
done
http="$(sed -n 's/.*"http":\([0-9]*\).*/\1/p' "$ready" | head -1)"
if [ -z "$http" ]; then echo "run: the simulated server did not report its ports" >&2; exit 1; fi
echo "run: simulated server ready: $(head -1 "$ready")"

web="http://127.0.0.1:$http"
./build/release/app/zentrove-client \
    --set "server.web=$web" --set "server.log=$web" --set "server.resource=$web/" \
    --set "server.gateHost=127.0.0.1" --set "server.gatePort=$http" \
    --set "server.authHost=127.0.0.1" --set "server.authPort=$http" "$@"
