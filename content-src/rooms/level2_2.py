#!/usr/bin/env python3
"""Writes content/Scenes/Level2_2.json, "The Clockwork" (design: Level2_2.md).
Run from the repository root."""
from roomkit import act, box, camera, fsm, obj, pickup, send, sprite, state, story, write

S2 = 8.55

# ---- stage 1: the ship painting (a 3 x 3 jigsaw) and the clockwork's empty shaft ----
tiles = [obj(f"T{i}", None, [sprite(f"Sprites/Props/painting_tile_{i}", 3), box(0.88, 0.88),
                             {"type": "PintuItem", "ItemID": 2129}, {"type": "JExchangeCom"}])
         for i in range(9)]
painting = obj("ShipPainting", (0, 2.0), [
    fsm("ShipPainting", "S_Play", {
        "S_Play": state([act("KLInitState")]),
        "S_Win": state([act("KLAudioPlay", audioClip="Phc003"), act("Wait", seconds=1.0, event="Swing")],
                       {"Swing": "S_Opened"}),
        "S_Opened": state([act("SetActive", target="Tiles", active=False),
                           act("SetActive", target="Recess", active=True),
                           send("Revealed", "/Level/Stage1/Pickup_Gear")]),
    }),
    {"type": "JGamePlayContext", "playType": 2, "mtIndex": 21, "audioName": "Pct006"},
], [
    obj("Frame", None, [sprite("Sprites/Props/painting_frame", 1)]),
    obj("Recess", None, [sprite("Sprites/Props/painting_recess", 2)], active=False),
    # The manager's own renderer (no picture) sets the tiles' base order.
    obj("Tiles", None, [{"type": "SpriteRenderer", "sortingLayer": "Default", "sortingOrder": 2},
                        {"type": "PintuManager", "mtIndex": 21, "lineNum": 3, "colNum": 3,
                         "cellWide": 0.9, "cellHigh": 0.9}], tiles),
])

shaft = obj("GearShaft", (0, -1.32), [
    {"type": "Fsm", "name": "GearShaft", "restartOnEnable": False, "machine": {
        "start": "S_Init", "variables": {"itemId": {"int": 0}}, "states": {
            "S_Init": state([act("KLInitState")], {"FINISHED": "S_Empty"}),
            "S_Empty": state([act("SetActive", target="Empty", active=True),
                              act("SetActive", target="Turning", active=False),
                              act("KLItemDrop", fsmName="GearShaft", variableName="itemId", Event="Accept")],
                             {"Accept": "S_Fit"}),
            "S_Fit": state([act("KLAudioPlay", audioClip="Pkm002"), act("JPushAnswer", nodeIndex=9),
                            send("Open", "/Level/Stage2/StairHatch")], {"FINISHED": "S_Turning"}),
            "S_Turning": state([act("SetActive", target="Empty", active=False),
                                act("SetActive", target="Turning", active=True)]),
        }}},
    box(1.6, 1.6),
], [obj("Empty", None, [sprite("Sprites/Props/gear_shaft_empty", 2)]),
    obj("Turning", None, [sprite("Sprites/Props/gear_shaft_turning", 2)], active=False)])

stage1 = obj("Stage1", None, [], [
    obj("Room", (0, 0), [sprite("Sprites/Rooms/clockwork", 0)]),
    painting,
    pickup("Pickup_Gear", (0, 1.9), 2121, "item_gear", 8, scale=0.8, order=6),
    shaft,
])

# ---- stage 2: the tool chest's packing board (3 lines x 4 cells) and the gallery door ----
CELL = 0.6
pieces = [  # name, shape, sprite, start (board space), bounding box in cells
    ("P0", 6, "piece_shape7", (-1.3, -2.0), (4, 2)),
    ("P1", 5, "piece_shape6", (0.5, -2.0), (2, 2)),
    ("P2", 3, "piece_shape4", (-2.0, -3.2), (1, 2)),
    ("P3", 0, "piece_shape1", (-0.8, -3.2), (1, 1)),
]
board = obj("ToolBoard", (S2 - 0.3, 1.4), [
    fsm("ToolBoard", "S_Play", {
        "S_Play": state([act("KLInitState")]),
        "S_Win": state([act("KLAudioPlay", audioClip="Phc003"),
                        send("Revealed", "/Level/Stage2/Pickup_Striker")]),
    }),
    sprite("Sprites/Props/tool_chest", 1),
    box(4 * CELL, 3 * CELL),
    {"type": "JBoardManager_Normal", "boardIndex": 22, "lineSize": 3, "rowSize": 4,
     "beginPos": [-1.5 * CELL, -CELL, 0], "pieceSizeH": CELL, "pieceSizeV": CELL,
     "dragMin": [-2.8, -3.6], "dragMax": [2.9, 2.6],
     "JPieceComAry": [f"Level/Stage2/ToolBoard/{p[0]}" for p in pieces]},
], [obj(name, pos, [sprite(f"Sprites/Props/{spr}", 3), box(w * CELL - 0.04, h * CELL - 0.04),
                    {"type": "JPieceCom_Normal", "shapeType": shape}])
    for name, shape, spr, pos, (w, h) in pieces])

hatch = obj("StairHatch", (S2 + 2.2, -0.72), [
    fsm("StairHatch", "S_Init", {
        "S_Init": state([act("KLInitState")], {"FINISHED": "S_Shut"}),
        "S_Shut": state([act("SetActive", target="Closed", active=True),
                         act("SetActive", target="Open", active=False)],
                        {"OnClick": "S_Locked", "Open": "S_Opening"}),
        "S_Locked": state([act("JDialog_Event", DialogID=3102, Event="Told")],
                          {"Told": "S_Shut", "Open": "S_Opening"}),
        "S_Opening": state([act("KLAudioPlay", audioClip="Psk009")], {"FINISHED": "S_Open"}),
        "S_Open": state([act("SetActive", target="Closed", active=False),
                         act("SetActive", target="Open", active=True)], {"OnClick": "S_Leave"}),
        "S_Leave": state([act("JLoadScene", SceneID=3)], {"FINISHED": "S_Open"}),
    }),
    {"type": "FsmClickForwarder", "fsm": "StairHatch"},
    box(1.7, 2.9),
], [obj("Closed", None, [sprite("Sprites/Props/stair_hatch_closed", 1)]),
    obj("Open", None, [sprite("Sprites/Props/stair_hatch_open", 1)], active=False)])

stage2 = obj("Stage2", None, [], [
    obj("Room", (S2, 0), [sprite("Sprites/Rooms/clockwork_chest", 0)]),
    board,
    pickup("Pickup_Striker", (S2 - 0.3, 1.4), 2122, "item_flint_striker", 10, scale=0.8, order=12),
    hatch,
])

scene = {"objects": [
    camera(),
    obj("LevelStart", None, [fsm("LevelStart", "S_Show", {"S_Show": state([act("JShowUI")])})]),
    story(3101),
    obj("Level", None, [{"type": "LevelScene", "m_TotalStage": 2, "m_CurStage": 1}], [stage1, stage2]),
]}
write("content/Scenes/Level2_2.json", scene)
