#!/bin/sh
# Builds every libFuzzer target under fuzz/ (or the ones named) in the clang
# tree build-fuzz (AddressSanitizer and UndefinedBehaviorSanitizer on the
# targets and on the project libraries they reach) and runs each for a given
# time, as many targets at once as the machine has cores.
#
#   tools/fuzz.sh [seconds per target, default 60] [target ...]
#
# With 0 seconds each target only runs its seeds once, no campaign: a check
# that every target keeps building and its seeds keep passing.
#
# Each target starts from its corpus build-fuzz/corpus/<target>/, into which
# the seeds of tests/data/fuzz/<target>/ are copied first (so a later run goes
# on from what earlier runs found), with fuzz/<folder>/<target>.dict when one
# sits beside the target. Its log and anything it finds (crash-*, leak-*,
# timeout-*, oom-*) go to build-fuzz/findings/<target>/, and a line per target
# says how it ended; the script ends with a failure when any target found
# something. Once mended, a finding goes to
# tests/data/fuzz/<target>/, where the ordinary tests replay it.
#
# The fuzz build needs clang and libFuzzer: on Debian 12 the packages clang
# and libclang-rt-14-dev (a recommendation of clang only), which
# tools/install-deps.sh installs. Run as root, the script installs them when
# they are missing.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
seconds=60
if [ $# -gt 0 ]; then
    seconds=$1
    shift
fi
case "$seconds" in
'' | *[!0-9]*)
    echo "usage: $0 [seconds] [target ...]" >&2
    exit 2
    ;;
esac

has_libfuzzer() {
    command -v clang++ >/dev/null 2>&1 &&
        ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1
}
if ! has_libfuzzer; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "clang and libFuzzer are missing: apt-get install clang libclang-rt-14-dev" >&2
        exit 1
    fi
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends clang libclang-rt-14-dev
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DYBUILD_FUZZERS=ON -DYBUILD_TESTS=OFF -DYBUILD_BENCHMARKS=OFF
if [ $# -gt 0 ]; then
    # Only what the named targets need.
    cmake --build "$build" --parallel "$(nproc)" --target "$@"
else
    cmake --build "$build" --parallel "$(nproc)" --target fuzz_targets
fi

# Some kernels randomise the address space more than a sanitizer's memory
# layout allows; the targets then run with randomisation switched off.
no_randomisation=""
if setarch "$(uname -m)" -R true 2>/dev/null; then
    no_randomisation="setarch $(uname -m) -R"
fi

programs=$(find "$build/fuzz" -type f -name '*_fuzzer' -perm -u+x | sort)
if [ $# -gt 0 ]; then
    chosen=""
    for name in "$@"; do
        program=$(printf '%s\n' "$programs" | grep "/$name\$" || true)
        if [ -z "$program" ]; then
            echo "no fuzz target named $name" >&2
            exit 2
        fi
        chosen="$chosen $program"
    done
    programs=$chosen
fi

# One target's campaign, run by xargs in a shell of its own ($1 the program).
# Its result goes to findings/<target>/result, so the summary below does not
# depend on the order in which the targets end.
# shellcheck disable=SC2016
run_target='
program=$1
name=$(basename "$program")
folder=$(dirname "${program#"$build"/}")
corpus="$build/corpus/$name"
findings="$build/findings/$name"
mkdir -p "$corpus" "$findings"
rm -f "$findings/result"
if [ -d "$root/tests/data/fuzz/$name" ]; then
    cp "$root/tests/data/fuzz/$name"/* "$corpus"/ 2>/dev/null || true
fi
dict="$root/$folder/$name.dict"
if [ "$seconds" -eq 0 ]; then
    set -- -runs=0
else
    set -- -max_total_time="$seconds"
fi
set -- "$@" -artifact_prefix="$findings/" -print_final_stats=1
if [ -f "$dict" ]; then
    set -- "$@" -dict="$dict"
fi
# shellcheck disable=SC2086
if $no_randomisation "$program" "$@" "$corpus" >"$findings/log" 2>&1; then
    runs=$(sed -n "s/^stat::number_of_executed_units: *//p" "$findings/log")
    echo "== $name: passed, ${runs:-?} runs" | tee "$findings/result"
else
    echo "== $name: found something: see $findings/" | tee "$findings/result"
    exit 1
fi
'

jobs=$(nproc)
if [ "$seconds" -eq 0 ]; then
    echo "running each target's seeds once, $jobs at a time"
else
    echo "running each target for $seconds s, $jobs at a time"
fi
export build root seconds no_randomisation
# xargs reports a failed target with its own status; the results below say which.
# shellcheck disable=SC2086
printf '%s\n' $programs | xargs -P "$jobs" -I '{}' sh -c "$run_target" sh '{}' || true

failed=""
for program in $programs; do
    name=$(basename "$program")
    if ! grep -q ': passed' "$build/findings/$name/result" 2>/dev/null; then
        failed="$failed $name"
    fi
done

if [ -n "$failed" ]; then
    echo "targets with findings:$failed" >&2
    exit 1
fi
