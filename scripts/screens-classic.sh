#!/usr/bin/env bash
# The classic screens for make screens: every screen and state in zh-CN, zh-TW and en, as
# <out-dir>/classic/<lang>/<state>.png (the lose screen, which no flow opens, as <out-dir>/debug/<lang>/).
# Usage: screens-classic.sh <maw> <out-dir> [WxH] (default 540x960 times SCREENS_SCALE). Findings of the text
# checks go to $SCREENS_REPORT when it is set.
set -euo pipefail
maw="$1"
out="$2"
scale="${SCREENS_SCALE:-1}"
window="${3:-$(awk -v s="$scale" 'BEGIN { printf "%dx%d", 540 * s, 960 * s }')}"
tour="$(dirname "$maw")/maw-screens"
if [ ! -x "$tour" ]; then
  echo "screens-classic: $tour is missing (it needs the desktop back end); run 'make' first" >&2
  exit 1
fi
report=()
[ -z "${SCREENS_REPORT:-}" ] || report=(--report "$SCREENS_REPORT")
for lang in zh-CN zh-TW en; do
  "$tour" --lang "$lang" --out "$out/classic/$lang" --debug-out "$out/debug/$lang" --window "$window" "${report[@]}"
done
