#!/usr/bin/env python3
"""A collector for the game's analytics, for testers and designers.

  collector.py [--port 8080] [--out events.jsonl]

Takes the batches the game posts ({"dropped": N, "events": [...]}), appends each event it has
not seen before as one JSON line, and answers 200, which lets the game delete them. Point the
game at it with ZTR_ANALYTICS_URL=http://127.0.0.1:8080/events; report.py reads the file.
"""
import argparse
import json
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

MAX_BODY = 8 * 1024 * 1024


def make_handler(out_path, seen, lock):
    class Handler(BaseHTTPRequestHandler):
        def do_POST(self):
            length = int(self.headers.get("Content-Length", 0))
            if length <= 0 or length > MAX_BODY:
                return self.answer(413 if length > MAX_BODY else 400)
            try:
                batch = json.loads(self.rfile.read(length))
                events = batch["events"]
                dropped = int(batch.get("dropped", 0))
            except (ValueError, KeyError, TypeError):
                return self.answer(400)
            with lock, open(out_path, "a", encoding="utf-8") as out:
                fresh = [e for e in events if e.get("id") not in seen]
                for e in fresh:
                    seen.add(e.get("id"))
                if fresh or dropped:
                    out.write(json.dumps({"dropped": dropped, "events": fresh}) + "\n")
            self.answer(200)

        def answer(self, status):
            body = b"{}"
            self.send_response(status)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    return Handler


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--out", default="events.jsonl")
    args = parser.parse_args()
    seen = set()
    try:
        with open(args.out, encoding="utf-8") as f:
            for line in f:
                seen.update(e.get("id") for e in json.loads(line).get("events", []))
    except FileNotFoundError:
        pass
    server = ThreadingHTTPServer((args.host, args.port),
                                 make_handler(args.out, seen, threading.Lock()))
    print(f"collecting on http://{args.host}:{args.port}/events into {args.out}")
    server.serve_forever()


if __name__ == "__main__":
    main()
