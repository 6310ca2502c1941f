#!/bin/sh
# Installs the packages, builds what a user installs (the VST 3 bundle, the
# VST 2 module and the style packages) and installs it: Solvimbra.vst3 into
# ~/.vst3 and Solvimbra.so into ~/.vst, or into $PREFIX/lib/vst3 and
# $PREFIX/lib/vst when PREFIX is set (PREFIX=/usr/local tools/build.sh). The
# data files (the style folder) go to the user's data folder, or under
# $PREFIX/share. The tests and benchmarks are left to tools/test.sh. Prints
# the time of each stage.
set -eu
cd "$(dirname "$0")/.."
. tools/stages.sh
stage packages
tools/install-deps.sh
if [ -n "${PREFIX:-}" ]; then
    vst3_dir="$PREFIX/lib/vst3"
    vst2_dir="$PREFIX/lib/vst"
    data_dir="$PREFIX/share/TarovineStudios"
else
    vst3_dir="$HOME/.vst3"
    vst2_dir="$HOME/.vst"
    data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/TarovineStudios"
fi
stage "configure+build plug-in"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DYVST3_INSTALL_DIR="$vst3_dir" -DYVST2_INSTALL_DIR="$vst2_dir" \
  -DYDATA_INSTALL_DIR="$data_dir"
cmake --build build --parallel "$(nproc)" --target solvimbra_vst3 solvimbra_vst2 style_packages
cmake --install build --component plugins
stage_end
echo "Installed the VST 3 plug-in: $vst3_dir/Solvimbra.vst3"
echo "Installed the VST 2 plug-in: $vst2_dir/Solvimbra.so"
echo "Installed the styles: $data_dir/YTexturedStyles"
