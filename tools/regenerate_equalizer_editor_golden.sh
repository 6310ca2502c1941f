#!/bin/sh
# Rewrites the golden images of the equaliser scene tests (the editor: three
# bands with their width handles, the response curve and two frequency
# markers; a band's settings window with its type pictures; both under the
# shipped "Graphite" style, painted by the headless window system) from the
# current code and style packages (build dir as the first argument, default
# "build"). Review the changed tests/data/golden/equalizer-editor-graphite.png
# and band-settings-window-graphite.png before committing them.
set -eu
BUILD="${1:-build}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$ROOT/tests/data/golden"
cmake --build "$BUILD" --target gui_equalizer_golden_tests
YGOLDEN_REGENERATE=1 YTEST_DATA_DIR="$ROOT/tests/data" \
  "$BUILD/tests/gui/equalizer/gui_equalizer_golden_tests" --gtest_filter='EqualizerEditorGolden.*'
