#!/usr/bin/python3
"""Evaluations per second of numpy on the comparison's workloads (bench/workloads.json).

Every combination of the grid is evaluated once, in odometer order (the first variable
fastest), in chunks: each chunk's variable columns are built from the flat combination indexes,
then the workload's numpy expression is evaluated on them. Prints one "key=value" line per
workload with the minimum, maximum, sum and the flat indexes of the first minimum and maximum.

    numpy_speed.py [--chunk N] [ID...]
"""
import json
import os
import sys
import time

import numpy as np


def sample_points(var):
    n = var["n"]
    step = (var["max"] - var["min"]) / (n - 1)
    points = var["min"] + np.arange(n, dtype=np.float64) * step
    points[-1] = var["max"]
    return points


def measure(workload, chunk):
    variables = workload["variables"]
    points = [sample_points(v) for v in variables]
    counts = [len(p) for p in points]
    total = int(np.prod(counts))
    code = compile(workload["numpy"], workload["id"], "eval")
    low, high, total_sum = np.inf, -np.inf, 0.0
    low_at = high_at = -1
    start = time.perf_counter()
    for first in range(0, total, chunk):
        flat = np.arange(first, min(first + chunk, total), dtype=np.int64)
        scope = {"np": np}
        rest = flat
        for var, p, n in zip(variables, points, counts):
            scope[var["name"]] = p[rest % n]
            rest = rest // n
        result = eval(code, scope)
        total_sum += float(np.sum(result))
        i, j = int(np.argmin(result)), int(np.argmax(result))
        if result[i] < low:
            low, low_at = float(result[i]), first + i
        if result[j] > high:
            high, high_at = float(result[j]), first + j
    seconds = time.perf_counter() - start
    print(f"numpy id={workload['id']} evaluations={total} seconds={seconds:.6f} "
          f"rate={total / seconds:.1f} min={low!r} max={high!r} sum={total_sum!r} "
          f"min_at={low_at} max_at={high_at} chunk={chunk}")


def main(argv):
    chunk = 65536
    ids = []
    args = iter(argv)
    for a in args:
        if a == "--chunk":
            chunk = int(next(args))
        else:
            ids.append(a)
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "workloads.json")) as f:
        workloads = json.load(f)["workloads"]
    for w in workloads:
        if not ids or w["id"] in ids:
            measure(w, chunk)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
