#!/bin/sh
# Rewrites the golden images of the drawers' scene tests from the current
# code (build dir as the first argument, default "build"). Review the changed
# PNGs under tests/data/golden/ before committing them.
set -eu
BUILD="${1:-build}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$ROOT/tests/data/golden"
cmake --build "$BUILD" --target gui_raster_tests
YGOLDEN_REGENERATE=1 YTEST_DATA_DIR="$ROOT/tests/data" \
  "$BUILD/tests/gui/raster/gui_raster_tests" --gtest_filter='*GoldenScene*'
