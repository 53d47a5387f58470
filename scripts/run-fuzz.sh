#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a few seconds on its seed corpus
# (tests/fuzz/corpus/<target>/, when there is one), several at once; fails
# when a target crashes. New inputs go to a scratch folder, never to the repo.
#   scripts/run-fuzz.sh [build dir] [seconds per target]   (ZENTROVE_FUZZ_JOBS at once, all cores by default)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build/fuzz}"
seconds="${2:-5}"
corpus_root="$here/tests/fuzz/corpus"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

shopt -s nullglob
targets=("$build"/tests/*_fuzz)
if [ "${#targets[@]}" -eq 0 ]; then
    echo "run-fuzz: no fuzz targets in $build/tests" >&2
    exit 1
fi

run_one() {
    local exe="$1" name
    name="$(basename "$exe")"
    mkdir -p "$scratch/$name" "$build/fuzz-crashes"
    local seeds=()
    if [ -d "$corpus_root/$name" ]; then seeds=("$corpus_root/$name"); fi
    # A crashing input is kept as build/fuzz/fuzz-crashes/<target>-crash-<sha1>.
    if "$exe" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=20 -print_final_stats=1 \
        -artifact_prefix="$build/fuzz-crashes/$name-" "$scratch/$name" "${seeds[@]}" >"$scratch/$name.log" 2>&1; then
        local rate
        rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$scratch/$name.log" | tail -1)"
        echo "run-fuzz: $name ok, ${rate:-?} runs/s"
    else
        echo "run-fuzz: $name FAILED" >&2
        tail -60 "$scratch/$name.log" >&2
        return 1
    fi
}
export -f run_one
export scratch seconds corpus_root build
export LSAN_OPTIONS="suppressions=$here/tests/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

jobs="${ZENTROVE_FUZZ_JOBS:-$(nproc)}"
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$1"' _ {}
