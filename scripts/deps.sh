#!/bin/sh
# scripts/deps.sh [SET...]: installs the Debian packages of the named sets of
# scripts/packages.txt (run, test, gates; all three when none is named) that are missing.
# Idempotent: when everything is already installed it only checks and returns.
# apt's own output goes to build/deps.log; here each step is one line.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
list="$here/packages.txt"
log="$here/../build/deps.log"
[ "$#" -gt 0 ] || set -- run test gates

# The packages of the sets asked for; an unknown set is refused.
wanted=$(awk -v asked=" $* " '
    BEGIN { n = split(asked, sets, " ") }
    /^[[:space:]]*(#|$)/ { next }
    /^\[/ { set = $0; gsub(/[][[:space:]]/, "", set); known[set] = 1; next }
    index(asked, " " set " ") { print $1 }
    END { for (i = 1; i <= n; i++) if (!(sets[i] in known)) { print "deps: no set [" sets[i] "] in " FILENAME > "/dev/stderr"; exit 2 } }
' "$list")

# shellcheck disable=SC2086
installed=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' $wanted 2>/dev/null | awk '$1 == "ii" { print $2 }')
missing=$(printf '%s\n' $wanted | grep -vxF -e "$installed" | tr '\n' ' ' | sed 's/ $//') || true
[ -n "$missing" ] || exit 0

if [ "$(id -u)" -eq 0 ]; then
    sudo=""
elif command -v sudo >/dev/null 2>&1; then
    sudo="sudo"
else
    echo "deps: missing packages: $missing" >&2
    echo "deps: installing them needs root: run this as root, or install sudo" >&2
    exit 1
fi

mkdir -p "$(dirname "$log")"
log=$(cd "$(dirname "$log")" && pwd)/deps.log
: >"$log"
# shellcheck disable=SC2086
count=$(printf '%s\n' $missing | wc -l)
echo "deps: missing from [$(echo "$*" | sed 's/ /, /g')]: $missing ($count; apt's log: $log)"
# step WHAT COMMAND...: one line for COMMAND, its output in the log; on a failure the
# log's end is shown.
step() {
    what=$1
    shift
    printf 'deps: %s ... ' "$what"
    start=$(date +%s)
    if ! "$@" >>"$log" 2>&1; then
        echo "failed"
        tail -n 20 "$log" >&2
        echo "deps: $what failed; the whole log is $log" >&2
        exit 1
    fi
    echo "$(($(date +%s) - start)) s"
}
export DEBIAN_FRONTEND=noninteractive
# Other builds on the machine may hold dpkg's lock for a while.
apt="apt-get -q -o DPkg::Lock::Timeout=600 -o Dpkg::Use-Pty=0"
step "apt-get update" $sudo $apt update
# shellcheck disable=SC2086
step "apt-get install" $sudo $apt install -y $missing
# apt's own count of what it installed, dependencies included.
summary=$(grep -E '^[0-9]+ upgraded, [0-9]+ newly installed' "$log" | tail -n 1) || true
[ -z "$summary" ] || echo "deps: $summary"
