#!/usr/bin/env bash
# Sets up the machine and runs every test twice: built with AddressSanitizer
# and UndefinedBehaviorSanitizer (debug assertions on), then as a release build
# (assertions off, optimised). ZENTROVE_PRESET picks one preset instead
# (asan, debug, release).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
presets="${ZENTROVE_PRESET:-asan release}"

bash scripts/setup.sh
bash scripts/check-format.sh
for preset in $presets; do
    echo "== $preset"
    cmake --preset "$preset"
    cmake --build --preset "$preset" -j "$(nproc)"
    ctest --preset "$preset"
    # A CI machine's disk may not hold two builds at once; a passed build is
    # not needed again there.
    if [[ -n "${CI:-}" ]]; then rm -rf "build/$preset"; fi
done
