#!/bin/sh
# The software centre's screenshots, drawn by the game itself (offscreen), to publish at release
# where the metainfo's screenshot URLs point. The names and sizes are those of the metainfo.
# usage: screenshots.sh SKIRMISH_EXE OUT_DIR
set -e
exe=$1
out=$2
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# The par army of level 5: a mixed army, and enemies of several types.
army="Spearman@33,Spearman@32,Spearman@56,Spearman@58,Archer@55"
"$exe" shot --lang en --size 1280x720 --level 5 --army "$army" --out "$out/placement.png"
"$exe" shot --lang en --size 1280x720 --level 5 --army "$army" --at 6 --out "$out/battle.png"
"$exe" shot --lang en --size 1280x720 --level 5 --card Knight --out "$out/card.png"
"$exe" shot --lang en --size 720x1280 --level 5 --army "$army" --at 4 --out "$out/portrait.png"
