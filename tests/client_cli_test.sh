#!/usr/bin/env bash
# The client's command-line contract: exit codes and messages.
set -u
client="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fails=0

expect() {  # expect CODE PATTERN -- ARGS...
    local code="$1" pattern="$2"
    shift 3
    local out rc
    out="$("$client" "$@" 2>&1)"
    rc=$?
    if [ "$rc" -ne "$code" ] || ! grep -qE -- "$pattern" <<<"$out"; then
        echo "FAIL: $* -> exit $rc (wanted $code, output matching '$pattern')"
        echo "$out" | tail -5
        fails=$((fails + 1))
    else
        echo "ok: $*"
    fi
}

expect 0 'stopped after,120,frames' -- --headless --frames 120 --storage "$work/s1"
expect 0 'stopped after' -- --headless --seconds 0.2 --storage "$work/s2"
expect 0 'usage:' -- --help
expect 2 'unknown option --bogus' -- --bogus
expect 2 'needs a whole number' -- --frames ten
expect 2 'unexpected argument' -- --headless stray
expect 2 'frame rate .runtime.frameRate. must be a number above 0' -- --headless --frames 1 --set runtime.frameRate=0 --storage "$work/s6"
expect 1 'application folder .* does not exist' -- --headless --frames 1 --app-dir "$work/none" --storage "$work/s3"
mkdir -p "$work/app/config" && echo '[1]' > "$work/app/config/client.json"
expect 1 'is not a JSON object' -- --headless --frames 1 --app-dir "$work/app" --storage "$work/s4"
# Without a display the client falls back to headless by itself.
DISPLAY= WAYLAND_DISPLAY= expect 0 'no display found' -- --frames 2 --storage "$work/s5"
[ -d "$work/s1" ] || { echo "FAIL: storage folder not made"; fails=$((fails + 1)); }
[ "$(stat -c %a "$work/s1")" = 700 ] || { echo "FAIL: storage folder readable by others"; fails=$((fails + 1)); }
# A damaged store file is set aside at the first start and the client starts without its value.
mkdir -p "$work/s7" && printf 'not a stored value' > "$work/s7/data_KDataPublicConfig"
expect 0 'damaged file set aside as data_KDataPublicConfig.damaged' -- --headless --frames 30 --storage "$work/s7"
[ -f "$work/s7/data_KDataPublicConfig.damaged" ] || { echo "FAIL: damaged file not set aside"; fails=$((fails + 1)); }
expect 0 'stopped after,30,frames' -- --headless --frames 30 --storage "$work/s7"

exit "$fails"
