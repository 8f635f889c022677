#!/usr/bin/env python3
"""Hand-overs around the UTC-offset changes of the system's tzdata, each with
the start an independent clock expects: Python's zoneinfo.

Zones with a change between FROM and TO are taken in name order, every
STRIDE-th of them, at most two changes each. For every change, once lines
in and around the hour the clock shows twice or skips are handed over a day
before, just before, just after and an hour after it. A line whose wall
minute is not after the hand-over's counts as passed; otherwise it is due at
the first moment not before the hand-over at which the clock shows it, or at
the jump for a skipped minute.

One case a line: zone, hand-over (UTC seconds), start date mm-dd-yy, start
time hh:mm, expected (UTC seconds, or "none").
"""
import sys
from datetime import datetime, timedelta, timezone
from zoneinfo import ZoneInfo, available_timezones

FROM = datetime(2027, 1, 1, tzinfo=timezone.utc)
TO = datetime(2030, 1, 1, tzinfo=timezone.utc)


def offset(zone, moment):
    return moment.astimezone(zone).utcoffset()


def changes(zone):
    found = []
    day = FROM
    while day < TO and len(found) < 2:
        after = day + timedelta(days=1)
        if offset(zone, day) != offset(zone, after):
            low, high = day, after
            while high - low > timedelta(seconds=1):
                middle = low + (high - low) / 2
                if offset(zone, middle) == offset(zone, low):
                    low = middle
                else:
                    high = middle
            found.append(high)
        day = after
    return found


def wall(zone, moment):
    return moment.astimezone(zone).replace(tzinfo=None)


def due(zone, minute, not_before):
    """First moment >= not_before showing the wall minute, or the jump."""
    shown = []
    for fold in (0, 1):
        moment = minute.replace(tzinfo=zone, fold=fold).astimezone(timezone.utc)
        if wall(zone, moment) == minute and moment >= not_before:
            shown.append(moment)
    if shown:
        return min(shown)
    # Skipped: the first second whose reading is past the minute.
    low = minute.replace(tzinfo=zone, fold=0).astimezone(timezone.utc) - timedelta(hours=3)
    high = low + timedelta(hours=6)
    while high - low > timedelta(seconds=1):
        middle = low + (high - low) / 2
        if wall(zone, middle) >= minute:
            high = middle
        else:
            low = middle
    return high if high >= not_before else None


def cases(name):
    zone = ZoneInfo(name)
    for change in changes(zone):
        before = wall(zone, change - timedelta(seconds=1)) + timedelta(seconds=1)
        after = wall(zone, change)
        first, last = min(before, after), max(before, after)
        span = last - first
        minutes = {first - timedelta(minutes=1), first, first + span / 2, last - timedelta(minutes=1), last}
        handovers = [change - timedelta(days=1), change - timedelta(seconds=30), change + timedelta(seconds=30),
                     change + span + timedelta(minutes=30)]
        for handover in handovers:
            handover = handover.replace(second=30, microsecond=0)
            shown = wall(zone, handover).replace(second=0)
            for minute in sorted(minutes):
                minute = minute.replace(second=0, microsecond=0)
                expected = due(zone, minute, handover) if minute > shown else None
                yield (name, int(handover.timestamp()), minute.strftime("%m-%d-%y"), minute.strftime("%H:%M"),
                       "none" if expected is None else str(int(expected.timestamp())))


def main():
    stride = int(sys.argv[1]) if len(sys.argv) > 1 else 12
    zones = sorted(name for name in available_timezones() if changes(ZoneInfo(name)))
    for name in zones[::stride]:
        for case in cases(name):
            print(" ".join(str(field) for field in case))


if __name__ == "__main__":
    main()
