#!/usr/bin/env bash
# Installs the Debian packages that building, testing, benchmarking and the desktop front end need.
# Only missing packages are installed, so a second run is a quick no-op. Needs root for apt-get;
# anyone else is shown the exact command to run and the script fails.
set -euo pipefail

packages=(
    # toolchain
    build-essential cmake ninja-build pkg-config
    # engine and game
    libglm-dev libsqlite3-dev libbox2d-dev nlohmann-json3-dev libcli11-dev
    # leaderboard client and service (cpp-httplib is found through pkg-config)
    libcurl4-openssl-dev libssl-dev libcpp-httplib-dev zlib1g-dev libbrotli-dev libutf8proc-dev wrk
    # the service's PostgreSQL backend, and the server its tests start
    libpq-dev postgresql
    # desktop front end (SDL2_image rasterises the SVG sprites) and its font
    libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev fonts-dejavu-core
    # tests and benchmarks; xvfb gives the front-end test a display on machines without one
    libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
    # the replay reader's fuzz target (libFuzzer comes with clang)
    clang
    # the service's public page is checked in a headless browser
    chromium
)

missing=()
for pkg in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
    if [[ "$status" != "installed" ]]; then
        missing+=("$pkg")
    fi
done

if ((${#missing[@]} == 0)); then
    echo "install-deps: all ${#packages[@]} packages present"
    exit 0
fi

echo "install-deps: missing: ${missing[*]}"
if [[ "$(id -u)" -ne 0 ]]; then
    echo "install-deps: root is needed to install them; run:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
# Wait for another apt run (e.g. an unattended upgrade) instead of failing on its lock.
apt_opts=(-y -q -o DPkg::Lock::Timeout=600)
apt-get "${apt_opts[@]}" update
apt-get "${apt_opts[@]}" install --no-install-recommends "${missing[@]}"
echo "install-deps: installed ${missing[*]}"
