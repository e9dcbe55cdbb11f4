#!/bin/sh
# Renders the five photographs from their POV-Ray scenes, writing each PNG beside
# its scene as 24-bit RGB at the exact size the forms embed.
#   ./render.sh            all five
#   ./render.sh station2   one of them
# Set QUALITY=draft for quick previews without anti-aliasing.
set -eu
cd "$(dirname "$0")"

size_of() {
    case "$1" in
        chooser)  echo "900 578" ;;
        station1) echo "340 508" ;;
        station2) echo "510 341" ;;
        station3) echo "340 505" ;;
        station4) echo "340 508" ;;
        *) echo "unknown picture: $1 (chooser, station1 ... station4)" >&2; return 1 ;;
    esac
}

render() {
    name=$1
    dims=$(size_of "$name") || exit 1
    width=${dims% *} height=${dims#* }
    if [ "${QUALITY:-final}" = draft ]; then
        quality="-A +Q9"
    else
        quality="+A0.05 +AM2 +R3 +Q9"
    fi
    echo "rendering $name.png ($width x $height)"
    # -D: no preview window; +FN8: 8-bit PNG; -UA: no alpha channel.
    log=$(mktemp)
    if ! povray -D +I"$name.pov" +O"$name.png" +W"$width" +H"$height" \
            +FN8 -UA $quality +WT"$(nproc)" >"$log" 2>&1; then
        tail -n 20 "$log" >&2
        rm -f "$log"
        exit 1
    fi
    rm -f "$log"
    # Pin the file to plain 24-bit RGB whatever POV-Ray chose to write.
    convert "$name.png" -alpha off -depth 8 -define png:color-type=2 "PNG24:$name.png"
    identify -format "  %f: %wx%h %[channels] %[bit-depth]-bit\n" "$name.png"
}

if [ $# -eq 0 ]; then
    set -- chooser station1 station2 station3 station4
fi
for name in "$@"; do
    render "$name"
done
