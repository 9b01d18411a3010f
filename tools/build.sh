#!/usr/bin/env bash
# Configures and builds everything: native tools and tests, and the Windows
# executable build/win32/QuorvanSCR.exe (with QuorvanSCR.scr beside it).
# With target names, it builds only those (and what they need).
#   tools/build.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${QUORVAN_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build_dir" ${1:+--target "$@"}
