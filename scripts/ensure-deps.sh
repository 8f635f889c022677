#!/bin/sh
# Installs what the build needs when it is missing (Debian packages).
set -eu

need=""
command -v cmake >/dev/null 2>&1 || need="$need cmake"
command -v g++ >/dev/null 2>&1 || need="$need g++"
command -v make >/dev/null 2>&1 || need="$need make"
command -v pkg-config >/dev/null 2>&1 || need="$need pkg-config"
command -v tmux >/dev/null 2>&1 || need="$need tmux"
# The fuzz stage: clang++ with its libFuzzer runtime.
command -v clang++ >/dev/null 2>&1 || need="$need clang"
[ -f /usr/include/gtest/gtest.h ] || need="$need libgtest-dev"
[ -f /usr/include/ncursesw/curses.h ] || [ -f /usr/include/ncurses.h ] || need="$need libncurses-dev"
pkg-config --exists ncursesw 2>/dev/null || need="$need libncurses-dev"
# The zone sweep: an independent clock, Python's zoneinfo over the system's tzdata.
python3 -c 'import zoneinfo' >/dev/null 2>&1 || need="$need python3"
[ -d /usr/share/zoneinfo ] || need="$need tzdata"
# The man_lint test.
command -v mandoc >/dev/null 2>&1 || need="$need mandoc"

if [ -n "$need" ]; then
  echo "Installing:$need"
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q $need
  elif command -v sudo >/dev/null 2>&1; then
    sudo apt-get update -q && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -q $need
  else
    echo "Please install:$need" >&2
    exit 1
  fi
fi
