#!/usr/bin/env bash
# The deb-src entries build-deps.sh would add for an apt folder: the same archives, suites, components
# and options as the deb entries, in each file's own format; none where deb-src is there already.
set -uo pipefail
. "$(dirname "$0")/../../scripts/web/apt-sources.sh"

passed=0
failed=0
expect() {  # NAME EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    printf 'FAILED %s\n--- expected\n%s\n--- got\n%s\n' "$1" "$2" "$3"
  fi
}
has() { if has_deb_src "$1"; then echo yes; else echo no; fi; }

etc="$(mktemp -d)"
trap 'rm -rf "$etc"' EXIT
reset() { rm -rf "$etc" && mkdir -p "$etc/sources.list.d"; }

# deb822: every stanza of type deb, comments dropped, options kept; disabled and deb-src-only ones not.
reset
cat >"$etc/sources.list.d/debian.sources" <<'X'
Types: deb
# a snapshot of the archive
URIs: http://deb.example/debian
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://deb.example/debian-security
Suites: bookworm-security
Components: main

types: deb
URIs: http://off.example/debian
Suites: bookworm
Components: main
Enabled: no

Types: deb-src
URIs: http://src-only.example/debian
Suites: bookworm
Components: main
X
echo "Types: deb" >"$etc/sources.list.d/other.sources.disabled"
expect "deb822 entries" "Types: deb-src
URIs: http://deb.example/debian
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.example/debian-security
Suites: bookworm-security
Components: main" "$(deb_src_entries_deb822 "$etc")"
expect "deb822 with a deb-src stanza has deb-src" yes "$(has "$etc")"
expect "deb822 gives no one-line entries" "" "$(deb_src_entries_list "$etc")"

# A stanza of both types already fetches sources.
reset
printf 'Types: deb deb-src\nURIs: http://deb.example/debian\nSuites: bookworm\nComponents: main\n' \
  >"$etc/sources.list.d/both.sources"
expect "deb822 'deb deb-src' has deb-src" yes "$(has "$etc")"
reset
printf 'Types: deb\nURIs: http://deb.example/debian\nSuites: bookworm\nComponents: main\n' \
  >"$etc/sources.list.d/debian.sources"
expect "deb822 'deb' alone has none" no "$(has "$etc")"

# One-line format, in sources.list and in sources.list.d/*.list; comments and other types left alone.
reset
cat >"$etc/sources.list" <<'X'
# deb http://commented.example/debian bookworm main
deb http://deb.example/debian bookworm main
  deb [signed-by=/usr/share/keyrings/k.gpg arch=amd64] http://deb.example/debian-security bookworm-security main contrib
deb-debug http://debug.example/debian bookworm main
X
echo "deb http://deb.example/debian bookworm-updates main" >"$etc/sources.list.d/updates.list"
echo "deb http://ignored.example/debian bookworm main" >"$etc/sources.list.d/old.list.save"
expect "one-line entries" "deb-src http://deb.example/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/k.gpg arch=amd64] http://deb.example/debian-security bookworm-security main contrib
deb-src http://deb.example/debian bookworm-updates main" "$(deb_src_entries_list "$etc")"
expect "one-line deb alone has none" no "$(has "$etc")"
echo "deb-src http://deb.example/debian bookworm main" >>"$etc/sources.list.d/updates.list"
expect "one-line deb-src found" yes "$(has "$etc")"

# No apt configuration at all: nothing to derive, and no deb-src.
reset
expect "empty folder: no one-line entries" "" "$(deb_src_entries_list "$etc")"
expect "empty folder: no deb822 entries" "" "$(deb_src_entries_deb822 "$etc")"
expect "empty folder has none" no "$(has "$etc")"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
