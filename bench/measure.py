#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Skarnavoli developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the reader's benchmarks beside what they are compared with and prints a Markdown table.

Every comparison is a ratio of two figures taken in the same run, the two commands run
alternately, because the machine is shared and its speed wanders. Each process figure is the
minimum of its runs: what the program needs when nothing else gets in its way. The noise
column says how far the medians lay above those minimums (the larger of the two sides): a few
per cent on a quiet machine, much more while other work shares the cores.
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


class Runs:
    """Wall time (ms), peak resident memory (KiB) and CPU time (ms, user and system) of the runs
    of one command."""

    def __init__(self):
        self.wall, self.rss, self.cpu = [], [], []

    def add(self, wall, rss, cpu):
        self.wall.append(wall)
        self.rss.append(rss)
        self.cpu.append(cpu)

    def best(self):
        return min(self.wall)

    def best_cpu(self):
        return min(self.cpu)

    def peak(self):
        return min(self.rss)

    def noise(self):
        """How far the median wall time lies above the minimum, as a fraction."""
        return statistics.median(self.wall) / min(self.wall) - 1


def run_once(command, env, cwd, before=None):
    """Runs command once; returns (wall ms, peak resident KiB, CPU ms). before, if given, is
    called first and not timed."""
    if before:
        before()
    devnull = open(os.devnull, "wb")
    start = time.perf_counter()
    process = subprocess.Popen(command, env=env, cwd=cwd, stdout=devnull, stderr=devnull)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = (time.perf_counter() - start) * 1000
    devnull.close()
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"{command} failed with status {status}")
    return elapsed, usage.ru_maxrss, (usage.ru_utime + usage.ru_stime) * 1000


def alternate(runs, *commands):
    """Runs the commands (argument lists, or (arguments, env, before) tuples) alternately,
    runs times each; returns a Runs per command."""
    results = [Runs() for _ in commands]
    for _ in range(runs):
        for result, (command, env, cwd, before) in zip(results, commands):
            result.add(*run_once(command, env, cwd, before))
    return results


def noise_of(*runs):
    return f"{100 * max(r.noise() for r in runs):.0f}%"


def verdict(value, limit):
    return "yes" if value <= limit else "no"


def timing(runs):
    return f"{runs.best():.1f} ms (CPU {runs.best_cpu():.0f} ms)"


def ratio(a, b):
    return f"{a.best() / b.best():.2f}x (CPU {a.best_cpu() / b.best_cpu():.2f}x)"


def in_ms(wall, cpu, digits):
    """A benchmark's wall and processor milliseconds as the table shows them."""
    return f"{float(wall):.{digits}f} ms (CPU {float(cpu):.{digits}f} ms)"


