#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build, one after the other, each for a fixed number of
# executions; stops at the first crash, sanitizer report (leaks included), hang or out-of-memory.
#
#   scripts/fuzz.sh BUILD_DIR full|smoke [TARGET...]
#
# The targets and their run counts come from BUILD_DIR/fuzz-targets.txt (tests/fuzz/CMakeLists.txt).
# Each target starts from the shipped data as seeds plus its kept failures
# (tests/fuzz/regressions/<target>/) and grows its own corpus in BUILD_DIR/corpus/<target>/.
set -euo pipefail
build=$(cd "$1" && pwd)
mode=$2
shift 2
only=("$@")

export SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=offscreen
# Leaks inside system libraries that are not ours: the same list as the sanitizer test run.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")/.." && pwd)/tests/sanitize/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

summary=()
while IFS='|' read -r name runs smoke_runs timeout regressions seeds; do
    [[ -z $name ]] && continue
    if ((${#only[@]})) && [[ ! " ${only[*]} " == *" $name "* ]]; then
        continue
    fi
    [[ $mode == smoke ]] && runs=$smoke_runs
    corpus=$build/corpus/$name
    seed_dir=$build/seeds/$name
    artifacts=$build/artifacts/$name/
    rm -rf "$seed_dir"
    mkdir -p "$corpus" "$seed_dir" "$artifacts"
    IFS=';' read -r -a seed_files <<<"$seeds"
    cp "${seed_files[@]}" "$seed_dir/"
    dirs=("$corpus" "$seed_dir")
    [[ -d $regressions ]] && dirs+=("$regressions")

    echo "== fuzz $name: $runs runs"
    start=$(date +%s)
    # -timeout: a hang is an input that takes over a second (a few for a target that says so);
    # -max_len: inputs up to 4 MB.
    if ! "$build/$name" -runs="$runs" -timeout="$timeout" -rss_limit_mb=2048 -max_len=4194304 \
        -artifact_prefix="$artifacts" -print_final_stats=1 "${dirs[@]}" \
        >"$build/fuzz-$name.log" 2>&1; then
        tail -n 60 "$build/fuzz-$name.log"
        echo "fuzz $name FAILED: the input is in $artifacts; after the mend keep it in" \
            "tests/fuzz/regressions/$name/"
        exit 1
    fi
    seconds=$(($(date +%s) - start))
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz-$name.log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz $name: $execs executions in ${seconds}s, no failure"
    summary+=("$name: $execs executions, ${seconds}s")
done <"$build/fuzz-targets.txt"

printf '%s\n' "${summary[@]}"
echo "${#summary[@]} passed, 0 failed"
