#!/bin/sh
# Rewrites the golden images of the product's editor fitted to the small
# screens users have (1280 x 800, 1366 x 768) in an existing user's home
# with the main style (on 1920 x 1080 it is product-editor.png, see
# regenerate_product_editor_golden.sh), painted by the headless window system, from the
# current code and style packages (build dir as the first argument, default
# "build"), and those of a host's content scale too large for the screen.
# The test hosts' editor on those screens is compared with them. Review the
# changed tests/data/golden/product-editor-*fit-*.png before committing them.
set -eu
BUILD="${1:-build}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$ROOT/tests/data/golden"
cmake --build "$BUILD" --target plugin_editors_product_tests
for screen in 1280x800 1366x768; do
  YGOLDEN_REGENERATE=1 YTEST_DATA_DIR="$ROOT/tests/data" \
    "$BUILD/tests/plugin/editors/plugin_editors_product_tests" \
    --gtest_filter="Screens/EditorOnAScreen.FitsTheScreenWithEveryControlAndTheSettingsFileNamesWhatItShows/${screen}ExistingMainStyle"
done
# Those a host's scale shows where its whole size does not fit: a smaller
# size step of the main style on 2560 x 1440, of the minimalistic style on
# 1366 x 768 (on 1920 x 1080 it is product-editor.png).
for scaled in Scale200On2560x1440 Scale150On1366x768; do
  YGOLDEN_REGENERATE=1 YTEST_DATA_DIR="$ROOT/tests/data" \
    "$BUILD/tests/plugin/editors/plugin_editors_product_tests" \
    --gtest_filter="HostScales/ScaledEditorOnAScreen.FitsTheScreenWithEveryControlAtAStepOrLookThatFits/${scaled}"
done
