#!/usr/bin/env bash
# Installs what building, running and testing the client needs on Debian 12.
# Safe to run again: apt and npm skip what is already there.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  build-essential cmake ninja-build pkg-config clang clang-format
  # libFuzzer and clang's sanitizer runtimes (the fuzz build): clang only recommends them.
  libclang-rt-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-wqy-microhei
  zlib1g-dev libdeflate-dev libpng-dev libzip-dev libssl-dev libcurl4-openssl-dev libasio-dev
  libmp3lame-dev libmpg123-dev libcairo2-dev
  nlohmann-json3-dev libsimdjson-dev libfmt-dev libpugixml-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
# Node.js for the simulated server: some machines carry a Node.js build that
# bundles npm and conflicts with Debian's npm package, so only add it when missing.
if ! command -v node >/dev/null 2>&1; then packages+=(nodejs); fi
if ! command -v npm >/dev/null 2>&1; then packages+=(npm); fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The simulated game server's npm packages, once it has a package.json.
if [ -f "$here/tools/devserver/package.json" ]; then
  (cd "$here/tools/devserver" && npm ci --no-audit --no-fund --loglevel=error)
fi
echo "setup: done"
