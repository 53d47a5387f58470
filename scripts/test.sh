#!/usr/bin/env bash
# Sets up the machine and runs every test twice: built with AddressSanitizer
# and UndefinedBehaviorSanitizer (debug assertions on), then as a release build
# (assertions off, optimised); then runs each fuzz target a few seconds on its
# seed corpus (ZENTROVE_FUZZ_SECONDS, 5 by default). ZENTROVE_PRESET picks
# presets instead (asan, debug, release, fuzz).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
presets="${ZENTROVE_PRESET:-asan release fuzz}"

bash scripts/setup.sh
bash scripts/check-format.sh
for preset in $presets; do
    echo "== $preset"
    cmake --preset "$preset"
    if [[ "$preset" == fuzz ]]; then
        # Only the fuzz executables: the fuzz build has no tests and needs no app.
        cmake --build --preset fuzz --target fuzz_targets -j "$(nproc)"
        bash scripts/run-fuzz.sh build/fuzz "${ZENTROVE_FUZZ_SECONDS:-5}"
        if [[ -n "${CI:-}" ]]; then rm -rf build/fuzz; fi
        continue
    fi
    cmake --build --preset "$preset" -j "$(nproc)"
    ctest --preset "$preset"
    # A CI machine's disk may not hold two builds at once; a passed build is
    # not needed again there.
    if [[ -n "${CI:-}" ]]; then rm -rf "build/$preset"; fi
done

