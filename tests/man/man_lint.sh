#!/bin/sh
# Lints every man page (any section) of the given directory with mandoc. Any warning fails,
# and so does a missing mandoc: a lint that cannot run has checked nothing.
set -u
dir=$1
if ! command -v mandoc >/dev/null 2>&1; then
  echo "man_lint: mandoc is not installed; sh scripts/ensure-deps.sh installs it" >&2
  exit 1
fi
set -- "$dir"/*.[1-8]
if [ ! -f "$1" ]; then
  echo "man_lint: no man pages in $dir" >&2
  exit 1
fi
report=$(mandoc -Tlint -Wwarning "$@" 2>&1)
status=$?
if [ "$status" -ne 0 ] || [ -n "$report" ]; then
  printf '%s\n' "$report" >&2
  exit 1
fi
echo "man_lint: $# pages without a warning"
