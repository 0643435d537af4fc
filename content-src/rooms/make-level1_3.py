#!/usr/bin/env python3
"""Writes content/Scenes/Level1_3.json, the watch room, from the layout below
(design pixels of the 640x1136 stage picture, centres; see Level1_3.md)."""
import os

import roomkit
from roomkit import act, box, click, fsm, local, node as obj, send, show, st, world, write

ROOT = os.path.join(os.path.dirname(__file__), '..', '..')


def sprite(path, order, **kw):
    return roomkit.sprite('Sprites/' + path, order, **kw)


pickup = roomkit.sized_pickup

S1 = 'Level/Stage1/'
S2 = 'Level/Stage2/'

# ---- stage 1: the chart table --------------------------------------------------------------

# The flag cards, two rows of four; equal flags are pairs.
FLAGS = {1: 'red', 2: 'blue', 3: 'check', 6: 'green'}
DEAL = [1, 3, 2, 6, 2, 6, 3, 1]
cards = []
for i, t in enumerate(DEAL):
    col, row = i % 4, i // 4
    cards.append(obj(f'Card{i}', local(-165 + 110 * col, -55 + 110 * row), [
        sprite('Props/watch_card_back', 6),
        box(0.8, 1.04),
        {'type': 'JTurnBrandItem', 'tbType': t, 'turnBrand': f'Sprites/Props/watch_card_flag_{FLAGS[t]}',
         'audioName': 'Pct006'}]))
flag_cards = obj('FlagCards', world(320, 705), [
    fsm('FlagCards', 'S_Init', {
        'S_Init': st([act('KLInitState')], FINISHED='S_Play'),
        'S_Play': st(),
        'S_Win': st([act('KLAudioPlay', audioClip='Phc003'), act('JPushAnswer', nodeIndex=11),
                     send('Revealed', '/' + S1 + 'Pickup_SignalPlug'), act('Wait', seconds=1.0, event='Done')],
                    Done='S_Solved'),
        'S_Solved': st([show('Cards', False)]),
    }),
    {'type': 'JTurnBrandManager'}], [obj('Cards', None, [], cards)])

# The tide tray: a 5x5 grid, cell 40 px; cell (0, 0) is 80 px left of and below the tray's centre.
TRAY = (450, 330)
holes = [('blue', 'Props/watch_hole_blue'), ('green', 'Props/watch_hole_green'), ('gold', 'Props/watch_hole_gold')]
balls = ['Props/watch_ball_1', 'Props/watch_ball_2', 'Props/watch_ball_3']
looks = lambda order: [obj(f'Look{k}', None, [sprite(b, order)]) for k, b in enumerate(balls)]
templates = obj('Templates', None, [], [
    obj('Ball', None, [], looks(7)),
    *[obj('Hole_' + n, None, [sprite(p, 5)], looks(6)) for n, p in holes],
    obj('Rock', None, [sprite('Props/watch_rock', 5)]),
], active=False)
marks = ['Props/watch_mark_blue', 'Props/watch_mark_green', 'Props/watch_mark_gold']
row_slots = [obj(f'Slot{k}', local(-40 + 40 * k, -152), [sprite('Props/watch_row_slot', 5)],
                 [obj(f'Mark{j}', None, [sprite(m, 6)]) for j, m in enumerate(marks)]) for k in range(3)]
buttons = []
for name, d, x, rot in [('Left', 2, 375, 90), ('Up', 0, 425, 0), ('Down', 1, 475, 180), ('Right', 3, 525, -90)]:
    buttons.append(obj('Btn' + name, local(x - TRAY[0], 490 - TRAY[1]), [
        {'type': 'JBallHoleButton', 'manager': S1 + 'TideTray/Grid', 'dir': d}, box(0.5, 0.5)],
        [obj('Look', None, [sprite('Props/watch_button_' + name.lower(), 6)])]))
