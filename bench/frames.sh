#!/usr/bin/env bash
# Measures the drawn frame under OpenGL ES (Mesa's llvmpipe on an EGL pbuffer) and
# writes bench/results.json, the machine-readable form of the "Frames" section of
# bench/README.md; prints that section's table.
#
#   bash bench/frames.sh [BUILD_DIR] [LABEL=BENCH_DRAWING ...]
#
# BUILD_DIR (default build) holds bench/bench_drawing, measured as "now". Each extra
# LABEL=path is another bench_drawing binary (say, one built before a change, kept
# outside the tree) measured in the same sitting, the programs taking turns round by
# round so the machine's load falls on all of them alike. ROUNDS=N (default 3) sets
# the rounds; INSTRUCTIONS=1 also counts the instructions of a drawn frame under
# valgrind (single-threaded llvmpipe), which the load of a shared machine does not
# move. RESULTS_FROM=DIR (with LOADS="l1 l2 ...") measures nothing and writes the
# results of an earlier sitting's files kept in DIR.
#
# Rows: the drawn frame of the main screen and of a play scene, the map's opening pan
# (its mean frame, its worst frame, and the worst frame from the tap on play to the end
# of the pan, the map's build included), each on all cores and on two
# (taskset -c 0,1 with LP_NUM_THREADS=2, as llvmpipe takes its thread count).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
shift || true
rounds=${ROUNDS:-3}
programs=("now=$build/bench/bench_drawing" "$@")
filter='BM_DrawnFrame/scene:[01]/renderer:0|BM_MapPan'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export PELLOWIN_ANALYTICS_ENDPOINT=http://127.0.0.1:9/collect

for p in "${programs[@]}"; do
    [ -x "${p#*=}" ] || { echo "frames.sh: no program at ${p#*=}" >&2; exit 2; }
done

