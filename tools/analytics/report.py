#!/usr/bin/env python3
"""Turns analytics events into one HTML page for designers.

  report.py EVENTS [-o report.html]

EVENTS is the game's outbox (analytics_outbox.sqlite in its data directory) or a collector's
file: JSON lines, each one event or one uploaded batch ({"dropped": N, "events": [...]}).
The page shows the level funnel (starts, wins and losses per level), the time per level and
the rewarded and interstitial ads watched per placement, as bar charts. Events are counted
once per id, so a batch the collector got twice counts once.
"""
import argparse
import html
import json
import sqlite3
import statistics
import sys
from collections import OrderedDict, defaultdict


def read_outbox(path):
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        rows = db.execute(
            "SELECT id, time, session, seq, service, name, params FROM events ORDER BY row")
        events = [{"id": r[0], "time": r[1], "session": r[2], "seq": r[3], "service": r[4],
                   "name": r[5], "params": json.loads(r[6], object_pairs_hook=OrderedDict)}
                  for r in rows]
        dropped = db.execute("SELECT value FROM meta WHERE key = 'dropped'").fetchone()
    finally:
        db.close()
    return events, dropped[0] if dropped else 0


def read_lines(path):
    events, dropped = [], 0
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line:
                continue
            try:
                item = json.loads(line, object_pairs_hook=OrderedDict)
            except json.JSONDecodeError as e:
                raise SystemExit(f"{path}:{number}: not JSON ({e.msg})")
            if isinstance(item, dict) and isinstance(item.get("events"), list):
                events.extend(item["events"])
                dropped += int(item.get("dropped", 0))
            elif isinstance(item, dict) and "name" in item:
                events.append(item)
            else:
                raise SystemExit(f"{path}:{number}: neither an event nor a batch")
    return events, dropped


def read_events(path):
    with open(path, "rb") as f:
        is_sqlite = f.read(16) == b"SQLite format 3\x00"
    events, dropped = read_outbox(path) if is_sqlite else read_lines(path)
    seen, unique = set(), []
    for e in events:
        key = e.get("id")
        if key is not None and key in seen:
            continue
        seen.add(key)
        unique.append(e)
    return unique, dropped


def metrics(events, name):
    # The event-log service repeats ad events; the metrics service holds each one.
    return [e for e in events if e.get("name") == name and e.get("service", "metrics") == "metrics"]


def summarise(events):
    levels = defaultdict(lambda: {"name": "", "starts": 0, "wins": 0, "losses": 0, "times": []})
    for e in metrics(events, "level_start"):
        p = e.get("params", {})
        level = levels[int(p.get("level_number", 0))]
        level["name"] = str(p.get("level_name", level["name"]))
        level["starts"] += 1
    for e in metrics(events, "level_finish"):
        p = e.get("params", {})
        level = levels[int(p.get("level_number", 0))]
        level["name"] = level["name"] or str(p.get("level_name", ""))
        level["wins" if p.get("result") == "win" else "losses"] += 1
        level["times"].append(int(p.get("time", 0)))
    ads = defaultdict(int)
    for e in metrics(events, "video_ads_watch"):
        p = e.get("params", {})
        ads[(str(p.get("ad_type", "")), str(p.get("placement", "")))] += 1
    return OrderedDict(sorted(levels.items())), OrderedDict(sorted(ads.items()))


def bars(title, rows, series, unit=""):
    """A horizontal bar chart: rows of (label, [value per series])."""
    colours = ["#3b82f6", "#22c55e", "#ef4444", "#a855f7"]
    top = max([v for _, values in rows for v in values] + [1])
    bar, gap, left, width = 14, 6, 220, 420
    height = len(rows) * (len(series) * bar + gap) + 30
    out = [f"<h2>{html.escape(title)}</h2>",
           f'<svg width="{left + width + 90}" height="{height}" role="img">']
    for i, name in enumerate(series):
        out.append(f'<rect x="{left + i * 110}" y="2" width="10" height="10" '
                   f'fill="{colours[i]}"/><text x="{left + 14 + i * 110}" y="11">'
                   f"{html.escape(name)}</text>")
    y = 24
    for label, values in rows:
        out.append(f'<text x="0" y="{y + bar}">{html.escape(label)}</text>')
        for i, v in enumerate(values):
            w = round(width * v / top) if v else 0
            out.append(f'<rect x="{left}" y="{y}" width="{w}" height="{bar - 2}" '
                       f'fill="{colours[i]}"/><text x="{left + w + 4}" y="{y + bar - 3}">'
                       f"{html.escape(str(v))}{unit}</text>")
            y += bar
        y += gap
    out.append("</svg>")
    return "\n".join(out)


def render(events, dropped):
    levels, ads = summarise(events)
    label = lambda n, lv: f"{n} {lv['name']}".strip()
    funnel = [(label(n, lv), [lv["starts"], lv["wins"], lv["losses"]]) for n, lv in levels.items()]
    times = [(label(n, lv), [round(statistics.mean(lv["times"])) if lv["times"] else 0,
                             round(statistics.median(lv["times"])) if lv["times"] else 0])
             for n, lv in levels.items()]
    watched = [(f"{placement} ({kind})", [count]) for (kind, placement), count in ads.items()]
    sessions = len({e.get("session") for e in events})
    parts = [
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Analytics</title>",
        "<style>body{font:14px sans-serif;margin:24px}text{font:12px sans-serif}</style>",
        "</head><body><h1>Analytics</h1>",
        f"<p>{len(events)} events from {sessions} sessions; "
        f"{dropped} dropped by full outboxes.</p>",
        bars("Level funnel", funnel, ["starts", "wins", "losses"]) if funnel
        else "<h2>Level funnel</h2><p>No level events.</p>",
        bars("Time per level (seconds)", times, ["mean", "median"], " s") if times
        else "<h2>Time per level (seconds)</h2><p>No finished levels.</p>",
        bars("Ads watched per placement", watched, ["watched"]) if watched
        else "<h2>Ads watched per placement</h2><p>No ads watched.</p>",
        "</body></html>",
    ]
    return "\n".join(parts) + "\n"


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("events", help="an outbox (.sqlite) or a collector's JSON-lines file")
    parser.add_argument("-o", "--output", default="analytics.html")
    args = parser.parse_args(argv)
    try:
        events, dropped = read_events(args.events)
    except (OSError, sqlite3.Error) as e:
        raise SystemExit(f"{args.events}: {e}")
    with open(args.output, "w", encoding="utf-8") as f:
        f.write(render(events, dropped))
    print(f"{args.output}: {len(events)} events")


if __name__ == "__main__":
    main(sys.argv[1:])
