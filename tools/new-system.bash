# A new Debian system in a folder, as a player's machine is at first: only git, make and sudo on top of
# apt, and one user with sudo rights. Sourced by tools/check-new-system and tools/check-deb-install, which
# run as root and call new_system_enter first, so that every mount made here belongs to a mount namespace
# of their own and goes with it, then new_system_suite with the release to make.

: "${PLAYER:=player}"
# Per release: the base system's tarball and every package apt fetched inside, kept for the next check.
: "${NEW_SYSTEM_CACHE:=/var/cache/pantrino-new-system}"

# new_system_suite SUITE: the Debian release to make (bookworm, trixie or forky); sets suite, suite_name,
# cache and apt_options.
new_system_suite() {
    suite=$1
    apt_options=()
    case $suite in
    bookworm) suite_name="Debian 12 (bookworm)" ;;
    trixie) suite_name="Debian 13 (trixie)" ;;
    forky)
        suite_name="Debian testing (forky)"
        # The testing mirror these checks reach is a snapshot older than its Release file's Valid-Until;
        # a player's own mirror is current. mmdebstrap keeps the option in the new system's apt too.
        apt_options=(--aptopt='Acquire::Check-Valid-Until "false"')
        ;;
    *)
        echo "unknown release $suite: bookworm, trixie or forky" >&2
        return 2
        ;;
    esac
    cache=$NEW_SYSTEM_CACHE/$suite
    mkdir -p "$cache/archives"
}

# new_system_enter "$@": re-runs the calling script in a private mount namespace.
new_system_enter() {
    if [[ $(id -u) -ne 0 ]]; then
        echo "$(basename "$0"): needs root (mmdebstrap, mount, chroot)" >&2
        exit 2
    fi
    if [[ -z "${NEW_SYSTEM_IN_NAMESPACE:-}" ]]; then
        export NEW_SYSTEM_IN_NAMESPACE=1
        exec unshare --mount --propagation private "$0" "$@"
    fi
}

# new_system_make DIR: DIR/root becomes a new system of the release, unpacked from the release's base
# tarball (made when missing or older than a week, one check at a time), with the packages apt fetched in
# earlier checks already in its apt cache.
new_system_make() {
    local dir=$1 base=$cache/root.tar
    (
        flock 9
        if [[ ! -s $base || -n $(find "$base" -mtime +7) ]]; then
            echo "== making a new $suite_name system"
            # passwd brings useradd: bookworm's login pulled it in, later releases' do not.
            mmdebstrap --quiet --format=tar --variant=apt --include=ca-certificates,git,make,passwd,sudo \
                "${apt_options[@]}" "$suite" "$base.part"
            mv "$base.part" "$base"
        fi
    ) 9>"$cache/lock"
    root=$dir/root
    mkdir -p "$root"
    tar -C "$root" -xf "$base"
    echo "== a new $suite_name system in $root"
    copy_packages "$cache/archives" "$root/var/cache/apt/archives"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    echo "127.0.1.1 $(hostname)" >>"$root/etc/hosts" # sudo looks its host up
    chroot "$root" useradd --create-home --shell /bin/bash --groups sudo "$PLAYER"
    echo "$PLAYER ALL=(ALL) NOPASSWD:ALL" >"$root/etc/sudoers.d/$PLAYER"
    chmod 0440 "$root/etc/sudoers.d/$PLAYER"
}

# new_system_bind [x]: the machine's devices, processes and sysfs, seen from inside; with "x" its X sockets
# too (only where the player's programs talk to our Xvfb: an X server started inside would take a display
# number the machine's lock files reserve).
new_system_bind() {
    mount --bind /dev "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    mount -t proc proc "$root/proc"
    mount --bind /sys "$root/sys"
    if [[ ${1:-} == x ]]; then
        mkdir -p "$root/tmp/.X11-unix"
        mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
    fi
}

# new_system_stop: ends every process still running inside the new system (all of them ours).
new_system_stop() {
    local link pid
    for link in /proc/[0-9]*/root; do
        pid=${link#/proc/}
        pid=${pid%/root}
        [[ $(readlink "$link" 2>/dev/null) == "$root" ]] && kill "$pid" 2>/dev/null
    done
    return 0
}

# new_system_keep_packages: the packages apt fetched inside go into the release's cache.
new_system_keep_packages() {
    [[ -d $root/var/cache/apt/archives ]] && copy_packages "$root/var/cache/apt/archives" "$cache/archives"
    return 0
}

# copy_packages FROM TO: the .deb files of FROM that TO lacks, as hard links where both share a file system.
copy_packages() {
    local deb
    for deb in "$1"/*.deb; do
        [[ -e $deb && ! -e $2/${deb##*/} ]] || continue
        cp --link "$deb" "$2/" 2>/dev/null || cp "$deb" "$2/"
    done
}

# new_system_unbind: before anything under the root is removed.
new_system_unbind() {
    local point
    new_system_keep_packages
    new_system_stop
    sleep 1
    for point in tmp/.X11-unix sys proc dev/pts dev; do
        mountpoint -q "$root/$point" && umount --lazy "$root/$point"
    done
    return 0
}

# new_system_clone REPO BRANCH: the player's clone of the game, in ~/pantrino.
new_system_clone() {
    git clone --quiet --no-hardlinks --branch "$2" "file://$1" "$root/home/$PLAYER/pantrino"
    chroot "$root" chown -R "$PLAYER:$PLAYER" "/home/$PLAYER/pantrino"
}

# as_player COMMAND: runs a login shell's command as the player, in the new system.
as_player() {
    chroot "$root" /usr/sbin/runuser --login "$PLAYER" --command "$1"
}

# new_system_remove DIR: the unpacked system goes; refuses while anything is still mounted inside it.
new_system_remove() {
    local dir=$1
    new_system_unbind
    if grep -q " $root/" /proc/mounts; then
        echo "still mounted under $root; left in place" >&2
        return 1
    fi
    rm -rf --one-file-system "$root"
}

# xvfb_start DISPLAY_NUMBER: a private X server for the player's desktop; sets xvfb_pid.
xvfb_start() {
    Xvfb ":$1" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    local i
    for i in $(seq 50); do
        [[ -S /tmp/.X11-unix/X$1 ]] && return 0
        sleep 0.1
    done
    echo "Xvfb :$1 did not start" >&2
    return 1
}

# wait_for_window DISPLAY SECONDS: true once a window of the game is shown.
wait_for_window() {
    local deadline=$((SECONDS + $2))
    while ((SECONDS < deadline)); do
        DISPLAY=$1 xdotool search --onlyvisible --class pantrino >/dev/null 2>&1 && return 0
        sleep 2
    done
    return 1
}
