#!/usr/bin/env python3
"""Times velantor-player from process start to exit on a one-frame movie.

Start-up is what a user waits for before the first exitFrame, so it is measured as a whole
process: wall time and CPU time (user + system) of each run, the median of --runs runs
reported. Run from the top folder after building velantor-player and the Xtra:

    python3 bench/startup/measure_startup.py [--player build/velantor-player] [--runs 10]
"""
import argparse
import os
import pathlib
import resource
import statistics
import subprocess
import sys
import time

HERE = pathlib.Path(__file__).resolve().parent


def run_once(command):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall, cpu


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--player", default="build/velantor-player")
    parser.add_argument("--movie", default=str(HERE / "one_frame_640.ls"))
    parser.add_argument("--runs", type=int, default=10)
    args = parser.parse_args()
    if not os.access(args.player, os.X_OK):
        sys.exit(f"{args.player} is not built: cmake --build build --target velantor-player")
    command = [args.player, args.movie, "--frames", "1"]
    run_once(command)  # warms the page cache, so every timed run starts alike
    runs = [run_once(command) for _ in range(args.runs)]
    walls = [wall for wall, _ in runs]
    cpus = [cpu for _, cpu in runs]
    print(f"{' '.join(command)}: {args.runs} runs")
    print(f"  wall  median {statistics.median(walls) * 1000:7.1f} ms"
          f"  (min {min(walls) * 1000:.1f}, max {max(walls) * 1000:.1f})")
    print(f"  cpu   median {statistics.median(cpus) * 1000:7.1f} ms"
          f"  (min {min(cpus) * 1000:.1f}, max {max(cpus) * 1000:.1f})")


if __name__ == "__main__":
    main()
