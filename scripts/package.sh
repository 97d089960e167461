#!/bin/sh
# Builds the Debian package from a copy of the source tree under build/package, so that
# dpkg-buildpackage writes its build folder and the .deb there and the tree stays clean.
# The copy holds the files git knows (tracked or new, not ignored), edits included.
set -eu
cd "$(dirname "$0")/.."
out=build/package
version=$(dpkg-parsechangelog -S Version)
tree="$out/selvane-$version"

rm -rf "$out"
mkdir -p "$tree"
git ls-files -z --cached --others --exclude-standard |
    xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
    tar --null --files-from=- -cf - | tar -xf - -C "$tree"

# At most four jobs: the machine is shared.
export DEB_BUILD_OPTIONS="parallel=4${DEB_BUILD_OPTIONS:+ $DEB_BUILD_OPTIONS}"
(cd "$tree" && dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1 || {
    tail -n 40 "$out/build.log" >&2
    echo "package: dpkg-buildpackage failed; the whole log is $out/build.log" >&2
    exit 1
}
rm -rf "$tree"
for deb in "$out"/*.deb; do
    echo "package: $deb ($(du -k "$deb" | cut -f1) KiB)"
done
