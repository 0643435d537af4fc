#!/usr/bin/env python3
"""Writes content/Scenes/Level1_2.json, "The Oil Store" (design: Level1_2.md), and the
weights' templates under content/Prefabs/Level1_2/. Run from the repository root."""
from roomkit import act, box, camera, fsm, obj, pickup, send, sprite, state, story, write

S2 = 8.55  # stage 2 lies this far right of stage 1

# ---- stage 1: the counterweight rack (Tower of Hanoi) and its drawer ----
pegs = [obj(f"Peg{i}", (x, -0.86), [box(1.5, 2.3, [0, 0.95])]) for i, x in enumerate((-1.6, 0, 1.6))]
rack = obj("WeightRack", (0, 1.9), [
    fsm("WeightRack", "S_Play", {
        "S_Play": state([act("KLInitState")]),
        "S_Win": state([act("KLInitState"), act("KLAudioPlay", audioClip="Pkm002"),
                        send("Open", "/Level/Stage1/RackDrawer")]),
    }),
    {"type": "JHanoiManager", "itemOffset": 0.27, "initColumnIndex": 0,
     "prefabArray": [f"Prefabs/Level1_2/weight_{i}" for i in range(4)],
     "pillarRootPos": [f"Level/Stage1/WeightRack/Peg{i}" for i in range(3)],
     "audioName": "Pct006"},
], [obj("Frame", None, [sprite("Sprites/Props/weight_rack", 2)])] + pegs)

drawer = obj("RackDrawer", (0, -0.1), [fsm("RackDrawer", "S_Closed", {
    "S_Closed": state([act("KLInitState"), act("SetActive", target="Closed", active=True),
                       act("SetActive", target="Open", active=False)], {"Open": "S_Opening"}),
    "S_Opening": state([act("KLAudioPlay", audioClip="Pct006"),
                        send("Revealed", "/Level/Stage1/Pickup_Funnel")], {"FINISHED": "S_Open"}),
    "S_Open": state([act("KLInitState"), act("SetActive", target="Closed", active=False),
                     act("SetActive", target="Open", active=True)]),
})], [obj("Closed", None, [sprite("Sprites/Props/rack_drawer_closed", 2)]),
      obj("Open", (0, -0.15), [sprite("Sprites/Props/rack_drawer_open", 2)], active=False)])

stage1 = obj("Stage1", None, [], [
    obj("Room", (0, 0), [sprite("Sprites/Rooms/oil_store", 0)]),
    rack, drawer,
    pickup("Pickup_Funnel", (0, -0.3), 1121, "item_funnel", 7, "/OilRecipe", scale=0.55),
])

# ---- stage 2: the crate tray (sliding blocks), the store door and its gauge ----
CELL = 0.7
def block(name, sprite_path, cell, w, h, horizontal, tag=None):
    return obj(name, ((cell[0] + w / 2) * CELL, (cell[1] + h / 2) * CELL), [
        {"type": "Rigidbody2D", "bodyType": 1, "gravityScale": 0},
        box(w * CELL - 0.06, h * CELL - 0.06),
        sprite(sprite_path, 3),
        {"type": "JBlock_Dir", "initIndexInGrid": list(cell), "width": w, "height": h,
         "isHorizontal": horizontal, "isVertical": not horizontal},
    ], tag=tag)

def wall(name, pos, w, h):
    return obj(name, pos, [{"type": "Rigidbody2D", "bodyType": 2}, box(w, h)])

tray = obj("CrateTray", (S2 - 2.6, 1.0), [
    fsm("CrateTray", "S_Play", {
        "S_Play": state([act("KLInitState")]),
        "S_Win": state([act("KLInitState"), act("SetActive", target="Can", active=False),
                        act("SendMessage", message="ShowHideRigidbody2D", argument=False),
                        send("Revealed", "/Level/Stage2/Pickup_OilCan")]),
    }),
    {"type": "JHrdManager", "origin": [0, 0], "cellSize": CELL, "grideSize": [4, 4],
     "maxCellsPerSecond": 20},
], [
    obj("Frame", (1.5, 1.35), [sprite("Sprites/Props/crate_tray", 1)]),
    wall("WallLeft", (-0.1, 1.4), 0.2, 3.2),
    wall("WallTop", (1.4, 2.9), 3.2, 0.2),
    wall("WallBottom", (1.4, -0.1), 3.2, 0.2),
    wall("WallRight", (2.9, 1.75), 0.2, 2.1),
    wall("Stopper", (3.55, 0.35), 0.2, 0.9),
    obj("Exit", (3.1, 0.35), [box(0.2, 0.5, trigger=True)], tag="Exit"),
    block("Can", "Sprites/Props/oil_can_block", (0, 0), 1, 1, True, tag="Main Block"),
    block("CrateA", "Sprites/Props/crate_h", (1, 2), 2, 1, True),
    block("CrateB", "Sprites/Props/crate_h", (2, 3), 2, 1, True),
    block("CrateC", "Sprites/Props/crate_v", (2, 0), 1, 2, False),
    block("CrateD", "Sprites/Props/crate_v", (3, 0), 1, 2, False),
])

