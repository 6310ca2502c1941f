#!/bin/sh
# Sums the GoogleTest reports (GTEST_OUTPUT=xml:<folder>/) that the test
# programs of one run wrote into a folder: where each program runs as one
# ctest test, ctest's own count names programs, and this names the tests.
#
#   tools/gtest-counts.sh <folder>
set -eu
folder=$1
set -- "$folder"/*.xml
if [ ! -e "$1" ]; then
    echo "no test reports in $folder" >&2
    exit 1
fi
awk '
    /<testsuites / {
        programs++
        for (i = 1; i <= NF; ++i)
            if (split($i, pair, "=") == 2) {
                gsub(/[">]/, "", pair[2])
                if (pair[1] == "tests") tests += pair[2]
                else if (pair[1] == "failures") failed += pair[2]
                else if (pair[1] == "errors") failed += pair[2]
                else if (pair[1] == "disabled") disabled += pair[2]
            }
    }
    /<testcase / && /result="skipped"/ { skipped++ }
    END {
        printf "%d tests in %d programs: %d passed, %d skipped, %d failed, %d disabled\n",
            tests, programs, tests - skipped - failed - disabled, skipped, failed, disabled
    }
' "$@"
