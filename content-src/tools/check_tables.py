#!/usr/bin/env python3
"""Checks the content tables and settings under content/ before they ship.

    content-src/tools/check_tables.py [content folder]

Every table parses as an array of row objects with members of the right JSON
type, keys are unique, every language map carries all five codes, and the
rows' references resolve: recipes, dialogs, close-ups, icons, walkthrough
pictures, the channel table, the settings' sound names. Scene names that no
scene file has yet are listed as pending (scenes are written from the tables),
not failed. Exit status 1 when anything fails.
"""
import json
import os
import sys

CODES = {"zh-cn", "zh-hk", "en", "jp", "ko"}
INT, BOOL, TEXT, INTS, TEXTS, LANG, MAP = "int", "bool", "text", "int[]", "text[]", "lang map", "map"

# Member types per record; members not listed are reported (the shipped tables use only these).
RECORDS = {
    "BagItemVo": {"ID": INT, "IconUrl": TEXT, "IsUse": BOOL, "UseTarget": TEXTS, "ShowUrl": TEXT,
                  "DialogID": INT, "IsShowHCIcon": BOOL, "IsCanCombine": BOOL, "CombineItemID": INT,
                  "IsCanDecompose": BOOL, "DecomposeItemID": INT, "IsPile": BOOL, "NumPile": INT,
                  "Sound": TEXT, "CustomPrefab": TEXT, "Triggers": TEXTS, "LangTxt": LANG},
    "BagItemCombineVo": {"ID": INT, "ItemID": INT, "Items": INTS, "ItemNums": INTS},
    "LevelVo": {"ID": INT, "SceneUrl": TEXT, "AnswerID": INT, "LangTxt": LANG},
    "AnswerVo": {"id": INT, "TipImg": TEXT, "NodeID": INT, "GroupID": INT, "SublineID": INT, "LangTxt": LANG},
    "DialogVo": {"ID": INT, "HeadIndex": TEXT, "HeadUrl": TEXT, "LangTxt": LANG, "LangName": LANG},
    "MTAnswervo": {"ID": INT, "InitPosArray": INTS, "InitIntArray": INTS, "AnswerIntArray": INTS,
                   "SplitIntArray": INTS, "AnswerTypeCount": INT, "IsCheckATime": BOOL},
    "BallHoleVo": {"ID": INT, "ItemType": INT, "InitPos": INTS, "HoleDir": INT, "ItemPrefIndex": INT},
    "PopUpVo": {"ID": INT, "PopUpType": INT, "LangTxt": LANG},
    "ChannerlPlatformVo": {"Name": TEXT, "ClassName": TEXT, "ChannelCfgPath": TEXT},
    "ChannelInfoVo": {"ID": INT, "Type": INT, "Info": TEXT, "Others": MAP},
}
KEYS = {"BagItemVo": "ID", "BagItemCombineVo": "ID", "LevelVo": "ID", "DialogVo": "ID",
        "MTAnswervo": "ID", "BallHoleVo": "ID", "PopUpVo": "ID", "ChannerlPlatformVo": "Name",
        "ChannelInfoVo": "ID"}  # AnswerVo is grouped by NodeID; its row ids are checked for repeats too
SETTINGS = {
    "KLConfig": {"m_KLStageTransitionInterval": "number", "m_AudioRootPath": TEXT, "mTXAudio": TEXT,
                 "mPickupAudio": TEXT, "mBGMusic": TEXT, "mIsDialogRetract": BOOL, "mDefaultCoins": INT,
                 "mAnswerCoins": INT, "mSkipGameCoins": INT, "mVedioCoins": INT, "mProjCount": INT,
                 "mDefaultProjIndex": INT},
    "VTEngineConfig": {"m_ReferenceResolution": "number[2]", "m_ScreenAdaptationEnum": INT,
                       "m_UseEventSystem": BOOL, "m_CameraFar": "number", "m_AssemblyName": TEXT,
                       "m_LaunchClassName": TEXT, "CameraPosZ": "number"},
}


