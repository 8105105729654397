#!/usr/bin/env bash
# The classic screens for make screens: every screen and state in zh-CN, zh-TW and en, as
# <out-dir>/classic/<lang>/<state>.png. Usage: screens-classic.sh <maw> <out-dir> [WxH]
set -euo pipefail
maw="$1"
out="$2"
window="${3:-540x960}"
tour="$(dirname "$maw")/maw-screens"
if [ ! -x "$tour" ]; then
  echo "screens-classic: $tour is missing (it needs the desktop back end); run 'make' first" >&2
  exit 1
fi
for lang in zh-CN zh-TW en; do
  "$tour" --lang "$lang" --out "$out/classic/$lang" --window "$window"
done
