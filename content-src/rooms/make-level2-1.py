#!/usr/bin/env python3
"""Writes chapter 3's intro (Scenes/Level2_0), the room "The Great Lens"
(Scenes/Level2_1) and the level-parts test room (Scenes/PartsTest) from the
layout in content-src/rooms/Level2_1.md. Positions are design pixels of a
stage (640 x 1136, origin top left, the centre of each sprite); stage k lies
8.55 units right of stage k-1. Run from the repository root; the output is
committed."""
import os

import roomkit
from roomkit import STAGE_GAP, click, fsm, send, show, sprite, st, write
from roomkit import act as a
from roomkit import local as d
from roomkit import node as obj
from roomkit import world as w


def box(wpx, hpx, off=None):
    """A collider measured in design pixels (the offset's y down)."""
    return roomkit.box(wpx / 100, hpx / 100, [off[0] / 100, -off[1] / 100] if off else None)


INIT = a("KLInitState")


def camera(extra=None):
    comps = [{"type": "Camera", "orthographicSize": 5.68, "backgroundColor": [0.05, 0.07, 0.13, 1]}]
    return obj("Main Camera", [0, 0, -10], comps + (extra or []), None) | {"tag": "MainCamera"}


def pickup(name, item, px, py, icon, scale, got_actions, stage=1, order=6):
    """An item lying in the room; a tap takes it into the bag."""
    return obj(name, w(px, py, stage), [fsm(name, "S_Wait", {
        "S_Wait": st([INIT, a("KLAddItem", ItemID=item, PickUpEvent="Picked")], Picked="S_Got"),
        "S_Got": st(got_actions, FINISHED="S_Taken"),
        "S_Taken": st([show("", False)]),
    })], [obj("Sprite", None, [sprite("Sprites/Items/" + icon, order), box(128, 128)], scale=scale)])


# ---------------------------------------------------------------- Level2_1

def pan(name, left, pictures):
    """One pan of the balance, hanging from a beam end: its weight pictures,
    and the drop and tap target `name` (the items' UseTarget)."""
    side = "LeftPan" if left else "RightPan"
    base = "/Level/Stage1/Balance/Beam/" + side
    children = [obj("Sprite", d(0, 68), [sprite("Sprites/Props/balance_pan", 5)])]
    array = []
    for pname, sp, dx, dy in pictures:
        children.append(obj(pname, d(dx, dy), [sprite(sp, 6)], active=False))
        array.append(base[1:] + "/" + pname)
    weigh = lambda value: st([
        a("JTianPingPush", isLeft=left, value=value, ItemID={"var": "item"}),
        send("Weighed", "/Level/Stage1/Balance"),
    ], FINISHED="S_Wait")
    children.append(obj(name, d(0, 80), [
        box(150, 150),
        fsm(name, "S_Wait", {
            "S_Wait": st([a("KLItemDrop", fsmName=name, variableName="item", Event="Dropped")],
                         Dropped="S_Which"),
            "S_Which": st([a("CompareInt", a={"var": "item"}, b=2103, equal="Three"),
                           a("CompareInt", a={"var": "item"}, b=2104, equal="Four")],
                          Three="S_Three", Four="S_Four", FINISHED="S_Wait"),
            "S_Three": weigh(3),
            "S_Four": weigh(4),
        }, {"item": {"int": 0}}),
    ]))
    return obj(side, d(-134 if left else 134, 0),
               [{"type": "JTianPingPlate", "isLeft": left, "fixedCount": 1 if left else 0,
                 "ttItemArray": array}], children)


