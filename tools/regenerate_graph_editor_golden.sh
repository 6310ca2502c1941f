#!/bin/sh
# Rewrites the golden images of the graph editor scene test (a function
# graph, an array graph, a decibel and a frequency axis with their grid and
# a zoom rectangle being dragged, under the shipped "Graphite" and
# "Minimalistic" styles, painted by the headless window system) from the
# current code and style packages (build dir as the first argument, default
# "build"). Review the changed tests/data/golden/graph-editor-*.png before
# committing them.
set -eu
BUILD="${1:-build}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$ROOT/tests/data/golden"
cmake --build "$BUILD" --target gui_graph_editor_golden_tests
YGOLDEN_REGENERATE=1 YTEST_DATA_DIR="$ROOT/tests/data" \
  "$BUILD/tests/gui/graphs/gui_graph_editor_golden_tests" --gtest_filter='GraphEditorGolden.*'
