#!/bin/sh
# Rewrites the golden image of the textured style's scene test (a window of
# the shipped "Graphite" style painted by the headless window system) from
# the current code and style packages (build dir as the first argument,
# default "build"). Review the changed
# tests/data/golden/textured-style-scene.png before committing it.
set -eu
BUILD="${1:-build}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$ROOT/tests/data/golden"
cmake --build "$BUILD" --target gui_styles_tests
YGOLDEN_REGENERATE=1 YTEST_DATA_DIR="$ROOT/tests/data" \
  "$BUILD/tests/gui/styles/gui_styles_tests" --gtest_filter='TexturedGoldenScene.MatchesTheCommittedImage'
