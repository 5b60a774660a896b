#!/usr/bin/env bash
# Installs what is missing, builds both trees and runs every test: the core natively, then the
# in-process Windows tests and the end-to-end tests of the real exe under Wine on a virtual display.
# Exits non-zero when anything fails.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
ensure_packages
ensure_locale
log "building"
build_host
build_win
# The second compiler: the native core tests and the whole Windows tree with clang, warnings as
# errors. The core tests run below; the Windows tree is only built.
log "building with clang"
build_host_clang
build_win_clang
ensure_prefix
ensure_display
# One persistent wineserver for the whole run, so each program starts in about a second. Its
# helpers start here, away from the test output's pipe, which they would otherwise hold open.
wineserver -p >/dev/null 2>&1 || true  # already running is fine
wine cmd /c exit >/dev/null 2>&1 || true

# Tests that may be skipped in this run, by full name; any other skip fails its suite.
allowed_skips=()

# A directory the program can read but not write to, for the close that cannot save. Wine runs as
# root here and root writes into any directory whatever its permissions, so it is a read-only bind
# mount of a writable one; the tests get both as Windows paths.
readonly_source="$ROOT/build/readonly-dir/source"
readonly_view="$ROOT/build/readonly-dir/view"
release_readonly_dir() { ! mountpoint -q "$readonly_view" || umount "$readonly_view" || true; }
release_readonly_dir
mkdir -p "$readonly_source" "$readonly_view"
rm -f "$readonly_source"/*
if mount --bind "$readonly_source" "$readonly_view" 2>/dev/null &&
  mount -o remount,bind,ro "$readonly_view" 2>/dev/null; then
  export NUBERIKA_READONLY_DIR NUBERIKA_READONLY_DIR_SOURCE
  NUBERIKA_READONLY_DIR=$(winepath -w "$readonly_view")
  NUBERIKA_READONLY_DIR_SOURCE=$(winepath -w "$readonly_source")
else
  release_readonly_dir
  log "no read-only bind mount here (needs root): the unwritable-directory test is skipped"
  allowed_skips+=(CloseFaults.UnwritableDirectoryIsToldAndItsDataFileKeepsItsBytes)
fi
sync_pair="$ROOT/build/sync"
stop_sync_pair() { bash "$ROOT/scripts/syncthing_pair.sh" stop "$sync_pair" || true; }
trap 'release_readonly_dir; wineserver -k 2>/dev/null || true; stop_display; stop_sync_pair' EXIT
# The trap does not run when this script is killed outright (SIGKILL, a CI's time limit): a watch
# of its own stops the Syncthing pair once the script is gone, whatever way it ended.
(while kill -0 $$ 2>/dev/null; do sleep 2; done; stop_sync_pair) </dev/null >/dev/null 2>&1 &

logs="$ROOT/build/test-logs"
mkdir -p "$logs"
passed=0 failed=0 broken=()

# Runs one GoogleTest program and adds up its results. A suite passes only when it exits 0 and
# GoogleTest reports that every test passed, so a crash that prints no summary counts as a failure.
run_suite() {
  local name=$1
  shift
  log "running $name"
  local status=0
  "$@" 2>&1 | tee "$logs/$name.log" || status=$?
  [ "${PIPESTATUS[0]}" = 0 ] || status=1
  local p f
  p=$(grep -aoE '^\[  PASSED  \] [0-9]+' "$logs/$name.log" | grep -oE '[0-9]+$' | tail -1 || true)
  f=$(grep -aoE '^\[  FAILED  \] [0-9]+ tests?,' "$logs/$name.log" | grep -oE '[0-9]+' | tail -1 || true)
  [ -n "$p" ] && [ -z "$f" ] || status=1
  # A suite that ran nothing proves nothing.
  if [ "${p:-0}" = 0 ]; then
    echo "$name: no test ran" | tee -a "$logs/$name.log"
    status=1
  fi
  # A skipped test is a failure unless the script allows that test by name (allowed_skips).
  local skipped test
  skipped=$(grep -aoE '^\[  SKIPPED \] [A-Za-z0-9_/]+\.[A-Za-z0-9_/]+' "$logs/$name.log" |
    awk '{print $NF}' | sort -u || true)
  for test in $skipped; do
    if [[ " ${allowed_skips[*]} " != *" $test "* ]]; then
      echo "$name: $test was skipped, and no skip of it is allowed here" | tee -a "$logs/$name.log"
      status=1
    fi
  done
  passed=$((passed + ${p:-0}))
  failed=$((failed + ${f:-0}))
  if [ "$status" != 0 ]; then
    broken+=("$name")
    [ -n "$f" ] || failed=$((failed + 1))
  fi
}

# The Windows tests run inside one Wine virtual desktop, which the programs they start share: it
# draws frames as Windows does and spares the X server's slow map and unmap of each window. Wine's
# desktop does not pass the exit code on, so run_suite judges these by GoogleTest's summary.
in_desktop() { wine explorer /desktop=nuberika-tests,1280x1024 "$@"; }

# The core and in-process Windows tests run in a shuffled order, so that a test that leans on an
# earlier one's leftovers shows up; NUBERIKA_TEST_SEED replays an order.
seed=${NUBERIKA_TEST_SEED:-$((RANDOM % 99999 + 1))}
log "test order seed $seed (NUBERIKA_TEST_SEED=$seed replays it)"
shuffled=(--gtest_shuffle "--gtest_random_seed=$seed")
run_suite core "$ROOT/build/host/tests/core/core_tests" "${shuffled[@]}"
run_suite core-clang "$ROOT/build/host-clang/tests/core/core_tests"
cd "$ROOT/build/win/bin"
NUBERIKA_RUN_DPI=96 run_suite win in_desktop ./win_tests.exe "${shuffled[@]}"
run_suite e2e in_desktop ./e2e_tests.exe --gtest_filter='-TwoPcs.*'

# The release zip, built twice and compared (scripts/package.sh), then unpacked into a folder
# whose path holds spaces, Japanese and a character outside Shift-JIS and run from there. Windows
# opens text files with Notepad; this prefix has the program but not the file type.
log "packaging"
if bash "$ROOT/scripts/package.sh" 2>"$logs/package-build.log" | tee "$logs/package.log"; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  broken+=(package)
fi
zip=$(grep -m1 '\.zip$' "$logs/package.log" || true)
unpacked="$ROOT/build/unpacked/ヌベリカ 配布 試験 𠮷"
rm -rf "$ROOT/build/unpacked"
mkdir -p "$unpacked"
if [ -n "$zip" ] && unzip -q "$zip" -d "$unpacked"; then
  wine reg add 'HKCR\.txt' /ve /d txtfile /f >/dev/null 2>&1
  NUBERIKA_UNPACKED_DIR=$(winepath -w "$unpacked/$(basename "$zip" -win64.zip)")
  export NUBERIKA_UNPACKED_DIR
  run_suite package in_desktop ./package_tests.exe
else
  failed=$((failed + 1))
  broken+=(package-unzip)
fi

# A copy of the prefix, made once, with a setup of its own: prefix_copy NAME COMMAND... runs the
# command in the new copy (WINEPREFIX set) and sets PREFIX_COPY to its path.
prefix_copy() {
  local name=$1
  shift
  PREFIX_COPY="$ROOT/build/wineprefix-$name"
  if [ ! -f "$PREFIX_COPY/.$name-ready" ]; then
    rm -rf "$PREFIX_COPY"
    cp -a "$WINEPREFIX" "$PREFIX_COPY"
    WINEPREFIX="$PREFIX_COPY" "$@"
    WINEPREFIX="$PREFIX_COPY" wineserver -w
    touch "$PREFIX_COPY/.$name-ready"
  fi
}

# The main window once more at 144 DPI (150 %), in a copy of the prefix whose system DPI is 144:
# sizes, fonts and the list's layout follow the DPI, the minimum size stays in pixels.
set_dpi_144() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
}
prefix_copy 144 set_dpi_144
WINEPREFIX="$PREFIX_COPY" NUBERIKA_RUN_DPI=144 run_suite win-144dpi in_desktop ./win_tests.exe \
  --gtest_filter='MainWindowShape.*:DpiChange.*:SessionEnd.*:WindowHook*:FontChooser.*'
WINEPREFIX="$PREFIX_COPY" wineserver -k 2>/dev/null || true

# The layout tests with the thick frames of Windows 10/11 (values in twips, negative), with which
# the outer-size layout rules would reach past the client area.
set_windows_10_frames() {
  local metric
  for metric in BorderWidth=-15 PaddedBorderWidth=-60 CaptionHeight=-345 MenuHeight=-300; do
    wine reg add 'HKCU\Control Panel\Desktop\WindowMetrics' /v "${metric%=*}" /t REG_SZ \
      /d "${metric#*=}" /f >/dev/null 2>&1
  done
}
prefix_copy windows-10-frames set_windows_10_frames
WINEPREFIX="$PREFIX_COPY" run_suite win-10-frames in_desktop ./win_tests.exe \
  --gtest_filter='MainWindowShape.*:EditDialogTest.*'
WINEPREFIX="$PREFIX_COPY" wineserver -k 2>/dev/null || true

# The data and settings files on a Western system: Wine's ANSI code page is 1252 in the en_US
# locale, while "tavedata" stays Shift-JIS, the face name in "tavec.ini" comes back and the font
# dialog opens on the Japanese face it is given.
prefix_copy en-us true
in_en_us() { LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8 WINEPREFIX="$PREFIX_COPY" "$@"; }
en_us_win_tests='CodePageCodec.*:CharactersLostIn.*:SettingsFaceName.*:SavedFaceName.*'
en_us_win_tests+=':ListCommandsTest.TakenText*:HelpMenu.*:FontChooser.AcceptedUnchanged*'
in_en_us run_suite win-en-us in_desktop ./win_tests.exe --gtest_filter="$en_us_win_tests"
in_en_us run_suite e2e-en-us in_desktop ./e2e_tests.exe \
  --gtest_filter='StartupAndClose.*:Reload.*:Copy.*:Settings.*:SystemDialogs.*'
in_en_us wineserver -k 2>/dev/null || true

# Two Syncthing instances on 127.0.0.1 keeping build/sync/a and build/sync/b in step
# (scripts/syncthing_pair.sh): a data file each way, a change on both sides at once that leaves a
# conflict copy, no contact past the loopback. Each "ok" line is a check passed.
log "syncing through Syncthing"
sync_status=0
bash "$ROOT/tests/sync/syncthing_pair_check.sh" 2>&1 | tee "$logs/sync.log" || sync_status=$?
passed=$((passed + $(grep -c '^ok ' "$logs/sync.log" || true)))
if [ "$sync_status" != 0 ]; then
  failed=$((failed + 1))
  broken+=(sync)
fi

# Two programs, one on each folder of a fresh Syncthing pair, as two PCs sharing the folder: a
# clip added on either side reaches the other side's list and file; changes made on both sides at
# once are merged, conflict copies included.
log "two PCs through Syncthing"
if bash "$ROOT/scripts/syncthing_pair.sh" start "$sync_pair" >"$logs/two-pcs-pair.log" 2>&1; then
  # shellcheck disable=SC1091
  source "$sync_pair/pair.env"
  NUBERIKA_SYNC_DIR_A=$(winepath -w "$A_DIR") NUBERIKA_SYNC_DIR_B=$(winepath -w "$B_DIR") \
    run_suite two-pcs in_desktop ./e2e_tests.exe --gtest_filter='TwoPcs.*'
else
  cat "$logs/two-pcs-pair.log"
  failed=$((failed + 1))
  broken+=(two-pcs)
fi
stop_sync_pair
wineserver -k 2>/dev/null || true

# The data-file reader and the settings conversions under libFuzzer, for a bounded time each.
log "fuzzing"
if bash "$ROOT/scripts/fuzz.sh" "${FUZZ_SECONDS:-30}" 2>&1 | tee "$logs/fuzz.log"; then
  passed=$((passed + 3))
else
  failed=$((failed + 1))
  broken+=(fuzz)
fi

echo
if ((${#broken[@]})); then echo "failing suites: ${broken[*]}"; fi
echo "$passed passed, $failed failed"
((${#broken[@]} == 0))
