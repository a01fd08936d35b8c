#!/usr/bin/python3
"""Prints the comparison table from the measurement lines compare.sh collected.

Each line is a kind (calc, text, muparser, numpy, memory, machine) and key=value fields.
"""
import shlex
import sys

# A 15-digit rounding of every intermediate value moves a result by a few parts in 10^15; the
# plain double contenders differ from each other only in their sin/cos/atan.
AGREEMENT = 1e-12


def read(path):
    rows = []
    with open(path) as f:
        for line in f:
            parts = shlex.split(line)
            if parts:
                fields = dict(p.split("=", 1) for p in parts[1:])
                fields["kind"] = parts[0]
                rows.append(fields)
    return rows


def find(rows, kind, id, **extra):
    """The measurement of the median rate among the repetitions of one (kind, id)."""
    found = [r for r in rows
             if r["kind"] == kind and r.get("id") == id and all(r.get(k) == v for k, v in extra.items())]
    if not found:
        return None
    found.sort(key=lambda r: float(r.get("rate", 0)))
    return found[(len(found) - 1) // 2]


def repetitions(rows):
    return max((sum(1 for r in rows if r["kind"] == "muparser" and r.get("id") == id)
                for id in ("W1", "W2", "W3")), default=0)


def rate(row):
    if row is None or "rate" not in row:
        return None
    return float(row["rate"])


def close(a, b):
    return abs(a - b) <= AGREEMENT * max(abs(a), abs(b))


def check(calc, calc2, mu, np_):
    """Whether the contenders found the same extremes and total: a short verdict."""
    faults = []
    # More threads must not change a single digit of the record's fields.
    if calc and calc2 and "min" in calc2:
        for key in ("min", "max", "average"):
            if calc[key] != calc2[key]:
                faults.append(f"2T {key}")
    if mu and np_:
        for key in ("min", "max", "sum"):
            if not close(float(mu[key]), float(np_[key])):
                faults.append(f"numpy {key}")
        for key in ("min_at", "max_at"):
            if mu[key] != np_[key]:
                faults.append(f"numpy {key}")
    if calc and mu and "min" in calc:
        n = float(mu["evaluations"])
        if not close(float(calc["min"]), float(mu["min"])):
            faults.append("Tolvane min")
        if not close(float(calc["max"]), float(mu["max"])):
            faults.append("Tolvane max")
        if not close(float(calc["average"]), float(mu["sum"]) / n):
            faults.append("Tolvane average")
    return "agree" if not faults else "DIFFER: " + ", ".join(faults)


def text(value, width, digits=0):
    if value is None:
        return "pending".rjust(width)
    return f"{value:,.{digits}f}".rjust(width)


def parallelism(row):
    """CPU seconds per wall second of a calculation, when it was measured."""
    if row is None or "cpu_seconds" not in row or float(row["seconds"]) == 0:
        return None
    return float(row["cpu_seconds"]) / float(row["seconds"])


def ratio(a, b):
    return None if a is None or b is None or b == 0 else a / b


def main(path):
    rows = read(path)
    for r in rows:
        if r["kind"] == "machine":
            print(f"machine: {r['cpu']}, {r['cores']} cores, load average {r['load']}")
    print()
    print(f"evaluations per second (wall clock; the median of {repetitions(rows)} runs each)")
    head = ("id", "combos", "Tolvane 2T", "Tolvane 1T", "text eval", "muparser", "numpy",
            "2T/mu", "1T/mu", "1T/text", "results")
    widths = (3, 10, 12, 12, 11, 12, 12, 7, 7, 8, 0)
    print(" ".join(h.rjust(w) for h, w in zip(head, widths)))
    targets = []
    notes = []
    for id in ("W1", "W2", "W3"):
        calc1 = find(rows, "calc", id, threads="1")
        calc2 = find(rows, "calc", id, threads="2")
        textrow, mu, np_ = find(rows, "text", id), find(rows, "muparser", id), find(rows, "numpy", id)
        r1, r2, rt, rm, rn = rate(calc1), rate(calc2), rate(textrow), rate(mu), rate(np_)
        q2, q1, qt = ratio(r2, rm), ratio(r1, rm), ratio(r1, rt)
        combos = (calc1 or mu or {}).get("evaluations")
        cells = (id.rjust(3), (combos or "?").rjust(10), text(r2, 12), text(r1, 12), text(rt, 11),
                 text(rm, 12), text(rn, 12), text(q2, 7, 3), text(q1, 7, 3), text(qt, 8, 1),
                 check(calc1, calc2, mu, np_))
        print(" ".join(cells))
        targets.append((id, q2, q1, qt))
        busy = parallelism(calc2)
        if busy is not None and busy < 1.2:
            notes.append(f"  {id}: the 2-thread calculation kept {busy:.2f} CPU busy on average: "
                         "it did not run in parallel")
    for note in notes:
        print(note)
    print()
    print("targets: 2T/mu >= 1, 1T/mu >= 0.5, 1T/text >= 100")
    for id, q2, q1, qt in targets:
        verdict = [
            "2T/mu " + ("pending" if q2 is None else "met" if q2 >= 1 else "not met"),
            "1T/mu " + ("pending" if q1 is None else "met" if q1 >= 0.5 else "not met"),
            "1T/text " + ("pending" if qt is None else "met" if qt >= 100 else "not met"),
        ]
        print(f"  {id}: " + ", ".join(verdict))
    memory = [r for r in rows if r["kind"] == "memory"]
    if memory:
        print()
        print("peak memory of a W1-shaped Standard Calc (GNU time -v, maximum resident set size)")
        print(f"{'combinations':>12} {'samples':>16} {'threads':>7} {'peak MB':>9} {'seconds':>9} "
              f"{'evals/s':>12}")
        for r in memory:
            peak = float(r["peak_kb"]) / 1024 if r.get("peak_kb") else None
            seconds = float(r["seconds"]) if "seconds" in r else None
            print(f"{r['combinations']:>12} {r['samples']:>16} {r['threads']:>7} {text(peak, 9, 1)} "
                  f"{text(seconds, 9, 1)} {text(rate(r), 12)}")
        print("target: under 200 MB at 1e8")


if __name__ == "__main__":
    main(sys.argv[1])
