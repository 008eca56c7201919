#!/usr/bin/env python3
"""Writes the level prefabs, funnels and level configuration from levels.json.

Usage: levelgen.py [--check]   (--check exits 1 when a committed file differs)

Coordinates: the slingshot stands at the origin facing +Z; levels sit 8-16 m ahead on the
ground (y = 0). Blocks are 1 m cubes scaled by their "size". Element kinds and their fields
are listed in ELEMENTS below; levels.json describes each level as a list of elements.

Index (sections of Level): [Section] Blocks and platforms, [Section] Dummies and talk,
[Section] Moving props, [Section] Hit zones and markers.
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
BLOCKS = {"wood": "prefabs/blocks/wood.json", "stone": "prefabs/blocks/stone.json"}
DUMMY = "prefabs/dummy/dummy.json"
GATE_TIMELINE = "timelines/gate_sink.json"
GATE_HEIGHT = 2.2  # The height the gate timeline sinks.
GROUND_LAYER = 12
# The parts of a dummy's speech bubble, switched on where a level makes it talk.
TALK = ["Balloon/MeshRenderer", "Tail/MeshRenderer", "Text/TextMesh"]
# The dummy faces the slingshot.
FACING = [0, 180, 0]


def mat(name):
    return f"materials/{name}.json"


def box(name, pos, scale, material, collider=True, extra=(), rotation=None, layer=None):
    t = {"position": pos, "scale": scale}
    if rotation:
        t["rotation"] = rotation
    comps = [{"type": "MeshRenderer", "mesh": "box", "materials": [mat(material)]}]
    if collider:
        comps.append({"type": "BoxCollider", "size": [1, 1, 1]})
    obj = {"name": name, "transform": t, "components": comps + list(extra)}
    if layer is not None:
        obj["layer"] = layer
    return obj


def shape(name, mesh, pos, scale, material, rotation=None):
    t = {"position": pos, "scale": scale}
    if rotation:
        t["rotation"] = rotation
    return {"name": name, "transform": t,
            "components": [{"type": "MeshRenderer", "mesh": mesh, "materials": [mat(material)]}]}


def kinematic():
    return {"type": "Rigidbody", "mass": 5, "isKinematic": True}


class Level:
    """Builds one level's object tree; elements refer to each other by name."""

    def __init__(self, desc):
        self.desc = desc
        self.children = []
        self.towers = {}
        self.counter = 0

    def ident(self, prefix):
        self.counter += 1
        return f"{prefix}{self.counter}"

    def fail(self, text):
        raise SystemExit(f"levels.json: level {self.desc['name']}: {text}")

    # [Section] Blocks and platforms

    def platform(self, e):
        self.children.append(box("Platform", e["center"], e["size"], "platform",
                                 layer=GROUND_LAYER))

    def block(self, kind, pos, scale, name="Block"):
        ident = self.ident("b")
        self.children.append({"prefab": BLOCKS[kind], "id": ident, "name": f"{kind.capitalize()} {name}",
                              "transform": {"position": pos, "scale": scale}})
        return ident

    def tower(self, e):
        """A stack of blocks standing on `base` (the top face of what it stands on)."""
        bx, by, bz = e["base"]
        size = e.get("size", 1.0)
        cols, rows, deep = e.get("cols", 1), e.get("rows", 1), e.get("deep", 1)
        ids = []
        for r in range(rows):
            for d in range(deep):
                for c in range(cols):
                    pos = [round(bx + (c - (cols - 1) / 2) * size, 3), round(by + size / 2 + r * size, 3),
                           round(bz + (d - (deep - 1) / 2) * size, 3)]
                    ids.append(self.block(e.get("block", "wood"), pos, [size] * 3))
        self.towers[e.get("name", str(len(self.towers)))] = ids

    def pyramid(self, e):
        """Rows of blocks, each one block shorter than the row below."""
        bx, by, bz = e["base"]
        size = e.get("size", 1.0)
        ids = []
        for r in range(e["rows"]):
            count = e["rows"] - r
            for c in range(count):
                pos = [round(bx + (c - (count - 1) / 2) * size, 3), round(by + size / 2 + r * size, 3), bz]
                ids.append(self.block(e.get("block", "wood"), pos, [size] * 3))
        self.towers[e.get("name", str(len(self.towers)))] = ids

    def bridge(self, e):
        """Two pillars of blocks `span` apart with a deck plank across them."""
        bx, by, bz = e["base"]
        size, rows, span = e.get("size", 0.8), e.get("rows", 2), e["span"]
        ids = []
        for side in (-1, 1):
            for r in range(rows):
                ids.append(self.block(e.get("block", "wood"),
                                      [round(bx + side * span / 2, 3), round(by + size / 2 + r * size, 3), bz],
                                      [size] * 3))
        deck = 0.3
        ids.append(self.block(e.get("deck", "wood"), [bx, round(by + rows * size + deck / 2, 3), bz],
                              [round(span + size, 3), deck, size], "Deck"))
        self.towers[e.get("name", str(len(self.towers)))] = ids

    # [Section] Dummies and talk

    def dummy_node(self, pos, e, extra_components=()):
        node = {"prefab": DUMMY, "name": "Dummy", "transform": {"position": pos, "rotation": FACING}}
        if extra_components:
            node["components"] = list(extra_components)
        if e.get("bubble"):
            # Every dummy can talk; its bubble hides when it goes limp.
            node["overrides"] = {f"Talk/{part}": {"enabled": True} for part in TALK}
        return node

    def dummy(self, e):
        self.children.append(self.dummy_node(e["pos"], e))

    def sign(self, e):
        x, y, z = e["pos"]
        self.children.append({
            "name": "Sign", "transform": {"position": [x, y, z], "rotation": [0, e.get("yaw", 0), 0]},
            "children": [
                box("Post", [0, 0.6, 0.05], [0.12, 1.2, 0.12], "sign_post"),
                box("Board", [0, 1.25, 0], [1.5, 0.6, 0.08], "sign_board"),
                {"name": "Text", "transform": {"position": [0, 1.25, -0.05]}, "components": [
                    {"type": "TextMesh", "text": "LOOSER!", "size": 0.3, "color": "#3A2414"},
                    {"type": "DummySignTextFromRemoteConfig"}]}]})

    # [Section] Moving props

    def path(self, points, name):
        ident = self.ident("path")
        waypoints = []
        for i, p in enumerate(points):
            waypoints.append({"id": f"{ident}w{i}", "name": f"Waypoint {i}", "transform": {"position": p}})
        self.children.append({"id": ident, "name": name, "components": [
            {"type": "DummyPath", "_points": [f"@{ident}w{i}" for i in range(len(points))]}],
            "children": waypoints})
        return ident

    def walker(self, e):
        """A dummy patrolling a loop of waypoints on the ground it walks on."""
        path = self.path(e["points"], "Walk Path")
        walk = {"type": "DummyWalk", "_dummyPath": f"@{path}/DummyPath",
                "_walkSpeed": e.get("speed", 1.2), "_offsetFromGround": 0}
        self.children.append(self.dummy_node(e["points"][0], e, [walk]))

    def slider(self, e):
        """A wall gliding back and forth along waypoints, shielding what stands behind it."""
        path = self.path(e["points"], "Slide Path")
        self.children.append(box("Sliding Wall", e["points"][0], e["size"], "mover_wall", extra=[
            kinematic(),
            {"type": "PathMover", "_dummyPath": f"@{path}/DummyPath", "_moveSpeed": e.get("speed", 1.5),
             "_startingPointId": 0}]))

    def windmill(self, e):
        """Blades turning in front of the targets on a post planted in the ground."""
        x, y, z = e["hub"]
        length = e.get("length", 3.0)
        blades = [box(f"Blade {i}", [0, 0, 0], [length, 0.25, 0.15], "windmill_blade",
                      rotation=[0, 0, i * 90]) for i in range(2)]
        self.children.append(box("Windmill Post", [x, y / 2, z + 0.3], [0.25, y, 0.25], "windmill_post"))
        self.children.append({
            "name": "Windmill Blades", "transform": {"position": [x, y, z]},
            "components": [kinematic(), {"type": "Rotator", "speed": [0, 0, e.get("speed", 45)]}],
            "children": blades + [shape("Hub", "cylinder", [0, 0, 0], [0.4, 0.1, 0.4], "windmill_post",
                                        rotation=[90, 0, 0])]})

    def bobber(self, e):
        """A floating platform bobbing up and down; what stands on it rides along."""
        amplitude, frequency = e.get("amplitude", 0.35), e.get("frequency", 1.2)
        self.children.append(box("Floating Platform", e["center"], e["size"], "platform",
                                 layer=GROUND_LAYER, extra=[
            kinematic(),
            {"type": "SinAnimation", "PositionY": [amplitude, frequency, 0]}]))

    def drifter(self, e):
        """A hot-air balloon drifting slowly across the sky: scenery only."""
        self.children.append({
            "name": "Drifting Balloon", "transform": {"position": e["pos"]},
            "components": [{"type": "Mover", "speed": e.get("speed", [0.25, 0, 0]), "space": 0}],
            "children": [
                shape("Envelope", "sphere", [0, 0, 0], [1.2, 1.4, 1.2], "balloon_envelope"),
                shape("Basket", "box", [0, -1.05, 0], [0.4, 0.3, 0.4], "block_wood")]})

    def gate(self, e):
        """A wall that sinks into the ground once the round starts, revealing the targets."""
        x, y, z = e["pos"]
        width, height = e.get("width", 3.0), GATE_HEIGHT
        self.children.append({
            "name": "Gate", "transform": {"position": [x, y, z]},
            "components": [
                {"type": "TimelinePlayer", "timeline": GATE_TIMELINE, "playOnAwake": True},
                {"type": "PlayableDirectorController", "_playableDirector": "@self/TimelinePlayer"}],
            "children": [box("Door", [0, height / 2, 0], [width, height, 0.2], "gate_door",
                             extra=[kinematic()])]})

    # [Section] Hit zones and markers

    def hitzone(self, e):
        """A glowing trigger box; hitting it releases the blocks of the named towers."""
        ident = e.get("name", self.ident("zone"))
        targets = []
        for t in e["towers"]:
            if t not in self.towers:
                self.fail(f"hit zone names tower '{t}' before it is defined")
            targets += [f"@{i}/Rigidbody" for i in self.towers[t]]
        zone = {"type": "SetPhysicsOnHit", "id": "hit_zone", "_targets": targets}
        if "dependent" in e:
            zone["_dependentSetPhysicsOnHit"] = f"@{e['dependent']}/SetPhysicsOnHit"
        node = box("Hit Zone", e["center"], e["size"], "hit_zone", collider=False, extra=[
            {"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": True}, zone])
        node["id"] = ident
        self.children.append(node)

    def bonus(self, e):
        self.children.append({"name": "Bonus Marker",
                              "components": [{"type": "BonusLevelTemplate", "id": "bonus"}]})

    def build(self):
        for e in self.desc["elements"]:
            handler = ELEMENTS.get(e["kind"])
            if not handler:
                self.fail(f"unknown element kind '{e['kind']}'")
            handler(self, e)
        root = {"name": self.desc["title"], "children": self.children}
        if "preset" in self.desc:
            root["components"] = [{"type": "Location", "colorPresetId": self.desc["preset"]}]
        return {"kind": "prefab", "root": root}


