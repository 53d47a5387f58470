#!/usr/bin/env bash
# Checks that C++ sources follow .clang-format. With a git revision, only the
# files changed since it; with file names, those files; with nothing, every
# tracked source. --fix rewrites them instead.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
fix=0
if [ "${1:-}" = "--fix" ]; then fix=1; shift; fi
pattern='\.(cpp|h|hpp)$'
if [ $# -eq 1 ] && git rev-parse --verify -q "$1^{commit}" >/dev/null; then
    mapfile -t files < <(git diff --name-only --diff-filter=d "$1" -- | grep -E "$pattern" || true)
elif [ $# -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(git ls-files | grep -E "$pattern")
fi
[ "${#files[@]}" -gt 0 ] || exit 0
if [ "$fix" = 1 ]; then
    printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format -i
    exit 0
fi
if ! printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format --dry-run -Werror 2>/tmp/format.$$; then
    grep -E '^[^ ].*: error:' /tmp/format.$$ | cut -d: -f1 | sort -u | sed 's/^/  not formatted: /'
    echo "check-format: run scripts/check-format.sh --fix (clang-format $(clang-format --version | grep -oE '[0-9]+\.[0-9.]+'))"
    rm -f /tmp/format.$$
    exit 1
fi
rm -f /tmp/format.$$
echo "check-format: ${#files[@]} files follow .clang-format"
