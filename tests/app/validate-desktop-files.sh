#!/bin/sh
# Runs the desktop's own validators on the desktop entry and the AppStream metainfo.
# Usage: validate-desktop-files.sh desktop|metainfo FILE
set -u
kind=${1:?usage: validate-desktop-files.sh desktop|metainfo FILE}
file=${2:?usage: validate-desktop-files.sh desktop|metainfo FILE}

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
*)
    echo "usage: validate-desktop-files.sh desktop|metainfo FILE" >&2
    exit 2
    ;;
esac
