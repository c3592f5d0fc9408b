# Sourced by build-deps.sh: apt's source entries read from an apt folder (/etc/apt, or a test's).

# Whether any entry, one-line or deb822, already names deb-src.
has_deb_src() {
  local f
  for f in "$1/sources.list" "$1"/sources.list.d/*.list; do
    [ -f "$f" ] && grep -Eq '^[[:space:]]*deb-src[[:space:]]' "$f" && return 0
  done
  for f in "$1"/sources.list.d/*.sources; do
    [ -f "$f" ] && grep -Eiq '^types:(.*[[:space:]])?deb-src([[:space:]]|$)' "$f" && return 0
  done
  return 1
}

# The one-line deb entries again as deb-src, options kept.
deb_src_entries_list() {
  local f
  for f in "$1/sources.list" "$1"/sources.list.d/*.list; do
    [ -f "$f" ] && sed -nE 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$f"
  done
  return 0
}

# The deb822 stanzas whose types include deb, again as deb-src stanzas; disabled ones left out.
deb_src_entries_deb822() {
  local f
  for f in "$1"/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; FS = "\n" }
      {
        deb = 0; off = 0; out = ""
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^#/) continue
          key = tolower($i)
          if (key ~ /^types:/) {
            if ((" " substr(key, 7) " ") ~ /[[:space:]]deb[[:space:]]/) deb = 1
            $i = "Types: deb-src"
          }
          if (key ~ /^enabled:[[:space:]]*no/) off = 1
          out = out $i "\n"
        }
        if (deb && !off) printf "%s\n", out
      }' "$f"
  done
}
