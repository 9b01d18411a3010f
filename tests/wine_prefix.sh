#!/usr/bin/env bash
# Makes, mends or ends a Wine prefix of this project's: the one the tests
# share, or the ones the run command keeps under the build directory.
#   wine_prefix.sh create DIR   a fresh prefix, its X11 driver unmanaged
#   wine_prefix.sh ensure DIR   the prefix at DIR, made if it is missing and
#                               made unmanaged if an earlier run left it
#                               managed
#   wine_prefix.sh kill DIR     ends that prefix's wineserver and its programs
#
# Unmanaged, Wine's X11 driver places a window where Windows puts it
# (maximised = the whole screen) without a window manager, and with one it
# keeps the window out of the manager's hands: the saver then lies above
# everything and takes the keyboard focus itself, as it does on Windows.
# Managed, a window manager withholds the focus from a window that has no
# taskbar entry, and the saver would never see a key.
set -euo pipefail
action=$1
export WINEPREFIX=$2
export WINEDEBUG=-all
# Keeps wineboot from offering to install Mono or Gecko.
export WINEDLLOVERRIDES="mscoree,mshtml="

x11_driver_key='HKCU\Software\Wine\X11 Driver'

# Read from the saved registry, so that no Wine program (and no Wine desktop
# on the wrong display) starts just to look. Wine matches key and value
# names in any case and counts a value as true only if it begins with y, t
# or 1; a missing value means managed.
unmanaged() {
  [ -f "$WINEPREFIX/user.reg" ] &&
    awk '/^\[/ { inside = (tolower($0) ~ /^\[software\\\\wine\\\\x11 driver\]/) }
         inside && tolower($0) ~ /^"managed"="/ { value = substr($0, 12, 1); seen = 1 }
         END { exit !(seen && value !~ /^[yYtT1]$/) }' "$WINEPREFIX/user.reg"
}

# Not an error if no server runs for the prefix.
end_wineserver() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}

make_unmanaged() {
  # Off any display: the wineserver started for this goes before the next
  # program, so no desktop of a screen it never saw outlives it. (It waits
  # for every program of the prefix, so it is not for a prefix in use.)
  env -u DISPLAY wine reg add "$x11_driver_key" /v Managed /d N /f >/dev/null
  wineserver -w
}

create() {
  if [ -d "$WINEPREFIX" ]; then
    end_wineserver
    rm -rf "$WINEPREFIX"
  fi
  mkdir -p "$(dirname "$WINEPREFIX")"
  # wineboot needs no display; keep it off any that the caller has. Its
  # server and programs are waited for with make_unmanaged's.
  env -u DISPLAY wineboot --init >/dev/null 2>&1
  make_unmanaged
}

case "$action" in
  create)
    create
    ;;
  ensure)
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      create
    elif ! unmanaged; then
      make_unmanaged
    fi
    ;;
  kill)
    end_wineserver
    ;;
  *)
    echo "usage: $0 create|ensure|kill DIR" >&2
    exit 2
    ;;
esac