class Checker:
    def __init__(self, root):
        self.root = root
        self.errors = []
        self.pending = []

    def fail(self, where, why):
        self.errors.append(f"{where}: {why}")

    def exists(self, resource, exts):
        return any(os.path.isfile(os.path.join(self.root, resource + e)) for e in exts)

    def load(self, resource):
        path = os.path.join(self.root, resource + ".json")
        try:
            with open(path, encoding="utf-8") as f:
                return json.load(f)
        except FileNotFoundError:
            self.fail(resource, "missing")
        except (json.JSONDecodeError, UnicodeDecodeError) as e:
            self.fail(resource, f"does not parse: {e}")
        return None

    @staticmethod
    def is_type(value, kind):
        is_int = isinstance(value, int) and not isinstance(value, bool)
        if kind == INT:
            return is_int and -2**31 <= value < 2**31
        if kind == BOOL:
            return isinstance(value, bool)
        if kind == TEXT:
            return isinstance(value, str)
        if kind == "number":
            return (is_int or isinstance(value, float)) and not isinstance(value, bool)
        if kind == "number[2]":
            return isinstance(value, list) and len(value) == 2 and all(Checker.is_type(v, "number") for v in value)
        if kind == INTS:
            return isinstance(value, list) and all(Checker.is_type(v, INT) for v in value)
        if kind == TEXTS:
            return isinstance(value, list) and all(isinstance(v, str) for v in value)
        if kind in (LANG, MAP):
            return isinstance(value, dict) and all(isinstance(v, str) for v in value.values())
        raise ValueError(kind)

    def table(self, resource, record):
        rows = self.load(resource)
        if rows is None:
            return []
        if not isinstance(rows, list):
            self.fail(resource, "the top level must be an array of rows")
            return []
        columns, key = RECORDS[record], KEYS.get(record, "id")
        seen, good = set(), []
        for i, row in enumerate(rows):
            where = f"{resource}[{i}]"
            if not isinstance(row, dict):
                self.fail(where, "a row must be an object")
                continue
            ok = True
            for name, value in row.items():
                if name not in columns:
                    self.fail(where, f"{name}: not a column of {record}")
                elif not self.is_type(value, columns[name]):
                    self.fail(where, f"{name}: expected {columns[name]}")
                    ok = False
                elif columns[name] == LANG:
                    codes = set(value)
                    if codes != CODES:
                        missing, extra = sorted(CODES - codes), sorted(codes - CODES)
                        self.fail(where, f"{name}: missing {missing} extra {extra}")
                    for code, text in value.items():
                        if record != "DialogVo" and not text.strip():
                            self.fail(where, f"{name}.{code}: empty text")
            if key not in row:
                self.fail(where, f"no key {key}")
            elif row[key] in seen:
                self.fail(where, f"repeated key {key} {row[key]!r}")
            else:
                seen.add(row[key])
            if ok:
                good.append(row)
        return good

    def check_chapter(self, index, icons):
        c = str(index)
        items = {r["ID"]: r for r in self.table("Configs/BagItemCfg" + c, "BagItemVo")}
        recipes = {r["ID"]: r for r in self.table("Configs/BagItemCombineCfg" + c, "BagItemCombineVo")}
        levels = {r["ID"]: r for r in self.table("Configs/LevelCfg" + c, "LevelVo")}
        answers = self.table("Configs/AnswerCfg" + c, "AnswerVo")
        dialogs = {r["ID"]: r for r in self.table("Configs/DialogCfg" + c, "DialogVo")}
        self.table("Configs/MTAnswerCfg" + c, "MTAnswervo")
        self.table("Configs/ChannelDefualtCfg" + c, "ChannelInfoVo")

        for iid, it in items.items():
            where = f"Configs/BagItemCfg{c} item {iid}"
            if it.get("IconUrl") not in icons:
                self.fail(where, f"IconUrl {it.get('IconUrl')!r} is no sprite of Sprites/Items")
            if it.get("IsCanCombine") and it.get("CombineItemID") not in recipes:
                self.fail(where, f"CombineItemID {it.get('CombineItemID')} is no recipe of chapter {c}")
            if it.get("IsCanCombine") and iid not in recipes.get(it.get("CombineItemID"), {}).get("Items", []):
                self.fail(where, "combines by a recipe that does not list it")
            if it.get("DialogID", 0) > 0 and it["DialogID"] not in dialogs:
                self.fail(where, f"DialogID {it['DialogID']} is no dialog of chapter {c}")
            show = it.get("ShowUrl", "")
            if show and not self.exists("Prefabs/Feature/" + show, [".json"]):
                self.pending.append(f"close-up prefab Prefabs/Feature/{show} (item {iid}, chapter {c})")
            if it.get("CustomPrefab") and not self.exists(it["CustomPrefab"], [".json"]):
                self.fail(where, f"CustomPrefab {it['CustomPrefab']!r} does not exist")
        for rid, r in recipes.items():
            where = f"Configs/BagItemCombineCfg{c} recipe {rid}"
            if r.get("ItemID") not in items:
                self.fail(where, f"product {r.get('ItemID')} is no item of chapter {c}")
            if len(r.get("Items", [])) != len(r.get("ItemNums", [])):
                self.fail(where, "Items and ItemNums differ in length")
            for ing in r.get("Items", []):
                if ing not in items:
                    self.fail(where, f"ingredient {ing} is no item of chapter {c}")
        nodes = {a["NodeID"] for a in answers}
        for a in answers:
            where = f"Configs/AnswerCfg{c} row {a.get('id')}"
            img = a.get("TipImg", "")
            if img and not self.exists(img, [".png"]):
                self.fail(where, f"TipImg {img!r} does not exist")
        if answers and min(nodes) != 1:
            self.fail(f"Configs/AnswerCfg{c}", "a fresh chapter starts at node 1, which is missing")
        if 1 not in levels:
            self.fail(f"Configs/LevelCfg{c}", "no level 1")
        if 0 not in levels:
            self.fail(f"Configs/LevelCfg{c}", "no level 0: a reset chapter resumes at level 0")
        for lid, lv in levels.items():
            if lv.get("AnswerID", 0) and lv["AnswerID"] not in nodes:
                self.fail(f"Configs/LevelCfg{c} level {lid}", f"AnswerID {lv['AnswerID']} is no walkthrough node")
            scene = lv.get("SceneUrl", "")
            if not self.exists("Scenes/" + scene, [".json"]):
                self.pending.append(f"scene {scene} (level {lid}, chapter {c})")
        self.check_targets(c, items, levels)
        for did, d in dialogs.items():
            where = f"Configs/DialogCfg{c} dialog {did}"
            counts = {len(d.get("HeadIndex", "").split("|")), len(d.get("HeadUrl", "").split("|"))}
            for code in CODES:
                counts.add(len(d.get("LangTxt", {}).get(code, "").split("|")))
                counts.add(len(d.get("LangName", {}).get(code, "").split("|")))
                if any(not line.strip() for line in d.get("LangTxt", {}).get(code, "").split("|")):
                    self.fail(where, f"LangTxt.{code}: an empty line ends the dialog early")
            if len(counts) != 1:
                self.fail(where, "lines, names, heads and portraits differ in number")
            for url in d.get("HeadUrl", "").split("|"):
                if url and not self.exists(url, [".png"]):
                    self.fail(where, f"HeadUrl {url!r} does not exist")
        return items, levels, dialogs

    def scene_names(self, scene):
        """Object names of a scene file (children and nested objects included), or None."""
        path = os.path.join(self.root, "Scenes", scene + ".json")
        if not os.path.isfile(path):
            return None
        try:
            with open(path, encoding="utf-8") as f:
                doc = json.load(f)
        except (json.JSONDecodeError, UnicodeDecodeError) as e:
            self.fail("Scenes/" + scene, f"does not parse: {e}")
            return set()
        names, todo = set(), list(doc.get("objects", []) if isinstance(doc, dict) else [])
        while todo:
            obj = todo.pop()
            if isinstance(obj, dict):
                if isinstance(obj.get("name"), str):
                    names.add(obj["name"])
                todo.extend(obj.get("children", []) or [])
        return names

    def check_targets(self, c, items, levels):
        """UseTarget and Triggers name scene objects; a name not found fails once every scene of the chapter exists."""
        known, missing = set(), 0
        for scene in {lv.get("SceneUrl", "") for lv in levels.values()}:
            names = self.scene_names(scene)
            if names is None:
                missing += 1
            else:
                known |= names
        for iid, it in items.items():
            for target in it.get("UseTarget", []) + it.get("Triggers", []):
                if target in known:
                    continue
                if missing:
                    self.pending.append(f"drop target {target} (item {iid}, chapter {c})")
                else:
                    self.fail(f"Configs/BagItemCfg{c} item {iid}",
                              f"target {target!r} is in none of the chapter's scenes")

    def run(self):
        icons = {os.path.splitext(n)[0] for n in os.listdir(os.path.join(self.root, "Sprites/Items"))
                 if n.endswith(".png")}
        settings = {}
        for name, fields in SETTINGS.items():
            data = self.load("Settings/" + name)
            if not isinstance(data, dict):
                if data is not None:
                    self.fail("Settings/" + name, "expected an object")
                continue
            for field, kind in fields.items():
                if field not in data:
                    self.fail("Settings/" + name, f"{field}: missing")
                elif not self.is_type(data[field], kind):
                    self.fail("Settings/" + name, f"{field}: expected {kind}")
            for field in data:
                if field not in fields:
                    self.fail("Settings/" + name, f"{field}: not a setting")
            settings[name] = data
        kl = settings.get("KLConfig", {})
        count = kl.get("mProjCount", 3)
        if not 0 <= kl.get("mDefaultProjIndex", 0) < count:
            self.fail("KLConfig", "mDefaultProjIndex outside the chapters")
        root = kl.get("m_AudioRootPath", "")
        for field in ("mTXAudio", "mPickupAudio", "mBGMusic"):
            if field in kl and not self.exists(root + kl[field], [".ogg", ".wav"]):
                self.fail("KLConfig", f"{field}: no sound {root + kl[field]}")

        for c in range(count):
            self.check_chapter(c, icons)

        popups = {r["ID"]: r for r in self.table("Configs/PopUpCfg", "PopUpVo")}
        if 1002 not in popups:
            self.fail("Configs/PopUpCfg", "no row 1002 (the coin notice)")
        else:
            for code, text in popups[1002]["LangTxt"].items():
                if "##" not in text:
                    self.fail("Configs/PopUpCfg row 1002", f"LangTxt.{code}: no ## for the coin count")
        for pid, p in popups.items():
            if p.get("PopUpType") not in (0, 1):
                self.fail(f"Configs/PopUpCfg row {pid}", "PopUpType is neither 0 (banner) nor 1 (box)")
        for r in self.table("Configs/BallHoleCfg", "BallHoleVo"):
            if r.get("ItemType") not in (0, 1, 2) or r.get("HoleDir") not in (0, 1, 2, 3) or len(r.get("InitPos", [])) != 2:
                self.fail(f"Configs/BallHoleCfg row {r.get('ID')}", "type, opening or cell out of range")
        platforms = {r["Name"]: r for r in self.table("Configs/ChannelPlatformCfg", "ChannerlPlatformVo")}
        if "default" not in platforms:
            self.fail("Configs/ChannelPlatformCfg", "no row \"default\"")
        for name, p in platforms.items():
            self.table(p.get("ChannelCfgPath", ""), "ChannelInfoVo")
        return not self.errors


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    checker = Checker(os.path.normpath(root))
    ok = checker.run()
    for line in checker.pending:
        print("pending:", line)
    for line in checker.errors:
        print("error:", line)
    print("tables: ok" if ok else f"tables: {len(checker.errors)} error(s)")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
