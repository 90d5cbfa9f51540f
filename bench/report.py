#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Prints bench/run's table, and each goal as a measurement against it,
from the measurements it left in WORK.

Usage: report.py WORK SECONDS FAMILIES [LOCALE...]
  FAMILIES: the font families installed; LOCALE: those whose start-up was
  measured as well, other calendars' and translated languages' (the counter
  and the bare window, each as orlavo_LOCALE and bare_LOCALE, and with only
  the locale's dates and numbers as orlavo_LOCALE_dates and bare_LOCALE_dates)
"""
import statistics, sys
work, seconds, families = sys.argv[1], float(sys.argv[2]), sys.argv[3]
calendar_locales = sys.argv[4:]
programs = ("orlavo", "bare", "xclock")
read = lambda name: open(f"{work}/{name}").read().split()
# Each start-up line: milliseconds to the window mapped, then to its first complete picture.
calendar_runs = [(l + v, label) for l in calendar_locales
                 for v, label in (("", l), ("_dates", f"{l} dates and numbers under English"))]
startup_programs = programs + tuple(f"{p}_{r}" for r, _ in calendar_runs for p in ("orlavo", "bare"))
startup_runs = {p: [[float(ms) for ms in line.split()] for line in open(f"{work}/startup-{p}").read().splitlines()]
                for p in startup_programs}
runs = len(startup_runs["orlavo"])
mapped = {p: min(run[0] for run in r) for p, r in startup_runs.items()}
pictured = {p: min(run[1] for run in r) for p, r in startup_runs.items()}
pictured_median = {p: statistics.median(run[1] for run in r) for p, r in startup_runs.items()}
rss = {p: float(read(f"rss-{p}")[0]) / 1024 for p in programs}
cpu = {p: float(read(f"idle-{p}")[0]) for p in programs}
wake = {p: float(read(f"idle-{p}")[1]) / seconds for p in programs}
ticks = {p: dict(kv.split("=") for kv in read(f"ticks-{p}")) for p in ("orlavo", "xclock")}
read_refresh = lambda name: {line.split(",")[1].strip('"'): float(line.split(",")[3]) * 1000
                             for line in open(f"{work}/{name}")}
refresh = read_refresh("refresh")
refresh_new_day = read_refresh("refresh-new-day")
first_refresh = {}
for line in open(f"{work}/first-refresh"):
    locale, ms, _ = line.split()
    first_refresh[locale] = min(first_refresh.get(locale, float("inf")), float(ms))

def row(name, values, fmt="{:.1f}", ratios=True):
    cells = [fmt.format(values[p]) if p in values else "" for p in programs]
    ratio = lambda other: f"{values['orlavo'] / values[other]:.2f}" if values[other] else "n/a"
    cells += [ratio("bare"), ratio("xclock")] if ratios else ["", ""]
    print(f"| {name} | " + " | ".join(cells) + " |")

print(f"Xvfb displays with no window manager; {families} font families installed.")
print()
print("| measure | orlavo-counter | bare Qt window | xclock | ÷ bare | ÷ xclock |")
print("|---|---|---|---|---|---|")
row(f"start-up to its first complete picture, ms (best of {runs}, after a warm-up)", pictured)
row(f"start-up to its first complete picture, ms (median of {runs}, after a warm-up)", pictured_median)
row(f"start-up to its window mapped, ms (best of {runs}, after a warm-up)", mapped)
row("resident memory after 5 s, MB", rss)
row(f"CPU over {seconds:.0f} s, ms", cpu)
row("wakeups a second, all threads", wake, "{:.2f}")
for key, label in (("min_ms", "min"), ("median_ms", "median"), ("max_ms", "max")):
    row(f"visible change after the second, {label}, ms", {p: float(t[key]) for p, t in ticks.items()}, ratios=False)
row(f"seconds skipped / shown twice in {seconds:.0f} s",
    {p: f"{t['skipped']} / {t['twice']}" for p, t in ticks.items()}, "{}", ratios=False)
for run, label in calendar_runs:
    for kind, values in ((f"best of {runs}", pictured), (f"median of {runs}", pictured_median)):
        print(f"| {label}: start-up to its first complete picture, ms ({kind}) | "
              f"{values[f'orlavo_{run}']:.1f} | {values[f'bare_{run}']:.1f} | | "
              f"{values[f'orlavo_{run}'] / values[f'bare_{run}']:.2f} | |")
for locale, micros in refresh.items():
    print(f"| refresh, {locale}, µs | {micros:.1f} | | | | |")
for locale, micros in refresh_new_day.items():
    print(f"| first refresh of a day, {locale}, µs (no goal) | {micros:.1f} | | | | |")
for locale, ms in first_refresh.items():
    print(f"| first refresh of a process, {locale}, ms (best of {runs}; no goal) | {ms:.2f} | | | | |")

# Each goal: what was measured, what the goal asks, whether it is met.
lag = lambda program, key: float(ticks[program][key])
lags = lambda program: f"{lag(program, 'median_ms'):.1f} / {lag(program, 'max_ms'):.1f} ms"
orlavo_ticks = ticks["orlavo"]
goals = [
    (f"start-up to its first complete picture {pictured['orlavo']:.1f} ms, "
     f"goal at most 0.95 × bare ({0.95 * pictured['bare']:.1f} ms)",
     pictured["orlavo"] <= 0.95 * pictured["bare"], ""),
    (f"start-up to its window mapped {mapped['orlavo']:.1f} ms, "
     f"goal at most 1.30 × bare ({1.30 * mapped['bare']:.1f} ms)",
     mapped["orlavo"] <= 1.30 * mapped["bare"], ""),
    (f"resident memory {rss['orlavo']:.1f} MB, goal at most 1.15 × bare ({1.15 * rss['bare']:.1f} MB)",
     rss["orlavo"] <= 1.15 * rss["bare"], ""),
    (f"wakeups {wake['orlavo']:.2f} a second, goal at most 1.05", wake["orlavo"] <= 1.05, ""),
    (f"CPU over {seconds:.0f} s {cpu['orlavo']:.0f} ms, goal at most 1.1 × bare ({1.1 * cpu['bare']:.1f} ms)",
     cpu["orlavo"] <= 1.1 * cpu["bare"], ""),
    (f"visible change after the second {lags('orlavo')} (median / max), {orlavo_ticks['skipped']} skipped, "
     f"{orlavo_ticks['twice']} twice, goal no later than xclock's ({lags('xclock')}), none skipped or twice",
     all(lag("orlavo", key) <= lag("xclock", key) for key in ("median_ms", "max_ms"))
     and orlavo_ticks["skipped"] == "0" and orlavo_ticks["twice"] == "0", ""),
    (f"slowest refresh {max(refresh.values()):.1f} µs, goal under 20 µs", max(refresh.values()) < 20, ""),
]
for run, label in calendar_runs:
    ours, bare = pictured[f"orlavo_{run}"], pictured[f"bare_{run}"]
    goals.append((f"{label}: start-up to its first complete picture {ours:.1f} ms, "
                  f"goal at most 0.95 × bare ({0.95 * bare:.1f} ms)", ours <= 0.95 * bare, ""))
print()
for measured, met, beside in goals:
    print(f"- {measured}: {'met' if met else 'missed'}{beside}")
