"""Small helpers the room scripts share: objects, sprites, machines and pick-ups
written as the scene format has them."""
import json


def obj(name, pos=None, comps=None, children=None, scale=None, active=True, tag=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    t = {}
    if pos is not None:
        t["position"] = [round(pos[0], 4), round(pos[1], 4), 0]
    if scale is not None:
        t["scale"] = [scale, scale, 1]
    if t:
        o["transform"] = t
    o["components"] = comps or []
    if children:
        o["children"] = children
    return o


def sprite(path, order=2):
    return {"type": "SpriteRenderer", "sprite": path, "sortingLayer": "Default", "sortingOrder": order}


def box(w, h, offset=None, trigger=False):
    c = {"type": "BoxCollider2D", "size": [w, h]}
    if offset:
        c["offset"] = offset
    if trigger:
        c["isTrigger"] = True
    return c


def fsm(name, start, states):
    return {"type": "Fsm", "name": name, "restartOnEnable": False,
            "machine": {"start": start, "states": states}}


def state(actions=None, transitions=None):
    s = {}
    if actions:
        s["actions"] = actions
    if transitions:
        s["transitions"] = transitions
    return s


def act(kind, **params):
    a = {"type": kind}
    a.update(params)
    return a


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
