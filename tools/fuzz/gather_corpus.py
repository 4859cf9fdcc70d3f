#!/usr/bin/env python3
"""Gathers the seed corpus of each fuzz target (fuzz/*Fuzz.cpp) from the content and the tests.

Seeds come from the authored content (content/), the test fixture files (tests/**/fixtures) and the
string literals of the tests that hold a whole file of a reader's kind. Each target's folder under
OUT is made afresh; beside it, OUT/../dicts/<Target>.dict holds the keys and words of its seeds as a
libFuzzer dictionary. The legacy binary progress form has no file in the tree; its seeds are
written here as older versions wrote them.

usage: gather_corpus.py [--source DIR] [--out DIR]
"""
import argparse
import hashlib
import json
import os
import re
import shutil
import struct
import sys

TARGETS = ["Scene", "Prefab", "InputScript", "Settings", "SaveRecords", "LegacyProgress", "Skeleton",
           "Timeline", "TextTable", "Mixer"]

# Seeds that trip a fault whose mending is under way, kept out until it lands: target -> {seed
# name: the fault}. Take an entry out once its reader is fixed, so the replay guards the fix.
KNOWN_BAD = {
}

# Test files whose string literals are save records (any JSON value among them is a seed).
SAVE_TEST_FILES = ("tests/save/", "tests/core/game/ProgressRecord_test.cpp", "tests/platform/json/JsonRecord_test.cpp")
SETTINGS_TEST_FILES = ("tests/platform/io/SettingsStore_test.cpp",)
TEXT_TEST_FILES = ("tests/core/text/",)
SCRIPT_TEST_FILES = ("tests/platform/input/", "tests/scenarios/", "tests/app/")

SCRIPT_WORDS = ["at", "tap", "tapworld", "doubletap", "doubletapworld", "press", "release", "move", "wheel",
                "key", "keydown", "keyup", "screenshot", "dump", "quit", "icon", "line", "itemscreen", "slot", "#",
                "type", "savelevel", "lowmemory", "scene", "include"]
TEXT_WORDS = [";", "<q>", "<br>", "<d>", "\r\n", "\n"]

_LITERAL = re.compile(r'R"([^()\\\s]{0,16})\((.*?)\)\1"|"((?:[^"\\\n]|\\.)*)"', re.S)
_ESCAPES = {"n": "\n", "r": "\r", "t": "\t", '"': '"', "\\": "\\", "'": "'", "0": "\0"}


def unescape(body):
    return re.sub(r"\\(.)", lambda m: _ESCAPES.get(m.group(1), m.group(0)), body)


def literals(text):
    """The string literals of a C++ source, adjacent ones joined as the compiler joins them."""
    out = []
    last_end = None
    for m in _LITERAL.finditer(text):
        value = m.group(2) if m.group(2) is not None else unescape(m.group(3))
        if last_end is not None and text[last_end:m.start()].strip() == "" and out:
            out[-1] += value
        else:
            out.append(value)
        last_end = m.end()
    return out


def as_json(text):
    try:
        return json.loads(text)
    except ValueError:
        return None


def json_kind(doc):
    """Which reader a test's JSON document is a whole file for, or None."""
    if not isinstance(doc, dict):
        return None
    if "objects" in doc:
        return "Scene"
    if "tracks" in doc:
        return "Timeline"
    if "bones" in doc:
        return "Skeleton"
    if "groups" in doc or "snapshots" in doc:
        return "Mixer"
    if "name" in doc and ("components" in doc or "children" in doc):
        return "Prefab"
    return None


def legacy_progress(property_names):
    """Two levels in the legacy binary form, the second reusing the first one's class layout."""
    b = bytearray()

    def u8(v):
        b.append(v)

    def i32(v):
        b.extend(struct.pack("<i", v))

    def s(text):
        raw = text.encode()
        n = len(raw)
        while True:
            byte = n & 0x7F
            n >>= 7
            b.append(byte | (0x80 if n else 0))
            if not n:
                break
        b.extend(raw)

    def member(name):
        return "<%s>k__BackingField" % name if property_names else name

    u8(0); i32(1); i32(-1); i32(1); i32(0)  # header, root 1
    u8(12); i32(2); s("Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null")
    u8(5); i32(1); s("SaveDataGameManager"); i32(3)
    for m in ("levelSaveData", "currentLevelNum", "tutorialHasPlayed"):
        s(member(m))
    u8(4); u8(0); u8(0); s("SaveDataLevelData[]"); i32(2); u8(8); u8(1); i32(2)
    u8(9); i32(3); i32(1); u8(1)
    u8(7); i32(3); u8(0); i32(1); i32(2); u8(4); s("SaveDataLevelData"); i32(2); u8(9); i32(4); u8(9); i32(5)
    u8(5); i32(4); s("SaveDataLevelData"); i32(5)
    for m in ("name", "playState", "currentSceneIndex", "runCount", "zoomCount"):
        s(m)
    u8(1); u8(4); u8(0); u8(0); u8(0); s("LevelData+PlayState"); i32(2); u8(8); u8(8); u8(8); i32(2)
    u8(6); i32(6); s("Level0")
    u8(5); i32(7); s("LevelData+PlayState"); i32(1); s("value__"); u8(0); u8(8); i32(2); i32(2)
    i32(1); i32(4); i32(5)
    u8(1); i32(5); i32(4); u8(6); i32(8); s("Level1"); u8(1); i32(9); i32(7); i32(1); i32(0); i32(0); i32(0)
    u8(11)
    return bytes(b)


