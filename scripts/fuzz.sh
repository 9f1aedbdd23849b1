#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang and runs each for SECONDS (default 60),
# seeded with the files in fuzz/seeds/ and the examples the README gives. A crash or a failed
# check stops with status 1; the input that did it is kept in build-fuzz/crashes/.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${FUZZ_BUILD:-build-fuzz}
harnesses=(pref_file input_script headless_options pref_store script_playback)

cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"

# The README's examples, fresh each time: every code block made of script lines, and every
# headless command line (one word per line, as the options harness reads them).
readme=$build/readme-seeds
rm -rf "$readme"
mkdir -p "$readme/input_script" "$readme/headless_options" "$build/crashes"
awk -v out="$readme" '
    /^```/ {
        if (inBlock) {
            if (scriptLines > 0 && otherLines == 0) { n++; printf "%s", block > (out "/input_script/readme-" n); close(out "/input_script/readme-" n) }
            inBlock = 0
        } else { inBlock = 1; block = ""; scriptLines = 0; otherLines = 0 }
        next
    }
    inBlock {
        block = block $0 "\n"
        if ($0 ~ /^[0-9]+[ \t]/) scriptLines++; else if ($0 !~ /^(#.*)?$/) otherLines++
        if ($0 ~ /^trilane --headless/ && $0 !~ /\[/) {
            c++; f = out "/headless_options/readme-" c
            for (i = 2; i <= NF; i++) print $i > f
            close(f)
        }
    }' README.md

status=0
for name in "${harnesses[@]}"; do
    corpus=$build/corpus/$name
    mkdir -p "$corpus" "$readme/$name"
    seeds=("$readme/$name")
    [ -d "fuzz/seeds/$name" ] && seeds+=("fuzz/seeds/$name")
    # The store's inputs may grow past a megabyte, so raw keys and values reach its limits (an
    # input that fills the store to its 4 MiB takes seconds under the sanitizers).
    extra=()
    [ "$name" = pref_store ] && extra=(-max_len=1200000 -timeout=60)
    echo "== fuzzing $name for ${seconds} s"
    if ! "$build/${name}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "${extra[@]}" \
        -artifact_prefix="$build/crashes/$name-" -print_final_stats=1 \
        "$corpus" "${seeds[@]}" 2>"$build/$name.log"; then
        tail -n 60 "$build/$name.log"
        echo "fuzz: $name failed; the input is in $build/crashes/" >&2
        status=1
    else
        grep -E "stat::number_of_executed_units|Done [0-9]+ runs" "$build/$name.log" | tail -n 1
    fi
done
exit $status
