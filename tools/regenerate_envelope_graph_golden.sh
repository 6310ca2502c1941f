#!/bin/sh
# Rewrites the golden image of the envelope graph scene test (an envelope
# with smoothing bars, curvature handles, selected and locked points and a
# point being dragged with its label, under the shipped "Graphite" style,
# painted by the headless window system) from the current code and style
# packages (build dir as the first argument, default "build"). Review the
# changed tests/data/golden/envelope-graph.png before committing it.
set -eu
BUILD="${1:-build}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$ROOT/tests/data/golden"
cmake --build "$BUILD" --target gui_graphs_envelope_golden_tests
YGOLDEN_REGENERATE=1 YTEST_DATA_DIR="$ROOT/tests/data" \
  "$BUILD/tests/gui/graphs/envelope/gui_graphs_envelope_golden_tests" --gtest_filter='EnvelopeGraphGolden.*'
