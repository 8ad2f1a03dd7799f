#!/usr/bin/env bash
# Regenerates the "Whole-game report" section of bench/README.md.
#
#   bash bench/report.sh [BUILD_DIR]      (default: build-bench, a Release build;
#                                          JOBS=N sets the build parallelism, 4)
#
# Measures, each as the median of several runs, on this machine:
#   - launch to first frame: `pellowin --headless` for one frame, wall time;
#   - a 30 s headless run at 1136 x 640 (main screen, map, play area) with the
#     default renderer (OpenGL ES on EGL) and with --renderer software, wall time;
#   - peak resident memory per screen: a headless run that stops on the splash, the
#     main screen, the letter map and the play area (max RSS of the process);
#   - every Google Benchmark program in bench/, median of 5 repetitions; first
#     bench_screens (each screen's build, a word change, the steady frame of each
#     screen undrawn, batched, and software-drawn at 1136 x 640 and 1920 x 1080) and
#     bench_store (a write and its flush at 10 and 10,000 keys), with readable row
#     names, then the others in name order.
# The section between the report markers is replaced; the rest of the file is kept.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
runs=5
readme="$here/bench/README.md"

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"${JOBS:-4}" --target pellowin assets >/dev/null
mapfile -t benches < <(cd "$here/bench" && ls *_bench.cpp | sed 's/_bench\.cpp$//' |
                        awk '$0 == "screens" {print 0, $0; next} $0 == "store" {print 1, $0; next} {print 2, $0}' |
                        sort -k1,1n -k2 | cut -d' ' -f2)
for b in "${benches[@]}"; do cmake --build "$build" -j"${JOBS:-4}" --target "bench_$b" >/dev/null || true; done

pellowin="$build/desktop/pellowin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export PELLOWIN_ANALYTICS_ENDPOINT=http://127.0.0.1:9/collect

median() { sort -g | awk '{a[NR]=$1} END {if (NR == 0) print "n/a"; else print a[int((NR + 1) / 2)]}'; }

launch_ms() {
    for _ in $(seq $runs); do
        rm -rf "$work/d"
        local t0 t1
        t0=$(date +%s%N)
        "$pellowin" --headless --seconds 0.017 --data "$work/d" >/dev/null 2>&1
        t1=$(date +%s%N)
        echo "scale=1; ($t1 - $t0) / 1000000" | bc
    done | median
}

thirty_s() {   # $@ extra options
    printf '6 tap 567 598\n17 tap 434 468\n' > "$work/tour.txt"
    for _ in $(seq 3); do
        rm -rf "$work/d"
        local t0 t1
        t0=$(date +%s%N)
        "$pellowin" --headless --seconds 30 --script "$work/tour.txt" --data "$work/d" "$@" >/dev/null 2>&1
        t1=$(date +%s%N)
        echo "scale=2; ($t1 - $t0) / 1000000000" | bc
    done | median
}

# Scripts in 1136 x 640 surface pixels: play (511, 50), letter A (391, 206).
peak_kb() {   # $1 seconds, $2 script text
    printf '%b' "$2" > "$work/s.txt"
    for _ in $(seq 3); do
        rm -rf "$work/d"
        /usr/bin/time -f %M "$pellowin" --headless --seconds "$1" --script "$work/s.txt" \
            --data "$work/d" 2>&1 >/dev/null | tail -n 1
    done | median
}

