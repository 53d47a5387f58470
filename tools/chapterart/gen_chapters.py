#!/usr/bin/env python3
"""Writes the chapter map art of the demo game from its tables.

For every chapter c of content/tables/story.json that has walk rows in
content/tables/stagelevelconfig.json it writes
content/bundles/classic/worldmapchapter<c>/bundle.json (the class
"qel.game.view.story.ChapterView<c>") and the background picture
content/textures/chapterBG<c>/jpg.json. Run it again after changing either
table; the output is committed.

    python3 tools/chapterart/gen_chapters.py
"""
import json
import math
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")

MAP_WIDTH = 1920
MAP_HEIGHT = 640
# The level clip of chapterFront.bundle: about 110 x 150, its origin at the top left of the flag.
LEVEL_CLASS = "qel.game.view.story.LevelClip"
LEVEL_W, LEVEL_H = 110, 150
FIRST_X, LAST_X = 90, 1560
# Level clips alternate between two rows so the path winds.
ROW_Y = (120, 300)
DOT = 14
DOT_GAP = 26
HERO_W, HERO_H = 60, 80
TOWER_W, TOWER_H = 150, 170
DIG_W, DIG_H = 130, 90

# Per chapter: ground colour, time of day, dig site colour.
LOOKS = {
    1: ("#4f8a3c", "day"), 2: ("#b4562c", "dusk"), 3: ("#8fb4c8", "day"), 4: ("#8a7a3c", "dusk"),
    5: ("#2f6a7a", "night"), 6: ("#5a5a6a", "dusk"), 7: ("#3a2f4a", "night"), 8: ("#7aa0d0", "day"),
}


def load(name):
    with open(os.path.join(CONTENT, "tables", name), encoding="utf-8") as f:
        return json.load(f)


def level_counts(story):
    counts = {}
    for row in story:
        m = re.fullmatch(r"(\d+)_(\d+)_(\d+)", row["id"])
        if not m or m.group(2) == "0":
            continue
        c, l = int(m.group(1)), int(m.group(2))
        counts[c] = max(counts.get(c, 0), l)
    return counts


def walk_rows(config):
    rows = {}
    for row in config:
        m = re.fullmatch(r"STAGE_LEVEL_(\d+)_(\d+)", row["currentstagelevelid"])
        if m:
            rows[(int(m.group(1)), int(m.group(2)))] = (int(row["herostartfps"]), int(row["herostopfps"]))
    return rows


# Chapter 1's first levels stand where its tutorial's pointing hands point (each hand just inside a level's right edge,
# half way down), so a new player's hand always points at the level to tap.
FIRST_CHAPTER_START = [(12, 105), (140, 230), (66, 390), (326, 315), (474, 55)]


def level_positions(n, c=0):
    if c == 1 and n > len(FIRST_CHAPTER_START):
        rest = n - len(FIRST_CHAPTER_START)
        first_x = 650
        step = (LAST_X - first_x) / max(1, rest - 1)
        return FIRST_CHAPTER_START + [(round(first_x + i * step), ROW_Y[(i + 1) % 2]) for i in range(rest)]
    step = (LAST_X - FIRST_X) / max(1, n - 1)
    return [(round(FIRST_X + i * step), ROW_Y[i % 2]) for i in range(n)]


def tower_spot(c):
    # The tower tutorial shows the map from its left edge, so the entrance lies on the first screen, below the
    # levels and their stars, clear of the overlay's panels.
    return (445, 450) if c == 1 else (420, 445)


def dig_spot(c, positions):
    # The dig hint moves the map by a fixed distance per chapter (none after chapter 3): the site must then be on
    # the screen, clear of the overlay's buttons.
    n = len(positions)
    if c > 3:
        return (705, 440)
    return (round((positions[min(5, n - 1)][0] + positions[min(6, n - 1)][0]) / 2), 460)


def hero_spot(pos):
    # The figure stands at the left foot of the level's flag.
    x, y = pos
    return (x - HERO_W + 5, y + LEVEL_H - HERO_H - 10)


def path_point(pos):
    x, y = pos
    return (x + LEVEL_W / 2, y + LEVEL_H - 20)


