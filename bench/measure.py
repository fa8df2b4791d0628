#!/usr/bin/env python3
"""Runs the reader's benchmarks beside their floors and prints a Markdown table.

Every figure is the median of several runs; every comparison is a ratio of figures taken in
the same run, alternating the measured program and its floor, because the machine is shared.
"""
import argparse
import os
import platform
import re
import statistics
import subprocess
import tempfile
import time

OFFSCREEN = dict(os.environ, QT_QPA_PLATFORM="offscreen")


def run_once(command, env, cwd, stdin=None):
    """Wall time in ms, peak resident memory in KiB and CPU time (user and system) in ms of
    one process. On a shared machine the CPU time is the steadier figure: it leaves out the
    time the process waited for a core."""
    devnull = open(os.devnull, "wb")
    start = time.perf_counter()
    process = subprocess.Popen(command, env=env, cwd=cwd, stdout=devnull, stderr=devnull,
                               stdin=stdin)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = (time.perf_counter() - start) * 1000
    devnull.close()
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"{command} failed with status {status}")
    return elapsed, usage.ru_maxrss, (usage.ru_utime + usage.ru_stime) * 1000


def cpu_median(runs):
    return statistics.median(x[2] for x in runs)


def median_pair(runs, first, second):
    """Medians of two commands run alternately."""
    a, b = [], []
    for _ in range(runs):
        a.append(first())
        b.append(second())
    return statistics.median(x[0] for x in a), statistics.median(x[0] for x in b), a, b


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--corpora", required=True)
    parser.add_argument("--runs", type=int, default=11)
    args = parser.parse_args()
    bench = os.path.join(args.build, "bench")
    reader = os.path.join(args.build, "skarnavoli")
    work = tempfile.mkdtemp()  # an empty working directory: no configuration file
    runs = args.runs
    rows = []

    # 1. Start-up to the first painted window.
    floor = lambda: run_once([os.path.join(bench, "bench_floor")], OFFSCREEN, work)
    start = lambda: run_once([os.path.join(bench, "bench_startup")], OFFSCREEN, work)
    startup, startup_floor, start_runs, floor_runs = median_pair(runs, start, floor)
    floor_rss = statistics.median(x[1] for x in floor_runs)
    rows.append(("Start-up to first paint", f"{startup:.1f} ms (CPU {cpu_median(start_runs):.0f} ms)",
                 f"floor {startup_floor:.1f} ms (CPU {cpu_median(floor_runs):.0f} ms)",
                 f"{startup / startup_floor:.2f}x (CPU {cpu_median(start_runs) / cpu_median(floor_runs):.2f}x)",
                 "at most 1.25x"))

    # 2. Loading in-process.
    out = subprocess.run([os.path.join(bench, "bench_load"), "time", str(max(runs, 21))],
                         capture_output=True, text=True, check=True, cwd=work).stdout
    loads = dict(line.split() for line in out.splitlines())
    rows.append(("Load Dorvanteus (config, gr, cz)", f"{float(loads['load-first']):.2f} ms", "", "",
                 "under 10 ms"))
    rows.append(("Load Velmirodan (config, gr, cz)", f"{float(loads['load-second']):.2f} ms", "", "", ""))

    # 3. The --graph run at 1, 10 and 100 times, beside the read-and-write floor.
    per_copy = {}
    per_copy_cpu = {}
    graph_wall = {}
    graph_cpu = {}
    peak = {}
    for scale in (1, 10, 100):
        env = dict(os.environ)
        env.pop("SKARNAVOLI_CORPUS_DIR", None)
        texts = []
        if scale > 1:
            directory = os.path.join(args.corpora, f"x{scale}")
            env["SKARNAVOLI_CORPUS_DIR"] = directory
            texts = [os.path.join(directory, "Bgr"), os.path.join(directory, "Bcz")]
        else:
            root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
            texts = [os.path.join(root, "data", "Bgr"), os.path.join(root, "data", "Bcz")]
        dump = os.path.join(work, f"dump{scale}")
        with open(dump, "wb") as saved:
            subprocess.run([reader, "--graph"], env=env, cwd=work, stderr=saved, check=True)
        dump_lines = sum(1 for _ in open(dump, "rb"))
        graph = lambda: run_once([reader, "--graph"], env, work)
        copy = lambda: run_once(["sh", "-c", f"cat {' '.join(texts)} > /dev/null; cat {dump} >&2"], env, work)
        graph_ms, floor_ms, graph_runs, copy_runs = median_pair(runs, graph, copy)
        peak[scale] = statistics.median(x[1] for x in graph_runs)
        graph_cpu[scale] = cpu_median(graph_runs)
        # What each copy beyond the first adds: the run less the run on one copy. (The
        # start-up floor, a window's, can exceed a whole run without a window at 10 times.)
        graph_wall[scale] = graph_ms
        if scale > 1:
            per_copy[scale] = (graph_ms - graph_wall[1]) / (scale - 1)
            per_copy_cpu[scale] = (graph_cpu[scale] - graph_cpu[1]) / (scale - 1)
        rows.append((f"--graph at {scale}x ({dump_lines} lines)",
                     f"{graph_ms:.1f} ms (CPU {graph_cpu[scale]:.0f} ms)",
                     f"read+write {floor_ms:.1f} ms (CPU {cpu_median(copy_runs):.0f} ms)",
                     f"{graph_ms / floor_ms:.1f}x read+write",
                     "under 450 ms, at most 20x" if scale == 100 else ""))
    rows.append(("--graph cost per further copy (run less the 1x run)", f"10x: {per_copy[10]:.2f} ms",
                 f"100x: {per_copy[100]:.2f} ms", f"{per_copy[100] / per_copy[10]:.2f}x "
                 f"(CPU {per_copy_cpu[100] / per_copy_cpu[10]:.2f}x)", "at most 1.2x"))

    # 3b. The other modes at 100x, each beside --graph, alternately.
    env = dict(os.environ, SKARNAVOLI_CORPUS_DIR=os.path.join(args.corpora, "x100"))
    graph = lambda: run_once([reader, "--graph"], env, work)
    modes = [("--check", [reader, "--check"]),
             ("--export-graph CSV", [reader, "--export-graph", os.path.join(work, "graph.csv")]),
             ("--export-graph GraphML", [reader, "--export-graph", os.path.join(work, "graph.graphml")])]
    for name, command in modes:
        mode_ms, graph_ms, mode_runs, graph_runs = median_pair(
            runs, lambda: run_once(command, env, work), graph)
        rows.append((f"{name} at 100x", f"{mode_ms:.1f} ms (CPU {cpu_median(mode_runs):.0f} ms)",
                     f"--graph {graph_ms:.1f} ms (CPU {cpu_median(graph_runs):.0f} ms)",
                     f"{mode_ms / graph_ms:.2f}x (CPU {cpu_median(mode_runs) / cpu_median(graph_runs):.2f}x)",
                     "at most 1.5x"))

    # 4. Work in the window.
    out = subprocess.run([os.path.join(bench, "bench_window")], capture_output=True, text=True,
                         check=True, env=OFFSCREEN, cwd=work).stdout
    window = {line.split()[0]: line.split()[1:] for line in out.splitlines()}
    rows.append(("Select a fragment (both panes)", f"{float(window['select'][0]):.2f} ms", "", "",
                 "under 5 ms"))
    key, count = window["listing"][1], window["listing"][2]
    rows.append((f"List key '{key}' ({count} fragments, windows)", f"{float(window['listing'][0]):.1f} ms",
                 "", "", "under 100 ms"))

    # 5. Memory of --graph at 100x.
    env = dict(os.environ, SKARNAVOLI_CORPUS_DIR=os.path.join(args.corpora, "x100"))
    tokens = int(subprocess.run([os.path.join(bench, "bench_load"), "tokens"], capture_output=True,
                                text=True, check=True, env=env, cwd=work).stdout.split()[1])
    per_token = (peak[100] - floor_rss) * 1024 / tokens
    rows.append(("Peak memory --graph at 100x", f"{peak[100] / 1024:.1f} MiB",
                 f"floor {floor_rss / 1024:.1f} MiB", f"{per_token:.0f} B/token ({tokens} tokens)",
                 "at most 80 B/token"))

    # 5b. The neighbourhood window of the most linked fragment, open to first paint.
    for scale in (1, 100):
        env = dict(OFFSCREEN)
        env.pop("SKARNAVOLI_CORPUS_DIR", None)
        if scale > 1:
            env["SKARNAVOLI_CORPUS_DIR"] = os.path.join(args.corpora, f"x{scale}")
        out = subprocess.run([os.path.join(bench, "bench_neighbourhood"), str(runs)], capture_output=True,
                             text=True, check=True, env=env, cwd=work).stdout
        for line in out.splitlines():
            fields = line.split()
            if fields and fields[0] == "window":
                rows.append((f"Neighbourhood window of {fields[3]} ({fields[4]} neighbours) at {scale}x",
                             f"{float(fields[1]):.1f} ms", f"CPU {float(fields[2]):.1f} ms", "",
                             "under 50 ms" if scale == 1 else "under 100 ms"))

    # 5c. The comparison window opened with four fragments, to first paint.
    for scale in (1, 100):
        env = dict(OFFSCREEN)
        env.pop("SKARNAVOLI_CORPUS_DIR", None)
        if scale > 1:
            env["SKARNAVOLI_CORPUS_DIR"] = os.path.join(args.corpora, f"x{scale}")
        out = subprocess.run([os.path.join(bench, "bench_comparison"), str(runs)], capture_output=True,
                             text=True, check=True, env=env, cwd=work).stdout
        for line in out.splitlines():
            fields = line.split()
            if fields and fields[0] == "comparison":
                rows.append((f"Comparison window of {fields[3].replace(',', ', ')} at {scale}x",
                             f"{float(fields[1]):.1f} ms", f"CPU {float(fields[2]):.1f} ms", "", "under 30 ms"))

    # 6. Search in-process: building the index, then four kinds of query, at 1x and 100x.
    for scale in (1, 100):
        env = dict(os.environ)
        env.pop("SKARNAVOLI_CORPUS_DIR", None)
        if scale > 1:
            env["SKARNAVOLI_CORPUS_DIR"] = os.path.join(args.corpora, f"x{scale}")
        out = subprocess.run([os.path.join(bench, "bench_search"), str(runs)], capture_output=True,
                             text=True, check=True, env=env, cwd=work).stdout
        for line in out.splitlines():
            name, ms, cpu, count, *query = line.split()
            if name == "search-index":
                rows.append((f"Search index at {scale}x ({count} lines)", f"{float(ms):.1f} ms",
                             f"CPU {float(cpu):.1f} ms", "", "at most 60 ms" if scale == 100 else ""))
            else:
                rows.append((f"Search {name[len('search-'):]} '{query[0]}' at {scale}x ({count} hits)",
                             f"{float(ms):.2f} ms", f"CPU {float(cpu):.2f} ms", "",
                             "under 20 ms" if scale == 100 else ""))

    # 7. The random walk through the window (the reliability test), in the release build, once:
    #    actions per second for each row.
    walk = os.path.join(args.build, "tests", "tst_gui_randomwalk")
    if os.path.exists(walk):
        out = subprocess.run([walk], capture_output=True, text=True, env=OFFSCREEN, cwd=work).stdout
        for match in re.finditer(r"walk\((\w+)\) walked (\d+) actions in (\d+) ms, ([\d.]+) actions", out):
            row, actions, ms, rate = match.groups()
            rows.append((f"Random walk {row} ({actions} actions)", f"{rate} actions/s",
                         f"{int(ms) / 1000:.1f} s", "", "reported"))

    print(f"Machine: {platform.node()}, {platform.machine()}, {os.cpu_count()} cores, "
          f"{platform.platform()}; median of {runs} runs")
    print()
    print("| Measure | Result | Floor | Ratio | Target |")
    print("|---|---|---|---|---|")
    for row in rows:
        print("| " + " | ".join(row) + " |")


if __name__ == "__main__":
    main()
