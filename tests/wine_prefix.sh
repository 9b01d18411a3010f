#!/usr/bin/env bash
# Makes, or ends, the Wine prefix that the tests that run under Wine share.
#   wine_prefix.sh create DIR   a fresh prefix, its X11 driver unmanaged
#   wine_prefix.sh create DIR managed   a fresh prefix for a desktop with a
#                                       window manager
#   wine_prefix.sh kill DIR     ends that prefix's wineserver and its programs
set -euo pipefail
action=$1
export WINEPREFIX=$2
export WINEDEBUG=-all
# Keeps wineboot from offering to install Mono or Gecko.
export WINEDLLOVERRIDES="mscoree,mshtml="
case "$action" in
  create)
    if [ -d "$WINEPREFIX" ]; then
      wineserver -k 2>/dev/null || true
      wineserver -w 2>/dev/null || true
      rm -rf "$WINEPREFIX"
    fi
    mkdir -p "$(dirname "$WINEPREFIX")"
    # wineboot needs no display; keep it off any that the caller has.
    env -u DISPLAY wineboot --init >/dev/null 2>&1
    # Without a window manager, an unmanaged X11 driver makes the X window
    # follow the geometry that Windows gives it (maximised = whole screen).
    [ "${3:-}" = managed ] || env -u DISPLAY wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wineserver -w
    ;;
  kill)
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    ;;
  *)
    echo "usage: $0 create|kill DIR" >&2
    exit 2
    ;;
esac