loads=(${LOADS:-})
[ -n "${RESULTS_FROM:-}" ] && rounds_to_run=0 || rounds_to_run=$rounds
for r in $(seq "$rounds_to_run"); do
    for p in "${programs[@]}"; do
        label=${p%%=*} bin=${p#*=}
        loads+=("$(cut -d' ' -f1 /proc/loadavg)")
        "$bin" --benchmark_filter="$filter" --benchmark_repetitions=5 \
            --benchmark_out="$work/$label-all-$r.json" --benchmark_out_format=json >/dev/null 2>&1
        LP_NUM_THREADS=2 taskset -c 0,1 "$bin" --benchmark_filter="$filter" --benchmark_repetitions=5 \
            --benchmark_out="$work/$label-two-$r.json" --benchmark_out_format=json >/dev/null 2>&1
    done
done

# Instructions of the steady frame: two runs of different lengths, so that what only
# the first frames do (shader compiles, uploads, the background's copy) cancels out.
if [ -z "${RESULTS_FROM:-}" ] && [ "${INSTRUCTIONS:-0}" = 1 ] && command -v valgrind >/dev/null; then
    for p in "${programs[@]}"; do
        label=${p%%=*} bin=${p#*=}
        for scene in 0 1; do
            for length in 20:ir 45:ir2; do
                out="$work/$label-${length#*:}-$scene"
                LP_NUM_THREADS=0 valgrind --tool=callgrind --callgrind-out-file="$out.cg" \
                    --toggle-collect='engine::Renderer::drawFrame(engine::Node&)' \
                    --toggle-collect='engine::GlesRenderer::finish()' \
                    --toggle-collect='engine::HeadlessSurface::present()' \
                    "$bin" --benchmark_filter="BM_DrawnFrame/scene:$scene/renderer:0" \
                    --benchmark_min_time="${length%%:*}" >/dev/null 2>&1 &
            done
        done
    done
    wait
    for cg in "$work"/*.cg; do callgrind_annotate --inclusive=yes --tree=caller "$cg" > "${cg%.cg}.txt" 2>/dev/null; done
fi

python3 - "${RESULTS_FROM:-$work}" "$here/bench/results.json" "$rounds" "${loads[*]}" "${programs[@]}" <<'PY'
import json, os, re, statistics, subprocess, sys, time
work, out, rounds, loads = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4].split()
labels = [p.split('=', 1)[0] for p in sys.argv[5:]]
names = {'BM_DrawnFrame/scene:0/renderer:0': 'drawn frame, main screen',
         'BM_DrawnFrame/scene:1/renderer:0': 'drawn frame, play scene',
         'BM_MapPan/iterations:1/manual_time': "map's pan"}
rows = []
for label in labels:
    for cores, tag in (('all', 'all'), ('2', 'two')):
        runs = {}
        for r in range(1, rounds + 1):
            path = f'{work}/{label}-{tag}-{r}.json'
            if not os.path.exists(path): continue
            for b in json.load(open(path))['benchmarks']:
                if b.get('run_type') != 'iteration': continue
                runs.setdefault(b['run_name'], []).append(b)
        for run, bs in runs.items():
            times = [b['real_time'] for b in bs]
            row = {'program': label, 'cores': cores, 'case': names.get(run, run), 'benchmark': run,
                   'unit': 'ms', 'runs': len(times), 'median': round(statistics.median(times), 3),
                   'min': round(min(times), 3)}
            if 'MapPan' in run:
                row['case'] = "map's pan, mean frame"
                for key in ('worst_pan_ms', 'worst_from_tap_ms'):
                    vals = [b[key] for b in bs]
                    row[key.replace('_ms', '') + '_median'] = round(statistics.median(vals), 3)
                    row[key.replace('_ms', '') + '_max'] = round(max(vals), 3)
            rows.append(row)
    for scene, case in ((0, 'instructions per drawn frame, main screen'), (1, 'instructions per drawn frame, play scene')):
        paths = [f'{work}/{label}-{tag}-{scene}.txt' for tag in ('ir', 'ir2')]
        if not all(os.path.exists(p) for p in paths): continue
        counts = []
        for path in paths:
            t = open(path).read()
            total = int(re.search(r'([\d,]+) \(100.0%\)\s+PROGRAM TOTALS', t).group(1).replace(',', ''))
            frames = int(re.search(r'< \S*Director::drawFrame\(\) \((\d+)x\)', t).group(1))
            counts.append((total, frames))
        (ta, fa), (tb, fb) = counts
        rows.append({'program': label, 'cores': '1 (llvmpipe inline)', 'case': case, 'unit': 'M instructions',
                     'runs': fb - fa, 'median': round((tb - ta) / (fb - fa) / 1e6, 2), 'min': None,
                     'note': 'valgrind instructions of drawFrame + present + finish, per frame of the '
                             'longer run beyond the shorter (what only the first frames do cancels out)'})
machine = subprocess.run(['sh', '-c', "lscpu | sed -n 's/^Model name: *//p' | head -n 1"],
                         capture_output=True, text=True).stdout.strip()
doc = {'about': 'Drawn-frame benchmarks of bench/frames.sh (bench_drawing under GLES on llvmpipe); '
                'times in ms of wall time per frame, medians and minima over rounds x 5 repetitions',
       'date': time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime()), 'machine': machine,
       'cores': os.cpu_count(), 'load_average_at_each_run': [float(l) for l in loads], 'rows': rows}
json.dump(doc, open(out, 'w'), indent=1)
print('| case | cores | ' + ' | '.join(labels) + ' |')
print('|---|---|' + '---|' * len(labels))
keyed = {}
for r in rows:
    keyed.setdefault((r['case'], r['cores']), {})[r['program']] = r
def cell(r, field='median'):
    if r is None: return '—'
    if r['unit'] == 'ms': return f"{r[field]:.2f} ms (min {r['min']:.2f})" if field == 'median' else f"{r[field]:.2f} ms"
    return f"{r[field]:.2f} M"
for (case, cores), byprog in keyed.items():
    print(f'| {case} | {cores} | ' + ' | '.join(cell(byprog.get(l)) for l in labels) + ' |')
    if "pan" in case:
        for field, what in (('worst_pan_median', "map's pan, worst frame (median of runs)"),
                            ('worst_from_tap_median', "tap to the pan's end, worst frame (median of runs)")):
            print(f'| {what} | {cores} | ' + ' | '.join(
                f"{byprog[l][field]:.2f} ms" if l in byprog else '—' for l in labels) + ' |')
PY
