#!/usr/bin/env bash
# The include check itself: a tree that keeps to the table passes; an include outside it, an SDL
# header where the table has none and a pair written the wrong way round fail, naming file:line.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/layering" "$work/src/game/map" "$work/src/game/units" "$work/src/tools/play" "$work/src/frontend/paint"
cp "$here/check_includes.sh" "$work/layering/"
cat > "$work/layering/allowed.txt" <<'TABLE'
# a comment, then pairs
game/units -> game/map
tools/play -> game/units
frontend/paint -> SDL
TABLE
printf '#include "game/map/Map.h"\n' > "$work/src/game/units/Unit.h"
printf '#include "game/units/Unit.h"\n' > "$work/src/tools/play/Runner.cpp"
printf '#include <vector>\n#include "game/map/Local.h"\n' > "$work/src/game/map/Map.h"
printf '#include <SDL2/SDL.h>\n' > "$work/src/frontend/paint/Canvas.cpp"

fail() { echo "FAIL: $*"; exit 1; }
expect_fail() {  # expect_fail <file> <text>: the check fails and names file:line
  local out
  if out=$("$work/layering/check_includes.sh" "$work" 2>&1); then fail "$1 not caught"; fi
  grep -q "$2" <<<"$out" || fail "wanted \"$2\", got: $out"
}

"$work/layering/check_includes.sh" "$work" >/dev/null || fail "a tree that keeps to the table"
printf '#include "game/map/Map.h"\n' >> "$work/src/tools/play/Runner.cpp"
expect_fail "a folder two steps down, not listed" "src/tools/play/Runner.cpp:2: tools/play includes game/map"
sed -i '$d' "$work/src/tools/play/Runner.cpp"

printf '#include "tools/play/Runner.h"\n' >> "$work/src/game/map/Map.h"
expect_fail "a planted include" "src/game/map/Map.h:3: game/map includes tools/play"
sed -i '$d' "$work/src/game/map/Map.h"

printf '#include <SDL2/SDL.h>\n' >> "$work/src/game/units/Unit.h"
expect_fail "SDL below the front end" "src/game/units/Unit.h:2: game/units includes SDL"
sed -i '$d' "$work/src/game/units/Unit.h"

printf '#include "game/units/Unit.h"\n' >> "$work/src/game/map/Map.h"
expect_fail "a pair the wrong way round" "src/game/map/Map.h:3: game/map includes game/units"
echo "ok"
