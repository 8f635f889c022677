#!/bin/sh
# Builds the Debian package and tries it as a new user would: in a fresh
# minimal Debian of the host's release, made with Debian's own mmdebstrap
# (debootstrap when mmdebstrap cannot be had), apt installs the package and the
# dependencies it states; a user with nothing set up asks velmak its version,
# loads KIVO, starts a schedule whose batch job stamps the time with nowtime,
# sees the stamp at the job's minute and unloads KIVO; a second user does the
# same but loads KIVO before velmak ever ran. Then the package is purged and
# none of its files may be left.
#
# Runs as root. Prints each step and the total time; status 0 only when every
# step passed. Everything it makes is under build-deb/ (the chroot, the logs).
set -eu
cd "$(dirname "$0")/.."
top=$(pwd -P)
out=$top/build-deb
root=$out/chroot
logs=$out/logs
# user runs velmak first; early loads KIVO before any velmak, as a user service
# started at login would.
user=vtest
early=vkivo
users="$user $early"
began=$(date +%s)
step_count=0
DEBIAN_FRONTEND=noninteractive
export DEBIAN_FRONTEND

if [ "$(id -u)" -ne 0 ]; then
  echo "deb-test: run as root (it makes and enters a chroot)" >&2
  exit 1
fi

# What still runs in the chroot (a KIVO left by a failed step) is ended by its
# process id, then the mounts go, on every way out.
chroot_pids() {
  for link in /proc/[0-9]*/root; do
    [ "$(readlink "$link" 2>/dev/null)" = "$root" ] && echo "${link#/proc/}" | cut -d/ -f1
  done
  return 0
}
unmount_all() {
  for pid in $(chroot_pids); do kill -9 "$pid" 2>/dev/null || true; done
  for mount_point in "$root/dev" "$root/proc"; do
    if mountpoint -q "$mount_point" 2>/dev/null; then
      umount "$mount_point" || umount -l "$mount_point"
    fi
  done
}
trap unmount_all EXIT
trap 'exit 130' INT TERM

fail() {
  echo "FAILED: step $step_count: $*" >&2
  if [ -n "${step_log:-}" ] && [ -s "$step_log" ]; then
    echo "--- last lines of $step_log:" >&2
    tail -n 20 "$step_log" >&2
  fi
  echo "deb-test: failed after $(($(date +%s) - began)) s" >&2
  exit 1
}
# Starts a step: its number, its name and the seconds since the start.
step() {
  step_count=$((step_count + 1))
  step_log=$logs/$step_count.log
  : >"$step_log"
  echo "==> [$step_count, $(($(date +%s) - began)) s] $*"
}
# Runs a command with its output in the step's log.
quietly() {
  "$@" >>"$step_log" 2>&1
}
apt_install() {
  quietly apt-get update -q && quietly apt-get install -y -q "$@"
}
in_root() {
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"
}
# The user's commands, in a login-less environment: HOME, PATH and what the
# test sets (the scheduler's clock offset).
as_user() {
  chroot --userspec="$1:$1" "$root" /usr/bin/env -i HOME="/home/$1" USER="$1" LOGNAME="$1" \
    SHELL=/bin/sh PATH=/usr/local/bin:/usr/bin:/bin VELMAK_CLOCK_OFFSET="${offset:-0}" /bin/sh -c "cd && $2"
}

# kivo --status as the user must end with the status given: 0 a request
# waits, 3 resident with nothing waiting, 4 not resident.
expect_status() {
  code=0
  as_user "$1" 'kivo --status' >>"$step_log" 2>&1 || code=$?
  [ "$code" -eq "$2" ] || fail "kivo --status of $1 ended with status $code, not $2 ($3)"
}

