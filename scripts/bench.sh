#!/usr/bin/env bash
# Measures ヌベリカ against baselines in the same run and prints one table (medians of several
# runs): start-up and close, the 50 MB data file, the font refill, memory, and the exe itself.
# An argument (list, close, change, hotkey) measures only those rows.
# Under Wine here; on Windows run build/bin/nuberika_bench.exe directly.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
ensure_packages
ensure_locale
build_win >/dev/null
ensure_prefix
ensure_display
wineserver -p >/dev/null 2>&1 || true
wine cmd /c exit >/dev/null 2>&1 || true
trap 'wineserver -k 2>/dev/null || true; stop_display' EXIT

bin="$ROOT/build/win/bin"
out=$(mktemp)
(cd "$bin" && wine explorer /desktop=nuberika-bench,1280x1024 ./nuberika_bench.exe "$@" >"$out" 2>&1)
cat "$out"
# Wine's desktop does not pass the bench's exit code on: a measurement that did not do its work
# says so in its output, and the run fails.
if grep -q '^nuberika_bench: ' "$out"; then
  rm -f "$out"
  exit 1
fi
rm -f "$out"
size=$(stat -c %s "$bin/nuberika.exe")
dlls=$(x86_64-w64-mingw32-objdump -p "$bin/nuberika.exe" | awk '/DLL Name:/ {print $3}' | sort -u |
  tr '\n' ' ')
awk -v s="$size" 'BEGIN { printf "| size of nuberika.exe | %.2f MB | | | ≤ 1.5 MB |\n", s / 1048576 }'
echo "| DLLs it loads | $dlls| | | Windows' own only |"