ELEMENTS = {
    "platform": Level.platform,   # center, size
    "tower": Level.tower,         # base, cols, rows, deep, size, block, name
    "pyramid": Level.pyramid,     # base, rows, size, block, name
    "bridge": Level.bridge,       # base, span, rows, size, block, deck, name
    "dummy": Level.dummy,         # pos, bubble
    "sign": Level.sign,           # pos, yaw
    "walker": Level.walker,       # points, speed, bubble
    "slider": Level.slider,       # points, size, speed
    "windmill": Level.windmill,   # hub, length, speed
    "bobber": Level.bobber,       # center, size, amplitude, frequency
    "drifter": Level.drifter,     # pos, speed
    "gate": Level.gate,           # pos, width
    "hitzone": Level.hitzone,     # center, size, towers, name, dependent
    "bonus": Level.bonus,
}


def outputs(content):
    files = {}
    known = {level["name"] for level in content["levels"]}
    for funnel in content["funnels"]:
        missing = [n for n in funnel["levels"] if n not in known]
        if missing:
            raise SystemExit(f"levels.json: funnel {funnel['name']}: unknown levels {missing}")
        keys = [f"levels/{name}.json" for name in funnel["levels"]]
        files[f"levels/{funnel['name']}.json"] = {"kind": "config", "type": "LevelList",
                                                  "_levels": keys}
    for level in content["levels"]:
        files[f"levels/{level['name']}.json"] = Level(level).build()
    files["levels/config.json"] = {
        "kind": "config", "type": "ConfigLevels", "_useTestLevels": False,
        "_testFunnel": f"levels/{content['testFunnel']}.json",
        "_levelFunnels": [f"levels/{f['name']}.json" for f in content["funnels"]
                          if f["name"] != content["testFunnel"]]}
    return {k: json.dumps(v, indent=1) + "\n" for k, v in files.items()}


def main():
    check = "--check" in sys.argv[1:]
    content = json.loads((pathlib.Path(__file__).parent / "levels.json").read_text())
    differ = []
    for key, text in sorted(outputs(content).items()):
        path = ASSETS / key
        if check:
            if not path.exists() or path.read_text() != text:
                differ.append(key)
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
    if differ:
        print("levelgen: committed level assets differ from levels.json: " + ", ".join(differ))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
