#!/bin/sh
# Rewrites the golden image of the value controls' scene test (buttons,
# check boxes, trackers, progress bars, knobs, value buttons, switchers,
# scroll bars, zoomers, splitters and statics in a window of the shipped
# "Graphite" style, painted by the headless window system) from the current
# code and style packages (build dir as the first argument, default
# "build"), and the image of three knobs at 0, 50 and 100 %. Review the
# changed tests/data/golden/value-controls.png and knobs.png before
# committing them.
set -eu
BUILD="${1:-build}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$ROOT/tests/data/golden"
cmake --build "$BUILD" --target gui_widgets_golden_tests
YGOLDEN_REGENERATE=1 YTEST_DATA_DIR="$ROOT/tests/data" \
  "$BUILD/tests/gui/widgets/gui_widgets_golden_tests" --gtest_filter='ValueControlGolden.*'
