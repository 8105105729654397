#!/usr/bin/env bash
# `make screens`, City part: a PNG of every City panel in zh-CN, zh-TW and en under <out>/city/<lang>/, and of
# the panels no player reaches (the tab bar and its empty tabs, the unused loading screen, the size test) under
# <out>/debug/<lang>/. Usage: screens-city.sh <maw> <out-dir> [PANEL...] (only those panels when named).
# Panels no flow reaches are opened with --open-panel; the match screens are reached through the real flow by a
# timed script (taps in pixels of the 540x960 window, origin bottom-left; SCREENS_SCALE=0.5 draws them at half
# that size). The pictures are taken by maw-screens beside maw, which checks their texts (findings go to
# $SCREENS_REPORT when it is set) and starts a virtual display itself when there is none.
set -euo pipefail
maw="$1"
root="$2"
shift 2
tour="$(dirname "$maw")/maw-screens"
if [ ! -x "$tour" ]; then
  echo "screens-city: $tour is missing (it needs the desktop back end); run 'make' first" >&2
  exit 1
fi
report=()
[ -z "${SCREENS_REPORT:-}" ] || report=(--report "$SCREENS_REPORT")
only=" $* "
scale="${SCREENS_SCALE:-1}"
window="$(awk -v s="$scale" 'BEGIN { printf "%dx%d", 540 * s, 960 * s }')"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# name | maw arguments | script lines ("\n" separated; empty for none); debug/ before a name: not a player's
shots=(
  "MainUI|--scene cityScenesMain --seconds 1.5|"
  "SetUI|--scene cityScenesMain --open-panel SetUI@Mid --seconds 1.5|"
  "HoleUI|--scene cityScenesMain --seconds 2|1.0 tap 65 645"
  "WorldUI|--scene cityScenesMain --seconds 2|1.0 tap 65 515"
  "SignInUI|--scene cityScenesMain --seconds 2|1.0 tap 475 645"
  "TipUI|--scene cityScenesMain --seconds 1.8|1.0 tap 65 515\n1.5 tap 270 325"
  "debug/TabUI|--scene cityScenesMain --open-panel TabUI@Top --seconds 1.5|"
  "GameLoadingUI|--scene cityScenesMain --seconds 2.5|1.0 tap 270 180"
  "GuideUI|--scene cityScenesMain --seconds 5.6|1.0 tap 270 180"
  "GamingUI|--scene cityScenesMain --seconds 11|1.0 tap 270 180"
  "JoystickUI|--scene cityScenesMain --seconds 10.5|1.0 tap 270 180\n10.0 down 270 300\n10.2 move 330 340"
  "GameLoseUI|--scene cityScenesMain --seconds 10.6|1.0 tap 270 180\n10.0 key l"
  "LevelRankingUI|--scene cityScenesMain --seconds 14.5|1.0 tap 270 180\n10.0 key space"
  "CoinUI|--scene cityScenesMain --seconds 15.3|1.0 tap 270 180\n10.0 key space\n14.5 tap 270 75"
  "GameMainUI|--scene sceneChoose --seconds 1|"
  "debug/LoadingUI|--scene cityScenesMain --open-panel LoadingUI@Top --seconds 1.5|"
  "debug/TestSizeUI|--scene cityScenesMain --open-panel TestSizeUI@Top --seconds 1.5|"
  "debug/StickerUI|--scene cityScenesMain --open-panel StickerUI@Top --seconds 1.5|"
  "debug/PowerUI|--scene cityScenesMain --open-panel PowerUI@Top --seconds 1.5|"
)

for lang in zh-CN zh-TW en; do
  for shot in "${shots[@]}"; do
    IFS='|' read -r name args script <<<"$shot"
    folder=city
    if [[ "$name" == debug/* ]]; then
      folder=debug
      name="${name#debug/}"
    fi
    if [ "$only" != "  " ] && [[ "$only" != *" $name "* ]]; then continue; fi
    extra=()
    if [ -n "$script" ]; then
      # Taps and moves scale with the window.
      printf '%b\n' "$script" | awk -v s="$scale" '{ for (i = 3; i <= NF; ++i) if ($i ~ /^[0-9.]+$/) $i = $i * s; print }' \
        >"$work/$name.txt"
      extra=(--script "$work/$name.txt")
    fi
    # shellcheck disable=SC2086
    if ! "$tour" $args "${extra[@]}" --lang "$lang" --seed 7 --date "2026/05/02 12:00:00" --window "$window" \
        "${report[@]}" --shot "$root/$folder/$lang/$name.png" >"$work/log.txt" 2>&1; then
      echo "screens-city: $lang/$name failed:" >&2
      cat "$work/log.txt" >&2
      exit 1
    fi
  done
  echo "screens-city: $lang: $(ls "$root/city/$lang" 2>/dev/null | wc -l) panels"
done
