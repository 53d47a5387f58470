#!/usr/bin/env bash
# Sets up the machine, builds the client and runs it. Arguments go to the
# client (for example --headless --seconds 10).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

bash scripts/setup.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target zentrove-client
exec ./build/release/app/zentrove-client "$@"