door = obj("StoreDoor", (S2 + 2.0, -0.96), [
    # A start state that only records: a return to the start state is not
    # saved, so the shut door must be a state of its own.
    fsm("StoreDoor", "S_Init", {
        "S_Init": state([act("KLInitState")], {"FINISHED": "S_Shut"}),
        "S_Shut": state([act("SetActive", target="Closed", active=True),
                         act("SetActive", target="Open", active=False)],
                        {"OnClick": "S_Locked", "Unlock": "S_Opening"}),
        "S_Locked": state([act("JDialog_Event", DialogID=2102, Event="Told")],
                          {"Told": "S_Shut", "Unlock": "S_Opening"}),
        "S_Opening": state([act("KLAudioPlay", audioClip="Pkm002"), act("JPushAnswer", nodeIndex=10),
                            act("SetActive", target="Closed", active=False),
                            act("SetActive", target="Open", active=True),
                            act("JDialog_Event", DialogID=2103, Event="Told")], {"Told": "S_Open"}),
        "S_Open": state([act("SetActive", target="Closed", active=False),
                         act("SetActive", target="Open", active=True)], {"OnClick": "S_Leave"}),
        "S_Leave": state([act("JLoadScene", SceneID=3)], {"FINISHED": "S_Open"}),
    }),
    {"type": "FsmClickForwarder", "fsm": "StoreDoor"},
    box(2.2, 2.4, [0, -0.9]),
], [obj("Closed", None, [sprite("Sprites/Props/store_door_closed", 1)]),
    obj("Open", None, [sprite("Sprites/Props/store_door_open", 1)], active=False)], scale=0.8)

LINES = [0.43, -0.02, -0.47]
knobs = [obj(f"Knob{i}", (-0.9, y), [
    sprite("Sprites/Props/gauge_knob", 4), box(0.34, 0.38),
    {"type": "JPieceCom_Group", "originIndexX": i, "originIndexY": 0},
    {"type": "JGamePlayCell", "index": i, "isResponseClick": False},
]) for i, y in enumerate(LINES)]
gauge = obj("DoorGauge", (S2 + 2.0, -0.2), [
    fsm("DoorGauge", "S_Init", {
        "S_Init": state([act("KLInitState")], {"FINISHED": "S_Play"}),
        "S_Play": state(),
        "S_Lose": state([act("NextFrameEvent", event="Again")], {"Again": "S_Play"}),
        "S_Win": state([act("KLInitState"), act("KLAudioPlay", audioClip="Psk009"),
                        act("SendMessage", message="SetLocked", argument=True),
                        send("Unlock", "/Level/Stage2/StoreDoor")]),
    }),
    {"type": "JGamePlayContext", "playType": 5, "mtIndex": 21, "audioName": "Pct006"},
    {"type": "JBoardManager_Group", "boardIndex": 21, "beginAry": [[-0.9, y, 0] for y in LINES],
     "offsetValue": 0.2, "lengthAry": 10, "pieceCom": [f"Level/Stage2/DoorGauge/Knob{i}" for i in range(3)]},
], [obj("Plate", None, [sprite("Sprites/Props/gauge_plate", 3)])] + knobs, scale=0.8)

stage2 = obj("Stage2", None, [], [
    obj("Room", (S2, 0), [sprite("Sprites/Rooms/oil_store_back", 0)]),
    tray,
    pickup("Pickup_OilCan", (S2 + 0.75, 1.35), 1122, "item_oil_can", 8, "/OilRecipe", scale=0.55),
    door, gauge,
])

recipe = obj("OilRecipe", None, [fsm("OilRecipe", "S_None", {
    "S_None": state([act("KLInitState")], {"Got": "S_One"}),
    "S_One": state([act("KLInitState")], {"Got": "S_Filled"}),
    "S_Filled": state([act("KLInitState"), act("KLAudioPlay", audioClip="Phc003"),
                       act("JPushAnswer", nodeIndex=9)]),
})])

scene = {"objects": [
    camera(),
    obj("LevelStart", None, [fsm("LevelStart", "S_Show", {"S_Show": state([act("JShowUI")])})]),
    recipe,
    story(2101),
    obj("Level", None, [{"type": "LevelScene", "m_TotalStage": 2, "m_CurStage": 1}], [stage1, stage2]),
]}
write("content/Scenes/Level1_2.json", scene)
for i in range(4):
    write(f"content/Prefabs/Level1_2/weight_{i}.json",
          {"name": f"weight_{i}", "components": [sprite(f"Sprites/Props/weight_{i}", 4)]})
