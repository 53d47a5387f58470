#!/usr/bin/env python3
"""Writes the upgrade and awakening overlays' part of the GPU bundle
"card_upgrade_item": content/bundles/gpu/card_upgrade_item/anim.symbols.json
and the recipes of its sounds. Clips of that format list every frame, so
their moves are computed here; run it again after changing a timing or a
place, and commit its output.

Symbols other than the ones the overlays create by name carry the prefix
"ua_" or "aw_" (pictures "pic_ua_", "pic_aw_"), so that the other parts of
the bundle can name theirs freely; the overlays find their parts by instance
name. Lengths the overlays wait on (at 30 frames a second): "cardview_animation"
21 frames (the face grows in 2/3 s meanwhile), "mc_label_animation" 20,
"card_left" 30, "laser" 35, "mc_label2_animation" 24.
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = os.path.join(HERE, "..", "..", "content", "bundles", "gpu", "card_upgrade_item")

pictures = {}
symbols = {}
sounds = {}


def picture(name, w, h, color, art):
    pictures[name] = {"width": w, "height": h, "color": color, "art": art}


def image(name, texture):
    symbols[name] = {"kind": "image", "texture": texture}


def place(symbol, name=None, **k):
    p = {"symbol": symbol}
    if name:
        p["name"] = name
    for key, v in k.items():
        p[key] = round(v, 3) if isinstance(v, float) else v
    return p


def lerp(a, b, t):
    return a + (b - a) * t


def ease_out(t):
    return 1 - (1 - t) * (1 - t)


def clip(name, frames):
    symbols[name] = {"kind": "clip", "frames": [{"children": c} for c in frames]}


def text(name, w, h, size, color, align="center", value=""):
    symbols[name] = {"kind": "text", "width": w, "height": h, "text": value, "size": size, "color": color,
                     "align": align, "vAlign": "center"}


# ---------------------------------------------------------------- upgrade
BAR_W, BAR_H = 492, 20
picture("pic_ua_track", 500, 28, "#1c2434", {"kind": "bar", "part": "track", "radius": 12})
picture("pic_ua_bar", BAR_W, BAR_H, "#f2b632", {"kind": "bar", "part": "fill", "radius": 9})
picture("pic_ua_beamhead", 40, 40, "#fff4c0", {"kind": "glow", "rays": 6})
picture("pic_ua_expfull", 540, 64, "#ffe27a", {"kind": "glow", "rays": 0})
picture("pic_ua_halo", 330, 450, "#ffd45a", {"kind": "halo", "spread": 24, "radius": 20})
picture("pic_ua_beam", 250, 70, "#bfe8ff", {"kind": "glow", "rays": 0})
picture("pic_ua_star", 84, 84, "#fff2a0", {"kind": "glow", "rays": 8})
picture("pic_ua_label", 320, 84, "#d8412f", {"kind": "ribbon", "word": "LEVEL UP!", "ink": "#fff6d8"})
picture("pic_ua_msgplate", 640, 94, "#141c2c", {"kind": "panel", "radius": 14, "rim": "#c89a3a", "rimWidth": 3})

for n in ("pic_ua_track", "pic_ua_bar", "pic_ua_beamhead", "pic_ua_expfull", "pic_ua_halo", "pic_ua_beam",
          "pic_ua_star", "pic_ua_label", "pic_ua_msgplate"):
    image("img_" + n[4:], n)

text("txt_ua_exp", 500, 30, 22, 0xFFFFFF)
text("txt_ua_hint", 400, 30, 20, 0xC8D2E6, value="点击屏幕任意处继续")
text("txt_ua_final", 620, 40, 28, 0xFFD76A)
symbols["spr_ua_exptext"] = {"kind": "sprite", "children": [place("txt_ua_exp", "exp")]}
symbols["spr_ua_empty"] = {"kind": "sprite", "children": []}

# The glow over the whole bar when a level is full.
clip("ua_expfull", [[place("img_ua_expfull", "glow", x=-20.0, y=-18.0, alpha=1 - i / 12.0)] for i in range(12)])

# The bar's group: the track, the bar (its width set by the code), the head
# riding its end, the level-full glow and the exp text below.
symbols["spr_ua_expbody"] = {"kind": "sprite", "children": [
    place("img_ua_track"),
    place("img_ua_bar", "bar", x=4, y=4),
    place("img_ua_beamhead", "beamhead", x=4, y=-6),
    place("ua_expfull", "expfull"),
    place("spr_ua_exptext", "exp", x=0, y=32),
]}
# The bar slides up and fades in while the face grows.
clip("ua_expbar_animation", [[place("spr_ua_expbody", "body", y=lerp(40, 0, ease_out(i / 9.0)),
                                 alpha=min(1.0, i / 9.0))] for i in range(10)])

# The face's place moves from the middle of the face at 0.62 to that at 0.85,
# so that the growing face stays centred; a halo lights up behind it.
FACE_W, FACE_H = 291, 437
frames = []
for i in range(21):
    t = i / 20.0
    s = lerp(0.62, 0.85, t)
    frames.append([
        place("img_ua_halo", "halo", x=480 - 165.0, y=248 - 225.0, alpha=0.8 * t),
        place("spr_ua_empty", "cardviewpos", x=480 - FACE_W * s / 2, y=248 - FACE_H * s / 2),
    ])
clip("ua_cardview_animation", frames)

symbols["spr_upgrade_animP1"] = {"kind": "sprite", "children": [
    place("img_ua_msgplate", "msgplate", x=160, y=522, alpha=0.85),
    place("ua_cardview_animation", "cardview_animation"),
    place("ua_expbar_animation", "expbar_animation", x=230, y=450),
    place("txt_ua_final", "finalMsg", x=170, y=530),
    place("txt_ua_hint", "hint", x=280, y=574),
]}

# The beam of a step: a band of light climbing over the face, again and again;
# the code clips it to the face's box.
clip("ua_beam", [[place("img_ua_beam", "band", x=-125.0, y=lerp(230, -280, i / 14.0), alpha=0.75)]
                 for i in range(15)])
symbols["spr_upgrade_animP2"] = {"kind": "sprite", "children": [place("ua_beam", "beam")]}

# A star flaring where the next star of the face lights.
clip("mc_star_animation", [[place("img_ua_star", "flare", x=-42 * lerp(0.5, 1.6, i / 11.0),
                                  y=-42 * lerp(0.5, 1.6, i / 11.0), scaleX=lerp(0.5, 1.6, i / 11.0),
                                  scaleY=lerp(0.5, 1.6, i / 11.0), alpha=1 - (i / 11.0) ** 2)]
                           for i in range(12)])

# "LEVEL UP!" springing out over the face, then fading.
frames = []
for i in range(20):
    if i < 6:
        s = lerp(0.3, 1.15, i / 5.0)
    elif i < 9:
        s = lerp(1.15, 1.0, (i - 5) / 3.0)
    else:
        s = 1.0
    a = 1.0 if i < 15 else 1 - (i - 14) / 6.0
    frames.append([place("img_ua_label", "ribbon", x=-160 * s, y=-42 * s, scaleX=s, scaleY=s, alpha=a)])
clip("mc_label_animation", frames)

sounds["upgrade_1"] = "upgrade_1.json"
sounds["upgrade_2"] = "upgrade_2.json"

# ---------------------------------------------------------------- awakening
picture("pic_aw_laser", 400, 26, "#ff5ad2", {"kind": "glow", "rays": 0})
picture("pic_aw_frame", 270, 390, "#ff9cf0", {"kind": "halo", "spread": 18, "radius": 18})
picture("pic_aw_ray", 520, 520, "#ffe6ff", {"kind": "glow", "rays": 16})
picture("pic_aw_label", 380, 92, "#7a2ad8", {"kind": "ribbon", "word": "AWAKENED!", "ink": "#fff2ff"})
for n in ("pic_aw_laser", "pic_aw_frame", "pic_aw_ray", "pic_aw_label"):
    image("img_" + n[4:], n)

LEFT_X, LEFT_Y = 190, 112        # the left face's place at 0.82 (239 x 358)
RIGHT_X, RIGHT_Y = 590, 156      # the consumed face at 0.62 (180 x 271)

# The face being awakened comes from the middle to the left; it grows in the
# first 16 frames (by the code's tween) and rests.
clip("aw_card_left", [[place("spr_ua_empty", "cardViewPos", x=lerp(260, LEFT_X, ease_out(min(1.0, i / 15.0))),
                          y=lerp(150, LEFT_Y, ease_out(min(1.0, i / 15.0))))] for i in range(30)])
# The consumed card slides out to the right and fades to a ghost.
clip("aw_card_right", [[place("spr_ua_empty", "cardviewPos", x=lerp(520, RIGHT_X, ease_out(i / 29.0)), y=RIGHT_Y,
                           alpha=lerp(1.0, 0.35, i / 29.0))] for i in range(30)])
# The ray behind the awakened card turns and swells; it rests lit.
clip("aw_awaken_ray", [[place("img_aw_ray", "glow", x=LEFT_X + 120 - 260 * lerp(0.6, 1.0, min(1.0, i / 12.0)),
                           y=LEFT_Y + 180 - 260 * lerp(0.6, 1.0, min(1.0, i / 12.0)),
                           scaleX=lerp(0.6, 1.0, min(1.0, i / 12.0)), scaleY=lerp(0.6, 1.0, min(1.0, i / 12.0)),
                           alpha=lerp(0.2, 0.8, min(1.0, i / 12.0)))] for i in range(30)])
# The laser runs down the face with the uncovering edge (583 px of the face in
# 35 frames, 358 px on the screen at 0.82).
clip("aw_laser", [[place("img_aw_laser", "beam", x=LEFT_X - 80, y=LEFT_Y - 13 + lerp(0, 583 * 0.82, i / 34.0))]
               for i in range(35)])
# The frame round the face lights up and stays.
clip("aw_frame", [[place("img_aw_frame", "rim", x=LEFT_X - 16, y=LEFT_Y - 16, alpha=min(1.0, i / 14.0))]
               for i in range(20)])
symbols["spr_aw_laser_group"] = {"kind": "sprite", "children": [
    place("aw_frame", "frame"),
    place("aw_laser", "laser"),
]}
symbols["spr_awaken_animP1"] = {"kind": "sprite", "children": [
    place("aw_awaken_ray", "awaken_ray"),
    place("aw_card_right", "card_right"),
    place("aw_card_left", "card_left"),
    place("spr_aw_laser_group", "laser_group"),
]}
frames = []
for i in range(24):
    s = lerp(0.2, 1.1, i / 7.0) if i < 8 else (lerp(1.1, 1.0, (i - 7) / 4.0) if i < 12 else 1.0)
    frames.append([place("img_aw_label", "ribbon", x=480 - 190 * s, y=540 - 46 * s, scaleX=s, scaleY=s,
                         alpha=min(1.0, i / 4.0))])
clip("mc_label2_animation", frames)

sounds["awaken_2"] = "awaken_2.json"
sounds["awaken_3"] = "awaken_3.json"
sounds["awaken_4"] = "awaken_4.json"

RECIPES = {
    # A step starts: a rising shimmer.
    "upgrade_1": {"volume": 0.6, "voices": [
        {"waveform": "triangle", "volume": 0.6, "attack": 10, "release": 120,
         "notes": [{"pitch": "C5", "to": "C6", "ms": 420}]},
        {"waveform": "sine", "volume": 0.3, "attack": 10, "release": 120,
         "notes": [{"pitch": "G5", "to": "G6", "ms": 420}]}]},
    # A level is reached: a bright chord.
    "upgrade_2": {"volume": 0.7, "voices": [
        {"waveform": "square", "volume": 0.25, "notes": [{"pitch": "E5", "ms": 90}, {"pitch": "A5", "ms": 260}]},
        {"waveform": "sine", "volume": 0.5, "release": 160,
         "notes": [{"pitch": "C#6", "ms": 90}, {"pitch": "E6", "ms": 260}]}]},
    # The laser sweeps.
    "awaken_2": {"volume": 0.6, "voices": [
        {"waveform": "saw", "volume": 0.25, "attack": 20, "release": 300,
         "notes": [{"pitch": 220, "to": 880, "ms": 1100}]},
        {"waveform": "noise", "volume": 0.12, "attack": 40, "release": 300, "notes": [{"ms": 1100}]}]},
    # The face has grown.
    "awaken_3": {"volume": 0.6, "voices": [
        {"waveform": "sine", "volume": 0.6, "release": 200, "notes": [{"pitch": "D4", "to": "A4", "ms": 300}]}]},
    # The ray and the label.
    "awaken_4": {"volume": 0.7, "voices": [
        {"waveform": "triangle", "volume": 0.5, "release": 300,
         "notes": [{"pitch": "A4", "ms": 120}, {"pitch": "C#5", "ms": 120}, {"pitch": "E5", "ms": 120},
                   {"pitch": "A5", "ms": 400}]},
        {"waveform": "sine", "volume": 0.3, "release": 300, "notes": [{"pitch": "A3", "ms": 760}]}]},
}


def main():
    os.makedirs(FOLDER, exist_ok=True)
    out = {"pictures": pictures, "symbols": symbols, "sounds": sounds}
    with open(os.path.join(FOLDER, "anim.symbols.json"), "w", encoding="utf-8") as f:
        json.dump(out, f, ensure_ascii=False, indent=1)
        f.write("\n")
    for name, recipe in RECIPES.items():
        with open(os.path.join(FOLDER, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(recipe, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
