#!/bin/sh
# Runs a program on a virtual X server of its own and passes its exit status
# on: CTest starts each display test program through this, so the programs
# neither share a screen, a pointer or a clipboard nor take turns, and run
# side by side. Xvfb picks a free display number itself and says it once it
# takes clients (-displayfd), which two servers starting at once cannot both
# take. Without Xvfb the program runs with no display, where its tests skip
# (or fail, with YTEST_REQUIRE_DISPLAY=1).
#
#   tools/with-xvfb.sh <program> [argument ...]
set -u
[ "$#" -gt 0 ] || { echo "usage: tools/with-xvfb.sh <program> [argument ...]" >&2; exit 2; }
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "with-xvfb: no Xvfb; $1 runs without a display" >&2
    unset DISPLAY
    exec "$@"
fi
folder=$(mktemp -d "${TMPDIR:-/tmp}/with-xvfb.XXXXXX") || exit 1
server=""
# shellcheck disable=SC2317 # called by the trap below
stop_server() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
        server=""
    fi
    rm -rf "$folder"
}
trap stop_server EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
# -noreset keeps the server as it is when a test closes its last connection.
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp -noreset 3>"$folder/display" </dev/null >"$folder/log" 2>&1 &
server=$!
# A loaded machine may take seconds to start a server; give up after 60.
waited=0
until grep -q . "$folder/display" 2>/dev/null; do
    if ! kill -0 "$server" 2>/dev/null || [ "$waited" -ge 1200 ]; then
        echo "with-xvfb: Xvfb did not start; its output:" >&2
        cat "$folder/log" >&2
        exit 1
    fi
    sleep 0.05
    waited=$((waited + 1))
done
DISPLAY=:$(head -n 1 "$folder/display")
export DISPLAY
"$@"
status=$?
exit "$status"