def chapter_bundle(c, n, walks):
    positions = level_positions(n, c)
    total = max([stop for (cc, _), (_, stop) in walks.items() if cc == c] + [1])
    dots = []
    for l in range(2, n + 1):
        start, stop = walks.get((c, l), (0, 0))
        if stop <= start:
            continue
        (x0, y0), (x1, y1) = path_point(positions[l - 2]), path_point(positions[l - 1])
        count = max(1, int(math.hypot(x1 - x0, y1 - y0) // DOT_GAP))
        for k in range(1, count + 1):
            share = k / count
            frame = start + round(share * (stop - start))
            dots.append({"name": "dot%d_%d" % (l, k), "image": "pathDot",
                         "x": round(x0 + (x1 - x0) * share - DOT / 2), "y": round(y0 + (y1 - y0) * share - DOT / 2),
                         "frames": [min(frame, total), total]})
    hx, hy = hero_spot(positions[0])
    keys = []
    for l in range(2, n + 1):
        start, stop = walks.get((c, l), (0, 0))
        if stop <= start:
            continue
        x, y = hero_spot(positions[l - 1])
        keys.append({"frame": stop, "x": x, "y": y, "tween": True})
    hero = {"name": "hero", "instance": "qel.game.view.story.HeroFigure%d" % c, "x": hx, "y": hy}
    if keys:
        hero["keys"] = keys
    dig_x, dig_y = dig_spot(c, positions)
    tower_x, tower_y = tower_spot(c)
    map_children = [{"name": "chapterMapImagePos", "instance": "qel.game.view.story.MapImagePos%d" % c},
                    {"name": "pathLineMC", "instance": "qel.game.view.story.PathLine%d" % c}]
    for l, (x, y) in enumerate(positions, start=1):
        map_children.append({"name": "stageonelevel%d" % l, "instance": LEVEL_CLASS, "x": x, "y": y})
    ground, time = LOOKS.get(c, ("#607050", "day"))
    return {
        "pictures": {
            "pathDot": {"width": DOT, "height": DOT, "color": "#f4e0a0", "art": "dot"},
            "heroFigure": {"width": HERO_W, "height": HERO_H, "color": "#c03030",
                           "art": {"kind": "hero", "facing": "right", "action": "stand", "cape": "#3050c0"}},
            "towerFace": {"width": TOWER_W, "height": TOWER_H, "color": "#8a6a9a",
                          "art": {"kind": "building", "building": "castle", "time": "night" if time == "night" else "day"}},
            "digFace": {"width": DIG_W, "height": DIG_H, "color": "#a07040",
                        "art": {"kind": "building", "building": "camp", "time": "night" if time == "night" else "day"}},
        },
        "classes": {
            "qel.game.view.story.ChapterView%d" % c: {"kind": "sprite", "children": [
                {"name": "map_bg_layer", "instance": "qel.game.view.story.MapLayer%d" % c},
                {"name": "towerBtnContainer", "instance": "qel.game.view.story.TowerEntrance%d" % c,
                 "x": tower_x, "y": tower_y},
                {"name": "digBtn", "instance": "qel.game.view.story.DigSite%d" % c, "x": dig_x, "y": dig_y},
                {"name": "hitareaMC", "x": dig_x - 10, "y": dig_y - 10,
                 "shape": {"shape": "rect", "width": DIG_W + 20, "height": DIG_H + 20, "color": "#000000",
                           "alpha": 0}},
                {"name": "moveHero", "instance": "qel.game.view.story.MoveHero%d" % c},
            ]},
            "qel.game.view.story.MapLayer%d" % c: {"kind": "sprite", "children": map_children},
            "qel.game.view.story.MapImagePos%d" % c: {"kind": "sprite", "children": [
                {"name": "mapSize", "shape": {"shape": "rect", "width": MAP_WIDTH, "height": MAP_HEIGHT,
                                              "color": "#000000", "alpha": 0}}]},
            "qel.game.view.story.PathLine%d" % c: {"kind": "clip", "frames": total, "actions": {"1": ["stop"]},
                                                   "children": dots or [
                                                       {"name": "none", "shape": {"width": 1, "height": 1,
                                                                                  "color": "#000000", "alpha": 0}}]},
            "qel.game.view.story.MoveHero%d" % c: {"kind": "clip", "frames": total, "actions": {"1": ["stop"]},
                                                   "children": [hero]},
            "qel.game.view.story.HeroFigure%d" % c: {"kind": "sprite", "children": [{"name": "figure", "image": "heroFigure"}]},
            "qel.game.view.story.TowerEntrance%d" % c: {"kind": "sprite", "children": [
                {"name": "container", "x": TOWER_W / 2, "y": TOWER_H / 2,
                 "shape": {"width": 1, "height": 1, "color": "#000000", "alpha": 0}},
                {"name": "towerBtn", "instance": "qel.game.view.story.TowerButton%d" % c}]},
            "qel.game.view.story.TowerButton%d" % c: {"kind": "button", "children": [
                {"name": "face", "image": "towerFace"},
                {"name": "pressed", "states": ["down"], "image": "towerFace", "x": 2, "y": 2}]},
            "qel.game.view.story.DigSite%d" % c: {"kind": "clip", "frames": 1, "children": [
                {"name": "face", "image": "digFace"}]},
        },
    }


def background(c):
    ground, time = LOOKS.get(c, ("#607050", "day"))
    return {"width": MAP_WIDTH, "height": MAP_HEIGHT, "colour": ground,
            "art": {"kind": "landscape", "time": time, "horizon": 0.3, "clouds": 3 + c % 5}}


def write(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=2)
        f.write("\n")


def main():
    counts = level_counts(load("story.json"))
    walks = walk_rows(load("stagelevelconfig.json"))
    chapters = sorted({c for (c, _) in walks} & set(counts))
    for c in chapters:
        write(os.path.join(CONTENT, "bundles", "classic", "worldmapchapter%d" % c, "bundle.json"),
              chapter_bundle(c, counts[c], walks))
        write(os.path.join(CONTENT, "textures", "chapterBG%d" % c, "jpg.json"), background(c))
    print("chapters", ", ".join(map(str, chapters)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
