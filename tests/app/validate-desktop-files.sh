#!/bin/sh
# Runs the desktop's own validators on the desktop entry, the AppStream metainfo and
# the scalable icon, which GTK's renderer (librsvg) must draw as the icon's PNG of the
# same size shows it.
# Usage: validate-desktop-files.sh desktop|metainfo FILE
#        validate-desktop-files.sh svg-icon FILE PNG
set -u
usage="usage: validate-desktop-files.sh desktop|metainfo FILE | svg-icon FILE PNG"
kind=${1:?$usage}
file=${2:?$usage}

need() {
    if ! command -v "$1" >/dev/null 2>&1; then
        echo "FAIL: $1 is not installed; install the $2 package (scripts/deps.sh)" >&2
        exit 1
    fi
}

case "$kind" in
desktop)
    need desktop-file-validate desktop-file-utils
    # It exits 0 on warnings too, and a warning here is a fault of ours.
    output=$(desktop-file-validate "$file" 2>&1)
    status=$?
    [ -n "$output" ] && echo "$output"
    if [ "$status" -ne 0 ] || echo "$output" | grep -qE 'error:|warning:'; then
        echo "FAIL: desktop-file-validate rejects $file" >&2
        exit 1
    fi
    ;;
metainfo)
    need appstreamcli appstream
    if ! appstreamcli validate --no-net --pedantic "$file"; then
        echo "FAIL: appstreamcli validate rejects $file" >&2
        exit 1
    fi
    ;;
svg-icon)
    png=${3:?$usage}
    need xmllint libxml2-utils
    need rsvg-convert librsvg2-bin
    need compare imagemagick
    xmllint --noout "$file" || { echo "FAIL: $file is not well-formed XML" >&2; exit 1; }
    if ! xmllint --xpath "/*[local-name()='svg' and @viewBox]" "$file" >/dev/null 2>&1; then
        echo "FAIL: $file is not an SVG document with a viewBox" >&2
        exit 1
    fi
    size=$(identify -format '%w' "$png")
    drawn=$(mktemp --suffix=.png)
    trap 'rm -f "$drawn"' EXIT
    rsvg-convert -w "$size" -h "$size" "$file" -o "$drawn" || { echo "FAIL: librsvg cannot draw $file" >&2; exit 1; }
    # The root mean square difference over all channels, alpha included, from 0 to 1.
    difference=$(compare -metric RMSE "$drawn" "$png" null: 2>&1 | sed -E 's/.*\((.*)\).*/\1/')
    echo "librsvg's drawing of $file differs from $png by $difference (RMSE)"
    if ! awk -v d="$difference" 'BEGIN { exit !(d + 0 < 0.02) }'; then
        echo "FAIL: $file does not look like $png" >&2
        exit 1
    fi
    ;;
*)
    echo "$usage" >&2
    exit 2
    ;;
esac