def corpus_env(base, corpora, scale):
    env = dict(base)
    env.pop("SKARNAVOLI_CORPUS_DIR", None)
    if scale > 1:
        env["SKARNAVOLI_CORPUS_DIR"] = os.path.join(corpora, f"x{scale}")
    return env


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--corpora", required=True)
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--baseline", default=os.environ.get("SKARNAVOLI_BASELINE", ""),
                        help="another build of skarnavoli to compare --graph with "
                             "(default: $SKARNAVOLI_BASELINE)")
    parser.add_argument("--targets-only", action="store_true",
                        help="only the process figures: start-up, --graph, memory, the other modes")
    args = parser.parse_args()
    args.build, args.corpora = os.path.abspath(args.build), os.path.abspath(args.corpora)
    bench = os.path.join(args.build, "bench")
    reader = os.path.join(args.build, "skarnavoli")
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    work = tempfile.mkdtemp()  # an empty working directory: no configuration file
    empty = tempfile.mkdtemp()  # a corpus directory without texts
    runs = args.runs
    rows = []

    def row(measure, result, compared="", ratio_text="", target="", met="", noise=""):
        rows.append((measure, result, compared, ratio_text, target, met, noise))

    def bench_output(program, scale, base, *arguments):
        """What a benchmark program prints, run on the corpus of scale; its runs as asked."""
        return subprocess.run([os.path.join(bench, program), *(arguments or (str(runs),))], capture_output=True,
                              text=True, check=True, env=corpus_env(base, args.corpora, scale), cwd=work).stdout

    # 1. Start-up to the first painted window, against a bare window of the same size.
    floor_runs = None
    for scale in (1, 100):
        env = corpus_env(OFFSCREEN, args.corpora, scale)
        start, floor, filled = alternate(runs, ([os.path.join(bench, "bench_startup")], env, work, None),
                                         ([os.path.join(bench, "bench_floor")], env, work, None),
                                         ([os.path.join(bench, "bench_floor_filled")], env, work, None))
        if scale == 1:
            floor_runs = floor
        value = start.best() / floor.best()
        row(f"Start-up to first paint at {scale}x", timing(start), f"bare window {timing(floor)}",
            ratio(start, floor), "at most 1.35x" if scale == 1 else "",
            verdict(value, 1.35) if scale == 1 else "", noise_of(start, floor))
        # What the lists' content costs any window (loading, filling, laying out and painting
        # them), and what the reader adds to that.
        row(f"Bare window with the reader's lists filled at {scale}x", timing(filled),
            f"bare window {timing(floor)}", ratio(filled, floor), noise=noise_of(filled, floor))
        row(f"Start-up to first paint at {scale}x against the filled bare window", timing(start),
            f"filled {timing(filled)}", ratio(start, filled), noise=noise_of(start, filled))
    floor_rss = floor_runs.peak()

    # 1b. Start-up in Czech: the program's and the toolkit's translations installed and every
    #     text looked up, against the same start in English.
    for scale in (1, 100):
        env = corpus_env(OFFSCREEN, args.corpora, scale)
        czech = dict(env, LANG="cs_CZ.UTF-8", LANGUAGE="cs")
        english = dict(env, LANG="C.UTF-8", LANGUAGE="")
        startup = [os.path.join(bench, "bench_startup")]
        cz, en = alternate(runs, (startup, czech, work, None), (startup, english, work, None))
        value = cz.best() / en.best()
        row(f"Start-up in Czech to first paint at {scale}x", timing(cz), f"English {timing(en)}",
            ratio(cz, en), "at most 1.10x" if scale == 1 else "",
            verdict(value, 1.10) if scale == 1 else "", noise_of(cz, en))

    # 2. Loading in-process.
    if not args.targets_only:
        out = subprocess.run([os.path.join(bench, "bench_load"), "time", str(max(runs, 21))],
                             capture_output=True, text=True, check=True, cwd=work).stdout
        loads = dict(line.split() for line in out.splitlines())
        row("Load Dorvanteus in-process (config, gr, cz; median)", f"{float(loads['load-first']):.2f} ms",
            target="under 10 ms", met=verdict(float(loads["load-first"]), 10))
        row("Load Velmirodan in-process (median)", f"{float(loads['load-second']):.2f} ms")

    # 3. The --graph run at 1, 10 and 100 times, beside the read-and-write floor: reading the
    #    two texts and writing the saved dump.
    graph = {}
    for scale in (1, 10, 100):
        env = corpus_env(os.environ, args.corpora, scale)
        directory = os.path.join(args.corpora, f"x{scale}") if scale > 1 else os.path.join(root, "data")
        texts = [os.path.join(directory, "Bgr"), os.path.join(directory, "Bcz")]
        dump = os.path.join(work, f"dump{scale}")
        with open(dump, "wb") as saved:
            subprocess.run([reader, "--graph"], env=env, cwd=work, stderr=saved, check=True)
        dump_lines = sum(1 for _ in open(dump, "rb"))
        copy = ["sh", "-c", f"cat {' '.join(texts)} > /dev/null; cat {dump} >&2"]
        graph[scale], floor = alternate(runs, ([reader, "--graph"], env, work, None), (copy, env, work, None))
        value = graph[scale].best() / floor.best()
        row(f"--graph at {scale}x ({dump_lines} lines)", timing(graph[scale]), f"read+write {timing(floor)}",
            f"{value:.1f}x (CPU {graph[scale].best_cpu() / floor.best_cpu():.1f}x)",
            "at most 15x" if scale == 100 else "", verdict(value, 15) if scale == 100 else "",
            noise_of(graph[scale], floor))
    per_copy = {s: (graph[s].best() - graph[1].best()) / (s - 1) for s in (10, 100)}
    row("--graph cost per further copy (run less the 1x run)", f"10x: {per_copy[10]:.2f} ms",
        f"100x: {per_copy[100]:.2f} ms", f"{per_copy[100] / per_copy[10]:.2f}x", "at most 1.2x",
        verdict(per_copy[100] / per_copy[10], 1.2), noise_of(graph[1], graph[10], graph[100]))

    # 4. Against another build of the program (the one before a change), alternately.
    if args.baseline:
        for scale in (1, 100):
            env = corpus_env(os.environ, args.corpora, scale)
            mine, theirs = alternate(runs, ([reader, "--graph"], env, work, None),
                                     ([args.baseline, "--graph"], env, work, None))
            value = mine.best() / theirs.best()
            row(f"--graph at {scale}x against the baseline", timing(mine), f"baseline {timing(theirs)}",
                ratio(mine, theirs), "at most 1.1x" if scale == 100 else "",
                verdict(value, 1.1) if scale == 100 else "", noise_of(mine, theirs))
            row(f"Peak memory --graph at {scale}x against the baseline", f"{mine.peak() / 1024:.1f} MiB",
                f"baseline {theirs.peak() / 1024:.1f} MiB", f"{mine.peak() / theirs.peak():.2f}x")

    # 5. Peak memory of --graph, per token: above the bare window's (the target's measure, at
    #    100x) and above the same program reading no texts at all (what the corpus costs).
    nothing = alternate(3, ([reader, "--graph"], dict(os.environ, SKARNAVOLI_CORPUS_DIR=empty), work, None))[0]
    for scale in (1, 100):
        env = corpus_env(os.environ, args.corpora, scale)
        tokens = int(subprocess.run([os.path.join(bench, "bench_load"), "tokens"], capture_output=True,
                                    text=True, check=True, env=env, cwd=work).stdout.split()[1])
        peak = graph[scale].peak()
        above_floor = (peak - floor_rss) * 1024 / tokens
        above_nothing = (peak - nothing.peak()) * 1024 / tokens
        if scale == 1:  # the bare window takes more than the whole run
            row(f"Peak memory --graph at {scale}x ({tokens} tokens)", f"{peak / 1024:.1f} MiB",
                f"no texts {nothing.peak() / 1024:.1f} MiB", f"{above_nothing:.0f} B/token above no texts")
        else:
            row(f"Peak memory --graph at {scale}x ({tokens} tokens)", f"{peak / 1024:.1f} MiB",
                f"bare window {floor_rss / 1024:.1f} MiB, no texts {nothing.peak() / 1024:.1f} MiB",
                f"{above_floor:.0f} B/token above the window ({above_nothing:.0f} above no texts)",
                "at most 50 B/token", verdict(above_floor, 50))

    # 6. The other modes, each beside --graph, alternately. Each export writes a new file (the
    #    one before is removed first, untimed: replacing a file adds what the file system takes
    #    to free the old one's blocks).
    for scale in (1, 100):
        env = corpus_env(os.environ, args.corpora, scale)
        modes = [("--check", [reader, "--check"], None, "at most 1.5x")]
        for name, extension in (("CSV", "csv"), ("GraphML", "graphml"), ("DOT", "dot")):
            path = os.path.join(work, f"graph.{extension}")
            remove = (lambda p: lambda: os.path.exists(p) and os.remove(p))(path)
            modes.append((f"--export-graph {name}", [reader, "--export-graph", path], remove,
                          "" if extension == "dot" else "at most 1.5x"))
        for name, command, before, target in modes:
            mode, against = alternate(runs, (command, env, work, before), ([reader, "--graph"], env, work, None))
            value = mode.best() / against.best()
            row(f"{name} at {scale}x", timing(mode), f"--graph {timing(against)}", ratio(mode, against),
                target if scale == 100 else "", verdict(value, 1.5) if target and scale == 100 else "",
                noise_of(mode, against))

    if args.targets_only:
        return print_table(args, runs, rows)

    # 7. Work in the window (medians of the program's own runs).
    out = subprocess.run([os.path.join(bench, "bench_window")], capture_output=True, text=True,
                         check=True, env=OFFSCREEN, cwd=work).stdout
    window = {line.split()[0]: line.split()[1:] for line in out.splitlines()}
    row("Select a fragment (both panes; median)", f"{float(window['select'][0]):.2f} ms", target="under 5 ms",
        met=verdict(float(window["select"][0]), 5))
    key, count = window["listing"][1], window["listing"][2]
    row(f"List key '{key}' ({count} fragments, windows; median)", f"{float(window['listing'][0]):.1f} ms",
        target="under 100 ms", met=verdict(float(window["listing"][0]), 100))

    # 7b. Moving through what one has read, at 1x and 100x: a selection with the fragment list
    #     following it, a step of Back or Forward, and Go to Fragment's lookup of a name of none.
    for scale in (1, 100):
        out = bench_output("bench_window", scale, OFFSCREEN, "navigation")
        moves = {line.split()[0]: line.split()[1:] for line in out.splitlines()}
        row(f"Select a fragment, the list following, at {scale}x ({moves['select'][1]} fragments; median)",
            f"{float(moves['select'][0]):.2f} ms", target="under 5 ms", met=verdict(float(moves["select"][0]), 5))
        row(f"Back or Forward at {scale}x (median)", f"{float(moves['step'][0]):.2f} ms", target="under 5 ms",
            met=verdict(float(moves["step"][0]), 5))
        row(f"Go to Fragment: a name of none looked up at {scale}x (median)",
            f"{float(moves['goto-unknown'][0]):.3f} ms", target="under 5 ms",
            met=verdict(float(moves["goto-unknown"][0]), 5))

    # 8. The neighbourhood window of the most linked fragment, open to first paint.
    for scale in (1, 100):
        out = bench_output("bench_neighbourhood", scale, OFFSCREEN)
        for line in out.splitlines():
            fields = line.split()
            if fields and fields[0] == "window":
                limit = 50 if scale == 1 else 100
                row(f"Neighbourhood window of {fields[3]} ({fields[4]} neighbours) at {scale}x; median",
                    in_ms(fields[1], fields[2], 1), target=f"under {limit} ms",
                    met=verdict(float(fields[1]), limit))
            if fields and fields[0] == "key-left-out":
                row(f"Neighbourhood: key '{fields[3]}' left out and redrawn at {scale}x; median",
                    in_ms(fields[1], fields[2], 1), target="at most 50 ms",
                    met=verdict(float(fields[1]), 50))

    # 8a. Tab to the next link of a log that lists every fragment (median of a press).
    for scale in (1, 100):
        out = bench_output("bench_keyboard", scale, OFFSCREEN)
        for line in out.splitlines():
            fields = line.split()
            if fields and fields[0] == "log-tab":
                row(f"Tab to the next of {fields[3]} links in the log at {scale}x; median",
                    in_ms(fields[1], fields[2], 2), target="under 16 ms",
                    met=verdict(float(fields[1]), 16))

    # 8b. The comparison window opened with four fragments, to first paint.
    for scale in (1, 100):
        out = bench_output("bench_comparison", scale, OFFSCREEN)
        for line in out.splitlines():
            fields = line.split()
            if fields and fields[0] == "comparison":
                row(f"Comparison window of {fields[3].replace(',', ', ')} at {scale}x; median",
                    in_ms(fields[1], fields[2], 1), target="under 30 ms",
                    met=verdict(float(fields[1]), 30))

    # 8c. Reload Texts in the window with a fragment shown and the search panel made, beside
    #     loading the same texts alone.
    for scale in (1, 100):
        out = bench_output("bench_reload", scale, OFFSCREEN)
        figures = {fields[0]: fields for fields in (line.split() for line in out.splitlines()) if fields}
        reload, load = figures["reload"], figures["load"]
        row(f"Reload Texts at {scale}x ({reload[3]} fragments; median)",
            in_ms(reload[1], reload[2], 1), f"loading alone {float(load[1]):.1f} ms",
            f"{float(reload[1]) / float(load[1]):.1f}x")

    # 8d. The longest the window stops answering in its first two seconds after the first
    #     paint, while the texts are checked once more and the search panel is made (median of
    #     five starts).
    for scale in (1, 100):
        pauses = []
        for _ in range(5):
            fields = subprocess.run([os.path.join(bench, "bench_stall")], capture_output=True, text=True,
                                    check=True, env=corpus_env(OFFSCREEN, args.corpora, scale), cwd=work).stdout.split()
            pauses.append(float(fields[1]))
        pause = sorted(pauses)[len(pauses) // 2]
        row(f"Longest pause of the window after its first paint at {scale}x (median of 5 starts)",
            f"{pause:.0f} ms", target="under 50 ms", met=verdict(pause, 50))

    # 9. Search in-process: building the index, then four kinds of plain query and each form of
    #    the query language, and the marks of the first hits of each form (medians).
    for scale in (1, 100):
        out = bench_output("bench_search", scale, os.environ)
        for line in out.splitlines():
            name, ms, cpu, count, *query = line.split()
            if name == "search-index":
                row(f"Search index at {scale}x ({count} lines; median)", in_ms(ms, cpu, 1),
                    target="at most 60 ms" if scale == 100 else "",
                    met=verdict(float(ms), 60) if scale == 100 else "")
            elif name.startswith("mark-"):
                row(f"Marks of the first {count} hits of '{' '.join(query)}' at {scale}x (median)",
                    in_ms(ms, cpu, 2))
            else:
                row(f"Search {name[len('search-'):]} '{' '.join(query)}' at {scale}x ({count} hits; median)",
                    in_ms(ms, cpu, 2), target="under 20 ms" if scale == 100 else "",
                    met=verdict(float(ms), 20) if scale == 100 else "")

    # 9a. The words near a query that finds nothing: gathering them (on the search panel's
    #     worker, beside the index) and finding those near three queries (medians).
    for scale in (1, 100):
        out = bench_output("bench_nearmisses", scale, os.environ)
        for line in out.splitlines():
            name, ms, cpu, count, *query = line.split()
            if name == "nearmisses-build":
                row(f"Near misses gathered at {scale}x ({count} candidates; median)",
                    in_ms(ms, cpu, 1))
            else:
                row(f"Near misses of '{query[0]}' at {scale}x ({count} offered; median)",
                    in_ms(ms, cpu, 2), target="under 20 ms" if scale == 100 else "",
                    met=verdict(float(ms), 20) if scale == 100 else "")

    # 9a'. The search panel answering a query: hits grouped by fragment, the status line and the
    #      hint set, painted (medians).
    for scale in (1, 100):
        out = bench_output("bench_searchpanel", scale, OFFSCREEN)
        for line in out.splitlines():
            name, ms, cpu, hits, groups, *query = line.split()
            row(f"Search panel: '{query[0]}' at {scale}x ({hits} hits in {groups} groups; median)",
                in_ms(ms, cpu, 1))

    # 9b. The concordance and the co-occurrence of the most used key, and its dispersion plot,
    #     at 1x and 100x.
    for scale in (1, 100):
        out = bench_output("bench_keyuses", scale, os.environ)
        limits = {"concordance": 30, "cooccurrence": 50}
        for line in out.splitlines():
            name, ms, cpu, count, key = line.split()
            row(f"--{name} {key} at {scale}x ({count} lines)", in_ms(ms, cpu, 2),
                target=f"under {limits[name]} ms" if scale == 100 else "",
                met=verdict(float(ms), limits[name]) if scale == 100 else "")
        out = bench_output("bench_dispersion", scale, OFFSCREEN)
        name, ms, cpu, count, key = out.split()
        row(f"Dispersion plot of {key} drawn at {scale}x ({count} fragments)",
            in_ms(ms, cpu, 2), target="under 50 ms" if scale == 100 else "",
            met=verdict(float(ms), 50) if scale == 100 else "")

    # 10. The random walk through the window (the reliability test), in the release build, once:
    #     actions per second for each row.
    walk = os.path.join(args.build, "tests", "tst_gui_randomwalk")
    if os.path.exists(walk):
        out = subprocess.run([walk], capture_output=True, text=True, env=OFFSCREEN, cwd=work).stdout
        for match in re.finditer(r"walk\((\w+)\) walked (\d+) actions in (\d+) ms, ([\d.]+) actions", out):
            name, actions, ms, rate = match.groups()
            row(f"Random walk {name} ({actions} actions)", f"{rate} actions/s", f"{int(ms) / 1000:.1f} s",
                target="reported")

    print_table(args, runs, rows)


def print_table(args, runs, rows):
    print(f"Machine: {platform.node()}, {platform.machine()}, {os.cpu_count()} cores, "
          f"{platform.platform()}; minimum of {runs} runs per process figure; load average "
          f"{os.getloadavg()[0]:.1f} at the end")
    if args.baseline:
        print(f"Baseline: {args.baseline}")
    print()
    print("| Measure | Result | Compared with | Ratio | Target | Met | Noise |")
    print("|---|---|---|---|---|---|---|")
    for cells in rows:
        print("| " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
