#!/usr/bin/env python3
"""Prints bench/run's table and goals from the measurements it left in WORK.

Usage: report.py WORK SECONDS
"""
import statistics, sys
work, seconds = sys.argv[1], float(sys.argv[2])
read = lambda name: open(f"{work}/{name}").read().split()
# Each start-up line: milliseconds to the window mapped, then to its first picture.
startup_runs = {p: [line.split() for line in open(f"{work}/startup-{p}").read().splitlines()]
                for p in ("orlavo", "bare", "xclock")}
startup = {p: statistics.median(float(run[0]) for run in runs) for p, runs in startup_runs.items()}
pictured = {p: statistics.median(float(run[1]) for run in runs) for p, runs in startup_runs.items()}
rss = {p: float(read(f"rss-{p}")[0]) / 1024 for p in startup}
cpu = {p: float(read(f"idle-{p}")[0]) for p in startup}
wake = {p: float(read(f"idle-{p}")[1]) / seconds for p in startup}
ticks = {p: dict(kv.split("=") for kv in read(f"ticks-{p}")) for p in ("orlavo", "xclock")}
refresh = {line.split(",")[1].strip('"'): float(line.split(",")[3]) * 1000 for line in open(f"{work}/refresh")}

def row(name, values, fmt="{:.1f}", ratios=True):
    cells = [fmt.format(values[p]) if p in values else "" for p in ("orlavo", "bare", "xclock")]
    ratio = lambda other: f"{values['orlavo'] / values[other]:.2f}" if values[other] else "n/a"
    if ratios:
        cells += [ratio("bare"), ratio("xclock")]
    else:
        cells += ["", ""]
    print(f"| {name} | " + " | ".join(cells) + " |")

print("| measure | orlavo-counter | bare Qt window | xclock | ÷ bare | ÷ xclock |")
print("|---|---|---|---|---|---|")
row(f"start-up to window mapped, ms (median of {len(startup_runs['orlavo'])})", startup)
row(f"start-up to its first picture, ms (median of {len(startup_runs['orlavo'])})", pictured)
row("resident memory after 5 s, MB", rss)
row(f"CPU over {seconds:.0f} s, ms", cpu)
row("wakeups a second, all threads", wake, "{:.2f}")
for key, label in (("min_ms", "min"), ("median_ms", "median"), ("max_ms", "max")):
    row(f"visible change after the second, {label}, ms", {p: float(t[key]) for p, t in ticks.items()}, ratios=False)
row(f"seconds skipped / shown twice in {seconds:.0f} s",
    {p: f"{t['skipped']} / {t['twice']}" for p, t in ticks.items()}, "{}", ratios=False)
for locale, micros in refresh.items():
    print(f"| refresh, {locale}, µs | {micros:.1f} | | | | |")

lag = lambda program, key: float(ticks[program][key])
goals = [
    ("start-up within 1.1 × bare", startup["orlavo"] <= 1.1 * startup["bare"]),
    ("first picture within 1.1 × bare", pictured["orlavo"] <= 1.1 * pictured["bare"]),
    ("memory within 1.15 × bare", rss["orlavo"] <= 1.15 * rss["bare"]),
    ("at most 1.05 wakeups a second", wake["orlavo"] <= 1.05),
    ("CPU within 1.1 × bare", cpu["orlavo"] <= 1.1 * cpu["bare"]),
    ("changes no later than xclock's, median and max, none skipped or twice",
     all(lag("orlavo", key) <= lag("xclock", key) for key in ("median_ms", "max_ms"))
     and ticks["orlavo"]["skipped"] == "0" and ticks["orlavo"]["twice"] == "0"),
    ("a refresh under 20 µs", max(refresh.values()) < 20),
]
print()
for goal, met in goals:
    print(f"- {'met' if met else 'MISSED'}: {goal}")
