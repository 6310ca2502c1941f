#!/bin/sh
# Rewrites the golden image of the product editor's meters panel with audio
# running (the stereo width bar after half a second each of a mono, a
# slightly wide and a wide signal, side by side, painted by the headless
# window system) from the current code and style packages (build dir as the
# first argument, default "build"). Review the changed tests/data/golden/product-meters.png before
# committing it.
set -eu
BUILD="${1:-build}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$ROOT/tests/data/golden"
cmake --build "$BUILD" --target plugin_editors_product_tests
YGOLDEN_REGENERATE=1 YTEST_DATA_DIR="$ROOT/tests/data" \
  "$BUILD/tests/plugin/editors/plugin_editors_product_tests" \
  --gtest_filter='ProductEditor.TheMetersPanelShowsMovingBarsWhileAudioRuns'
