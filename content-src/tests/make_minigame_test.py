#!/usr/bin/env python3
"""Writes content/Scenes/MiniGameTest.json: the framework's test scene (not in a
chapter). Five puzzles from MTAnswerCfg0 records 901-905: a three-dial lock, a
code pad, bells pressed in order with markers, a dial turned by dragging whose
readings are entered in order, and swipes in order shown by a turning arrow
(scene input held while it shows). Run from the repository root."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "rooms"))
from roomkit import node, write  # noqa: E402

QUARTER = 90.05

def obj(name, pos=None, comps=None, children=None, active=True, rot=None, scale=None):
    """An object at a 2D point, as the room scripts write one."""
    return node(name, None if pos is None else [pos[0], pos[1], 0], comps or (), children or (),
                active=active, rot=rot, scale=scale)

def sprite(path, order=1):
    return {"type": "SpriteRenderer", "sprite": path, "sortingOrder": order}

def box(w, h=None):
    return {"type": "BoxCollider2D", "size": [w, h if h is not None else w]}

def machine(name):
    # Solved: a lamp; a loss: the red lamp for half a second. The start state
    # only records: going back to it is not saved, so a loss going back there
    # would come back after a restart.
    return {"type": "Fsm", "name": name, "restartOnEnable": False, "machine": {
        "start": "S_Init",
        "states": {
            "S_Init": {"actions": [{"type": "KLInitState"}], "transitions": {"FINISHED": "S_Play"}},
            "S_Play": {"actions": []},
            "S_Lose": {"actions": [{"type": "SetActive", "target": "Lose", "active": True, "resetOnExit": True},
                                   {"type": "Wait", "seconds": 0.5, "event": "Again"}],
                       "transitions": {"Again": "S_Play"}},
            "S_Win": {"actions": [{"type": "SetActive", "target": "Solved", "active": True}]}}}}

def lamps(y):
    return [obj("Solved", (2.75, y), [sprite("Sprites/UI/coin", 3)], active=False, scale=0.8),
            obj("Lose", (2.75, y), [sprite("Sprites/UI/btn_close", 3)], active=False, scale=0.4)]

def label(name, x, y, text="", size=40):
    return obj(name, comps=[
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
         "anchoredPosition": [x * 100, y * 100], "sizeDelta": [220, 60]},
        {"type": "Text", "text": text, "fontSize": size, "alignment": 4, "raycastTarget": False,
         "color": [1, 0.85, 0.45, 1]}])

def lock():
    kids = []
    for i, x in enumerate((-1.8, 0, 1.8)):
        kids.append(obj(f"Needle{i}", (x, 3.6), [sprite("Sprites/UI/btn_arrow_right", 2),
                                                  {"type": "GamePlayAddtion_Trans", "GamePlaySelfType": 0, "value": 36}],
                        scale=0.6))
        # Arrows turned a quarter point up and down. Not exactly 90 degrees:
        # SDL 2.26's software renderer (headless screenshots) takes a quad
        # turned by exactly 90 for a plain rectangle and draws it unturned.
        kids.append(obj(f"Up{i}", (x, 4.75), [sprite("Sprites/UI/btn_arrow_right"), box(1.1),
                                               {"type": "JGamePlayCell", "index": i, "isUp": True,
                                                "gamePlayAddtion": f"Lock/Needle{i}"}], rot=QUARTER, scale=0.55))
        kids.append(obj(f"Down{i}", (x, 2.45), [sprite("Sprites/UI/btn_arrow_left"), box(1.1),
                                                 {"type": "JGamePlayCell", "index": i,
                                                  "gamePlayAddtion": f"Lock/Needle{i}"}], rot=QUARTER, scale=0.55))
    return obj("Lock", comps=[{"type": "JGamePlayContext", "playType": 0, "mtIndex": 901, "audioName": "Pdj004"},
                              machine("Lock")], children=kids + lamps(3.6))

PAD_KEYS = [(3, -2.4), (1, -1.2), (4, 0), (-1, 1.2), (11, 2.4)]

def pad():
    kids = [obj(f"Key{k}", (x, 0.95), [sprite("Sprites/UI/bag_slot"), box(1.2),
                                       {"type": "JGamePlayCell", "index": k, "gamePlayAddtion": "Canvas/PadDisplay"}],
                scale=0.7)
            for k, x in PAD_KEYS]
    return obj("Pad", comps=[{"type": "JGamePlayContext", "playType": 1, "mtIndex": 902}, machine("Pad")],
               children=kids + lamps(1.95))

def bells():
    kids = [obj(f"Bell{i}", (x, -0.75), [sprite("Sprites/UI/btn_hint"), box(1.2),
                                          {"type": "JGamePlayCell", "index": i, "isBefore": False,
                                           "gamePlayAddtion": "Bells/Marks"}], scale=0.6)
            for i, x in enumerate((-1.6, 0, 1.6))]
    marks = obj("Marks", comps=[{"type": "GamePlayAdditon_OrderShow", "winSp": "Sprites/UI/coin",
                                 "loseSp": "Sprites/UI/btn_close",
                                 "srAry": [f"Bells/Marks/M{i}" for i in range(3)]}],
                children=[obj(f"M{i}", (x, -1.65), [sprite("Sprites/UI/coin", 2)], active=False, scale=0.45)
                          for i, x in enumerate((-0.5, 0, 0.5))])
    return obj("Bells", comps=[{"type": "JGamePlayContext", "playType": 3, "mtIndex": 903}, machine("Bells")],
               children=kids + [marks] + lamps(-0.75))

def seq():
    dial = obj("Dial", (0, -3.3), [sprite("Sprites/UI/panel", 1), box(2.2),
                                   {"type": "JGamePlayCell", "isResponseClick": False},
                                   {"type": "JSlideRotateAngle"},
                                   {"type": "GamePLayLv6_Ctrl", "textArray": ["Canvas/L0", "Canvas/L1"],
                                    "mJGamePlayContext": "Seq"}],
               children=[obj("Pointer", (0.55, 0), [sprite("Sprites/UI/btn_arrow_right", 2)], scale=0.35)])
    ok = obj("OK", (2.2, -3.3), [sprite("Sprites/UI/btn_wide_teal"), box(2.4, 0.9),
                                 {"type": "FsmClickForwarder"},
                                 {"type": "Fsm", "name": "OK", "machine": {"start": "S_Idle", "states": {
                                     "S_Idle": {"transitions": {"OnClick": "S_Send"}},
                                     "S_Send": {"actions": [{"type": "SendMessage", "target": "../Dial",
                                                             "message": "ClickOKFunc"}],
                                                "transitions": {"FINISHED": "S_Idle"}}}}}], scale=0.45)
    return obj("Seq", comps=[{"type": "JGamePlayContext", "playType": 3, "mtIndex": 904}, machine("Seq")],
               children=[dial, ok] + lamps(-2.2))

def swipe():
    pad = obj("Pad", (-2.3, -3.3), [sprite("Sprites/UI/bag_slot"), box(1.3),
                                    {"type": "JGamePlayCell", "isResponseClick": False,
                                     "gamePlayAddtion": "Swipe/Arrow"},
                                    {"type": "JSlideJudgeAngle"}], scale=0.7)
    arrow = obj("Arrow", (-2.3, -3.3), [{"type": "GamePlayAddtion_SHD_Yg", "curObj": "Swipe/Arrow/Rest",
                                         "targetObj": "Swipe/Arrow/Turned"}],
                children=[obj("Rest", comps=[sprite("Sprites/UI/coin", 2)], scale=0.6),
                          obj("Turned", comps=[sprite("Sprites/UI/btn_arrow_right", 2)], active=False, scale=0.45)])
    return obj("Swipe", comps=[{"type": "JGamePlayContext", "playType": 3, "mtIndex": 905}, machine("Swipe")],
               children=[pad, arrow] + [dict(l, transform={"position": [-2.3, -2.35, 0], "scale": [0.5, 0.5, 1]})
                                        for l in lamps(0)])

def canvas():
    return obj("Canvas", comps=[{"type": "RectTransform"},
                                {"type": "Canvas", "renderMode": 0, "sortingLayer": "VTUILayer"},
                                {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [640, 1136],
                                 "matchWidthOrHeight": 0}],
               children=[label("PadDisplay", -1.1, 1.95, size=44)]
               + [label(f"KeyText{k}", x, 0.95, {-1: "<", 11: "OK"}.get(k, str(k)), 36) for k, x in PAD_KEYS]
               + [label("L0", -0.55, -2.05, size=34), label("L1", 0.55, -2.05, size=34)])

def scene():
    cam = obj("Main Camera", comps=[{"type": "Camera", "orthographicSize": 5.68,
                                     "backgroundColor": [0.07, 0.08, 0.12, 1]}])
    cam["tag"] = "MainCamera"
    cam["transform"] = {"position": [0, 0, -10]}
    root = [cam, obj("RoomsBoot", comps=[{"type": "RoomsTestBoot"}]), lock(), pad(), bells(), seq(), swipe(), canvas()]
    # The pad's display: the add-on lives on the label it writes into.
    root[-1]["children"][0]["components"].append({"type": "GamePlayAddtion_TextInput", "length": 6})
    return {"objects": root}

write("content/Scenes/MiniGameTest.json", scene())
