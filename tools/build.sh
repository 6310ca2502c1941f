#!/bin/sh
# Installs the packages, builds everything (libraries, tests, benchmarks and
# the plug-in) and installs Solvimbra.vst3 into ~/.vst3, or into
# $PREFIX/lib/vst3 when PREFIX is set (PREFIX=/usr/local tools/build.sh).
set -eu
cd "$(dirname "$0")/.."
tools/install-deps.sh
if [ -n "${PREFIX:-}" ]; then
    vst3_dir="$PREFIX/lib/vst3"
else
    vst3_dir="$HOME/.vst3"
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DYVST3_INSTALL_DIR="$vst3_dir"
cmake --build build --parallel "$(nproc)"
cmake --install build --component plugins
echo "Installed the VST 3 plug-in: $vst3_dir/Solvimbra.vst3"
