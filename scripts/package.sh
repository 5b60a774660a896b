#!/usr/bin/env bash
# Builds the release zip that Windows users download: dist/nuberika-<version>-win64.zip, holding
# nuberika.exe, readme.txt and LICENSE in one folder nuberika-<version>/. The version is CMake's
# project version.
#
# The zip is built twice, from the source tree and from a copy of it in another folder, each in
# its own build tree, and the two must be the same byte for byte: file times come from the last
# commit (SOURCE_DATE_EPOCH), the exe carries no link time and no build paths, and the zip lists
# its entries in a fixed order with fixed times and modes. Prints the zip's path and SHA-256 of
# both builds; exits non-zero when they differ.
# Usage: scripts/package.sh [--once]   (--once: one build, no comparison)
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
once=false
[ "${1:-}" = --once ] && once=true

# Only what the release build needs; test.sh installs the whole list.
PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64 mingw-w64-tools git zip)
ensure_packages

# The last commit's time, unless the caller gives one.
: "${SOURCE_DATE_EPOCH:=$(git -C "$ROOT" log -1 --format=%ct 2>/dev/null || echo 315532800)}"
export SOURCE_DATE_EPOCH
out="$ROOT/build/package"

# Builds the exe from source folder $1 in build folder $2 and writes the zip to $3; echoes the
# zip's folder name.
build_zip() {
  local source=$1 build=$2 zip=$3
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNUBERIKA_BUILD_TESTS=OFF \
    -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-w64-x86_64.cmake" >/dev/null
  cmake --build "$build" --target nuberika >&2
  local version
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
  local stage="$build/stage" folder="nuberika-$version"
  rm -rf "$stage"
  cmake --install "$build" --prefix "$stage/$folder" >/dev/null
  local entries=("$folder/" "$folder/nuberika.exe" "$folder/readme.txt" "$folder/LICENSE")
  # Same modes and times whatever the umask and the day; zip stores local time, so UTC.
  chmod 755 "$stage/$folder" "$stage/$folder/nuberika.exe"
  chmod 644 "$stage/$folder/readme.txt" "$stage/$folder/LICENSE"
  (cd "$stage" && touch -h -d "@$SOURCE_DATE_EPOCH" "${entries[@]}")
  rm -f "$zip"
  # -X: no extra fields (owner ids, access times); the entries are named one by one, in order.
  (cd "$stage" && TZ=UTC zip -X -9 -q "$zip" "${entries[@]}")
  echo "$folder"
}

mkdir -p "$out"
first="$out/first.zip"
folder=$(build_zip "$ROOT" "$out/build" "$first")
mkdir -p "$ROOT/dist"
zip_path="$ROOT/dist/${folder}-win64.zip"

if ! $once; then
  # The same files in another folder: the source as checked out (with new files not yet ignored,
  # without files deleted but not yet committed), times kept so that a rerun builds little.
  copy="$out/second source"
  rm -rf "$copy"
  mkdir -p "$copy"
  files=()
  while IFS= read -r -d '' file; do
    if [ -f "$ROOT/$file" ]; then files+=("$file"); fi
  done < <(git -C "$ROOT" ls-files -z --cached --others --exclude-standard)
  (cd "$ROOT" && cp -p --parents -t "$copy" "${files[@]}")
  second="$out/second.zip"
  build_zip "$copy" "$out/second build" "$second" >/dev/null
  echo "first build:  $(sha256sum "$first" | cut -d' ' -f1)"
  echo "second build: $(sha256sum "$second" | cut -d' ' -f1)"
  if ! cmp -s "$first" "$second"; then
    echo "the two builds differ: $first $second" >&2
    exit 1
  fi
fi
mv "$first" "$zip_path"
echo "$zip_path"
echo "SHA-256 $(sha256sum "$zip_path" | cut -d' ' -f1)"
