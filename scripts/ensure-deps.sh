#!/bin/sh
# Installs what is missing (Debian packages) for one of two purposes:
#   sh scripts/ensure-deps.sh build   what building the programs needs (the demo)
#   sh scripts/ensure-deps.sh         that and what the tests need (the default)
set -eu
purpose=${1:-test}

need=""
command -v cmake >/dev/null 2>&1 || need="$need cmake"
command -v g++ >/dev/null 2>&1 || need="$need g++"
command -v make >/dev/null 2>&1 || need="$need make"
command -v pkg-config >/dev/null 2>&1 || need="$need pkg-config"
[ -f /usr/include/ncursesw/curses.h ] || [ -f /usr/include/ncurses.h ] || need="$need libncurses-dev"
pkg-config --exists ncursesw 2>/dev/null || need="$need libncurses-dev"
# The layer check, which the test command runs first, and the zone sweep:
# Python's zoneinfo over the system's tzdata as an independent clock.
python3 -c 'import zoneinfo' >/dev/null 2>&1 || need="$need python3"
[ -d /usr/share/zoneinfo ] || need="$need tzdata"
if [ "$purpose" != build ]; then
  # The terminal tests.
  command -v tmux >/dev/null 2>&1 || need="$need tmux"
  # The fuzz stage: clang++ with its libFuzzer runtime.
  command -v clang++ >/dev/null 2>&1 || need="$need clang"
  [ -f /usr/include/gtest/gtest.h ] || need="$need libgtest-dev"
  # The man_lint test, the format check and the package test.
  command -v mandoc >/dev/null 2>&1 || need="$need mandoc"
  command -v clang-format >/dev/null 2>&1 || need="$need clang-format"
  command -v dpkg-shlibdeps >/dev/null 2>&1 || need="$need dpkg-dev"
  command -v lintian >/dev/null 2>&1 || need="$need lintian"
  command -v bash >/dev/null 2>&1 || need="$need bash"
fi

if [ -z "$need" ]; then
  exit 0
fi
echo "Installing:$need"
# Another apt (an unattended upgrade) may hold the lock for a while: wait for it.
apt_options="-q -o DPkg::Lock::Timeout=600"
if [ "$(id -u)" -eq 0 ]; then
  as_root=""
elif command -v sudo >/dev/null 2>&1; then
  as_root="sudo"
else
  echo "Please install:$need" >&2
  exit 1
fi
# shellcheck disable=SC2086
$as_root apt-get $apt_options update && $as_root env DEBIAN_FRONTEND=noninteractive apt-get $apt_options install -y $need
