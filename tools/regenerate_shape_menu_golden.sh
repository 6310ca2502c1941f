#!/bin/sh
# Rewrites the golden image of the signal generator's shape menu (the
# sixteen shapes with their pictures and the commands, in two columns, under
# the shipped "Graphite" style, painted by the headless window system) from
# the current code and style packages (build dir as the first argument,
# default "build"). Review the changed tests/data/golden/shape-menu-graphite.png
# before committing it.
set -eu
BUILD="${1:-build}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$ROOT/tests/data/golden"
cmake --build "$BUILD" --target gui_graphs_editors_golden_tests
YGOLDEN_REGENERATE=1 YTEST_DATA_DIR="$ROOT/tests/data" \
  "$BUILD/tests/gui/graphs/editors/gui_graphs_editors_golden_tests" --gtest_filter='ShapeMenuGolden.*'
