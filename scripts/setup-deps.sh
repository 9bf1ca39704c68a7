#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
# Usage: scripts/setup-deps.sh [web]
#   no argument: what `make test` and `make run` need
#   web:         also the WebAssembly compiler and the browser that `make web` and its test use
set -euo pipefail

packages=(cmake ninja-build g++ clang pkg-config make
          libsqlite3-dev libsodium-dev libspdlog-dev libfmt-dev libcli11-dev nlohmann-json3-dev libglm-dev
          libgtest-dev libgmock-dev libbenchmark-dev clang-format libclang-rt-14-dev
          libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-nanum
          # Mesa's OpenGL in software, so offscreen pictures get the accelerated renderer a window gets
          libegl-mesa0 libgl1-mesa-dri)

# The page: Debian's emscripten (its linker runs under node and needs acorn from /usr/share/nodejs)
# and the Chromium its browser test drives; the test's driver itself comes from npm (tests/web).
web_packages=(emscripten node-acorn chromium fonttools python3-brotli librsvg2-bin)

case "${1:-}" in
    "") ;;
    web) packages+=("${web_packages[@]}") ;;
    *) echo "usage: $0 [web]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run as root:" >&2
    echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
