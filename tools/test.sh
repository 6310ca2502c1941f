#!/bin/sh
# Installs the packages, builds everything and runs every test.
set -eu
cd "$(dirname "$0")/.."
tools/build.sh
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
