#!/usr/bin/env python3
"""Writes the level prefabs, funnels and level configuration from levels.json.

Usage: levelgen.py [--check]   (--check exits 1 when a committed file differs)

Coordinates: the slingshot stands at the origin facing +Z; levels sit 8-15 m ahead on the
ground (y = 0). Blocks are 1 m cubes scaled by their "size".
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
BLOCKS = {"wood": "prefabs/blocks/wood.json", "stone": "prefabs/blocks/stone.json"}
DUMMY = "prefabs/dummy/dummy.json"
GROUND_LAYER = 12


def platform(e, n):
    cx, cy, cz = e["center"]
    sx, sy, sz = e["size"]
    return {"name": f"Platform {n}", "layer": GROUND_LAYER,
            "transform": {"position": [cx, cy, cz], "scale": [sx, sy, sz]},
            "components": [
                {"type": "MeshRenderer", "mesh": "box", "materials": ["materials/platform.json"]},
                {"type": "BoxCollider", "size": [1, 1, 1]}]}


def block(kind, pos, size, ident=None):
    obj = {"prefab": BLOCKS[kind], "name": f"{kind.capitalize()} Block",
           "transform": {"position": pos, "scale": [size, size, size]}}
    if ident:
        obj["id"] = ident
    return obj


def tower(e, n, ids):
    """A stack of blocks standing on `base` (the top face of what it stands on)."""
    bx, by, bz = e["base"]
    size = e.get("size", 1.0)
    cols, rows = e.get("cols", 1), e.get("rows", 1)
    out = []
    for r in range(rows):
        for c in range(cols):
            x = bx + (c - (cols - 1) / 2) * size
            ident = f"t{n}r{r}c{c}"
            ids.append(ident)
            out.append(block(e.get("block", "wood"), [round(x, 3), round(by + size / 2 + r * size, 3), bz],
                             size, ident))
    return out


def dummy(e, n):
    return {"prefab": DUMMY, "name": f"Dummy {n}",
            "transform": {"position": e["pos"], "rotation": [0, 180, 0]}}


def hitzone(e, n, levels_ids):
    """A glowing trigger box; hitting it releases the blocks of the named towers."""
    cx, cy, cz = e["center"]
    sx, sy, sz = e["size"]
    targets = [f"@{i}/Rigidbody" for t in e["towers"] for i in levels_ids[t]]
    return {"name": f"Hit Zone {n}",
            "transform": {"position": [cx, cy, cz], "scale": [sx, sy, sz]},
            "components": [
                {"type": "MeshRenderer", "mesh": "box", "materials": ["materials/hit_zone.json"]},
                {"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": True},
                {"type": "SetPhysicsOnHit", "id": "hit_zone", "_targets": targets}]}


def build_level(level):
    children, tower_ids = [], {}
    for n, e in enumerate(level["elements"]):
        kind = e["kind"]
        if kind == "platform":
            children.append(platform(e, n))
        elif kind == "tower":
            ids = []
            children.extend(tower(e, n, ids))
            tower_ids[e.get("name", str(n))] = ids
        elif kind == "dummy":
            children.append(dummy(e, n))
        elif kind == "hitzone":
            children.append(hitzone(e, n, tower_ids))
        elif kind == "bonus":
            children.append({"name": "Bonus Marker",
                             "components": [{"type": "BonusLevelTemplate", "id": "bonus"}]})
        else:
            raise SystemExit(f"levels.json: level {level['name']}: unknown element kind '{kind}'")
    return {"kind": "prefab", "root": {"name": level["title"], "children": children}}


def outputs(content):
    files = {}
    for funnel in content["funnels"]:
        keys = [f"levels/{name}.json" for name in funnel["levels"]]
        files[f"levels/{funnel['name']}.json"] = {"kind": "config", "type": "LevelList",
                                                  "_levels": keys}
    for level in content["levels"]:
        files[f"levels/{level['name']}.json"] = build_level(level)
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