tide_tray = obj('TideTray', world(*TRAY), [
    fsm('TideTray', 'S_Init', {
        'S_Init': st([act('KLInitState')], FINISHED='S_Play'),
        'S_Play': st(),
        # A wrong order: the row and the tray go back to the start.
        'S_Lose': st([act('KLAudioPlay', audioClip='Pcw007'),
                      act('SendMessage', target='/' + S1 + 'TideTray/Row', message='ResetFunc')],
                     FINISHED='S_Play'),
        'S_Win': st([act('KLAudioPlay', audioClip='Phc003'), act('JPushAnswer', nodeIndex=12),
                     send('Revealed', '/' + S1 + 'Pickup_ValveWheel')], FINISHED='S_Solved'),
        'S_Solved': st(),
    }),
    {'type': 'JGamePlayContext', 'playType': 3, 'mtIndex': 41, 'audioName': 'Plg030'}], [
    obj('Frame', None, [sprite('Props/watch_tray', 3)]),
    templates,
    obj('Grid', local(-80, 80), [{'type': 'JBallHoleManager', 'rowNum': 5, 'lineNum': 5, 'gridItemSize': 0.4,
                                  'ballMoveSpeed': 4, 'ballPref': S1 + 'TideTray/Templates/Ball',
                                  'holePrefs': [S1 + 'TideTray/Templates/Hole_' + n for n, _ in holes],
                                  'barrierPref': S1 + 'TideTray/Templates/Rock'}]),
    obj('Row', None, [{'type': 'JGamePlayCell', 'index': 0, 'isResponseClick': False},
                      {'type': 'BallHoleAddtion', 'qiuRoots': [S1 + f'TideTray/Row/Slot{k}' for k in range(3)]}],
        row_slots),
    *buttons])

stage1 = obj('Stage1', None, [], [
    obj('Room', world(320, 568), [sprite('Rooms/watch_room', 0)]),
    obj('TideChart', world(130, 330), [sprite('Props/watch_tide_chart', 2)]),
    tide_tray,
    flag_cards,
    pickup('Pickup_SignalPlug', 1141, 'Items/item_signal_plug', (560, 880), 0.72),
    pickup('Pickup_ValveWheel', 1142, 'Items/item_valve_wheel', (130, 530), 0.8),
])

# ---- stage 2: the pipe wall and the signal board -----------------------------------------

drop_var = {'itemId': {'int': 0}}
oil_valve = obj('OilValve', world(110, 331, 2), [
    fsm('OilValve', 'S_Init', {
        'S_Init': st([act('KLInitState')], FINISHED='S_Bare'),
        'S_Bare': st([show('Wheel', False),
                      act('KLItemDrop', fsmName='OilValve', variableName='itemId', Event='Accept')],
                     Accept='S_Fit', OnClick='S_NoWheel'),
        'S_NoWheel': st([act('JPopUp', popUpID=2201)], FINISHED='S_Bare'),
        'S_Fit': st([act('KLAudioPlay', audioClip='Plg031'), act('JPushAnswer', nodeIndex=13), show('Wheel'),
                     send('Fitted', '/' + S2 + 'ValveRow')], FINISHED='S_Fitted'),
        'S_Fitted': st([show('Wheel')]),
    }, drop_var), click('OilValve'), box(0.9, 0.9)], [
    obj('Socket', None, [sprite('Props/watch_socket', 3)]),
    obj('Wheel', None, [sprite('Props/watch_wheel_fitted', 4)], active=False)])

# Four valves; a tap turns a valve and its neighbours. Start shut-open-shut-open... as below.
VALVE_INIT = [1, 0, 1, 0]
CHAINS = [[1], [0, 2], [1, 3], [2]]
valves = []
for i in range(4):
    valves.append(obj(f'V{i}', local(100 * i, 0), [
        {'type': 'GamePlayAdditon_ToggleObj', 'objArray': [S2 + f'ValveRow/Switches/V{i}/Shut', S2 + f'ValveRow/Switches/V{i}/Open'],
         'isHideForegoing': True},
        {'type': 'JChainDriveItem', 'addtion': S2 + f'ValveRow/Switches/V{i}',
         'chainAry': [S2 + f'ValveRow/Switches/V{c}' for c in CHAINS[i]]}], [
        # The start look is drawn from the start value; the scene shows both shut.
        obj('Shut', None, [sprite('Props/watch_valve_shut', 4)]),
        obj('Open', None, [sprite('Props/watch_valve_open', 4)], active=False),
        obj('Hit', None, [box(0.7, 0.9)], active=False)]))
