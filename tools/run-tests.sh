#!/usr/bin/env bash
# The whole test run on a fresh Debian machine: installs what is missing,
# builds, and runs every test (native unit tests under sanitizers, the
# fuzzer for a bounded time, and the end-to-end suite under Wine on virtual
# X displays that the tests start themselves).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
cd "${QUORVAN_BUILD_DIR:-build}"
ctest --output-on-failure --timeout 900 -j "$(nproc)"
