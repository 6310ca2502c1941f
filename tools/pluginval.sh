#!/bin/sh
# Runs pluginval on the VST 3 bundle of the build tree, as a host's
# validation would: strictness 10, tests in a random order, editor tests on a
# virtual display, one run per seed (1 to 20 unless seeds are given), each
# with a fresh home that holds only the style folder an install puts there.
# pluginval is no Debian package: PLUGINVAL names a binary built from its
# public source. Writes one log per seed into $OUT (default
# build/pluginval) and prints each seed's result; fails when one fails.
#   PLUGINVAL=/path/to/pluginval tools/pluginval.sh [seed ...]
set -eu
cd "$(dirname "$0")/.."
: "${PLUGINVAL:?PLUGINVAL must name a pluginval binary}"
bundle=${BUNDLE:-build/plugins/Solvimbra.vst3}
styles=${STYLES:-build/data/YTexturedStyles}
out=${OUT:-build/pluginval}
[ -d "$bundle" ] && [ -d "$styles" ] || {
    echo "build solvimbra_vst3 and style_packages first" >&2
    exit 1
}
mkdir -p "$out"
bundle=$(realpath "$bundle")
styles=$(realpath "$styles")
out=$(realpath "$out")
[ $# -gt 0 ] || set -- $(seq 1 20)
failed=0
for seed in "$@"; do
    home=$(mktemp -d)
    mkdir -p "$home/.local/share/TarovineStudios"
    cp -r "$styles" "$home/.local/share/TarovineStudios/"
    if env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" xvfb-run -a -s "-screen 0 1920x1200x24" \
        "$PLUGINVAL" --strictness-level 10 --randomise --random-seed "$seed" --output-dir "$out" \
        --validate "$bundle" >"$out/seed$seed.txt" 2>&1; then
        echo "seed $seed: pass"
    else
        echo "seed $seed: FAIL"
        grep "^!!!" "$out/seed$seed.txt" || true
        failed=1
    fi
    rm -rf "$home"
done
exit $failed