def json_words(doc, words):
    if isinstance(doc, dict):
        for k, v in doc.items():
            words.add(k)
            json_words(v, words)
    elif isinstance(doc, list):
        for v in doc:
            json_words(v, words)
    elif isinstance(doc, str) and len(doc) <= 40:
        words.add(doc)


def dict_entry(word):
    escaped = "".join(c if 0x20 <= ord(c) < 0x7F and c not in '"\\' else "\\x%02X" % ord(c)
                      for c in word) if word.isascii() else None
    return None if escaped is None else '"%s"' % escaped


class Corpus:
    def __init__(self):
        self.seeds = {t: {} for t in TARGETS}

    def add(self, target, name, data):
        if isinstance(data, str):
            data = data.encode()
        if name in KNOWN_BAD.get(target, {}):
            return
        self.seeds[target][name] = data


def gather(source):
    corpus = Corpus()
    content = os.path.join(source, "content")
    folders = {"scenes": "Scene", "prefabs": "Prefab", "scripts": "InputScript", "skeletons": "Skeleton",
               "timelines": "Timeline", "mixers": "Mixer", "resources/Texts": "TextTable"}
    for folder, target in folders.items():
        path = os.path.join(content, folder)
        for name in sorted(os.listdir(path)) if os.path.isdir(path) else []:
            with open(os.path.join(path, name), "rb") as f:
                corpus.add(target, "content-" + folder.replace("/", "-") + "-" + name, f.read())

    tests = os.path.join(source, "tests")
    for root, dirs, files in os.walk(tests):
        dirs.sort()
        for name in sorted(files):
            full = os.path.join(root, name)
            rel = os.path.relpath(full, source).replace(os.sep, "/")
            if "/fixtures/" in rel and name.endswith(".json"):
                with open(full, "rb") as f:
                    data = f.read()
                kind = json_kind(as_json(data.decode("utf-8", "replace")))
                if kind:
                    corpus.add(kind, rel.replace("/", "-"), data)
                continue
            if not name.endswith((".cpp", ".h")):
                continue
            with open(full, encoding="utf-8") as f:
                text = f.read()
            for index, literal in enumerate(literals(text)):
                seed = "%s-%d" % (rel.replace("/", "-"), index)
                doc = as_json(literal)
                kind = json_kind(doc)
                if kind:
                    corpus.add(kind, seed + ".json", literal)
                if rel.startswith(SAVE_TEST_FILES) and isinstance(doc, dict):
                    corpus.add("SaveRecords", seed + ".json", literal)
                if rel.startswith(SETTINGS_TEST_FILES) and doc is not None:
                    corpus.add("Settings", seed + ".json", literal)
                if rel.startswith(TEXT_TEST_FILES) and ";" in literal:
                    corpus.add("TextTable", seed + ".txt", literal)
                if rel.startswith(SCRIPT_TEST_FILES) and re.search(r"^\s*at\s+[0-9.]", literal, re.M):
                    corpus.add("InputScript", seed + ".txt", literal)

    corpus.add("LegacyProgress", "generated-two-levels.bin", legacy_progress(False))
    corpus.add("LegacyProgress", "generated-two-levels-properties.bin", legacy_progress(True))
    corpus.add("InputScript", "generated-typing.txt",
               'at 1 tap 640 360\nat 1.5 type "The cellar door sticks"\nat 2 key backspace\nat 2.2 key enter\n')
    corpus.add("Settings", "generated-values.json", '{"musicVolume": 0.75, "language": "en", "runs": 3}\n')
    return corpus


def write(corpus, out):
    """Writes the seeds and dictionaries; False when a target is left without any seed."""
    dicts = os.path.join(os.path.dirname(os.path.abspath(out)), "dicts")
    os.makedirs(dicts, exist_ok=True)
    for target in TARGETS:
        folder = os.path.join(out, target)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        words = set()
        seen = set()
        for name, data in sorted(corpus.seeds[target].items()):
            digest = hashlib.sha1(data).digest()
            if digest in seen:
                continue
            seen.add(digest)
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
            doc = as_json(data.decode("utf-8", "replace")) if target != "LegacyProgress" else None
            json_words(doc, words)
        if target == "InputScript":
            words.update(SCRIPT_WORDS)
        if target == "TextTable":
            words.update(TEXT_WORDS)
        entries = sorted(filter(None, (dict_entry(w) for w in words if w)))
        with open(os.path.join(dicts, target + ".dict"), "w") as f:
            f.write("".join(e + "\n" for e in entries))
        print("%s: %d seeds" % (target, len(seen)))
    empty = [t for t in TARGETS if not corpus.seeds[t]]
    for target in empty:
        print("gather_corpus.py: no seed for %s (content or tests moved?)" % target, file=sys.stderr)
    return not empty


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--source", default=os.path.dirname(os.path.dirname(here)))
    parser.add_argument("--out", default="build/fuzz/corpus")
    args = parser.parse_args(argv)
    return 0 if write(gather(args.source), args.out) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
