#!/bin/sh
# Builds velmak and starts it on a demo drive where nothing else is set up:
# drive C: is build/demo/C, the scheduler directory C:\VELMAK, schedules in C:\JOBS.
set -eu
cd "$(dirname "$0")/.."
sh scripts/ensure-deps.sh build
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DVELMAK_TESTS=OFF >/dev/null
cmake --build build -j "$jobs" --target velmak velmak-setdir kivo command nowtime velmak_help_file

root=$(pwd)/build/demo
drive="$root/C"
mkdir -p "$drive/VELMAK" "$drive/JOBS" "$root/state"
chmod 700 "$root/state"
for f in VELMAK.EXE VELMAK.HLP KIVO.EXE COMMAND.COM; do
  [ -f "build/VELMAK/$f" ] && cp -f "build/VELMAK/$f" "$drive/VELMAK/$f"
done
chmod 755 "$drive/VELMAK/VELMAK.EXE"
VELMAK_DRIVE_C="$drive" build/bin/velmak-setdir "$drive/VELMAK/VELMAK.EXE" 'C:\VELMAK' >/dev/null

# A job to schedule: it stamps the time into C:\JOBS\HELLO.TXT.
if [ ! -f "$drive/JOBS/HELLO.BAT" ]; then
  cp -f build/bin/nowtime "$drive/JOBS/NOWTIME.EXE" 2>/dev/null || true
  printf '#!/bin/sh\necho "hello from velmak"\n./NOWTIME.EXE >> HELLO.TXT\n' > "$drive/JOBS/HELLO.BAT"
fi
cp -f build/bin/nowtime "$drive/JOBS/NOWTIME.EXE" 2>/dev/null || true

export VELMAK_DRIVE_C="$drive"
export VELMAK_STATE_DIR="$root/state"
export COMSPEC='C:\VELMAK\COMMAND.COM'
"$drive/VELMAK/KIVO.EXE" >/dev/null 2>&1 || true
cd "$drive/JOBS"
# Told after velmak ends: its full screen would cover anything said before.
status=0
"$drive/VELMAK/VELMAK.EXE" "$@" || status=$?
echo "Demo drive C: is $drive; the resident program keeps running (stop it with:"
echo "  VELMAK_STATE_DIR=$root/state $drive/VELMAK/KIVO.EXE -u). Its log: $root/state/kivo.log"
exit "$status"
