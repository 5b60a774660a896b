# Shared by run.sh, test.sh and the screenshot and bench scripts: installs what is missing, builds
# both trees and prepares a Japanese Wine prefix. Source it; it sets ROOT.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

PACKAGES=(cmake ninja-build g++ googletest libgtest-dev libbenchmark-dev g++-mingw-w64-x86-64
  mingw-w64-tools wine wine64 xvfb xauth x11-utils locales fonts-noto-cjk fonts-ipafont-gothic
  fonts-wine imagemagick clang libclang-rt-14-dev lld zip git syncthing curl jq)

log() { printf '== %s\n' "$*" >&2; }

ensure_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if ((${#missing[@]})); then
    log "installing ${missing[*]}"
    local sudo=""
    [ "$(id -u)" = 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
      "${missing[@]}" >/dev/null
  fi
}

# ja_JP.UTF-8 is the locale every run uses (Wine's ANSI code page 932); en_US.UTF-8 is a Western
# system's (code page 1252), for the runs that show the program does not depend on 932.
ensure_locale() {
  local name missing=()
  for name in ja_JP en_US; do
    locale -a 2>/dev/null | grep -qi "^$name.utf8\$" || missing+=("$name")
  done
  if ((${#missing[@]})); then
    log "generating the ${missing[*]/%/.UTF-8} locale"
    local sudo=""
    [ "$(id -u)" = 0 ] || sudo=sudo
    for name in "${missing[@]}"; do
      $sudo sed -i "s/^# *$name.UTF-8 UTF-8/$name.UTF-8 UTF-8/" /etc/locale.gen
      grep -q "^$name.UTF-8 UTF-8" /etc/locale.gen || echo "$name.UTF-8 UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
    done
    $sudo locale-gen >/dev/null
  fi
  export LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8
}

wine_env() {
  export WINEPREFIX="$ROOT/build/wineprefix"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES='mscoree,mshtml,winemenubuilder.exe='
  export WINEARCH=win64
}

# Makes the prefix once: about 15 s. The Japanese fonts stand in for ＭＳ ゴシック, Marlett draws
# the caption buttons.
ensure_prefix() {
  wine_env
  if [ ! -f "$WINEPREFIX/.nuberika-ready" ]; then
    log "creating the Wine prefix"
    rm -rf "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
    for face in 'ＭＳ ゴシック' 'MS Gothic' 'ＭＳ Ｐゴシック' 'MS PGothic' 'ＭＳ 明朝' 'MS UI Gothic'; do
      wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ /d IPAGothic /f \
        >/dev/null 2>&1
    done
    wineserver -w
    touch "$WINEPREFIX/.nuberika-ready"
  fi
  # Wine draws the caption buttons (minimise, maximise, close) with Marlett; Debian's Wine 8 does
  # not find the one fonts-wine installs, so without a copy in the prefix they show as "0 1 r".
  # Checked on every run, so that a prefix made before this gets it too.
  local fonts="$WINEPREFIX/drive_c/windows/Fonts" marlett=/usr/share/wine/fonts/marlett.ttf
  if [ ! -f "$fonts/marlett.ttf" ] && [ -f "$marlett" ]; then
    log "adding Marlett to the Wine prefix"
    mkdir -p "$fonts"
    cp "$marlett" "$fonts/"
  fi
}

build_win() {
  cmake -S "$ROOT" -B "$ROOT/build/win" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" >/dev/null
  cmake --build "$ROOT/build/win" "$@"
}

# The same Windows tree with clang and lld (cmake/clang-mingw-w64-x86_64.cmake): built, not run,
# so unoptimised (the faster build) and with the assertions compiled in.
build_win_clang() {
  cmake -S "$ROOT" -B "$ROOT/build/win-clang" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_FLAGS_DEBUG=-O0 -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/clang-mingw-w64-x86_64.cmake" >/dev/null
  cmake --build "$ROOT/build/win-clang" "$@"
}

# The native core tests built with clang.
build_host_clang() {
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$ROOT/build/host-clang" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$ROOT/build/host-clang" --target core_tests "$@"
}

build_host() {
  cmake -S "$ROOT" -B "$ROOT/build/host" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$ROOT/build/host" "$@"
}

# Starts a virtual display when there is none; sets DISPLAY. XVFB_PID is empty when a display was
# already there.
XVFB_PID=""
ensure_display() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return; fi
  local n
  for n in $(seq 90 130); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && return; sleep 0.1; done
  done
  echo "could not start a virtual display" >&2
  return 1
}

stop_display() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
}
