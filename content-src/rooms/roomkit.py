"""Small helpers the room scripts share: stage points, objects, sprites,
machines and pick-ups written as the scene format has them, and the writer."""
import json

STAGE_GAP = 8.55  # stage k lies this many units right of stage k-1


def world(px, py, stage=1):
    """A stage's design pixel (640 x 1136, origin top left) as a world point."""
    return [round((px - 320) / 100 + STAGE_GAP * (stage - 1), 3), round((568 - py) / 100, 3), 0]


def local(dx, dy):
    """A design-pixel offset (y down) as a local offset."""
    return [round(dx / 100, 3), round(-dy / 100, 3), 0]


def node(name, pos=None, comps=(), children=(), *, active=True, rot=None, scale=None, tag=None,
         empty_comps=False):
    """An object with only what is set written (`empty_comps`: an empty
    component list too)."""
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    t = {}
    if pos is not None:
        t["position"] = pos
    if rot is not None:
        t["rotation"] = [0, 0, rot]
    if scale is not None:
        t["scale"] = [scale, scale, 1]
    if t:
        o["transform"] = t
    if comps or empty_comps:
        o["components"] = list(comps or [])
    if children:
        o["children"] = list(children)
    return o


def obj(name, pos=None, comps=None, children=None, scale=None, active=True, tag=None):
    """An object at a rounded 2D point; its component list is always written."""
    if pos is not None:
        pos = [round(pos[0], 4), round(pos[1], 4), 0]
    return node(name, pos, comps, children, active=active, scale=scale, tag=tag, empty_comps=True)


def sprite(path, order=2, color=None, **extra):
    c = {"type": "SpriteRenderer", "sprite": path, "sortingLayer": "Default", "sortingOrder": order}
    if color:
        c["color"] = color
    c.update(extra)
    return c


def box(w, h, offset=None, trigger=False):
    c = {"type": "BoxCollider2D", "size": [w, h]}
    if offset:
        c["offset"] = offset
    if trigger:
        c["isTrigger"] = True
    return c


def fsm(name, start, states, variables=None, restart=False):
    m = {"start": start, "states": states}
    if variables:
        m["variables"] = variables
    return {"type": "Fsm", "name": name, "restartOnEnable": restart, "machine": m}


def click(name):
    """Forwards the object's taps to its machine `name` as "OnClick"."""
    return {"type": "FsmClickForwarder", "fsm": name}


def state(actions=None, transitions=None):
    s = {}
    if actions:
        s["actions"] = list(actions)
    if transitions:
        s["transitions"] = transitions
    return s


def st(actions=None, **transitions):
    """A state with its transitions as keywords."""
    return state(actions, transitions)


def act(kind, **params):
    a = {"type": kind}
    a.update(params)
    return a


def show(target, on=True):
    return act("SetActive", target=target, active=on)


def send(event, path):
    return act("SendEvent", event=event, target={"object": path})


def pickup(name, pos, item, icon, node, got_path=None, scale=0.5, order=6):
    """A pick-up shown on "Revealed", taken by a tap; reports its node and tells
    got_path "Got"."""
    got = [act("JPushAnswer", nodeIndex=node)]
    if got_path:
        got.append(send("Got", got_path))
    return obj(name, pos, [fsm(name, "S_Hidden", {
        "S_Hidden": state([act("KLInitState"), act("SetActive", target="Sprite", active=False)],
                          {"Revealed": "S_Wait"}),
        "S_Wait": state([act("KLInitState"), act("SetActive", target="Sprite", active=True),
                         act("KLAddItem", ItemID=item, PickUpEvent="Picked")], {"Picked": "S_Got"}),
        "S_Got": state(got, {"FINISHED": "S_Taken"}),
        "S_Taken": state([act("SetActive", active=False)]),
    })], [obj("Sprite", scale=scale, comps=[sprite("Sprites/Items/" + icon, order), box(1.6, 1.6)])])


def sized_pickup(name, item, path, pos, size, stage=1):
    """A pick-up drawn at `size` units, shown on "Revealed" and taken by a tap
    (`path` under Sprites/, `pos` a design pixel of `stage`)."""
    return node(name, world(*pos, stage), [fsm(name, "S_Hidden", {
        "S_Hidden": st([act("KLInitState"), show("Sprite", False)], Revealed="S_Wait"),
        "S_Wait": st([show("Sprite"), act("KLAddItem", ItemID=item, PickUpEvent="Picked")], Picked="S_Taken"),
        "S_Taken": st([act("SetActive", active=False)]),
    })], [node("Sprite", None, [sprite("Sprites/" + path, 8, drawMode=1, size=[size, size]), box(size, size)])])


def opening(dialog):
    """The camera, the level's UI and `dialog` told once, on the first visit,
    as the tap rooms begin."""
    return [
        node("Main Camera", [0, 0, -10], [{"type": "Camera", "orthographicSize": 5.68,
                                           "backgroundColor": [0.05, 0.07, 0.13, 1]}], tag="MainCamera"),
        node("LevelStart", None, [fsm("LevelStart", "S_Show", {"S_Show": st([act("JShowUI")])})]),
        node("Story", None, [fsm("Story", "S_Arrive", {
            "S_Arrive": st([act("KLInitState"), act("Wait", seconds=0.6, event="Go")], Go="S_Tell"),
            "S_Tell": st([act("JDialog_Event", DialogID=dialog, Event="Told")], Told="S_Told"),
            "S_Told": st(),
        })]),
    ]


def camera():
    return obj("Main Camera", None, [{"type": "Camera", "orthographicSize": 5.68,
                                      "backgroundColor": [0.05, 0.07, 0.13, 1]}]) | {
        "tag": "MainCamera", "transform": {"position": [0, 0, -10]}}


def story(dialog):
    """Tells `dialog` once, on the first visit."""
    return obj("Story", None, [fsm("Story", "S_Arrive", {
        "S_Arrive": state([act("KLInitState"), act("Wait", seconds=0.6, event="Go")], {"Go": "S_Tell"}),
        "S_Tell": state([act("JDialog_Event", DialogID=dialog, Event="Told")], {"Told": "S_Told"}),
        "S_Told": state([act("KLInitState")]),
    })])


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")
