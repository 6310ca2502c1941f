# Stage times for tools/build.sh and tools/test.sh (sourced, POSIX sh).
#
#   stage <name>   ends the running stage, if any, and starts <name>
#   stage_end      ends the running stage
#
# Each stage prints its wall-clock time and the CPU time (user + system) of
# the commands it ran when it ends. The outermost script that sources this
# file lists every stage of the run when it exits, also after a failure, so
# the stage that made a run slow (or failed) shows at the end of the log. A
# script called from another one passes its stages on to the caller's list
# through Y_STAGE_LOG.

if [ -n "${Y_STAGE_LOG:-}" ]; then
    y_stage_outermost=""
else
    y_stage_outermost=1
    Y_STAGE_LOG=$(mktemp)
    export Y_STAGE_LOG
fi
y_stage_name=""
y_stage_times=$(mktemp)

# Sets y_cpu_now to the CPU seconds of the finished child processes so far.
# `times` must run in this shell: in a subshell (a pipeline or a command
# substitution) it would count none of them.
y_stage_cpu() {
    times >"$y_stage_times"
    y_cpu_now=$(awk 'NR == 2 {
        total = 0
        for (i = 1; i <= 2; ++i) { split($i, part, "m"); total += part[1] * 60 + part[2] }
        printf "%d\n", total
    }' "$y_stage_times")
}

y_stage_clock() {
    y_s=$1
    printf '%d:%02d:%02d' $((y_s / 3600)) $((y_s % 3600 / 60)) $((y_s % 60))
}

stage_end() {
    [ -n "$y_stage_name" ] || return 0
    y_wall=$(($(date +%s) - y_stage_wall_start))
    y_stage_cpu
    y_cpu=$((y_cpu_now - y_stage_cpu_start))
    y_line=$(printf '%-22s %s wall  %s CPU' "$y_stage_name" "$(y_stage_clock "$y_wall")" "$(y_stage_clock "$y_cpu")")
    echo "== stage $y_line"
    printf '%s\n' "$y_line" >>"$Y_STAGE_LOG"
    y_stage_name=""
}

stage() {
    stage_end
    y_stage_name=$1
    y_stage_wall_start=$(date +%s)
    y_stage_cpu
    y_stage_cpu_start=$y_cpu_now
    echo "== stage $y_stage_name"
}

y_stage_exit() {
    y_status=$?
    y_failed=$y_stage_name
    stage_end
    if [ -n "$y_stage_outermost" ]; then
        echo "Stage times (hours:minutes:seconds; CPU is user + system of the stage's commands):"
        sed 's/^/  /' "$Y_STAGE_LOG"
        [ "$y_status" -eq 0 ] || echo "  (stopped in stage ${y_failed:-?} with status $y_status)"
        rm -f "$Y_STAGE_LOG"
    fi
    rm -f "$y_stage_times"
    exit "$y_status"
}
trap y_stage_exit EXIT