{
    echo "<!-- report:begin (bench/report.sh) -->"
    echo "## Whole-game report (\`bench/report.sh\`)"
    echo
    echo "Machine: $(lscpu | sed -n 's/^Model name: *//p' | head -n 1), $(nproc) cores, Linux $(uname -r);"
    echo "Release build; $(date -u +%Y-%m-%d). Medians of $runs runs (memory: of 3)."
    echo
    echo "| measure | median |"
    echo "|---|---|"
    echo "| launch to first frame (process start to one headless frame, 1136 x 640) | $(launch_ms) ms |"
    echo "| 30 s headless run, 1136 x 640, default renderer (OpenGL ES, EGL pbuffer) | $(thirty_s) s |"
    echo "| 30 s headless run, 1136 x 640, --renderer software | $(thirty_s --renderer software) s |"
    echo "| peak resident memory, splash | $(peak_kb 1 '') KB |"
    echo "| peak resident memory, main screen | $(peak_kb 5 '') KB |"
    echo "| peak resident memory, letter map | $(peak_kb 15 '6 tap 567 598\n') KB |"
    echo "| peak resident memory, play area | $(peak_kb 26 '6 tap 567 598\n17 tap 434 468\n') KB |"
    echo
    echo "Peak memory is the process's maximum from launch to a run that ends on that screen."
    echo "Builds (bench_screens) run from \`replaceScene\` to the end of the frame that makes the"
    echo "screen the running one: the splash, main screen and letter map find their pictures"
    echo "already cached (a second visit; the first is part of the launch or behind the 1.0 s"
    echo "iris), while the play area empties the cache and decodes every picture afresh on every"
    echo "build. Update + visit + batch is the engine's own share of a frame; a full software"
    echo "frame adds the SDL software rasteriser, and a GLES frame (bench_drawing) Mesa's"
    echo "llvmpipe, waited for with glFinish — on a device both are the GPU's work. A program"
    echo "that fixes its own repetitions keeps them (\`repeats:N\` in the row name)."
    echo
    for b in "${benches[@]}"; do
        exe="$build/bench/bench_$b"
        [ -x "$exe" ] || continue
        echo "### bench_$b"
        echo
        echo "| benchmark | median real time | median CPU time |"
        echo "|---|---|---|"
        "$exe" --benchmark_repetitions=$runs --benchmark_report_aggregates_only=true \
               --benchmark_format=json 2>/dev/null |
            python3 -c '
import json, re, sys
screens = ["splash", "main screen", "letter map", "play area"]
drawings = ["update only, no renderer", "update + visit + batch (recording renderer)",
            "full software frame 1136 x 640", "full software frame 1920 x 1080"]
def label(name):
    m = re.match(r"BM_ScreenBuild/screen:(\d)", name)
    if m: return "build: " + screens[int(m.group(1))]
    if name.startswith("BM_WordChange"): return "word change (next word: build + its frame), play area"
    m = re.match(r"BM_ScreenFrame/screen:(\d)/drawing:(\d)", name)
    if m: return "steady frame, %s: %s" % (screens[int(m.group(1))], drawings[int(m.group(2))])
    m = re.match(r"BM_DrawnFrame/scene:(\d)/renderer:(\d)", name)
    if m: return "drawn frame 1136 x 640, %s: %s" % (["main screen", "play scene"][int(m.group(1))],
                                                   ["OpenGL ES (llvmpipe, EGL pbuffer)", "SDL software"][int(m.group(2))])
    if name.startswith("BM_ContextLossRecovery"): return "context-loss recovery, play scene: programs + every texture re-uploaded"
    m = re.match(r"BM_StoreSetAndFlush/(\d+)", name)
    if m: return "store write + flush, %s keys" % format(int(m.group(1)), ",")
    return name
def duration(value, unit):
    ns = value * {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[unit]
    for name, size in (("ns", 1), ("µs", 1e3), ("ms", 1e6)):
        if ns < size * 999.5: return "%.3g %s" % (ns / size, name)
    return "%.3g s" % (ns / 1e9)
for b in json.load(sys.stdin).get("benchmarks", []):
    if b.get("aggregate_name") == "median":
        print("| %s | %s | %s |" % (label(b["run_name"]), duration(b["real_time"], b["time_unit"]),
                                    duration(b["cpu_time"], b["time_unit"])))
' || echo "| (failed to run) | | |"
        echo
    done
    echo "<!-- report:end -->"
} > "$work/section.md"

python3 - "$readme" "$work/section.md" <<'PY'
import re, sys
readme, section = sys.argv[1], open(sys.argv[2]).read().rstrip() + "\n"
text = open(readme).read()
pattern = re.compile(r"<!-- report:begin.*?<!-- report:end -->\n?", re.S)
text = pattern.sub(lambda _: section, text) if pattern.search(text) else text.rstrip() + "\n\n" + section
open(readme, "w").write(text)
PY
echo "bench/README.md: report section written"