def stage1():
    seven = ("Seven", "Sprites/Props/weight_block7", 0, 112)
    left = pan("PanLeft", True, [seven, ("W1", "Sprites/Props/pan_weight", -44, 110),
                                  ("W2", "Sprites/Props/pan_weight", 44, 110)])
    right = pan("PanRight", False, [("W1", "Sprites/Props/pan_weight", -26, 110),
                                    ("W2", "Sprites/Props/pan_weight", 26, 110)])
    beam = obj("Beam", w(320, 330), [
        {"type": "JTianPingManager",
         "noRotateObjs": ["Level/Stage1/Balance/Beam/LeftPan", "Level/Stage1/Balance/Beam/RightPan"]},
        # Orla's counterweight goes on the left pan on every visit (nothing of
        # a balance is saved).
        fsm("Counterweight", "S_Put", {
            "S_Put": st([a("JTianPingPush", isLeft=True, value=7)], FINISHED="S_On"),
            "S_On": st()}),
    ], [obj("Sprite", None, [sprite("Sprites/Props/balance_beam", 4)]), left, right])
    # The solved scale, level, with both weights on the right.
    solved = obj("Solved", w(320, 330), None, [
        obj("Sprite", None, [sprite("Sprites/Props/balance_beam", 4)]),
        obj("LeftPan", d(-134, 0), None, [
            obj("Sprite", d(0, 68), [sprite("Sprites/Props/balance_pan", 5)]),
            obj("Seven", d(0, 112), [sprite("Sprites/Props/weight_block7", 6)])]),
        obj("RightPan", d(134, 0), None, [
            obj("Sprite", d(0, 68), [sprite("Sprites/Props/balance_pan", 5)]),
            obj("W1", d(-26, 110), [sprite("Sprites/Props/pan_weight", 6)]),
            obj("W2", d(26, 110), [sprite("Sprites/Props/pan_weight", 6)])]),
    ], active=False)
    balance = obj("Balance", None, [fsm("Balance", "S_Start", {
        "S_Start": st([INIT], FINISHED="S_Weighing"),
        "S_Weighing": st(None, Weighed="S_Judge"),
        "S_Judge": st([a("JTianPingJudge", offset=0, total=14, equal="Balanced", notEqual="Off")],
                      Balanced="S_Balanced", Off="S_Weighing"),
        "S_Balanced": st([a("KLAudioPlay", audioClip="Psl010"), a("JPushAnswer", nodeIndex=3),
                          send("Open", "/Level/Stage1/PrismDrawer")], FINISHED="S_Solved"),
        "S_Solved": st([show("Beam", False), show("Solved", True)]),
    })], [beam, solved])

    drawer = obj("PrismDrawer", w(320, 700), [
        fsm("PrismDrawer", "S_Shut", {
            "S_Shut": st([INIT, show("Closed"), show("Open", False)], Open="S_Opening"),
            "S_Opening": st([a("KLAudioPlay", audioClip="Pct006")], FINISHED="S_Open"),
            "S_Open": st([show("Closed", False), show("Open")], OnClick="S_Take"),
            "S_Take": st([send("Arrive", "/Level/Stage2/Tray"), a("KLSetStage", Stage=2)],
                         FINISHED="S_Taken"),
            "S_Taken": st([show("Closed"), show("Open", False)]),
        }), click("PrismDrawer")], [
        obj("Closed", None, [sprite("Sprites/Props/prism_drawer_closed", 3)]),
        obj("Open", d(0, 24), [sprite("Sprites/Props/prism_drawer_open", 3), box(320, 140)], active=False),
    ])
    return obj("Stage1", None, None, [
        obj("Room", [0, 0, 0], [sprite("Sprites/Rooms/lantern_workroom", 0)]),
        balance, drawer,
        pickup("Pickup_Letter", 2102, 565, 270, "item_letter", 0.5, [a("JPushAnswer", nodeIndex=1)]),
        pickup("Pickup_Weight3", 2103, 84, 556, "item_weight_3", 0.55,
               [send("Got", "/WeightCount")]),
        pickup("Pickup_Weight4", 2104, 130, 905, "item_weight_4", 0.55,
               [send("Got", "/WeightCount")]),
    ])


# The tray: a 4 x 3 grid, 110 px apart, point (0, 0) at the bottom left.
COLS = [210, 320, 430, 540]
ROWS = [880, 770, 660]  # row 0 at the bottom


