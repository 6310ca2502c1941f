#!/bin/sh
# Rewrites the golden images of the product's editor (the effect's panel in
# the shipped style, painted by the headless window system), at the normal
# size and at a host's content scale of 1.25, 1.5 and 2, from the current code and style
# packages (build dir as the first argument, default "build"). The test
# hosts' editor screenshots are compared with them. Review the changed
# tests/data/golden/product-editor*.png before committing them.
set -eu
BUILD="${1:-build}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$ROOT/tests/data/golden"
cmake --build "$BUILD" --target plugin_editors_product_tests
# Each in a process of its own, as the tests run.
for test in ProductEditor.PaintsAsTheCommittedImage \
  Scales/ProductEditorAtAHostScale.PaintsAsTheCommittedImage/Scale125 \
  Scales/ProductEditorAtAHostScale.PaintsAsTheCommittedImage/Scale150 \
  Scales/ProductEditorAtAHostScale.PaintsAsTheCommittedImage/Scale200; do
  YGOLDEN_REGENERATE=1 YTEST_DATA_DIR="$ROOT/tests/data" \
    "$BUILD/tests/plugin/editors/plugin_editors_product_tests" --gtest_filter="$test"
done
