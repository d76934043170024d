#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build, each for a fixed number of executions, up to JOBS
# targets at once (one core each); stops at the first crash, sanitizer report (leaks included),
# hang or out-of-memory, and then stops the targets still running.
#
#   scripts/fuzz.sh BUILD_DIR full|smoke [TARGET...]
#   FUZZ_JOBS=n: targets at once (default: the number of cores)
#
# The targets and their run counts come from BUILD_DIR/fuzz-targets.txt (tests/fuzz/CMakeLists.txt),
# longest first. Each target starts from the shipped data as seeds plus its kept failures
# (tests/fuzz/regressions/<target>/) and grows its own corpus in BUILD_DIR/corpus/<target>/; its
# output goes to BUILD_DIR/fuzz-<target>.log.
set -euo pipefail
build=$(cd "$1" && pwd)
mode=$2
shift 2
only=("$@")
jobs=${FUZZ_JOBS:-$(nproc)}
((jobs >= 1)) || jobs=1

export SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=offscreen
# Leaks inside system libraries that are not ours: the same list as the sanitizer test run.
root=$(cd "$(dirname "$0")/.." && pwd)
export LSAN_OPTIONS="suppressions=$root/tests/sanitize/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# One target: runs it and writes "<executions> executions, <seconds>s" to BUILD_DIR/fuzz-<name>.result.
run_target() {
    local name=$1 runs=$2 timeout=$3 regressions=$4 seeds=$5
    local corpus=$build/corpus/$name seed_dir=$build/seeds/$name artifacts=$build/artifacts/$name/
    local log=$build/fuzz-$name.log
    rm -rf "$seed_dir" "$build/fuzz-$name.result"
    mkdir -p "$corpus" "$seed_dir" "$artifacts"
    local seed_files
    IFS=';' read -r -a seed_files <<<"$seeds"
    # Numbered: seeds from different folders may share a name (a fixture's lengte1a.txt beside the
    # shipped one).
    local i=0 seed
    for seed in "${seed_files[@]}"; do
        i=$((i + 1))
        cp "$seed" "$seed_dir/$i-$(basename "$seed")"
    done
    local dirs=("$corpus" "$seed_dir")
    [[ -d $regressions ]] && dirs+=("$regressions")

    local start=$SECONDS
    # -timeout: a hang is an input that takes over a second (a few for a target that says so);
    # -max_len: inputs up to 4 MB.
    # Stopped from outside (another target failed, or Ctrl-C): the fuzzer stops too.
    "$build/$name" -runs="$runs" -timeout="$timeout" -rss_limit_mb=2048 -max_len=4194304 \
        -artifact_prefix="$artifacts" -print_final_stats=1 "${dirs[@]}" >"$log" 2>&1 &
    local fuzzer=$!
    trap 'kill -TERM "$fuzzer" 2>/dev/null; exit 143' TERM
    wait "$fuzzer" || return 1
    local execs
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    echo "$execs executions, $((SECONDS - start))s" >"$build/fuzz-$name.result"
}

# Running targets: process id -> name.
declare -A running=()
names=()

stop_all() {
    local pid
    for pid in "${!running[@]}"; do
        kill -TERM "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
}
trap 'stop_all; exit 130' INT TERM

# Waits for one running target; ends the whole run when it failed.
reap_one() {
    local pid status=0
    wait -n -p pid "${!running[@]}" || status=$?
    local name=${running[$pid]}
    unset "running[$pid]"
    if ((status != 0)); then
        echo "fuzz $name FAILED:"
        tail -n 60 "$build/fuzz-$name.log"
        echo "fuzz $name FAILED: the input is in $build/artifacts/$name/; after the mend keep it in" \
            "tests/fuzz/regressions/$name/"
        stop_all
        exit 1
    fi
    echo "fuzz $name: $(cat "$build/fuzz-$name.result"), no failure"
}

while IFS='|' read -r name runs smoke_runs timeout regressions seeds; do
    [[ -z $name ]] && continue
    if ((${#only[@]})) && [[ ! " ${only[*]} " == *" $name "* ]]; then
        continue
    fi
    [[ $mode == smoke ]] && runs=$smoke_runs
    while ((${#running[@]} >= jobs)); do
        reap_one
    done
    echo "== fuzz $name: $runs runs"
    run_target "$name" "$runs" "$timeout" "$regressions" "$seeds" &
    running[$!]=$name
    names+=("$name")
done <"$build/fuzz-targets.txt"

while ((${#running[@]})); do
    reap_one
done

for name in "${names[@]}"; do
    echo "$name: $(cat "$build/fuzz-$name.result")"
done
echo "${#names[@]} passed, 0 failed"