def prism(name, slot, wc, hc, ax, ay):
    """A prism block lying on the ledge; its anchor is its top-left point."""
    size = {"2x1": "prism_2x1", "1x2": "prism_1x2", "1x1": "prism_1x1"}[f"{wc}x{hc}"]
    wpx, hpx = 110 * (wc - 1) + 96, 110 * (hc - 1) + 96
    off = (wpx / 2 - 48, hpx / 2 - 48)
    return obj(name, w(ax, ay, 2), [
        {"type": "JPointConverItem", "saveIndex": slot, "width": wc, "height": hc},
        fsm(name, "S_Idle", {"S_Idle": st(), "S_PutError": st([a("KLAudioPlay", audioClip="Pcw007")])}),
        box(wpx, hpx, off),
    ], [obj("Sprite", d(*off), [sprite("Sprites/Props/" + size, 8)])])


def hint(name, is_row, index, points):
    markers = [obj(f"M{i}", w(px, py, 2), [sprite("Sprites/Props/hint_dot_on", 7)], active=False)
               for i, (px, py) in enumerate(points)]
    return obj(name, None, [{"type": "JGrideAuxiliary", "isRow": is_row, "index": index,
                             "objs": [f"Level/Stage2/Tray/Hints/{name}/M{i}" for i in range(len(points))]}],
               markers)


def stage2():
    hints = obj("Hints", None, [
        {"type": "JGrideAuxiliaryManager"},
        fsm("Hints", "S_Play", {
            "S_Play": st([INIT]),
            "S_Win": st([a("KLAudioPlay", audioClip="Psl010"), a("JPushAnswer", nodeIndex=4),
                         send("Unlock", "/Level/Stage3/Clamp"),
                         a("JDialog_Event", DialogID=3003, Event="Told")], Told="S_Solved"),
            "S_Solved": st(),
        }),
    ], [
        hint("Col0", False, 0, [(196, 935), (224, 935)]),
        hint("Col2", False, 2, [(430, 935)]),
        hint("Col3", False, 3, [(526, 935), (554, 935)]),
        hint("Row0", True, 0, [(74, 866), (74, 894)]),
        hint("Row1", True, 1, [(74, 770)]),
        hint("Row2", True, 2, [(74, 646), (74, 674)]),
    ])
    tray = obj("Tray", [STAGE_GAP, 0, 0], [
        {"type": "JPointConverManager", "widthSize": 4, "heightSize": 3,
         "beginPos": "Level/Stage2/Tray/Begin", "offsetX": 1.1, "offsetY": 1.1},
        fsm("Tray", "S_Empty", {
            "S_Empty": st([INIT, show("Blocks", False)], Arrive="S_Filled"),
            "S_Filled": st([show("Blocks")]),
        }),
    ], [
        obj("Begin", w(COLS[0], ROWS[0], 2)),
        obj("Blocks", None, None, [
            prism("Prism2x1", 0, 2, 1, 120, 282),
            prism("Prism1x2", 1, 1, 2, 340, 230),
            prism("Prism1x1", 2, 1, 1, 510, 282),
        ]),
        hints,
    ])
    # The tray sits at the stage's own origin; its children are placed in
    # world points, so take the stage's offset back out of them.
    for group in tray["children"]:
        shift(group, -STAGE_GAP)
    return obj("Stage2", None, None, [
        obj("Room", [STAGE_GAP, 0, 0], [sprite("Sprites/Rooms/prism_tray", 0)]), tray])


def shift(o, dx):
    if "transform" in o and "position" in o["transform"]:
        p = o["transform"]["position"]
        p[0] = round(p[0] + dx, 3)
        return  # children are local to it
    for c in o.get("children", []):
        shift(c, dx)


