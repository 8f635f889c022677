#!/bin/sh
# Measures the CPU that velmak uses, and how often it wakes up (voluntary
# context switches), while it waits for a key at the main menu and in the
# schedule editor; and how long after the minute turns its clock line shows
# the new minute.
# Usage: bench/idle_cpu.sh [seconds]   (needs tmux and a built tree in build/)
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
work=$(mktemp -d)
trap 'tmux -S "$work/tmux" kill-server 2>/dev/null || true
      VELMAK_DRIVE_C="$work/C" VELMAK_STATE_DIR="$work/state" build/bin/kivo -u >/dev/null 2>&1 || true
      rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP
mkdir -p "$work/C/VELMAK" "$work/state"
chmod 700 "$work/state"
cp build/VELMAK/VELMAK.EXE "$work/C/VELMAK/VELMAK.EXE"
VELMAK_DRIVE_C="$work/C" build/bin/velmak-setdir "$work/C/VELMAK/VELMAK.EXE" 'C:\VELMAK' >/dev/null
export VELMAK_DRIVE_C="$work/C" VELMAK_STATE_DIR="$work/state"
build/bin/kivo >/dev/null
tmux -S "$work/tmux" new-session -d -x 80 -y 25 \
  "cd $work/C && echo \$\$ > $work/pid && exec env VELMAK_DRIVE_C=$work/C VELMAK_STATE_DIR=$work/state $work/C/VELMAK/VELMAK.EXE idle"
sleep 1
pid=$(cat "$work/pid")
[ "$(cat /proc/"$pid"/comm)" = VELMAK.EXE ] || { echo "velmak did not start" >&2; exit 1; }
ticks=$(getconf CLK_TCK)

# CPU ticks and voluntary context switches of velmak so far.
cpu() { awk '{print $14 + $15}' /proc/"$pid"/stat; }
wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' /proc/"$pid"/status; }

# measure PLACE: idles for the given seconds and prints the figures.
measure() {
  cpu_before=$(cpu)
  wakes_before=$(wakeups)
  sleep "$seconds"
  awk -v place="$1" -v b="$cpu_before" -v a="$(cpu)" -v wb="$wakes_before" -v wa="$(wakeups)" \
    -v t="$ticks" -v s="$seconds" \
    'BEGIN { printf "velmak idle %s: %d ms of CPU in %d s, %.3f%% of one core (clock tick %d ms); %.1f wake-ups a minute\n", place, (a - b) * 1000 / t, s, (a - b) / t / s * 100, 1000 / t, (wa - wb) * 60 / s }'
}

# The minute of the clock line (row 0, columns 72-73, from 0).
shown_minute() { tmux -S "$work/tmux" capture-pane -p -t 0 | head -n 1 | cut -c73-74; }

# Watches the clock line across the next turn of the minute.
clock_delay() {
  while [ "$(date +%S)" -lt 58 ]; do sleep 0.5; done
  before=$(shown_minute)
  while :; do
    now=$(date +%s%N)
    [ "$(shown_minute)" = "$before" ] || break
  done
  awk -v now="$now" 'BEGIN { ns = now % 60000000000; printf "velmak clock line at the main menu: the new minute shown %.0f ms after it began\n", ns / 1000000 }'
}

measure "at the main menu"
clock_delay
# E opens the editor on the new schedule IDLE.SKD.
tmux -S "$work/tmux" send-keys e
sleep 1
measure "in the schedule editor"
