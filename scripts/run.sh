#!/usr/bin/env bash
# Builds ヌベリカ and starts it under Wine in a Japanese locale, in the directory you are in (its
# clips, "tavedata", live there). Without a display it runs on a virtual one, takes a screenshot
# once the window has settled, says where the picture is, and closes the program.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
here=$PWD
ensure_packages
ensure_locale
build_win --target nuberika >/dev/null
ensure_prefix
exe="$ROOT/build/win/bin/nuberika.exe"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  cd "$here"
  exec wine "$exe"
fi

ensure_display
trap 'wineserver -k 2>/dev/null || true; stop_display' EXIT
cd "$here"
wine explorer /desktop=nuberika,1024x768 "$exe" &
sleep 6
shot="$ROOT/build/screenshot-main-window.png"
import -window root "$shot"
echo "The program is running on a virtual display; its picture is $shot"
wineserver -k 2>/dev/null || true