def stage3():
    s3 = "/Level/Stage3/"
    lens = obj("Lens", w(320, 430, 3), [
        fsm("Lens", "S_Held", {
            "S_Held": st([INIT], Free="S_Ready"),
            "S_Ready": st(None, OnClick="S_Zoom"),
            "S_Zoom": st([a("KLTouchBan", Ban=True),
                          a("KLCameraVisbleStageBox", Visble=False),
                          a("SendMessage", target="/Main Camera", message="AnimFunc"),
                          a("Wait", seconds=0.9, event="Go")], Go="S_Fly"),
            "S_Fly": st([show(s3 + "CompassFlight")], Flown="S_Flown"),
            "S_Flown": st([a("JPushAnswer", nodeIndex=6), a("Wait", seconds=0.4, event="Go")], Go="S_Back"),
            "S_Back": st([a("SendMessage", target="/Main Camera", message="ReAnimFunc"),
                          a("Wait", seconds=0.9, event="Go")], Go="S_Tell"),
            "S_Tell": st([a("KLTouchBan", Ban=False), a("KLCameraVisbleStageBox", Visble=True),
                          a("JDialog_Event", DialogID=3004, Event="Told")], Told="S_Found"),
            "S_Found": st(),
        }), click("Lens"), box(300, 330)], [
        obj("Sprite", None, [sprite("Sprites/Props/great_lens", 3)]),
    ])
    flight = obj("CompassFlight", w(320, 590, 3), [
        {"type": "MoveToTargetByCurve", "speed": 5, "controlTrans": "Level/Stage3/FlightBend",
         "mTargetTrans": "Level/Stage3/FlightEnd", "mTargetScale": 0.45, "mContrlPoints": 24,
         "mIsRotate": False},
        fsm("CompassFlight", "S_Flying", {
            "S_Flying": st(),
            "S_End": st([a("KLAddItem", ItemID=2101, IsExecute=True, PickUpEvent=""),
                         a("KLAudioPlay", audioClip="Pdj004"),
                         send("Flown", s3 + "Lens"), show("", False)]),
        }),
    ], [obj("Sprite", None, [sprite("Sprites/Items/item_compass", 12)])], active=False)
    clamp = obj("Clamp", w(320, 690, 3), [
        fsm("Clamp", "S_Init", {
            "S_Init": st([INIT], FINISHED="S_Locked"),
            "S_Locked": st([show("Closed"), show("Open", False), show(s3 + "Crank", False)],
                           Unlock="S_Unlocked", OnClick="S_Tell"),
            "S_Tell": st([a("JDialog_Event", DialogID=3005, Event="Told")], Told="S_Locked"),
            "S_Unlocked": st([show(s3 + "Crank")], Opened="S_Opening"),
            "S_Opening": st([a("KLAudioPlay", audioClip="Pkm002"), a("JPushAnswer", nodeIndex=5),
                             send("Free", s3 + "Lens")], FINISHED="S_Open"),
            "S_Open": st([show("Closed", False), show("Open"), show(s3 + "Crank", False)]),
        }), click("Clamp"), box(130, 90)], [
        obj("Closed", None, [sprite("Sprites/Props/lens_clamp_closed", 4)]),
        obj("Open", None, [sprite("Sprites/Props/lens_clamp_open", 4)], active=False),
    ])
    crank = obj("Crank", w(470, 700, 3), [
        {"type": "JGamePlayContext", "playType": 5, "mtIndex": 1},
        fsm("Crank", "S_Idle", {
            "S_Idle": st(),
            "S_Win": st([send("Opened", s3 + "Clamp")]),
            "S_Lose": st([a("KLAudioPlay", audioClip="Pcw007"), a("NextFrameEvent", event="Back")],
                         Back="S_Idle"),
        }),
    ], [obj("Handle", None, [
        {"type": "Level6_LangHandle"},
        {"type": "JGamePlayCell", "index": 0, "isResponseClick": False},
        fsm("Handle", "S_Still", {
            "S_Still": st([show("Still"), show("Turning", False)]),
            "S_PlayAnim": st([show("Still", False), show("Turning")]),
            "S_StopAnim": st([show("Still"), show("Turning", False)]),
        }),
        box(120, 120),
    ], [
        obj("Still", None, [sprite("Sprites/Props/clamp_crank", 5)]),
        obj("Turning", None, [sprite("Sprites/Props/clamp_crank", 5),
                              {"type": "JShakeCom_Rotate", "isLoop": True, "shakeTime": 0.25,
                               "shakeAmount": 14, "rotateAxis": 0}], active=False),
    ])], active=False)
    bearing = obj("LensBearing", w(320, 800, 3), [
        fsm("LensBearing", "S_Empty", {
            "S_Empty": st([INIT, show("Compass", False),
                           a("KLItemDrop", fsmName="LensBearing", variableName="item", Event="Fit")],
                          Fit="S_Fit"),
            "S_Fit": st([a("KLAudioPlay", audioClip="Psl010"), a("JPushAnswer", nodeIndex=7),
                         show("Compass")], FINISHED="S_Set"),
            "S_Set": st([show("Compass"), a("Wait", seconds=1.2, event="Go")], Go="S_Exit"),
            "S_Exit": st([a("JLoadScene", SceneID=2)]),
        }, {"item": {"int": 0}}), box(180, 70)], [
        obj("Ring", None, [sprite("Sprites/Props/lens_bearing", 3)]),
        obj("Compass", d(0, -6), [sprite("Sprites/Items/item_compass", 4)], active=False, scale=0.5),
    ])
    return obj("Stage3", None, None, [
        obj("Room", [2 * STAGE_GAP, 0, 0], [sprite("Sprites/Rooms/lantern_lens", 0)]),
        lens, clamp, crank, bearing, flight,
        obj("FlightBend", w(560, 300, 3)),
        obj("FlightEnd", w(110, 1010, 3)),
    ])


