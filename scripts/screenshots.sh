#!/usr/bin/env bash
# Takes the README's pictures under Xvfb: the main window holding a few clips, and the edit dialog
# opened from it. Writes docs/main-window.png and docs/edit-dialog.png.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
PACKAGES+=(xdotool)
ensure_packages
ensure_locale
build_win --target nuberika >/dev/null
ensure_prefix
ensure_display
work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; stop_display; rm -rf "$work"' EXIT

cp "$ROOT/build/win/bin/nuberika.exe" "$work/"
# A few clips, one of them two lines long, in the data file's encoding.
printf '"%s"\r\n' 'いつもお世話になっております。' 'よろしくお願いいたします。' \
  $'〒100-0001\r\n東京都千代田区千代田1-1' 'https://example.jp/' 'ありがとうございました。' |
  iconv -f UTF-8 -t CP932 >"$work/tavedata"

cd "$work"
wine explorer /desktop=shots,620x330 nuberika.exe >/dev/null 2>&1 &
sleep 5
xdotool mousemove 600 310
mkdir -p "$ROOT/docs"
import -window root -crop 620x330+0+0 +repage "$ROOT/docs/main-window.png"

# Tab from the list to 追加, Space presses it; the dialog opens empty: type a clip into it.
xdotool key Tab space
sleep 2
xdotool type --delay 30 'New clip'
xdotool key Return
xdotool type --delay 30 'second line'
sleep 1
import -window root -crop 620x330+0+0 +repage "$ROOT/docs/edit-dialog.png"
echo "wrote docs/main-window.png and docs/edit-dialog.png"
