#!/usr/bin/env bash
# Builds the Windows side and one native command of tests/bench/, makes a Wine
# prefix of the command's own in a temporary directory, runs the command
# there (it starts its own Xvfb) and removes the prefix afterwards.
#   tools/run-under-own-prefix.sh COMMAND [ARGUMENTS...]
set -euo pipefail
cd "$(dirname "$0")/.."
command=$1
shift

log=$(mktemp "${TMPDIR:-/tmp}/quorvan-build.XXXXXX")
if ! bash tools/build.sh saver_win32 "$command" >"$log" 2>&1; then
  cat "$log" >&2
  rm -f "$log"
  exit 1
fi
rm -f "$log"
build_dir=$(CDPATH='' cd -- "${QUORVAN_BUILD_DIR:-build}" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/quorvan-$command.XXXXXX")
prefix=$work/wineprefix
# Ends only this prefix's wineserver and programs.
cleanup() {
  tests/wine_prefix.sh kill "$prefix" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
echo "making a Wine prefix of its own in $prefix" >&2
tests/wine_prefix.sh create "$prefix"

# No WINEDEBUG or WINEDLLOVERRIDES here: the command's session gives every
# wine it starts quiet defaults where the environment sets none.
WINEPREFIX="$prefix" QUORVAN_EXE="$build_dir/win32/QuorvanSCR.exe" "$build_dir/tests/bench/$command" "$@"
