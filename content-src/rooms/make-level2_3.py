#!/usr/bin/env python3
"""Writes content/Scenes/Level2_3.json, the lantern gallery (see Level2_3.md)."""
import math
import os

import roomkit
from roomkit import act, box, click, fsm, local, node as obj, send, show, st, world, write

here = os.path.dirname(os.path.abspath(__file__))


def sprite(path, order, **kw):
    return roomkit.sprite('Sprites/' + path, order, **kw)

S1, S2 = 'Level/Stage1/', 'Level/Stage2/'
P = 'Props/'


def hits(paths, on):
    return [show(p + '/Hit', on) for p in paths]


def hit(w, h):
    return obj('Hit', None, [box(w, h)], active=False)


# ---- stage 1: the gallery ----------------------------------------------------------------
# Storm shutters over the three windows: press each once (a second press starts over).
shutters = []
SH = '/' + S1 + 'Shutters/'
for i, x in enumerate([95, 320, 545]):
    # Each shutter shows its own press; a second press on a shut one starts over, so every
    # shutter opens again.
    shutters.append(obj(f'S{i}', local(x - 320, 0), [
        {'type': 'JGamePlayCell', 'index': i},
        fsm(f'S{i}', 'S_Open', {
            'S_Open': st([show('Open'), show('Shut', False)], OnClick='S_Shut', Done='S_Done'),
            'S_Shut': st([show('Open', False), show('Shut')], OnClick='S_Again', Reopen='S_Open', Done='S_Done'),
            'S_Again': st([send('Reopen', SH + f'S{k}') for k in range(3) if k != i], FINISHED='S_Open'),
            'S_Done': st([show('Open', False), show('Shut')]),
        }), click(f'S{i}')], [
        obj('Open', None, [sprite(P + 'gallery_shutter_open', 3)]),
        obj('Shut', None, [sprite(P + 'gallery_shutter_shut', 3)], active=False),
        hit(1.5, 3.0)]))
spaths = [f'S{i}' for i in range(3)]
shutter_row = obj('Shutters', world(320, 270), [
    fsm('Shutters', 'S_Init', {
        'S_Init': st([act('KLInitState')], FINISHED='S_Stuck'),
        'S_Stuck': st(hits(spaths, False), Ready='S_Play'),
        'S_Play': st(hits(spaths, True)),
        'S_Win': st([act('KLAudioPlay', audioClip='Phc003'), act('JPushAnswer', nodeIndex=13),
                     send('Ready', '/' + S2 + 'BeamMirrors')], FINISHED='S_Solved'),
        'S_Solved': st(hits(spaths, False) + [send('Done', SH + f'S{i}') for i in range(3)]),
    }),
    {'type': 'JGamePlayContext', 'playType': 4, 'mtIndex': 42, 'audioName': 'Pct006'}], shutters)

# The pairing board: each ship to the flag of its sails.
SHIPS = ['red', 'blue', 'green']
FLAGS = ['blue', 'green', 'red']
BOARD = (290, 700)
nodes, lines = [], []
ship_at = {c: (-140, -90 + 90 * i) for i, c in enumerate(SHIPS)}
flag_at = {c: (140, -90 + 90 * i) for i, c in enumerate(FLAGS)}
for c in SHIPS:
    (x0, y0), (x1, y1) = ship_at[c], flag_at[c]
    ang = -math.degrees(math.atan2(y1 - y0, x1 - x0))
    lines.append(obj('Line_' + c, local((x0 + x1) / 2, (y0 + y1) / 2), [
        sprite(P + 'gallery_line', 4, drawMode=1, size=[round(math.hypot(x1 - x0, y1 - y0) / 100, 3), 0.06])],
        active=False, rot=round(ang, 2)))
B = S1 + 'ShipBoard/'
for side, at, name in [(True, ship_at, 'Ship'), (False, flag_at, 'Flag')]:
    for c in SHIPS:
        art = ('gallery_ship_' if side else 'gallery_flag_') + c
        nodes.append(obj(f'{name}_{c}', local(*at[c]), [
            sprite(P + art, 5), box(0.7, 0.6),
            {'type': 'JChooseItem_HighLight'},
            {'type': 'JCombinItem', 'group': SHIPS.index(c), 'isAnode': side, 'audioName': 'Pct006',
             'lines': [B + 'Lines/Line_' + c]}]))
