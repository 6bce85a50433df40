#!/usr/bin/env bash
# Configures and builds the project: scripts/build.sh [FOLDER [CMAKE OPTIONS...]], into ./build
# by default.
set -euo pipefail
cd "$(dirname "$0")/.."
folder="${1:-build}"
shift || true
cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$folder" -j "$(nproc)"
