#!/usr/bin/env bash
# Builds the saver and runs it under Wine with "/s".
#  - With a display ($DISPLAY answers): it runs there, above every other
#    window and with the keyboard focus, also on a desktop with a window
#    manager, until a key, a mouse button or a movement of the pointer ends
#    it.
#  - Without one: it runs on a virtual 800x600 display for 30 seconds, leaves a
#    screenshot of each second in screenshots/, then presses a key to end it.
# It builds in, and keeps its Wine prefixes under, $QUORVAN_BUILD_DIR (build).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh >/dev/null
build_dir=$(CDPATH='' cd -- "${QUORVAN_BUILD_DIR:-build}" && pwd)
saver="$build_dir/win32/QuorvanSCR.scr"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  # A prefix of its own, its X11 driver unmanaged: a window manager would
  # keep the keyboard focus from a window without a taskbar entry.
  export WINEPREFIX="$build_dir/desktop-prefix"
  tests/wine_prefix.sh ensure "$WINEPREFIX"
  exec wine "$saver" /s
fi

export WINEPREFIX="$build_dir/virtual-prefix"
tests/wine_prefix.sh ensure "$WINEPREFIX"
rm -f "$WINEPREFIX.display"
Xvfb -displayfd 1 -screen 0 800x600x24 -nolisten tcp >"$WINEPREFIX.display" 2>/dev/null &
xvfb=$!
cleanup() { tests/wine_prefix.sh kill "$WINEPREFIX"; kill "$xvfb" 2>/dev/null || true; }
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$WINEPREFIX.display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$WINEPREFIX.display")"

mkdir -p screenshots
wine "$saver" /s &
saver_pid=$!
for second in $(seq -w 1 30); do
  sleep 1
  import -display "$DISPLAY" -window root "screenshots/second-$second.png"
done
xdotool key space
wait "$saver_pid" || true
echo "the saver ran for 30 seconds; screenshots are in $PWD/screenshots/"