valve_row = obj('ValveRow', world(220, 308, 2), [
    fsm('ValveRow', 'S_Init', {
        'S_Init': st([act('KLInitState')], FINISHED='S_Stuck'),
        'S_Stuck': st([show(f'Switches/V{i}/Hit', False) for i in range(4)], Fitted='S_Play'),
        'S_Play': st([show(f'Switches/V{i}/Hit') for i in range(4)]),
        'S_Win': st([act('KLAudioPlay', audioClip='Phc003'), act('JPushAnswer', nodeIndex=14),
                     send('Ready', '/' + S2 + 'OilFeed')], FINISHED='S_Solved'),
        'S_Solved': st([show('Switches', False), show('OpenRow')]),
    }),
    {'type': 'JChainDriveManager', 'initAry': VALVE_INIT, 'answerAry': [1, 1, 1, 1]}], [
    obj('Switches', None, [], valves),
    obj('OpenRow', None, [], [obj(f'Open{i}', local(100 * i, 0), [sprite('Props/watch_valve_open', 4)])
                              for i in range(4)], active=False)])

oil_feed = obj('OilFeed', world(560, 450, 2), [
    fsm('OilFeed', 'S_Init', {
        'S_Init': st([act('KLInitState')], FINISHED='S_Shut'),
        'S_Shut': st([show('Flow', False)], OnClick='S_TellShut', Ready='S_Ready'),
        'S_TellShut': st([act('JPopUp', popUpID=2202)], FINISHED='S_Shut'),
        'S_Ready': st([show('Flow', False),
                       act('KLItemDrop', fsmName='OilFeed', variableName='itemId', Event='Accept')],
                      Accept='S_Fill', OnClick='S_TellReady'),
        'S_TellReady': st([act('JPopUp', popUpID=2203)], FINISHED='S_Ready'),
        'S_Fill': st([act('KLAudioPlay', audioClip='Pdj004'), act('JPushAnswer', nodeIndex=15), show('Flow'),
                      send('Oil', '/' + S2 + 'SignalBoard')], FINISHED='S_Full'),
        'S_Full': st([show('Flow')]),
    }, drop_var), click('OilFeed'), box(1.1, 1.5)], [
    obj('Funnel', None, [sprite('Props/watch_oil_feed', 3)]),
    obj('Flow', local(0, -200), [sprite('Props/watch_oil_flow', 2)], active=False)])

# The signal board's nodes: heads on top, twins below (each reachable only from the node above
# it), free nodes between.
HEADS = ['square', 'triangle', 'circle', 'cross']
TWINS = ['circle', 'square', 'cross', 'triangle']
SHAPE = {'square': 1, 'triangle': 2, 'circle': 3, 'cross': 4}
N = S2 + 'SignalBoard/Nodes/'
nodes = []
for c in range(4):
    x = -150 + 100 * c
    nodes.append(obj(f'Head{c}', local(x, -95), [
        sprite(f'Props/watch_node_{HEADS[c]}', 6), box(0.56, 0.56),
        {'type': 'JPonitLineItem', 'plHeadNodeType': SHAPE[HEADS[c]], 'headChoose': N + f'Head{c}/Glow'}],
        [obj('Glow', None, [sprite('Props/watch_node_glow', 7)], active=False)]))
for c in range(4):
    nodes.append(obj(f'Mid{c}', local(-150 + 100 * c, -5), [
        sprite('Props/watch_node', 6), box(0.56, 0.56),
        {'type': 'JPonitLineItem', 'relevItemAry': [N + f'Twin{c}']}]))
for c in range(4):
    nodes.append(obj(f'Twin{c}', local(-140 + 100 * c, 85), [
        sprite(f'Props/watch_node_{TWINS[c]}', 6), box(0.56, 0.56),
        {'type': 'JPonitLineItem', 'plHeadNodeType': SHAPE[TWINS[c]], 'isLimited': True,
         'headChoose': N + f'Twin{c}/Glow'}],
        [obj('Glow', None, [sprite('Props/watch_node_glow', 7)], active=False)]))

