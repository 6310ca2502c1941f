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
# A test program's start and exit cost more than most of its tests take, so
# each program runs as one process with all its tests (YTEST_WHOLE_PROGRAMS:
# ctest then names programs; run a program with --gtest_filter for one test,
# or configure the tree with -DYTEST_WHOLE_PROGRAMS=OFF for one ctest test
# per test). GoogleTest's reports give each stage's count of tests.
stage "build tests"
cmake -S . -B build -DYTEST_WHOLE_PROGRAMS=ON >/dev/null
cmake --build build --parallel "$(nproc)"

# The GoogleTest report folder (GTEST_OUTPUT) of a stage in a tree, emptied.
reports_to() {
    folder=$PWD/$1/test-reports/$2
    rm -rf "$folder"
    mkdir -p "$folder"
    echo "xml:$folder/"
}

stage format
if ! tools/check-format.sh; then
    echo "FAILED: files above are not formatted; run tools/check-format.sh --fix" >&2
    exit 1
fi

stage "house rules"
if ! tools/check-house.sh; then
    echo "FAILED: the lines above break the house rules listed in tools/check-house.sh" >&2
    exit 1
fi

# Every test but those that need a display (labels "gl" and "x11"), then
# those: CTest starts each display program on a virtual X server of its own
# (tools/with-xvfb.sh) with Mesa's software OpenGL, and a missing display
# fails its tests instead of skipping them. These programs mostly wait for
# their servers, so twice as many run at once as there are cores. The first
# argument is the label expression.
display_jobs=$((2 * $(nproc)))
run_display_tests() {
    label=$1
    shift
    env YTEST_REQUIRE_DISPLAY=1 "$@" --parallel "$display_jobs" -L "$label"
}
stage suite
GTEST_OUTPUT=$(reports_to build suite) ctest --test-dir build --output-on-failure --parallel "$(nproc)" -LE 'gl|x11'
tools/gtest-counts.sh build/test-reports/suite
stage "display suite"
run_display_tests 'gl|x11' env GTEST_OUTPUT="$(reports_to build display)" \
    ctest --test-dir build --output-on-failure
tools/gtest-counts.sh build/test-reports/display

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
# cmake/ProjectFlags.cmake). Programs run whole, as above: a sanitized
# process's start and exit cost still more. Compiled by clang: GCC puts a
# guard zone around each of the undefined-behaviour checks' records, which
# makes every test program's data eight to ten times larger, and each test
# process registers and scans all of it when it starts and ends. With clang
# the tree also builds every fuzz target of fuzz/ (tools/fuzz.sh keeps its
# own tree for campaigns), so none can break unseen.
stage "asan build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Release -DYSANITIZE_ADDRESS=ON -DYBUILD_BENCHMARKS=OFF \
    -DYTEST_WHOLE_PROGRAMS=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build build-asan --parallel "$(nproc)"
stage "asan suite"
GTEST_OUTPUT=$(reports_to build-asan suite) \
ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_string_checks=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    $no_randomisation ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)" -LE 'gl|x11|fuzz'
tools/gtest-counts.sh build-asan/test-reports/suite
# Each fuzz target once over its seeds and the inputs that once broke it.
stage "asan fuzz replay"
ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_string_checks=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    $no_randomisation ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)" -L fuzz
# The X11 window tests on the virtual display, leaks checked as everywhere.
stage "asan x11 suite"
# shellcheck disable=SC2086
run_display_tests x11 env GTEST_OUTPUT="$(reports_to build-asan x11)" \
    ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_string_checks=1" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    $no_randomisation ctest --test-dir build-asan --output-on-failure
tools/gtest-counts.sh build-asan/test-reports/x11
# The OpenGL tests with AddressSanitizer and UndefinedBehaviorSanitizer but
# without LeakSanitizer: Mesa's software driver leaves small blocks behind
# whose allocation stacks end in code LeakSanitizer cannot name, so no
# suppression by library can match them; leaks are not checked in these
# programs.
stage "asan gl suite"
# shellcheck disable=SC2086
run_display_tests gl env GTEST_OUTPUT="$(reports_to build-asan gl)" \
    ASAN_OPTIONS="detect_leaks=0:check_initialization_order=1:strict_string_checks=1" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    $no_randomisation ctest --test-dir build-asan --output-on-failure
tools/gtest-counts.sh build-asan/test-reports/gl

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
