#!/bin/sh
# Measures the CPU that velmak uses while it waits at the main menu.
# Usage: bench/idle_cpu.sh [seconds]   (needs tmux and a built tree in build/)
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-10}
work=$(mktemp -d)
trap 'tmux -S "$work/tmux" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/C/VELMAK" "$work/state"
chmod 700 "$work/state"
cp build/VELMAK/VELMAK.EXE "$work/C/VELMAK/VELMAK.EXE"
VELMAK_DRIVE_C="$work/C" build/bin/velmak-setdir "$work/C/VELMAK/VELMAK.EXE" 'C:\VELMAK' >/dev/null
export VELMAK_DRIVE_C="$work/C" VELMAK_STATE_DIR="$work/state"
build/bin/kivo >/dev/null
tmux -S "$work/tmux" new-session -d -x 80 -y 25 \
  "cd $work/C && echo \$\$ > $work/pid && exec env VELMAK_DRIVE_C=$work/C VELMAK_STATE_DIR=$work/state $work/C/VELMAK/VELMAK.EXE"
sleep 1
pid=$(cat "$work/pid")
[ "$(cat /proc/"$pid"/comm)" = VELMAK.EXE ] || { echo "velmak did not start" >&2; exit 1; }
ticks=$(getconf CLK_TCK)
before=$(awk '{print $14 + $15}' /proc/"$pid"/stat)
sleep "$seconds"
after=$(awk '{print $14 + $15}' /proc/"$pid"/stat)
awk -v b="$before" -v a="$after" -v t="$ticks" -v s="$seconds" \
  'BEGIN { printf "velmak idle at the main menu: %d ms of CPU in %d s, %.3f%% of one core (clock tick %d ms)\n", (a - b) * 1000 / t, s, (a - b) / t / s * 100, 1000 / t }'
build/bin/kivo -u >/dev/null 2>&1 || true