board_states = {
    'S_Init': st([act('KLInitState')], FINISHED='S_Dark'),
    'S_Dark': st([show('Plug', False), show('Nodes', False), show('Lamp', False),
                  act('KLItemDrop', fsmName='SignalBoard', variableName='itemId', Event='Accept')],
                 Accept='S_Plugged', Oil='S_DarkOil', OnClick='S_TellSocket'),
    'S_TellSocket': st([act('JPopUp', popUpID=2204)], FINISHED='S_Dark'),
    'S_DarkOil': st([show('Plug', False), show('Nodes', False), show('Lamp', False),
                     act('KLItemDrop', fsmName='SignalBoard', variableName='itemId', Event='Accept')],
                    Accept='S_Wake', OnClick='S_TellSocketOil'),
    'S_TellSocketOil': st([act('JPopUp', popUpID=2204)], FINISHED='S_DarkOil'),
    # Left its drop state, the board refuses ray casts: taps reach it through its child.
    'S_Plugged': st([act('KLAudioPlay', audioClip='Plg031'), show('Plug'), show('Nodes', False), show('Tap')],
                    Oil='S_Wake', Tapped='S_TellOil'),
    'S_TellOil': st([act('JPopUp', popUpID=2205)], FINISHED='S_Plugged'),
    'S_Wake': st([show('Tap', False), show('Plug'), show('Nodes'),
                  act('JDialog_Event', DialogID=2202, Event='Told')], Told='S_Live'),
    'S_Live': st([show('Plug'), show('Nodes')], Solved='S_Lit'),
    'S_Lit': st([act('KLAudioPlay', audioClip='Phc003'), act('JPushAnswer', nodeIndex=16), show('Lamp'),
                 send('Lit', '/' + S2 + 'Trapdoor')], FINISHED='S_Done'),
    'S_Done': st([show('Plug'), show('Nodes', False), show('Lamp')]),
}
signal_board = obj('SignalBoard', world(320, 760, 2), [
    fsm('SignalBoard', 'S_Init', board_states, drop_var), click('SignalBoard'), box(4.4, 3.2)], [
    obj('Board', None, [sprite('Props/watch_board_dark', 3)]),
    obj('Tap', None, [fsm('BoardTap', 'S_Wait', {
        'S_Wait': st(OnClick='S_Tap'),
        'S_Tap': st([send('Tapped', '/' + S2 + 'SignalBoard')], FINISHED='S_Wait')}),
        click('BoardTap'), box(4.4, 3.2)], active=False),
    obj('Plug', local(180, 139), [sprite('Props/watch_board_plug', 4)], active=False),
    obj('Lamp', local(0, 138), [sprite('Props/watch_board_lamp', 4)], active=False),
    obj('LineTemplate', None, [sprite('Props/watch_line', 5, drawMode=1, size=[1.0, 0.08]),
                               {'type': 'PointLineCom', 'speed': 3}], active=False),
    obj('Nodes', None, [
        fsm('Nodes', 'S_Play', {'S_Play': st(), 'S_Win': st([send('Solved', '/' + S2 + 'SignalBoard')])}),
        {'type': 'JPointLineManager', 'linePrefab': S2 + 'SignalBoard/LineTemplate'}], nodes, active=False)])

trapdoor = obj('Trapdoor', world(320, 205, 2), [
    fsm('Trapdoor', 'S_Init', {
        'S_Init': st([act('KLInitState')], FINISHED='S_Bolted'),
        'S_Bolted': st([show('Shut'), show('Open', False)], OnClick='S_TellBolted', Lit='S_Opening'),
        'S_TellBolted': st([act('JPopUp', popUpID=2206)], FINISHED='S_Bolted'),
        'S_Opening': st([act('KLAudioPlay', audioClip='Pkm002'), show('Shut', False), show('Open')],
                        FINISHED='S_Open'),
        'S_Open': st([show('Shut', False), show('Open')], OnClick='S_Climb'),
        'S_Climb': st([act('JPushAnswer', nodeIndex=17), act('JDialog_Event', DialogID=2203, Event='Told')],
                      Told='S_End'),
        # The chapter's end: recorded as finished (its card gets the seal), then the chapter
        # screen. Back to the open trapdoor at once: the state is saved, and a saved end
        # would leave the room again on every later visit (a finished card reopens it).
        'S_End': st([act('JChapterDone'), act('KLAudioPlay', audioClip='Psl010'),
                     act('JPopUp', popUpID=2207), act('JLoadSceneByName', SceneName='StageScene')],
                    FINISHED='S_Open'),
    }), click('Trapdoor'), box(2.2, 1.1)], [
    obj('Shut', None, [sprite('Props/watch_trapdoor_shut', 3)]),
    obj('Open', None, [sprite('Props/watch_trapdoor_open', 3)], active=False)])

stage2 = obj('Stage2', None, [], [
    obj('Room', world(320, 568, 2), [sprite('Rooms/watch_room_board', 0)]),
    oil_valve, valve_row, oil_feed, signal_board, trapdoor])

scene = {'objects': roomkit.opening(2201) + [
    obj('Level', None, [{'type': 'LevelScene', 'm_TotalStage': 2, 'm_CurStage': 1}], [stage1, stage2]),
]}

if __name__ == '__main__':
    write(os.path.join(ROOT, 'content', 'Scenes', 'Level1_3.json'), scene)
