#!/bin/sh
# Builds every libFuzzer target under fuzz/ in the clang tree build-fuzz
# (AddressSanitizer and UndefinedBehaviorSanitizer on the targets and on the
# project libraries they reach) and runs each for a given time.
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
# timeout-*, oom-*) go to build-fuzz/findings/<target>/; the script ends with
# a failure when any target found something. Once mended, a finding goes to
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
cmake --build "$build" --parallel "$(nproc)" --target fuzz_targets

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

failed=""
for program in $programs; do
    name=$(basename "$program")
    folder=$(dirname "${program#"$build"/}")
    corpus="$build/corpus/$name"
    findings="$build/findings/$name"
    mkdir -p "$corpus" "$findings"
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
    if [ "$seconds" -eq 0 ]; then
        echo "== $name: seeds once"
    else
        echo "== $name: $seconds s"
    fi
    # shellcheck disable=SC2086
    if $no_randomisation "$program" "$@" "$corpus" >"$findings/log" 2>&1; then
        grep -E '^stat::number_of_executed_units' "$findings/log" || true
    else
        echo "   found something: see $findings/"
        failed="$failed $name"
    fi
done

if [ -n "$failed" ]; then
    echo "targets with findings:$failed" >&2
    exit 1
fi