def level2_1():
    zoom = {"type": "Camera_Move_Size", "cameraSize": 3.4, "pos": [2 * STAGE_GAP, 1.1, -10], "time": 0.8}
    return {"objects": [
        camera([zoom]),
        obj("LevelStart", None, [fsm("LevelStart", "S_Show", {"S_Show": st([a("JShowUI")])}, restart=True)]),
        obj("WeightCount", None, [fsm("WeightCount", "S_None", {
            "S_None": st([INIT], Got="S_One"),
            "S_One": st(None, Got="S_Both"),
            "S_Both": st([a("JPushAnswer", nodeIndex=2)], FINISHED="S_Done"),
            "S_Done": st(),
        })]),
        obj("Level", None, [{"type": "LevelScene", "m_TotalStage": 3, "m_CurStage": 1}],
            [stage1(), stage2(), stage3()]),
    ]}


# ---------------------------------------------------------------- Level2_0

def level2_0():
    flash = obj("Flash", [0, 0, 0], [sprite("Sprites/Props/lens_flash", 5, [1, 1, 1, 0])], scale=10.4)
    flash["transform"]["scale"] = [10.4, 18.2, 1]
    return {"objects": [
        camera(),
        obj("Intro", None, [
            {"type": "Level2_0Ctrl"},
            fsm("Intro", "S_Arrive", {
                "S_Arrive": st([a("Wait", seconds=0.8, event="Go")], Go="S_Flash"),
                "S_Flash": st([a("TweenFade", target="/Flash", to=0.85, duration=0.08, event="Go")], Go="S_Fade"),
                "S_Fade": st([a("TweenFade", target="/Flash", to=0, duration=0.5, event="Go")], Go="S_Tell"),
                "S_Tell": st([a("JDialog_Event", DialogID=3001, Event="Told")], Told="S_Go"),
                "S_Go": st([a("SendMessage", target="", message="LoadPart2")]),
            }),
        ]),
        obj("Room", [0, 0, 0], [sprite("Sprites/Rooms/lantern_storm", 0)]),
        flash,
    ]}


# ---------------------------------------------------------------- PartsTest

