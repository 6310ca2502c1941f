#!/bin/sh
# Rewrites the golden image of the control core's scene test (a small
# control tree painted by the headless window system) from the current code
# (build dir as the first argument, default "build"). Review the changed
# tests/data/golden/control-scene.png before committing it.
set -eu
BUILD="${1:-build}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$ROOT/tests/data/golden"
cmake --build "$BUILD" --target gui_control_tests
YGOLDEN_REGENERATE=1 YTEST_DATA_DIR="$ROOT/tests/data" \
  "$BUILD/tests/gui/control/gui_control_tests" --gtest_filter='ControlGoldenScene.MatchesTheCommittedImage'
