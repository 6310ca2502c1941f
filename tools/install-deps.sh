#!/bin/sh
# Installs every Debian package the build, the tests, the benchmarks and the
# formatting check need (and ImageMagick, SoX, FLAC and LAME, which
# tools/make_image_fixtures.py and tools/make_audio_fixtures.py run). ardour brings the real host scanners the plug-in module tests run
# (about 90 packages, 220 MB; its recommendations are not needed). The OpenGL
# and X11 window tests draw with Mesa's software OpenGL on an Xvfb display, with
# input injected through XTest and server resources counted through XRes;
# xclip is the other program the clipboard tests exchange text with.
# clang and libFuzzer (libclang-rt-14-dev) build the AddressSanitizer tree of
# tools/test.sh with its fuzz targets, and tools/fuzz.sh's campaigns;
# lld links the programs faster than the default linker. weasyprint turns
# the documentation pages into their PDF.
set -eu
PACKAGES="
  build-essential cmake ninja-build ccache lld pkg-config python3 locales clang-format
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libssl-dev zlib1g-dev libpng-dev libjpeg62-turbo-dev libfreetype-dev libglew-dev
  libglu1-mesa-dev libx11-dev libxext-dev libxcursor-dev libxtst-dev libxcomposite-dev libxres-dev libgl1-mesa-dri libglx-mesa0 xvfb xauth xclip openbox
  libflac-dev libmad0-dev libkissfft-dev
  sox flac lame
  libfftw3-dev libpugixml-dev libsndfile1-dev libpixman-1-dev libebur128-dev
  fonts-dejavu-core imagemagick weasyprint
  ardour
"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
# Another package operation (an update running in the background, another
# install) may hold the package locks: each step waits for them, at most
# Y_PACKAGE_LOCK_WAIT seconds. apt-get install waits for the dpkg lock by
# itself; apt-get update does not wait for the package lists' lock (apt 2.6
# fails at once), so it is tried again until that lock comes free.
LOCK_WAIT=${Y_PACKAGE_LOCK_WAIT:-600}
update_package_lists() {
    waited=0
    while ! output=$($SUDO apt-get update -qq 2>&1); do
        if ! printf '%s\n' "$output" | grep -q 'Could not get lock'; then
            printf '%s\n' "$output" >&2
            return 1
        fi
        if [ "$waited" -ge "$LOCK_WAIT" ]; then
            printf '%s\n' "$output" >&2
            echo "FAILED: another package operation held the package lists' lock longer than ${LOCK_WAIT} s;" \
                "let it finish (or set Y_PACKAGE_LOCK_WAIT) and run again" >&2
            return 1
        fi
        [ "$waited" -gt 0 ] || echo "Waiting for another package operation to release the package lists' lock..." >&2
        sleep 5
        waited=$((waited + 5))
    done
    [ -z "$output" ] || printf '%s\n' "$output"
}
update_package_lists
# shellcheck disable=SC2086
if ! $SUDO apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout="$LOCK_WAIT" $PACKAGES; then
    echo "FAILED: installing the packages; where apt-get says above that it could not get the dpkg frontend" \
        "lock, another package operation held it longer than ${LOCK_WAIT} s: let it finish (or set Y_PACKAGE_LOCK_WAIT)" \
        "and run again" >&2
    exit 1
fi
# A decimal-comma locale: the tests prove number texts ignore it.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  $SUDO sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  $SUDO locale-gen
fi
