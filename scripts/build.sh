#!/usr/bin/env bash
# Configures and builds the project: scripts/build.sh [FOLDER [CMAKE OPTIONS...]], into ./build
# by default.
set -euo pipefail
cd "$(dirname "$0")/.."
folder="${1:-build}"
shift || true
# ccache: the same sources compiled in another folder of this machine are taken from the
# cache (paths are made relative to the folder above the clone, and the working folder
# is not hashed).
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$PWD")}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
# VELX_WARNINGS_AS_ERRORS=1 (as CI runs the suite) makes every compiler warning an error.
cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELX_WARNINGS_AS_ERRORS="${VELX_WARNINGS_AS_ERRORS:-OFF}" "$@" >/dev/null
cmake --build "$folder" -j "$(nproc)"
