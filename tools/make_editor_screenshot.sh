#!/bin/sh
# Writes docs/editor.png, the README's picture of the plug-in's editor: the
# VST 3 test host opens the editor of the built bundle in a window of its own
# on a virtual display and saves what the window shows.
# Usage: tools/make_editor_screenshot.sh [build folder, default build]
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target vst3-host-tool solvimbra_vst3 style_packages
mkdir -p docs
# A private home, so the editor reads and writes no settings of the user's,
# with the built style where an installed plug-in finds it.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/.local/share/TarovineStudios"
ln -s "$(cd "$build" && pwd)/data/YTexturedStyles" "$home/.local/share/TarovineStudios/YTexturedStyles"
# The first-run questions answered, so no question box covers the editor.
printf '<?xml version="1.0" encoding="utf-8"?>\n<Configuration OnlinePresetExchange="0" PlatformReportEnabled="0"/>\n' \
    >"$home/.local/share/TarovineStudios/YPluginConfiguration.xml"
HOME="$home" XDG_DATA_HOME="$home/.local/share" xvfb-run -a -s "-screen 0 1920x1200x24" \
    "$build/tests/hosts/vst3-host-tool" "$build/plugins/Solvimbra.vst3" --editor-screenshot docs/editor.png
echo "wrote docs/editor.png"
