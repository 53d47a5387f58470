#!/usr/bin/env bash
# Sets up the machine, builds the client, starts the simulated game server on
# loopback and runs the client against it. Arguments go to the client (for
# example --headless --seconds 10). ZENTROVE_BASE_PORT picks the server's ports.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

bash scripts/setup.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target zentrove-client

base="${ZENTROVE_BASE_PORT:-41000}"
ready="$(mktemp)"
# The server logs a lot; it goes to a file beside the build.
# Its resource server serves the build's own resources, so a normal run fetches nothing.
tools/devserver/run --base-port "$base" --resource-dir build/release/appdir/asset >"$ready" 2>build/devserver.log &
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

./build/release/app/zentrove-client \
    --set "server.web=http://127.0.0.1:$http" --set "server.log=http://127.0.0.1:$http" "$@"