ship_board = obj('ShipBoard', world(*BOARD), [
    fsm('ShipBoard', 'S_Init', {
        'S_Init': st([act('KLInitState')], FINISHED='S_Play'),
        'S_Play': st(),
        'S_Win': st([act('KLAudioPlay', audioClip='Phc003'), act('JPushAnswer', nodeIndex=11),
                     send('Open', '/' + S1 + 'GalleryDoor')], FINISHED='S_Solved'),
        'S_Solved': st([show('Lines'), ] + [show('Lines/Line_' + c) for c in SHIPS]),
    }),
    {'type': 'JCombinItemManager'}], [obj('Board', None, [sprite(P + 'gallery_board', 3)]),
                                     obj('Lines', None, [], lines)] + nodes)

door = obj('GalleryDoor', world(580, 700), [
    fsm('GalleryDoor', 'S_Init', {
        'S_Init': st([act('KLInitState')], FINISHED='S_Shut'),
        'S_Shut': st([act('KLCameraVisbleStageBox', Visble=False), show('Shut'), show('Open', False)],
                     OnClick='S_TellShut', Open='S_Opening'),
        'S_TellShut': st([act('JPopUp', popUpID=3201)], FINISHED='S_Shut'),
        'S_Opening': st([act('KLAudioPlay', audioClip='Pkm002')], FINISHED='S_Open'),
        'S_Open': st([act('KLCameraVisbleStageBox', Visble=True), show('Shut', False), show('Open')]),
    }), click('GalleryDoor'), box(1.2, 1.28)], [
    obj('Shut', None, [sprite(P + 'gallery_door_shut', 3)]),
    obj('Open', None, [sprite(P + 'gallery_door_open', 3)], active=False)])
for o in door.get('children', []):
    o.setdefault('transform', {})['scale'] = [0.4, 0.4, 1]

stage1 = obj('Stage1', None, [], [obj('Room', world(320, 568), [sprite('Rooms/gallery', 0)]),
                                  shutter_row, ship_board, door])

# ---- stage 2: the lamp room ------------------------------------------------------------------
M = S2 + 'MirrorDials/'
mirrors = [P + f'gallery_mirror_{k}' for k in range(4)]
dials = []
for i, x in enumerate([180, 320, 460]):
    dials.append(obj(f'D{i}', local(x - 320, 0), [
        sprite(mirrors[0], 5), box(0.8, 0.8),
        {'type': 'GamePlayAddtion_CutTexture', 'sps': ['Sprites/' + m for m in mirrors[:3]]},
        {'type': 'JGamePlayCell', 'index': i, 'isResponseClick': False, 'gamePlayAddtion': M + f'D{i}'},
        {'type': 'JExchangeItem_GameObject', 'chooseItem': M + 'Marker'}],
        [obj('Plate', local(0, 62), [sprite(mirrors[i], 4)])]))
for d in dials:
    d['children'][0].setdefault('transform', {})['scale'] = [0.45, 0.45, 1]
mirror_dials = obj('MirrorDials', world(320, 240, 2), [
    fsm('MirrorDials', 'S_Init', {
        'S_Init': st([act('KLInitState')], FINISHED='S_Play'),
        'S_Play': st(),
        'S_Lose': st(FINISHED='S_Play'),
        'S_Win': st([act('KLAudioPlay', audioClip='Phc003'), act('JPushAnswer', nodeIndex=12),
                     send('Ready', '/' + S1 + 'Shutters')], FINISHED='S_Solved'),
        'S_Solved': st(),
    }),
    {'type': 'JGamePlayContext', 'playType': 5, 'mtIndex': 41, 'audioName': 'Plg060'},
    {'type': 'JExchangeItemManager'}],
    dials + [obj('Marker', None, [sprite(P + 'watch_node_glow', 6, drawMode=1, size=[0.9, 0.9])], active=False)])

