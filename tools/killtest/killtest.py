#!/usr/bin/env python3
"""Kills the real game with SIGKILL at random moments of a headless bot run, many times over
one data directory, and checks after every kill that the preference store opens clean and
that the player's progress (the stored level and coins) never went backwards.

    killtest.py GAME_BINARY [--rounds N] [--seed N] [--max-delay SECONDS]

Exits 0 when every round held, 1 on the first round that did not (saying why)."""

import argparse
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time


def stored(prefs):
    """The store's integrity check and its values, read as the game would find them."""
    db = sqlite3.connect(f"file:{prefs}?mode=ro", uri=True)
    try:
        check = db.execute("PRAGMA quick_check").fetchone()[0]
        values = dict(db.execute("SELECT key, value FROM prefs").fetchall())
    finally:
        db.close()
    return check, values


def progress(values):
    return values.get("ls_current_level", 0), values.get("c_wallet_0", 0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("--rounds", type=int, default=50)
    parser.add_argument("--seed", type=int, default=int(time.time()))
    parser.add_argument("--max-delay", type=float, default=2.0)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    print(f"killtest: {args.rounds} rounds, seed {args.seed}")

    with tempfile.TemporaryDirectory(prefix="ztr-killtest-") as data:
        prefs = os.path.join(data, "prefs.sqlite")
        best = (0, 0)
        for round_no in range(1, args.rounds + 1):
            log_path = os.path.join(data, "run.log")
            with open(log_path, "w") as log:
                game = subprocess.Popen(
                    [args.game, "--headless", "--autoplay", "--data-dir", data,
                     "--seed", str(rng.randrange(1, 1 << 30))],
                    stdout=log, stderr=subprocess.STDOUT)
                time.sleep(rng.uniform(0.05, args.max_delay))
                game.send_signal(signal.SIGKILL)
                game.wait()
            with open(log_path, errors="replace") as log:
                lines = log.read().splitlines()
            trouble = [l for l in lines
                       if "Preference store" in l or "already running" in l]
            if trouble:
                return fail(round_no, "the game said: " + trouble[0])
            aside = [f for f in os.listdir(data) if ".corrupt-" in f]
            if aside:
                return fail(round_no, "a store was moved aside: " + ", ".join(aside))
            if not os.path.exists(prefs):
                continue  # Killed before its first save.
            check, values = stored(prefs)
            if check != "ok":
                return fail(round_no, "integrity check: " + check)
            now = progress(values)
            if now[0] < best[0] or (now[0] == best[0] and now[1] < best[1]):
                return fail(round_no, f"progress went back from level {best[0]} with "
                                      f"{best[1]} coins to level {now[0]} with {now[1]}")
            best = max(best, now)
        print(f"killtest: {args.rounds} kills, nothing lost; reached level {best[0]} "
              f"with {best[1]} coins")
    return 0


def fail(round_no, why):
    print(f"killtest: round {round_no}: {why}", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
