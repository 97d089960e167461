#!/usr/bin/python3
"""TT - UTC from 1961 to 2025 against ERFA's eraDat (python3-erfa), the library of
the IAU's SOFA: the offsets and rates of 1961 to 1971 and every leap second since, at
three moments of every day of the period and a few days after.
Usage: tt_minus_utc_erfa.py PROBE"""
import datetime
import subprocess
import sys

try:
    import erfa
except ImportError:
    sys.exit("tt_minus_utc_erfa: python3-erfa is missing (scripts/deps.sh installs it)")

TT_MINUS_TAI = 32.184
EPOCH = datetime.datetime(1970, 1, 1)

moments = []
day = datetime.date(1961, 1, 1)
while day < datetime.date(2026, 1, 4):
    for fraction in (0.0, 0.5, 86399 / 86400):
        moment = datetime.datetime(day.year, day.month, day.day) - EPOCH
        moments.append((day, fraction, moment.days * 86400 + round(fraction * 86400)))
    day += datetime.timedelta(days=1)

probe = subprocess.run([sys.argv[1]], input="".join(f"{t}\n" for _, _, t in moments),
                       capture_output=True, text=True, check=True)
ours = [float(line) for line in probe.stdout.split()]
if len(ours) != len(moments):
    sys.exit(f"tt_minus_utc_erfa: the probe answered {len(ours)} of {len(moments)} moments")

worst = 0.0
for (day, fraction, t), value in zip(moments, ours):
    expected = erfa.dat(day.year, day.month, day.day, fraction) + TT_MINUS_TAI
    worst = max(worst, abs(value - expected))
    if abs(value - expected) > 1e-9:
        sys.exit(f"tt_minus_utc_erfa: {day} + {fraction:.5f} day (@{t}): {value:.9f} s, ERFA {expected:.9f} s")
print(f"ok: {len(moments)} moments from 1961-01-01 to 2026-01-03 within {worst:.1e} s of ERFA")
