#!/usr/bin/env bash
# Every #include under src/ that crosses folders must be a pair listed in allowed.txt
# ("from -> to", folders under src/, "SDL" for SDL's headers). Prints file:line for each one that
# is not and exits 1; a folder's own includes are always fine.
set -euo pipefail
root=${1:?usage: check_includes.sh REPO_ROOT}
allowed=$(dirname "$0")/allowed.txt

grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$root/src" --include='*.h' --include='*.cpp' |
  awk -v root="$root/src/" -v allowed="$allowed" '
    BEGIN {
      while ((getline line < allowed) > 0) {
        sub(/#.*/, "", line)
        gsub(/[[:space:]]/, "", line)
        if (line == "") continue
        n = split(line, side, /(->|→)/)
        if (n != 2) { print allowed ": cannot read \"" line "\"" > "/dev/stderr"; exit 2 }
        ok[side[1] SUBSEP side[2]] = 1
      }
      bad = 0
    }
    {
      # file:line:text
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      lineno = rest; sub(/:.*/, "", lineno)
      text = substr(rest, length(lineno) + 2)
      rel = substr(file, length(root) + 1)
      from = rel; sub(/\/[^\/]*$/, "", from)
      if (text ~ /<SDL/) {
        to = "SDL"
      } else if (match(text, /"[^"]+"/)) {
        inc = substr(text, RSTART + 1, RLENGTH - 2)
        if (inc !~ /\//) next
        to = inc; sub(/\/[^\/]*$/, "", to)
        if (to !~ /^(platform|game|tools|frontend|app)(\/|$)/) next
      } else next
      if (to == from || ((from SUBSEP to) in ok)) next
      printf "src/%s:%s: %s includes %s (not in tests/layering/allowed.txt)\n", rel, lineno, from, to
      bad = 1
    }
    END { exit bad }'
