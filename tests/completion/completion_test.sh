#!/bin/bash
# The bash completions as bash runs them: each case sets the words typed and
# the word being completed, calls the completion and compares what it offers.
# Usage: completion_test.sh COMPLETION_DIR
set -u
completions=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
touch WEEK.SKD night.skd notes.txt
mkdir JOBS
for program in velmak kivo skdtext; do
  # shellcheck disable=SC1090
  . "$completions/$program"
done

status=0
# offers WORDS...: the candidates for the last word of WORDS, sorted, one line.
offers() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  "_${COMP_WORDS[0]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}
expect() {
  local wanted=$1
  shift
  local got
  got=$(offers "$@")
  if [ "$got" != "$wanted" ]; then
    echo "for '$*': offered '$got', wanted '$wanted'"
    status=1
  fi
}

expect "WEEK night" velmak ""
expect "WEEK" velmak W
expect "--help --version" velmak --
expect "--help --version -I -S -V -h" velmak -
expect "WEEK night" velmak -S ""
expect "--help --history --status --version" kivo --
expect "--help --history --status --version -V -f -h -s -u" kivo -
expect "--json" kivo -s ""
expect "--json" kivo --status --
expect "" kivo -f ""
expect "--json --tail" kivo --history ""
expect "--json" kivo --history --tail 5 --j
expect "" kivo --history --tail ""
expect "--help --json --log --next --version --write" skdtext --
expect "JOBS WEEK.SKD night.skd" skdtext ""
expect "--json --tail" skdtext --log --
expect "JOBS WEEK.SKD night.skd" skdtext --write ""
expect "JOBS WEEK.SKD night.skd notes.txt" skdtext --write WEEK.SKD ""
expect "" skdtext --log --tail ""
expect "" skdtext --next ""
exit $status