beams = []
for i, x in enumerate([220, 420]):
    beams.append(obj(f'B{i}', local(x - 320, 0), [
        sprite(mirrors[0], 5),
        {'type': 'GamePlayAddtion_CutTexture', 'sps': ['Sprites/' + m for m in mirrors]},
        {'type': 'JGamePlayCell', 'index': i, 'isUp': True, 'gamePlayAddtion': S2 + f'BeamMirrors/B{i}'}],
        [hit(0.8, 0.8)]))
bpaths = ['B0', 'B1']
beam = obj('BeamMirrors', world(320, 420, 2), [
    fsm('BeamMirrors', 'S_Init', {
        'S_Init': st([act('KLInitState')], FINISHED='S_Stuck'),
        'S_Stuck': st(hits(bpaths, False), Ready='S_Play'),
        'S_Play': st(hits(bpaths, True)),
        'S_Lose': st(FINISHED='S_Play'),
        'S_Win0': st(FINISHED='S_Won'),
        'S_Win1': st(FINISHED='S_Won'),
        'S_Won': st([act('KLAudioPlay', audioClip='Phc003'), act('JPushAnswer', nodeIndex=14),
                     send('Ready', '/' + S2 + 'BurrBox')], FINISHED='S_Solved'),
        'S_Solved': st(hits(bpaths, False)),
    }),
    {'type': 'JGamePlayContext', 'playType': 7, 'mtIndex': 43, 'audioName': 'Plg060'}],
    beams + [obj('Clue', local(0, 0), [sprite(P + 'gallery_mirror_1', 4)]),
             obj('Clue2', local(0, 50), [sprite(P + 'gallery_mirror_3', 4)])])
for c in beam['children'][-2:]:
    c['transform']['scale'] = [0.35, 0.35, 1]

# The burr box: a frees b; b frees c and d; c frees d. Taking d straight after b is a dead end.
PIECES = [('a', (0, -60), ['b']), ('b', (-60, 0), ['c', 'd']), ('c', (20, 30), ['d']), ('d', (70, -10), [])]
BX = S2 + 'BurrBox/'
pieces = [obj('P_' + n, local(*at), [sprite(P + 'gallery_burr_' + n, 5 + k),
                                    {'type': 'JLubanItem', 'lubanArray': [BX + 'P_' + f for f in frees]}],
              [hit(*{'a': (2.0, 0.4), 'b': (0.4, 1.6), 'c': (1.6, 0.4), 'd': (0.4, 1.2)}[n])])
          for k, (n, at, frees) in enumerate(PIECES)]
ppaths = ['P_' + n for n, _, _ in PIECES]
burr = obj('BurrBox', world(470, 700, 2), [
    fsm('BurrBox', 'S_Init', {
        'S_Init': st([act('KLInitState')], FINISHED='S_Stuck'),
        'S_Stuck': st(hits(ppaths, False), Ready='S_Play'),
        'S_Play': st(hits(ppaths, True)),
        'S_Lose': st([act('KLAudioPlay', audioClip='Pcw007')], FINISHED='S_Play'),
        'S_Win': st([act('KLAudioPlay', audioClip='Phc003'), act('JPushAnswer', nodeIndex=15),
                     send('Revealed', '/' + S2 + 'Pickup_Wick'), send('Revealed', '/' + S2 + 'Pickup_Matches')],
                    FINISHED='S_Solved'),
        'S_Solved': st([show('Pieces', False)]),
    }),
    {'type': 'JLubanLockManager', 'tColor': [0.45, 0.45, 0.5, 1], 'audio': 'Pct006'}],
    [obj('Base', None, [sprite(P + 'gallery_burr_box', 4)]), obj('Pieces', local(0, -20), [], pieces)])
# The lock's manager collects the pieces below it; their paths include the Pieces folder.
for p in pieces:
    p['components'][1]['lubanArray'] = [x.replace(BX, BX + 'Pieces/') for x in p['components'][1]['lubanArray']]
ppaths = ['Pieces/' + p for p in ppaths]
burr['components'][0]['machine']['states']['S_Stuck'] = st(hits(ppaths, False), Ready='S_Play')
burr['components'][0]['machine']['states']['S_Play'] = st(hits(ppaths, True))

