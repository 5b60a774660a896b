#!/usr/bin/env bash
# Takes the README's pictures under Xvfb: the main window holding a few everyday clips, the edit
# dialog opened on one of them, and the list in a chosen font and background. Writes
# docs/main-window.png, docs/edit-dialog.png and docs/chosen-look.png.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
PACKAGES+=(xdotool)
ensure_packages
ensure_locale
build_win --target nuberika >/dev/null
ensure_prefix

# A copy of the test prefix that also holds Marlett, the font Wine draws the caption buttons
# (minimize, maximize, close) with; without it they show as the letters "0 1 r".
shots_prefix="$ROOT/build/wineprefix-shots"
if [ ! -f "$shots_prefix/.shots-ready" ]; then
  rm -rf "$shots_prefix"
  cp -a "$WINEPREFIX" "$shots_prefix"
  cp /usr/share/wine/fonts/marlett.ttf "$shots_prefix/drive_c/windows/Fonts/"
  touch "$shots_prefix/.shots-ready"
fi
export WINEPREFIX="$shots_prefix"
ensure_display
work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; stop_display; rm -rf "$work"' EXIT

cp "$ROOT/build/win/bin/nuberika.exe" "$work/"
# Everyday clips, one of them two lines long with today's date filled in, in the data file's
# encoding.
printf '"%s"\r\n' 'いつもお世話になっております。' \
  'お忙しいところ恐れ入りますが、ご確認のほどよろしくお願いいたします。' \
  $'{日付:M月d日}({曜日})の打ち合わせ、ありがとうございました。\r\n議事録をお送りします。' \
  '〒100-0005 東京都千代田区丸の内1-1-1 ヌベリカビル 3F' '山田 太郎 <yamada@example.jp>' \
  '本日は誠にありがとうございました。' 'https://example.jp/support/' |
  iconv -f UTF-8 -t CP932 >"$work/tavedata"

width=620 height=330
shot() { import -window root -crop "${width}x${height}+0+0" +repage "$ROOT/docs/$1"; }
mkdir -p "$ROOT/docs"
start() {
  (cd "$work" && wine explorer /desktop=shots,${width}x${height} nuberika.exe >/dev/null 2>&1 &)
  sleep 5
  xdotool mousemove $((width - 20)) $((height - 20))
}

start
shot main-window.png

# The two-line clip (third row) chosen, then 編集: the dialog opens holding its text, the line
# under it showing what the clip gives today.
xdotool mousemove 60 108 click 1
sleep 0.5
xdotool mousemove 160 54 click 1
sleep 2
xdotool mousemove $((width - 20)) $((height - 20))
shot edit-dialog.png
xdotool key Escape
sleep 1
wineserver -k
sleep 1

# The list in another font and size, dark blue on light yellow, as 表示 > フォント and 背景 set
# them and tavec.ini keeps them (colours are 0x00BBGGRR).
cat >"$work/tavec.ini" <<'EOF'
[Form]
Form1.Top=0
Form1.Left=0
Form1.Height=4500
Form1.Width=8700
Form1.mae=False
List1.Font=Noto Serif CJK JP
List1.FontSize=12
List1.ForeColor=8388608
List1.BackColor=12648447
EOF
start
shot chosen-look.png
echo "wrote docs/main-window.png, docs/edit-dialog.png and docs/chosen-look.png"
