#!/bin/sh
# Installs the packages and the plug-in (tools/build.sh), builds the tests and
# benchmarks and runs every check: the formatting, the whole suite as built
# for the product, the whole suite again under AddressSanitizer, LeakSanitizer
# and UndefinedBehaviorSanitizer, and the concurrency tests under
# ThreadSanitizer. Stops at the first failure and
# lists the time of each stage at the end.
set -eu
cd "$(dirname "$0")/.."
. tools/stages.sh
tools/build.sh
stage "build tests"
cmake --build build --parallel "$(nproc)"

stage format
if ! tools/check-format.sh; then
    echo "FAILED: files above are not formatted; run tools/check-format.sh --fix" >&2
    exit 1
fi

# Every test but those that need a display (labels "gl" and "x11"), then those
# on a virtual display with Mesa's software OpenGL (-noreset keeps the server
# up between test programs). The last argument is the label expression.
run_display_tests() {
    label=$1
    shift
    xvfb-run -a -s "-screen 0 1920x1200x24 -noreset" env YTEST_REQUIRE_DISPLAY=1 "$@" -L "$label"
}
stage suite
ctest --test-dir build --output-on-failure --parallel "$(nproc)" -LE 'gl|x11'
stage "display suite"
run_display_tests 'gl|x11' ctest --test-dir build --output-on-failure --parallel "$(nproc)"

# Some kernels randomise the address space more than a sanitizer's memory
# layout allows; sanitized programs then run with randomisation switched off
# where the machine lets us.
no_randomisation=""
if setarch "$(uname -m)" -R true 2>/dev/null; then
    no_randomisation="setarch $(uname -m) -R"
fi

# The whole suite once more with AddressSanitizer (LeakSanitizer included) and
# UndefinedBehaviorSanitizer; every finding fails its test. Lightly optimised
# and without benchmarks, so the second tree stays cheap (see
# cmake/ProjectFlags.cmake). A sanitized process costs more to start and end
# than most tests take, so each test program runs as one process with all its
# tests (YTEST_WHOLE_PROGRAMS); GoogleTest's reports give the tests' count.
stage "asan build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Release -DYSANITIZE_ADDRESS=ON -DYBUILD_BENCHMARKS=OFF \
    -DYTEST_WHOLE_PROGRAMS=ON
cmake --build build-asan --parallel "$(nproc)"

# Each stage's GoogleTest reports go to a folder of their own, summed at the end.
asan_reports=$PWD/build-asan/test-reports
asan_reports_to() {
    rm -rf "${asan_reports:?}/$1"
    mkdir -p "$asan_reports/$1"
    echo "xml:$asan_reports/$1/"
}
stage "asan suite"
GTEST_OUTPUT=$(asan_reports_to suite) \
ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_string_checks=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    $no_randomisation ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)" -LE 'gl|x11'
tools/gtest-counts.sh "$asan_reports/suite"
# The X11 window tests on the virtual display, leaks checked as everywhere.
stage "asan x11 suite"
# shellcheck disable=SC2086
run_display_tests x11 env GTEST_OUTPUT="$(asan_reports_to x11)" \
    ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_string_checks=1" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    $no_randomisation ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"
tools/gtest-counts.sh "$asan_reports/x11"
# The OpenGL tests with AddressSanitizer and UndefinedBehaviorSanitizer but
# without LeakSanitizer: Mesa's software driver leaves small blocks behind
# whose allocation stacks end in code LeakSanitizer cannot name, so no
# suppression by library can match them; leaks are not checked in these
# programs.
stage "asan gl suite"
# shellcheck disable=SC2086
run_display_tests gl env GTEST_OUTPUT="$(asan_reports_to gl)" \
    ASAN_OPTIONS="detect_leaks=0:check_initialization_order=1:strict_string_checks=1" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    $no_randomisation ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"
tools/gtest-counts.sh "$asan_reports/gl"

# Locks, events, threads and the effect shared between threads once more under
# ThreadSanitizer. Only their own test programs are built, so the step stays
# cheap.
tsan_programs="framework_core_concurrency_tests framework_platform_concurrency_tests framework_dsp_concurrency_tests effect_concurrency_tests plugin_modulation_concurrency_tests plugin_product_concurrency_tests"
# A knob bound to a parameter of the product while an audio thread processes.
tsan_programs="$tsan_programs gui_widgets_concurrency_tests"
# The meters' feed on an audio thread while the GUI thread updates them and
# rebuilds their panel.
tsan_programs="$tsan_programs plugin_meters_concurrency_tests"
# The real VST 3 and VST 2 entries driven as hosts drive them, editor open.
tsan_programs="$tsan_programs plugin_host_traffic_tests"
stage "tsan build"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Release -DYSANITIZE_THREAD=ON -DYBUILD_BENCHMARKS=OFF
# shellcheck disable=SC2086
cmake --build build-tsan --parallel "$(nproc)" --target $tsan_programs

# A run that meets an address space the sanitizer cannot use is repeated with
# randomisation switched off.
run_under_tsan() {
    if output=$("$1" 2>&1); then
        printf '%s\n' "$output" | grep -F '[  PASSED  ]' || true
        return 0
    fi
    if printf '%s\n' "$output" | grep -q "unexpected memory mapping" && [ -n "$no_randomisation" ]; then
        $no_randomisation "$1"
        return
    fi
    printf '%s\n' "$output"
    return 1
}
stage "tsan run"
for program in $tsan_programs; do
    echo "ThreadSanitizer: $program"
    run_under_tsan "$(find build-tsan/tests -type f -name "$program" | head -n 1)"
done
stage_end