def parts_test():
    """The level parts the room does not use, each with something to see:
    a dial of eight steps feeding a dial record, a saved counter, a glass
    pane dragged inside a frame (its place kept), a lift turned up and down,
    a slider with a follower that reaches a gate, pages with arrows, the two
    level flags, and a pass-through cover over a button."""
    def lamp(name, dx, dy):
        return obj(name, d(dx, dy), [sprite("Sprites/Props/hint_dot_on", 6)], active=False)
    return {"objects": [
        camera(),
        obj("Boot", None, [{"type": "RoomsTestBoot"}]),
        obj("Room", [0, 0, 0], [sprite("Sprites/Rooms/prism_tray", 0)]),
        # rotating selector: eight taps go round; OK hands its step to record 921 of the
        # test scenes' chapter 0 table (answer 3)
        obj("Dial", w(160, 260), [
            {"type": "JGamePlayContext", "playType": 5, "mtIndex": 921},
            fsm("Dial", "S_Idle", {"S_Idle": st(None), "S_Win": st([a("KLAudioPlay", audioClip="Psl010")]),
                                   "S_Lose": st([a("KLAudioPlay", audioClip="Pcw007"),
                                                 a("NextFrameEvent", event="Back")], Back="S_Idle")}),
        ], [obj("Wheel", None, [
            {"type": "Level2_11_hezz", "angle": 45, "maxIndex": 8},
            {"type": "JGamePlayCell", "index": 0, "isResponseClick": False},
            sprite("Sprites/Props/clamp_crank", 4), box(120, 120)])]),
        obj("DialOk", w(160, 380), [
            fsm("DialOk", "S_Wait", {"S_Wait": st(None, OnClick="S_Ok"),
                                      "S_Ok": st([a("SendMessage", target="/Dial/Wheel", message="OnOkFunc")],
                                                 FINISHED="S_Wait")}),
            click("DialOk"), sprite("Sprites/Props/hint_dot_on", 4), box(60, 60)], scale=2),
        # saved counter: three lamps, a tap adds one
        obj("Counter", w(420, 260), [
            {"type": "Level13_KrJdt", "gos": ["Counter/L0", "Counter/L1", "Counter/L2"]},
            fsm("Counter", "S_Count", {"S_Count": st(None, OnClick="S_Add"),
                                       "S_Add": st([a("SendMessage", target="", message="AddFunc")],
                                                   FINISHED="S_Count"),
                                       "S_Judge": st([a("KLAudioPlay", audioClip="Psl010")], FINISHED="S_Count")}),
            click("Counter"), sprite("Sprites/Props/prism_1x1", 3), box(96, 96)],
            [lamp("L0", -40, 80), lamp("L1", 0, 80), lamp("L2", 40, 80)]),
        # a glass pane dragged inside its frame; its place is kept on release
        obj("Pane", w(200, 560), [
            {"type": "Level4_JMoveObj", "minX": -2.4, "maxX": 0.4, "minY": -1, "maxY": 0.6},
            sprite("Sprites/Props/prism_2x1", 5), box(206, 96)]),
        obj("PaneSave", w(560, 560), [
            fsm("PaneSave", "S_Wait", {"S_Wait": st(None, OnClick="S_Save"),
                                        "S_Save": st([a("SendMessage", target="/Pane", message="UpdatePosFunc")],
                                                     FINISHED="S_Wait")}),
            click("PaneSave"), sprite("Sprites/Props/hint_dot_on", 4), box(60, 60)], scale=2),
        # a lift turned by the dial's messages: up, and down until it reports
        obj("Lift", w(560, 718), [
            {"type": "Level7_MoveByAngle", "minY": -1.5, "maxY": -0.5, "factor": 0.25},
            fsm("Lift", "S_Up", {"S_Up": st(None), "S_Judge": st([a("KLAudioPlay", audioClip="Psl010")])}),
            sprite("Sprites/Props/prism_1x1", 5)]),
        obj("LiftUp", w(460, 640), [
            fsm("LiftUp", "S_Wait", {"S_Wait": st(None, OnClick="S_Go"),
                                      "S_Go": st([a("SendMessage", target="/Lift", message="ResponseFunc",
                                                    argument=2.0)], FINISHED="S_Wait")}),
            click("LiftUp"), sprite("Sprites/Props/hint_dot_on", 4), box(60, 60)], scale=2),
        obj("LiftDown", w(460, 760), [
            fsm("LiftDown", "S_Wait", {"S_Wait": st(None, OnClick="S_Go"),
                                        "S_Go": st([a("SendMessage", target="/Lift", message="ResponseFunc",
                                                      argument=-2.0)], FINISHED="S_Wait")}),
            click("LiftDown"), sprite("Sprites/Props/hint_dot_on", 4), box(60, 60)], scale=2),
        # a slider and its follower, which reaches the gate
        obj("Slider", w(120, 860), [
            {"type": "Level7_MoveByMouse", "isX": True, "isY": False, "minX": -2.0, "maxX": 1.6,
             "jLerpMove": "Follower"},
            sprite("Sprites/Props/pan_weight", 6), box(90, 90)]),
        obj("Follower", w(120, 930), [
            {"type": "JLerpMove", "isX": True, "speed": 3, "targetPos": "Gate"},
            fsm("Follower", "S_Follow", {"S_Follow": st(None), "S_Enter": st([a("KLAudioPlay", audioClip="Psl010")])}),
            sprite("Sprites/Props/hint_dot_on", 6)]),
        obj("Gate", w(480, 930), [sprite("Sprites/Props/weight_block7", 4)]),
        # pages with arrows
        obj("Pages", w(320, 450), [
            {"type": "Level_JlcStageCount", "leftObj": "Pages/Left", "rightObj": "Pages/Right",
             "mGos": ["Pages/P0", "Pages/P1", "Pages/P2"]}], [
            obj("P0", None, [sprite("Sprites/Props/prism_1x1", 4)]),
            obj("P1", None, [sprite("Sprites/Props/pan_weight", 4)]),
            obj("P2", None, [sprite("Sprites/Props/weight_block7", 4)]),
            obj("Left", d(-90, 0), [
                fsm("Left", "S_Wait", {"S_Wait": st(None, OnClick="S_Go"),
                                       "S_Go": st([a("SendMessage", target="/Pages", message="ReduceCount")],
                                                  FINISHED="S_Wait")}),
                click("Left"), sprite("Sprites/UI/btn_arrow_left", 4), box(120, 128)], scale=0.5),
            obj("Right", d(90, 0), [
                fsm("Right", "S_Wait", {"S_Wait": st(None, OnClick="S_Go"),
                                        "S_Go": st([a("SendMessage", target="/Pages", message="AddCount")],
                                                   FINISHED="S_Wait")}),
                click("Right"), sprite("Sprites/UI/btn_arrow_right", 4), box(120, 128)], scale=0.5),
        ]),
        # the level flags: a bell answers once (isAnswer5); a knocker opens on its second knock (bsCount12)
        obj("Bell", w(90, 700), [
            fsm("Bell", "S_Init", {
                "S_Init": st([INIT], FINISHED="S_Ask"),
                "S_Ask": st(None, OnClick="S_Check"),
                "S_Check": st([a("GetAsnwer5", Event="First")], First="S_First", FINISHED="S_Ask"),
                "S_First": st([a("SetAnswer5"), a("KLAudioPlay", audioClip="Psl010")], FINISHED="S_Answered"),
                "S_Answered": st(None, OnClick="S_Check"),
            }), click("Bell"), sprite("Sprites/Props/clamp_crank", 4), box(120, 120)], scale=0.6),
        obj("Knocker", w(240, 700), [
            fsm("Knocker", "S_Init", {
                "S_Init": st([INIT], FINISHED="S_Shut"),
                "S_Shut": st([show("Open", False)], OnClick="S_Knock"),
                "S_Knock": st([a("SetBs12_Count"), a("GetBs12_Count", Event="Enough")],
                              Enough="S_Open", FINISHED="S_Shut"),
                "S_Open": st([show("Open")]),
            }), click("Knocker"), sprite("Sprites/Props/lens_clamp_closed", 4), box(130, 90)],
            [obj("Open", None, [sprite("Sprites/Props/lens_clamp_open", 5)], active=False)]),
        # a cover that passes taps to the button under it
        obj("Button", w(500, 370), [
            fsm("Button", "S_Up", {"S_Up": st(None, OnClick="S_Pressed"), "S_Pressed": st(None, OnClick="S_Up")}),
            click("Button"), sprite("Sprites/Props/lens_bearing", 3), box(180, 70)]),
        obj("Cover", w(500, 370), [{"type": "JPassEventCom", "passLayerCount": 1},
                                    sprite("Sprites/Props/prism_2x1", 6, [1, 1, 1, 0.5]), box(206, 96)]),
    ]}


if __name__ == "__main__":
    root = os.path.join(os.path.dirname(__file__), "..", "..", "content", "Scenes")
    write(os.path.join(root, "Level2_0.json"), level2_0())
    write(os.path.join(root, "Level2_1.json"), level2_1())
    write(os.path.join(root, "PartsTest.json"), parts_test())