# A text field of a record: the text, then zero bytes up to its width.
field() {
  printf '%s' "$1"
  head -c $(($2 - ${#1})) /dev/zero
}
# A schedule file of one batch line run once: header record, then the line
# (type 3, not run, command, start time, start date, no repeat).
schedule_bytes() {
  field "$1" 13
  printf '\032'
  head -c 136 /dev/zero
  printf '\003\000'
  field "$2" 129
  field "$3" 7
  field "$4" 9
  field "" 3
}

mkdir -p "$out"
rm -rf "$logs"
mkdir -p "$logs"

step "tools: mmdebstrap (or debootstrap), dpkg-shlibdeps, file"
if ! command -v mmdebstrap >/dev/null 2>&1 && ! command -v debootstrap >/dev/null 2>&1; then
  apt_install mmdebstrap || apt_install debootstrap || fail "neither mmdebstrap nor debootstrap can be installed"
fi
need=""
command -v dpkg-shlibdeps >/dev/null 2>&1 || need="$need dpkg-dev"
command -v file >/dev/null 2>&1 || need="$need file"
command -v lintian >/dev/null 2>&1 || need="$need lintian"
if [ -n "$need" ]; then
  apt_install $need || fail "cannot install$need"
fi
sh scripts/ensure-deps.sh >>"$step_log" 2>&1 || fail "the build's own dependencies"

step "build the package (cmake, build, cpack -G DEB)"
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
quietly cmake -S . -B "$out" -DCMAKE_INSTALL_PREFIX=/usr || fail "cmake configure"
quietly cmake --build "$out" -j "$jobs" || fail "build"
rm -f "$out"/velmak_*.deb
(cd "$out" && quietly cpack -G DEB) || fail "cpack"
set -- "$out"/velmak_*.deb
[ -f "$1" ] || fail "cpack made no velmak_*.deb"
deb=$1
version=$(dpkg-deb -f "$deb" Version)
echo "    $(basename "$deb"): Depends: $(dpkg-deb -f "$deb" Depends)"

step "lintian: nothing but the maintainer's placeholder address"
lintian --tag-display-limit 0 "$deb" >"$step_log" 2>&1 || true
sed 's/^/    /' "$step_log"
if grep -v -e '^running with root privileges' -e ': bogus-mail-host' "$step_log" >/dev/null; then
  fail "lintian has more to say than the maintainer's address"
fi

. /etc/os-release
suite=${VERSION_CODENAME:-bookworm}
step "a fresh minimal Debian $suite in build-deb/chroot"
unmount_all
# Never follow a mount left in it into the host's own /dev or /proc.
grep -q " $root/" /proc/mounts && fail "still mounted under $root"
rm -rf --one-file-system "$root"
if command -v mmdebstrap >/dev/null 2>&1; then
  quietly mmdebstrap --variant=minbase "$suite" "$root" || fail "mmdebstrap"
else
  quietly debootstrap --variant=minbase "$suite" "$root" || fail "debootstrap"
fi
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
cp /etc/resolv.conf "$root/etc/resolv.conf"

step "apt installs the package with its dependencies"
cp "$deb" "$root/tmp/"
quietly in_root apt-get update -q || fail "apt-get update in the chroot"
quietly in_root apt-get install -y -q "/tmp/$(basename "$deb")" || fail "apt-get install"
in_root dpkg -L velmak >"$out/package-files.txt"
echo "    $(wc -l <"$out/package-files.txt") paths; $(in_root dpkg-query -W -f='${Depends}' velmak)"

step "new users with nothing set up; $user: velmak --version"
for name in $users; do
  quietly in_root useradd --create-home --shell /bin/sh "$name" || fail "useradd $name"
done
said=$(as_user "$user" 'velmak --version' 2>>"$step_log") || fail "velmak --version ended with status $?"
echo "    $said"
[ "$said" = "velmak ${version%-*}" ] || fail "velmak --version said \"$said\", not \"velmak ${version%-*}\""

# The scheduler's clock runs at second 30 of a minute when KIVO loads, so the
# jobs fall due about half a minute later.
now=$(date +%s)
offset=$(((90 - now % 60) % 60))
step "kivo loads for each, for $early before any velmak (clock offset $offset s); kivo --status: nothing waits"
for name in $users; do
  as_user "$name" 'kivo' >>"$step_log" 2>&1 || fail "kivo of $name ended with status $?"
  expect_status "$name" 3 "resident, nothing waiting"
done

step "a schedule written and started with velmak -S by each; kivo --status: it waits"
scheduler_now=$(($(date +%s) + offset))
due=$(((scheduler_now + 10) / 60 * 60 + 60))
start_time=$(in_root date -d "@$due" '+%l:%M%p' | cut -c1-6)
start_date=$(in_root date -d "@$due" '+%m-%d-%y')
echo "    STAMP.SKD: one batch line at \"$start_time\" on $start_date"
for name in $users; do
  as_user "$name" 'mkdir -p jobs && printf "nowtime >> STAMP.TXT\n" > jobs/STAMP.BAT' || fail "writing the job"
  schedule_bytes "STAMP   .SKD" "C:\\HOME\\$(echo "$name" | tr a-z A-Z)\\JOBS\\STAMP" "$start_time" "$start_date" |
    as_user "$name" 'cat > jobs/STAMP.SKD' || fail "writing the schedule"
  as_user "$name" 'cd jobs && velmak -S STAMP' >>"$step_log" 2>&1 || fail "velmak -S of $name ended with status $?"
  expect_status "$name" 0 "the line waits"
done

step "the jobs run at their minute and stamp with nowtime; the run logs mark them finished"
expected=$(LC_ALL=C in_root date -d "@$due" '+%a %b %d %H:%M:00 %Y')
# Continuation mode, started by KIVO after the job, sets the status letter of
# the last 150-byte entry of VELMAK.LOG from W to F.
last_status() {
  size=$(stat -c %s "$1" 2>/dev/null) || return 0
  [ "$size" -ge 300 ] && od -An -c -j $((size - 3)) -N1 "$1" | tr -d ' '
}
for name in $users; do
  home=$root/home/$name
  wait_s=$((due - scheduler_now + 30))
  while [ ! -s "$home/jobs/STAMP.TXT" ] && [ "$wait_s" -gt 0 ]; do
    sleep 1
    wait_s=$((wait_s - 1))
  done
  [ -s "$home/jobs/STAMP.TXT" ] ||
    fail "no STAMP.TXT of $name by its minute; kivo.log: $(tail -n 5 "$home/.local/state/velmak/kivo.log" 2>&1)"
  tries=100
  while [ "$(last_status "$home/.local/share/velmak/VELMAK/VELMAK.LOG")" != F ] && [ "$tries" -gt 0 ]; do
    sleep 0.1
    tries=$((tries - 1))
  done
  said=$(tr -d '\r\n' <"$home/jobs/STAMP.TXT")
  echo "    $name: STAMP.TXT: $said"
  case "$said" in
  "$expected" | "${expected%:00 *}:01 ${expected##* }") ;;
  *) fail "the stamp \"$said\" of $name is not the job's minute \"$expected\"" ;;
  esac
  letter=$(last_status "$home/.local/share/velmak/VELMAK/VELMAK.LOG")
  [ "$letter" = F ] || fail "the last entry of $name's run log is \"$letter\", not F"
done

step "kivo -u unloads KIVO of each; kivo --status: not resident"
for name in $users; do
  as_user "$name" 'kivo -u' >>"$step_log" 2>&1 || fail "kivo -u of $name ended with status $?"
done
tries=50
while [ -n "$(chroot_pids)" ] && [ "$tries" -gt 0 ]; do
  sleep 0.1
  tries=$((tries - 1))
done
[ -z "$(chroot_pids)" ] || fail "a program still runs in the chroot: $(chroot_pids)"
for name in $users; do
  expect_status "$name" 4 "not resident"
done

step "apt-get remove --purge velmak leaves none of its files"
quietly in_root apt-get remove --purge -y -q velmak || fail "apt-get remove --purge"
left=""
while read -r path; do
  [ "$path" = /. ] && continue
  [ -e "$root$path" ] || [ -L "$root$path" ] || continue
  # A directory another package holds too (/usr/bin) stays.
  if [ -d "$root$path" ] && [ ! -L "$root$path" ] && in_root dpkg-query -S "$path" >/dev/null 2>&1; then
    continue
  fi
  left="$left $path"
done <"$out/package-files.txt"
[ -z "$left" ] || fail "left after the purge:$left"
if in_root dpkg-query -W velmak >/dev/null 2>&1; then
  fail "dpkg still knows velmak"
fi

echo "All $step_count steps passed in $(($(date +%s) - began)) s."
