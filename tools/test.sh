#!/bin/sh
# Installs the packages, builds everything and runs every test.
set -eu
cd "$(dirname "$0")/.."
tools/build.sh
ctest --test-dir build --output-on-failure --parallel "$(nproc)"

# Locks, events and threads once more under ThreadSanitizer. Only their own
# test programs are built, so the step stays cheap.
tsan_programs="framework_core_concurrency_tests framework_platform_concurrency_tests"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Release -DYSANITIZE_THREAD=ON -DYBUILD_BENCHMARKS=OFF
# shellcheck disable=SC2086
cmake --build build-tsan --parallel "$(nproc)" --target $tsan_programs

# Some kernels randomise the address space more than the sanitizer's memory
# layout allows; such a run is repeated with randomisation switched off.
run_under_tsan() {
    if output=$("$1" 2>&1); then
        printf '%s\n' "$output" | grep -F '[  PASSED  ]' || true
        return 0
    fi
    if printf '%s\n' "$output" | grep -q "unexpected memory mapping" && setarch "$(uname -m)" -R true 2>/dev/null; then
        setarch "$(uname -m)" -R "$1"
        return
    fi
    printf '%s\n' "$output"
    return 1
}
for program in $tsan_programs; do
    echo "ThreadSanitizer: $program"
    run_under_tsan "$(find build-tsan/tests -type f -name "$program" | head -n 1)"
done

# The plug-in modules' binary interfaces once more under AddressSanitizer: the
# VST layers' tests and our test hosts driving the fixture modules.
asan_programs="sdk_vst3_tests sdk_vst2_tests tests_hosts"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Release -DYSANITIZE_ADDRESS=ON -DYBUILD_BENCHMARKS=OFF
# shellcheck disable=SC2086
cmake --build build-asan --parallel "$(nproc)" --target $asan_programs
for program in $asan_programs; do
    echo "AddressSanitizer: $program"
    "$(find build-asan/tests -type f -name "$program" | head -n 1)" --gtest_brief=1
done
