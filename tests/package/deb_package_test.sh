#!/bin/sh
# The Debian package cpack makes of this build: its control fields, and that it
# holds the installed layout under /usr, with these modes, owned by root, no
# file more or less, every program stripped, and the user unit starts the kivo
# it holds.
# Usage: deb_package_test.sh CPACK BUILD_DIR VERSION
set -eu
cpack=$1 build=$2 version=$3
if ! command -v dpkg-shlibdeps >/dev/null 2>&1; then
  echo "dpkg-shlibdeps (dpkg-dev) is missing: the package would state no dependencies; skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"
  exit 1
}
set -- "$work"/*.deb
deb=$1
[ -f "$deb" ] || { echo "cpack made no package"; cat "$work/cpack.log"; exit 1; }
status=0

# Field, then the shell pattern its value must match.
while read -r field pattern; do
  value=$(dpkg-deb -f "$deb" "$field")
  # shellcheck disable=SC2254
  case "$value" in
  $pattern) ;;
  *)
    echo "$field: \"$value\" does not match \"$pattern\""
    status=1
    ;;
  esac
done <<FIELDS
Package velmak
Version $version-1
Section utils
Maintainer ?*<?*@?*>
Depends *libc6 (>=*
Depends *libncursesw6 (>=*
Description ?*
FIELDS
[ "$(basename "$deb")" = "velmak_${version}-1_$(dpkg-deb -f "$deb" Architecture).deb" ] || {
  echo "file name $(basename "$deb")"
  status=1
}

sed "s|  *| /usr/|" >"$work/expected" <<LAYOUT
-rwxr-xr-x bin/velmak
-rwxr-xr-x bin/kivo
-rwxr-xr-x bin/nowtime
-rwxr-xr-x bin/skdtext
-rwxr-xr-x libexec/velmak/VELMAK.EXE
-rw-r--r-- libexec/velmak/VELMAK.HLP
-rwxr-xr-x libexec/velmak/KIVO.EXE
-rwxr-xr-x libexec/velmak/COMMAND.COM
-rw-r--r-- share/man/man1/velmak.1.gz
-rw-r--r-- share/man/man1/kivo.1.gz
-rw-r--r-- share/man/man1/nowtime.1.gz
-rw-r--r-- share/man/man1/skdtext.1.gz
-rw-r--r-- share/man/man5/velmak.conf.5.gz
-rw-r--r-- share/bash-completion/completions/velmak
-rw-r--r-- share/bash-completion/completions/kivo
-rw-r--r-- share/bash-completion/completions/skdtext
-rw-r--r-- lib/systemd/user/kivo.service
-rw-r--r-- share/doc/velmak/README.md
-rw-r--r-- share/doc/velmak/copyright
-rw-r--r-- share/doc/velmak/changelog.Debian.gz
-rw-r--r-- share/lintian/overrides/velmak
LAYOUT
# Every entry but the directories, as "mode path", and every owner.
dpkg-deb --fsys-tarfile "$deb" | tar -tv --numeric-owner >"$work/listing"
awk '$1 !~ /^d/ { name = $6; sub(/^\./, "", name); print $1, name }' "$work/listing" | sort >"$work/packaged"
sort -o "$work/expected" "$work/expected"
if ! diff -u "$work/expected" "$work/packaged"; then
  echo "(- expected, + packaged)"
  status=1
fi
if awk '$2 != "0/0" { found = 1; print "not owned by root:", $0 } END { exit !found }' "$work/listing"; then
  status=1
fi
dpkg-deb -x "$deb" "$work/root"
if ! grep -qx 'ExecStart=/usr/bin/kivo -f' "$work/root/usr/lib/systemd/user/kivo.service" 2>/dev/null; then
  echo "kivo.service does not start /usr/bin/kivo -f:"
  cat "$work/root/usr/lib/systemd/user/kivo.service" 2>&1
  status=1
fi
# Every program is shipped stripped, those installed under names of their own too.
for file in $(find "$work/root" -type f); do
  if readelf -h "$file" >/dev/null 2>&1 && readelf -S "$file" | grep -q '\.symtab'; then
    echo "not stripped: ${file#"$work/root"}"
    status=1
  fi
done
# What lintian says of the package: nothing but the maintainer's address,
# which stays a placeholder until the project has a real one.
if command -v lintian >/dev/null 2>&1; then
  lintian --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 || true
  if grep -v -e '^running with root privileges' -e ': bogus-mail-host' "$work/lintian"; then
    echo "(lintian has more to say than the maintainer's address)"
    status=1
  fi
else
  echo "lintian is not installed: the package was not linted"
fi
exit $status
