#!/usr/bin/env bash
# Sets up the machine, builds the client with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test. ZENTROVE_PRESET picks
# another preset (debug, release).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
preset="${ZENTROVE_PRESET:-asan}"

bash scripts/setup.sh
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset"
