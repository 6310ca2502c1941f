#!/bin/sh
# Rewrites the rich-text golden image tests/data/golden/stml-document.png
# from the current code (build dir as the first argument, default "build").
# Review the changed PNG before committing it.
set -eu
BUILD="${1:-build}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$ROOT/tests/data/golden"
cmake --build "$BUILD" --target gui_control_content_tests
YGOLDEN_REGENERATE=1 YTEST_DATA_DIR="$ROOT/tests/data" \
  "$BUILD/tests/gui/control/gui_control_content_tests" --gtest_filter='STMLGoldenDocument*'
