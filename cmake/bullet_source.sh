#!/usr/bin/env bash
# Fetches Debian's source package of Bullet, of the version the machine has installed, and unpacks it with
# Debian's patches and then our own (cmake/bullet_*.patch) applied:   cmake/bullet_source.sh DEST
# The build compiles the parts of it that the physics uses with the project's own flags (cmake/Bullet.cmake), so
# that no fused multiply-add or other choice of Debian's compiler for one processor reaches the rules: the arm64
# package, built with contraction on, parts from the x86-64 one in the last bit of a ball's position.
#
# The download goes through a private apt configuration (DEST/apt), made from the machine's own Debian sources as
# deb-src lines: nothing of the machine's apt state changes. Run again, it downloads nothing once DEST/bullet is there,
# and only brings our patches up to date.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
dest="$1"
version="${TIVRA_BULLET_VERSION:-$(dpkg-query -W -f='${Version}' libbullet-dev 2>/dev/null || true)}"
if [ -z "$version" ]; then
    echo "bullet_source.sh: libbullet-dev is not installed, so no version to fetch (scripts/setup installs it)" >&2
    exit 1
fi
# Debian's source with Debian's patches, unpacked into DEST/bullet.
fetch() {
    aptdir="$dest/apt"
    rm -rf "$aptdir" "$dest/bullet" "$dest/download"
    mkdir -p "$aptdir/sources.list.d" "$aptdir/lists/partial" "$aptdir/cache/archives/partial" "$dest/download"
    : >"$aptdir/status"
    : >"$aptdir/sources.list"
    if [ -f /etc/apt/sources.list ]; then
        sed -nE 's/^\s*deb\s+/deb-src /p' /etc/apt/sources.list >"$aptdir/sources.list"
    fi
    for file in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        grep -q 'debian' "$file" || continue
        case "$file" in
        *.sources) sed -E 's/^Types:.*$/Types: deb-src/; /^Architectures:/d' "$file" ;;
        *.list) sed -nE 's/^\s*deb\s+/deb-src /p' "$file" ;;
        esac >"$aptdir/sources.list.d/$(basename "$file")"
    done
    options=(-o "Dir::Etc::SourceList=$aptdir/sources.list" -o "Dir::Etc::SourceParts=$aptdir/sources.list.d"
        -o "Dir::State=$aptdir" -o "Dir::State::Lists=$aptdir/lists" -o "Dir::State::status=$aptdir/status"
        -o "Dir::Cache=$aptdir/cache" -o "Debug::NoLocking=1" -o "APT::Sandbox::User=$(id -un)")

    echo "Fetching Debian's source of Bullet $version"
    apt-get "${options[@]}" update -qq
    (cd "$dest/download" && apt-get "${options[@]}" source --download-only -q "bullet=$version" >/dev/null)
    # The files came over apt's signed indices, which checked their sums; the .dsc's own signature needs a keyring
    # that a build machine may not have.
    dpkg-source --no-check -x "$dest/download/"bullet_*.dsc "$dest/bullet" >/dev/null
    rm -rf "$dest/download"
    echo "$version" >"$stamp"
}

# Our own changes on top of Debian's, cmake/bullet_*.patch (the library's angle and exponential functions through
# tivra::exact, so that the joints turn alike on every processor). What was applied is kept in DEST/bullet/.patches,
# and taken back out before a changed set goes in; an unchanged set is left as it is.
patch_source() {
    local wanted applied="$dest/bullet/.patches"
    wanted="$(cat "$here"/bullet_*.patch)"
    if [ -f "$applied" ]; then
        [ "$(cat "$applied")" = "$wanted" ] && return 0
        patch -d "$dest/bullet" -p1 -R -s --no-backup-if-mismatch <"$applied"
        rm -f "$applied"
    fi
    printf '%s\n' "$wanted" | patch -d "$dest/bullet" -p1 -s --no-backup-if-mismatch
    printf '%s\n' "$wanted" >"$applied"
}

stamp="$dest/bullet/.version"
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$version" ]; then
    fetch
fi
patch_source
