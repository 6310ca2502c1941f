#!/bin/sh
# Fails when README.md leaves out a golden image of tests/data/golden/ or a
# script of tools/: its lists of them are written by hand.
set -eu
cd "$(dirname "$0")/.."
missing=0
for image in tests/data/golden/*.png; do
    if ! grep -qF "\`$(basename "$image")\`" README.md; then
        echo "README.md does not list the golden image $image" >&2
        missing=1
    fi
done
for tool in tools/*.sh tools/*.py; do
    if ! grep -qF "\`$tool\`" README.md; then
        echo "README.md does not list $tool" >&2
        missing=1
    fi
done
exit "$missing"