drop_var = {'itemId': {'int': 0}}
lamp = obj('LampWick', world(170, 650, 2), [
    fsm('LampWick', 'S_Init', {
        'S_Init': st([act('KLInitState')], FINISHED='S_Empty'),
        'S_Empty': st([show('Wick', False), show('Flame', False), show('LampFlame', False),
                       act('KLItemDrop', fsmName='LampWick', variableName='itemId', Event='Accept')],
                      Accept='S_Fit', OnClick='S_TellEmpty'),
        'S_TellEmpty': st([act('JPopUp', popUpID=3202)], FINISHED='S_Empty'),
        'S_Fit': st([act('KLAudioPlay', audioClip='Pct006'), act('JPushAnswer', nodeIndex=16)], FINISHED='S_Wick'),
        # The empty holder takes only the wick and the fitted wick only the light: each has a
        # target name of its own (the lamp, then its child `LampFlame` over it), so the lit
        # match dropped on the empty holder goes back into the bag instead of standing in
        # for the wick.
        'S_Wick': st([show('Wick'), show('Flame', False), show('LampFlame'),
                      act('KLItemDrop', target='LampFlame', Event='Accept')],
                     Accept='S_Light', OnClick='S_TellWick'),
        'S_TellWick': st([act('JPopUp', popUpID=3203)], FINISHED='S_Wick'),
        'S_Light': st([show('LampFlame', False), act('KLAudioPlay', audioClip='Phc003'), act('JPushAnswer', nodeIndex=17),
                       act('JDialog_Event', DialogID=3202, Event='Told')], Told='S_Lit'),
        # A target that has left its drop state refuses ray casts: the lit lamp is tapped
        # through a child of its own.
        'S_Lit': st([show('Wick'), show('Flame'), show('Tap')], Tapped='S_Ending'),
        'S_Ending': st([show('Tap', False), act('JPushAnswer', nodeIndex=18), act('Wait', seconds=0.5, event='Go')],
                       Go='S_Leave'),
        # Back to the lit lamp once the ending is asked for: the state is saved, and a
        # saved leave would start the ending again on every later visit.
        'S_Leave': st([act('SendEvent', event='Go', target={'object': '/Ending'})], FINISHED='S_Lit'),
    }, drop_var), click('LampWick'), box(2.0, 2.6)], [
    obj('Lamp', None, [sprite(P + 'gallery_lamp', 3)]),
    obj('Wick', local(0, 40), [sprite(P + 'gallery_lamp_wick', 4)], active=False),
    obj('Flame', local(0, -20), [sprite(P + 'gallery_lamp_flame', 5)], active=False),
    obj('LampFlame', None, [box(2.0, 2.6)], active=False),
    obj('Tap', None, [fsm('LampTap', 'S_Wait', {
        'S_Wait': st(OnClick='S_Tap'),
        'S_Tap': st([send('Tapped', '/' + S2 + 'LampWick')], FINISHED='S_Wait')}),
        click('LampTap'), box(1.6, 2.2)], active=False)])


def pickup(name, item, art, pos, size):
    return roomkit.sized_pickup(name, item, art, pos, size, 2)


stage2 = obj('Stage2', None, [], [
    obj('Room', world(320, 568, 2), [sprite('Rooms/lamp_room', 0)]),
    mirror_dials, beam, burr, lamp,
    pickup('Pickup_Wick', 2141, 'Items/item_wick', (420, 880), 0.72),
    pickup('Pickup_Matches', 2143, 'Items/item_matches', (530, 880), 0.72)])

scene = {'objects': roomkit.opening(3201) + [
    # The ending is level 4 of the chapter.
    obj('Ending', None, [fsm('Ending', 'S_Wait', {
        'S_Wait': st(Go='S_Go'),
        'S_Go': st([act('JLoadScene', SceneID=4)]),
    })]),
    obj('Level', None, [{'type': 'LevelScene', 'm_TotalStage': 2, 'm_CurStage': 1}], [stage1, stage2]),
]}
write(os.path.join(here, '..', '..', 'content', 'Scenes', 'Level2_3.json'), scene)
