#!/usr/bin/env bash
# The icon files the resource script takes are the generator's output, and the script compiles to the
# icon and version resources it says, in their languages and with the program's own names (where a
# Windows resource compiler is installed).
set -euo pipefail
make_icon=$1
assets=$(cd "$(dirname "$0")/../assets" && pwd)
src=$(cd "$(dirname "$0")/../src" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$make_icon" "$tmp/coinline.ico" "$tmp"
for f in coinline.ico icon_30001.dib icon_30002.dib icon_30003.dib icon_group.bin; do
  cmp "$tmp/$f" "$assets/icon/$f" || { echo "assets/icon/$f differs from the generator's output"; exit 1; }
done

windres=$(command -v x86_64-w64-mingw32-windres || true)
if [ -z "$windres" ]; then
  echo "no Windows resource compiler installed: resource script not compiled"
  exit 77
fi
(cd "$assets" && "$windres" --preprocessor=cpp -i coinline.rc -O res -o "$tmp/coinline.res")
"$windres" -i "$tmp/coinline.res" -O rc -o "$tmp/back.rc"
expect() { grep -qF -- "$1" "$tmp/back.rc" || { echo "missing in the compiled resources: $1"; exit 1; }; }
expect 'FILEVERSION 1, 0, 0, 0'
expect 'PRODUCTVERSION 1, 0, 0, 0'
expect 'FILEOS 0x4'
expect 'FILETYPE 0x1'
# Not a debug, pre-release, patched, private or special build, and no subtype: the decompiled script
# leaves a field of the fixed part out where it is 0.
fixed() { awk -v key="$1" '$1 == key { value = $2 } END { print value == "" ? 0 : value }' "$tmp/back.rc"; }
for field in FILEFLAGSMASK FILEFLAGS FILESUBTYPE; do
  [ $(( $(fixed $field) )) -eq 0 ] || { echo "$field is $(fixed $field) in the compiled resources, not 0"; exit 1; }
done
expect 'BLOCK "040904B0"'
expect 'VALUE "Translation", 0x409, 1200'
expect '"\040\040\002\000", 1, 1, 0x130L, 30001'
expect '"\040\040\020\000", 1, 4, 0x2e8L, 30002'
expect '"\020\020\020\000", 1, 4, 0x128L, 30003'
# The string table's keys, in this order.
keys=$(grep -o 'VALUE "[A-Za-z]*"' "$tmp/back.rc" | tr '\n' ' ')
[ "$keys" = 'VALUE "CompanyName" VALUE "ProductName" VALUE "FileVersion" VALUE "ProductVersion" VALUE "InternalName" VALUE "OriginalFilename" VALUE "Translation" ' ] \
  || { echo "version keys out of order: $keys"; exit 1; }
expect 'VALUE "FileVersion", "1.00"'
expect 'VALUE "ProductVersion", "1.00"'
# The names are the project description's, taken from its source so that the two cannot drift apart.
name() {
  local value
  value=$(sed -n "s/^ *\.$1 = \"\(.*\)\",\$/\1/p" "$src/app/project.cpp")
  [ -n "$value" ] && [ "$(printf '%s\n' "$value" | wc -l)" -eq 1 ] || { echo "no single $1 in src/app/project.cpp" >&2; exit 1; }
  printf '%s' "$value"
}
executable=$(name executableName)
product=$(name productName)
expect "VALUE \"ProductName\", \"$product\""
expect "VALUE \"InternalName\", \"$executable\""
expect "VALUE \"OriginalFilename\", \"$executable.exe\""
grep -qE '^ *VALUE "CompanyName", "[^"]+"$' "$tmp/back.rc" || { echo "no company name"; exit 1; }
# Each resource in the language the decompiled script last set before it: the icon images and their
# group language neutral (0, 0), the version resource English (United States), LANG_ENGLISH 9 with
# SUBLANG_ENGLISH_US 1, language 1033.
languages=$(awk '/^LANGUAGE / { lang = $2 $3 } /^[0-9]+ ([0-9]+|VERSIONINFO)( |$)/ { print $1 "/" $2 ":" lang }' \
  "$tmp/back.rc" | tr '\n' ' ')
[ "$languages" = '30001/3:0,0 30002/3:0,0 30003/3:0,0 1/14:0,0 1/VERSIONINFO:9,1 ' ] \
  || { echo "resources or their languages wrong (id/type:language): $languages"; exit 1; }
echo "resources: ok"
