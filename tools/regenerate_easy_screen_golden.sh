#!/bin/sh
# Rewrites the golden image of the product's easy screen (an active preset's
# multiparameter controls in the shipped style, painted by the headless
# window system) from the current code and style packages (build dir as the
# first argument, default "build"). Review the changed
# tests/data/golden/easy-screen.png before committing it.
set -eu
BUILD="${1:-build}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$ROOT/tests/data/golden"
cmake --build "$BUILD" --target plugin_editors_product_tests
YGOLDEN_REGENERATE=1 YTEST_DATA_DIR="$ROOT/tests/data" \
  "$BUILD/tests/plugin/editors/plugin_editors_product_tests" --gtest_filter='EasyScreen.PaintsAsTheCommittedImage'
