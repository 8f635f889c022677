#!/bin/sh
# Runs every example job of the manual pages and the README as written there:
# each block that begins with #!/bin/sh, and each shell line of an example
# that writes a .BAT file. A job runs as KIVO runs a batch line (COMMAND.COM
# /CNAME in its directory), with only the programs' directory and the system's
# on PATH and a HOME of its own; it must end with status 0, write nothing to
# standard error, and give STAMPS.TXT one 27-byte stamp per nowtime line.
# Usage: example_jobs.sh SOURCE_DIR BIN_DIR LAYOUT_DIR
set -eu
source_dir=$1
bin_dir=$2
layout_dir=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The text of the .EX blocks of a man page, its escapes undone; blocks end in a
# line "@@".
man_blocks() {
  sed -n '/^\.EX$/,/^\.EE$/p' "$1" | sed -e 's/^\.EX$//' -e 's/^\.EE$/@@/' -e 's/\\(aq/'"'"'/g' \
    -e 's/\\(dq/"/g' -e 's/\\(ti/~/g' -e 's/\\-/-/g' -e 's/\\e/\\/g' | sed '1{/^$/d}'
}

# The fenced blocks of a markdown file, each ended by "@@".
markdown_blocks() {
  awk '/^```/ { if (inside) { print "@@"; inside = 0 } else inside = 1; next } inside { print }' "$1"
}

# Splits blocks into job scripts: job.N holds a #!/bin/sh block, make.N a
# "$ ... > NAME.BAT" line to run.
jobs=0
take_blocks() {
  origin=$1
  block=""
  while IFS= read -r line; do
    if [ "$line" = "@@" ]; then
      case "$block" in
        "#!/bin/sh"*)
          jobs=$((jobs + 1))
          printf '%s\n' "$block" >"$scratch/job.$jobs"
          echo "$origin" >"$scratch/origin.$jobs"
          ;;
      esac
      block=""
      continue
    fi
    case "$line" in
      '$ '*'.BAT')
        jobs=$((jobs + 1))
        printf '%s\n' "${line#\$ }" >"$scratch/make.$jobs"
        echo "$origin" >"$scratch/origin.$jobs"
        ;;
    esac
    block=${block:+$block
}$line
  done
}

for page in "$source_dir"/man/*.[1-8]; do
  man_blocks "$page" >"$scratch/blocks"
  take_blocks "$(basename "$page")" <"$scratch/blocks"
done
markdown_blocks "$source_dir/README.md" >"$scratch/blocks"
take_blocks README.md <"$scratch/blocks"

failed=0
n=0
while [ "$n" -lt "$jobs" ]; do
  n=$((n + 1))
  origin=$(cat "$scratch/origin.$n")
  home="$scratch/home.$n"
  dir="$home/jobs"
  mkdir -p "$dir" "$home/docs" "$home/documents" "$home/backup"
  echo "a document" >"$home/docs/a.txt"
  echo "a document" >"$home/documents/a.txt"
  if [ -f "$scratch/make.$n" ]; then
    what=$(cat "$scratch/make.$n")
    (cd "$dir" && env -i PATH=/usr/bin:/bin HOME="$home" sh "$scratch/make.$n")
    name=$(sed -n 's/.*> *\([A-Za-z0-9_]*\)\.BAT$/\1/p' "$scratch/make.$n")
  else
    what=$(sed -n '2,3p' "$scratch/job.$n" | tr '\n' ' ')
    name=JOB
    cp "$scratch/job.$n" "$dir/JOB.BAT"
  fi
  stamps=$(grep -c 'nowtime >> STAMPS.TXT' "$dir/$name.BAT" || true)
  status=0
  (cd "$dir" && env -i PATH="$bin_dir:/usr/bin:/bin" HOME="$home" "$layout_dir/COMMAND.COM" "/C$name") \
    >"$scratch/out" 2>"$scratch/err" || status=$?
  size=0
  if [ -f "$dir/STAMPS.TXT" ]; then
    size=$(wc -c <"$dir/STAMPS.TXT")
  fi
  if [ "$status" -ne 0 ] || [ -s "$scratch/err" ] || [ "$size" -ne $((27 * stamps)) ]; then
    echo "example_jobs: $origin: the job \"$what\" ended with status $status and wrote $size bytes of stamps for $stamps nowtime lines:" >&2
    sed 's/^/  /' "$scratch/err" >&2
    failed=1
  fi
done
if [ "$jobs" -lt 4 ]; then
  echo "example_jobs: only $jobs example jobs found" >&2
  exit 1
fi
[ "$failed" -eq 0 ] && echo "example_jobs: $jobs example jobs ran as written"
exit "$failed"
