"""The analytics page and the collector, over files of the shape the game writes."""
import json
import os
import re
import tempfile
import threading
import unittest
import urllib.request
from http.server import ThreadingHTTPServer

import collector
import report


def event(id, name, session="s1", service="metrics", **params):
    return {"id": id, "time": 0, "session": session, "seq": 0, "service": service,
            "name": name, "params": params}


def level(n, result=None, time=0):
    p = {"level_number": n, "level_name": f"[levels/level_{n:02}.json]"}
    if result:
        p.update(result=result, time=time)
    return p


class ReportTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def page(self, lines):
        path = os.path.join(self.dir.name, "events.jsonl")
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")
        out = os.path.join(self.dir.name, "page.html")
        report.main([path, "-o", out])
        with open(out) as f:
            return f.read()

    def test_counts_the_funnel_times_and_ads_once_per_event(self):
        batch = {"dropped": 4, "events": [
            event("a", "level_start", **level(1)),
            event("b", "level_finish", **level(1, "lose", 30)),
            event("c", "level_start", **level(1)),
            event("d", "level_finish", **level(1, "win", 10)),
            event("e", "level_start", **level(2)),
            event("f", "video_ads_watch", ad_type="rewarded", placement="get_health"),
            event("g", "video_ads_watch", service="eventlog", ad_type="rewarded",
                  placement="get_health"),
        ]}
        single = json.dumps(event("h", "video_ads_watch", session="s2", ad_type="interstitial",
                                  placement="ad_on_next_level"))
        again = dict(batch, dropped=0)  # A batch sent again after its answer was lost.
        html = self.page([json.dumps(batch), json.dumps(again), single])
        labels = re.findall(r'<text x="\d+" y="\d+">([^<]*)</text>', html)
        self.assertIn("8 events from 2 sessions; 4 dropped", html)
        funnel = html[html.index("Level funnel"):html.index("Time per level")]
        self.assertEqual(re.findall(r">(\d+)</text>", funnel), ["2", "1", "1", "1", "0", "0"])
        times = html[html.index("Time per level"):html.index("Ads watched")]
        self.assertEqual(re.findall(r">(\d+) s</text>", times), ["20", "20", "0", "0"])
        ads = html[html.index("Ads watched"):]
        self.assertEqual(re.findall(r">(\d+)</text>", ads), ["1", "1"])
        self.assertIn("get_health (rewarded)", labels)

    def test_names_the_line_that_is_not_an_event(self):
        with self.assertRaises(SystemExit) as stop:
            self.page([json.dumps(event("a", "level_start", **level(1))), "{not json"])
        self.assertRegex(str(stop.exception), r"events.jsonl:2: not JSON")

    def test_level_names_are_escaped(self):
        html = self.page([json.dumps(event("a", "level_start", level_number=1,
                                           level_name="<script>x</script>"))])
        self.assertNotIn("<script>", html)


class CollectorTest(unittest.TestCase):
    def test_keeps_each_event_once_and_answers_every_batch(self):
        with tempfile.TemporaryDirectory() as dir:
            out = os.path.join(dir, "events.jsonl")
            server = ThreadingHTTPServer(
                ("127.0.0.1", 0), collector.make_handler(out, set(), threading.Lock()))
            threading.Thread(target=server.serve_forever, daemon=True).start()
            url = f"http://127.0.0.1:{server.server_address[1]}/events"
            body = json.dumps({"dropped": 0, "events": [event("a", "level_start")]}).encode()
            for _ in range(2):
                request = urllib.request.Request(url, body, {"Content-Type": "application/json"})
                with urllib.request.urlopen(request) as answer:
                    self.assertEqual(answer.status, 200)
            server.shutdown()
            server.server_close()
            events, _ = report.read_lines(out)
            self.assertEqual([e["id"] for e in events], ["a"])


if __name__ == "__main__":
    unittest.main()
