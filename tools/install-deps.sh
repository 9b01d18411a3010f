#!/usr/bin/env bash
# Installs, with Debian's packages, whatever the build and the tests need and
# this machine lacks. Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
  # native build and unit tests
  cmake ninja-build g++ googletest libgtest-dev libgmock-dev
  # fuzzing the picture reader (libFuzzer comes with clang's runtime)
  clang libclang-rt-14-dev
  # the Windows build: MinGW-w64 compilers, windres, widl and the IDL files
  g++-mingw-w64-i686 binutils-mingw-w64-i686 mingw-w64-tools libwine-dev
  # running it: Wine for 32-bit programs, a virtual X display
  wine wine32:i386 wine64 xvfb x11-utils xdotool imagemagick
  # the end-to-end harness talks to X directly; a desktop scenario runs a
  # real window manager
  libx11-dev libxtst-dev libxfixes-dev libxdamage-dev libxext-dev
  openbox
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "missing packages: ${missing[*]}; run this as root to install them" >&2
  exit 1
fi
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# wine32 is an i386 package.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
