#!/usr/bin/env bash
# `make screens`, City part: a PNG of every City panel in zh-CN, zh-TW and en under <out>/city/<lang>/.
# Usage: screens-city.sh <maw> <out-dir> [PANEL...] (only those panels when named). Panels no flow reaches are opened with --open-panel; the match screens
# are reached through the real flow by a timed script (taps in pixels of the 540x960 window, origin bottom-left;
# SCREENS_SCALE=0.5 draws them at half that size). maw starts a virtual display itself when there is none.
set -euo pipefail
maw="$1"
out="$2/city"
shift 2
only=" $* "
scale="${SCREENS_SCALE:-1}"
window="$(awk -v s="$scale" 'BEGIN { printf "%dx%d", 540 * s, 960 * s }')"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# name | maw arguments | script lines ("\n" separated; empty for none)
shots=(
  "MainUI|--scene cityScenesMain --seconds 1.5|"
  "SetUI|--scene cityScenesMain --open-panel SetUI@Mid --seconds 1.5|"
  "HoleUI|--scene cityScenesMain --seconds 2|1.0 tap 65 645"
  "WorldUI|--scene cityScenesMain --seconds 2|1.0 tap 65 515"
  "SignInUI|--scene cityScenesMain --seconds 2|1.0 tap 475 645"
  "TipUI|--scene cityScenesMain --seconds 1.8|1.0 tap 65 515\n1.5 tap 270 325"
  "TabUI|--scene cityScenesMain --open-panel TabUI@Top --seconds 1.5|"
  "GameLoadingUI|--scene cityScenesMain --seconds 2.5|1.0 tap 270 180"
  "GuideUI|--scene cityScenesMain --seconds 5.6|1.0 tap 270 180"
  "GamingUI|--scene cityScenesMain --seconds 11|1.0 tap 270 180"
  "JoystickUI|--scene cityScenesMain --seconds 10.5|1.0 tap 270 180\n10.0 down 270 300\n10.2 move 330 340"
  "GameLoseUI|--scene cityScenesMain --seconds 10.6|1.0 tap 270 180\n10.0 key l"
  "LevelRankingUI|--scene cityScenesMain --seconds 14.5|1.0 tap 270 180\n10.0 key space"
  "CoinUI|--scene cityScenesMain --seconds 15.3|1.0 tap 270 180\n10.0 key space\n14.5 tap 270 75"
  "GameMainUI|--scene sceneChoose --seconds 1|"
  "LoadingUI|--scene cityScenesMain --open-panel LoadingUI@Top --seconds 1.5|"
  "TestSizeUI|--scene cityScenesMain --open-panel TestSizeUI@Top --seconds 1.5|"
  "StickerUI|--scene cityScenesMain --open-panel StickerUI@Top --seconds 1.5|"
  "PowerUI|--scene cityScenesMain --open-panel PowerUI@Top --seconds 1.5|"
)

for lang in zh-CN zh-TW en; do
  mkdir -p "$out/$lang"
  for shot in "${shots[@]}"; do
    IFS='|' read -r name args script <<<"$shot"
    if [ "$only" != "  " ] && [[ "$only" != *" $name "* ]]; then continue; fi
    extra=()
    if [ -n "$script" ]; then
      # Taps and moves scale with the window.
      printf '%b\n' "$script" | awk -v s="$scale" '{ for (i = 3; i <= NF; ++i) if ($i ~ /^[0-9.]+$/) $i = $i * s; print }' \
        >"$work/$name.txt"
      extra=(--script "$work/$name.txt")
    fi
    # A fresh save for every shot, so each starts from a new player's menu.
    rm -rf "$work/data"
    # shellcheck disable=SC2086
    if ! "$maw" $args "${extra[@]}" --lang "$lang" --seed 7 --data-dir "$work/data" --date "2026/05/02 12:00:00" \
        --window "$window" --log-level error --screenshot "$out/$lang/$name.png" >"$work/log.txt" 2>&1; then
      echo "screens-city: $lang/$name failed:" >&2
      cat "$work/log.txt" >&2
      exit 1
    fi
  done
  echo "screens-city: $lang: $(ls "$out/$lang" | wc -l) panels"
done
