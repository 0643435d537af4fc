#!/usr/bin/env python3
"""Writes the guide panel templates: content/UI/GuidePanel.json (the welcome
page before the first guide) and content/UI/JGuidePanel.json (the guide
controllers with their masks, targets and markers).

Run from anywhere: python3 content-src/ui/make-guide-panels.py
Positions are canvas units of the 640x1136 reference screen."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "UI")

MASK = [0.03, 0.04, 0.09, 0.72]
INK = [0.32, 0.19, 0.09, 1]
CREAM = [1, 0.95, 0.8, 1]


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(100, 100), pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor_min),
         "anchorMax": list(anchor_max or anchor_min), "anchoredPosition": list(pos),
         "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def full():
    return rect((0, 0), (1, 1), (0, 0), (0, 0))


def node(name, *components, children=None, active=True):
    n = {"name": name, "components": list(components)}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def image(sprite, color=None, raycast=False, sliced=False):
    c = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    if color:
        c["color"] = color
    if sliced:
        c["imageType"] = 1
    return c


def text(size, color, align=4, content=""):
    return {"type": "Text", "fontSize": size, "alignment": align, "raycastTarget": False,
            "wrap": True, "color": color, "text": content}


def hand(start_offset, seconds):
    # The fingertip (about 30, 6 of the 100x120 picture) is the pivot, so the
    # hand's place is the point it touches.
    return node("Hand", rect((0.5, 0.5), None, (0, 0), (100, 120), (0.3, 0.95)),
                image("Sprites/UI/guide_hand"),
                {"type": "GuidHandAnim", "startOffset": start_offset, "seconds": seconds})


def mask(path):
    return node("Mask", full(), {"type": "XGuideImage", "sprite": "Sprites/UI/mask",
                                 "color": MASK, "raycastTarget": True})


def target(name, scene=None, canvas=None, sprite="Sprites/UI/guide_frame", color=None,
           padding=10, size=None):
    t = {"type": "JGuideTarget", "padding": padding}
    if size:
        t["size"] = list(size)
    if scene:
        t["scenePath"] = scene
    if canvas:
        t["canvasPath"] = canvas
    return node(name, rect((0, 0), None, (0, 0), (100, 100)),
                image(sprite, color, sliced=sprite.endswith("guide_frame")), t, active=False)


def first_guide():
    root = "JGuidePanel/Guide"
    steps = [
        target("Drawer", scene="Level/Stage1/DeskDrawer/Closed"),
        target("Case", scene="Level/Stage1/Pickup_CompassCase/Sprite", padding=4),
        # The round recess of the door: where the compass will go.
        target("Door", scene="Level/Stage1/StudyDoor/Closed", size=(1.1, 1.1), padding=4),
    ]
    return node("Guide", full(),
                {"type": "JGuideCtrl", "trans": root + "/Marker", "imgMask": root + "/Mask",
                 "targetRect": [root + "/Targets/" + s["name"] for s in steps]},
                children=[
                    mask(root),
                    node("Targets", full(), children=steps),
                    node("Marker", rect((0, 0), None, (0, 0), (0, 0)),
                         children=[hand(-36, 0.8)]),
                ])


def second_guide():
    root = "JGuidePanel/Guide2"
    return node("Guide2", full(),
                {"type": "JGuideCtrl2", "trans": root + "/Marker", "imgMask": root + "/Mask",
                 "targetRect": []},
                children=[mask(root), node("Targets", full()),
                          node("Marker", rect((0, 0), None, (0, 0), (0, 0)),
                               children=[hand(-36, 0.8)])])


def coin_guide():
    root = "JGuidePanel/Coins"
    coin = target("CoinBtn", canvas="VTUICanvas/GameUI/Coins/ShopBtn",
                  sprite="Sprites/UI/coin", color=[1, 1, 1, 0], padding=6)
    # Sized for the longest label (Korean, three lines at 22).
    tip = node("Tip", rect((1, 1), None, (-224, -276), (370, 150)),
               image("Sprites/UI/panel", sliced=True),
               children=[node("Label", rect((0, 0), (1, 1), (0, 0), (-52, -40)),
                              text(22, INK), {"type": "GuidCoinsTipTxt"})],
               active=False)
    return node("Coins", full(),
                {"type": "JGuidCoinsCtrl", "trans": root + "/Marker", "imgMask": root + "/Mask",
                 "targetRect": [root + "/Targets/CoinBtn"], "goArray": [root + "/Tip"]},
                children=[
                    mask(root),
                    node("Targets", full(), children=[coin]),
                    tip,
                    node("Marker", rect((0, 0), None, (0, 0), (64, 64)),
                         image("Sprites/UI/coin"), children=[hand(0, 1)]),
                ])


def guide_panel():
    box = "GuidePanel/Box"
    return node("GuidePanel", full(), image("Sprites/UI/mask", MASK, raycast=True),
                {"type": "GuidePanel"}, {"type": "JBackClosePanel"},
                children=[node("Box", rect((0.5, 0.5), None, (0, 10), (540, 600)),
                               image("Sprites/UI/panel", raycast=True, sliced=True),
                               children=[
                    node("Head", rect((0.5, 1), None, (0, -14), (150, 150), (0.5, 1)),
                         image("Sprites/UI/head_nell")),
                    node("Title", rect((0.5, 1), None, (0, -200), (460, 56)),
                         text(34, [0.55, 0.33, 0.08, 1]),
                         {"type": "LocalizedText", "term": "Guide/Title"}),
                    node("Body", rect((0.5, 0.5), None, (0, -40), (440, 200)),
                         text(26, INK, align=4),
                         {"type": "LocalizedText", "term": "Guide/Body"}),
                    node("StartBtn", rect((0.5, 0), None, (0, 76), (240, 92)),
                         image("Sprites/UI/btn_wide_teal", raycast=True, sliced=True),
                         {"type": "VTButtonScale", "BtnAudio": "Pan001"},
                         {"type": "JClickMessage", "message": "OnClose"},
                         children=[node("Label", rect((0.5, 0.5), None, (0, 4), (210, 68)),
                                        text(26, CREAM),
                                        {"type": "LocalizedText", "term": "Guide/Start"})]),
                ])])


def jguide_panel():
    return node("JGuidePanel", full(), {"type": "JGuidePanel"},
                children=[first_guide(), second_guide(), coin_guide()])


def write(name, tree):
    with open(os.path.join(ROOT, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


write("GuidePanel", guide_panel())
write("JGuidePanel", jguide_panel())
