#!/bin/sh
# Rewrites the golden images of the tab sets, selectors and check grids
# (windows of the shipped "Graphite" style painted by the headless window
# system) from the current code and style packages (build dir as the first
# argument, default "build"). Review the changed
# tests/data/golden/tabset-scene.png, selector-scene.png and
# checkgrid-scene.png before committing them.
set -eu
BUILD="${1:-build}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$ROOT/tests/data/golden"
cmake --build "$BUILD" --target gui_widgets_container_golden_tests
YGOLDEN_REGENERATE=1 YTEST_DATA_DIR="$ROOT/tests/data" \
  "$BUILD/tests/gui/widgets/gui_widgets_container_golden_tests" --gtest_filter='ContainerGoldenScene.*'
