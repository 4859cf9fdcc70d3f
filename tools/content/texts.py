"""The text tables under <content>/resources/Texts/: semicolon-separated, a header line first,
field 0 the tag. "<q>", "<br>" and "<d>" in a text stand for a double quote, a line break and
"...".

    SimpleTexts.txt         Tag;Comment;Text                                 (the default table)
    DefaultItemActions.txt  Tag;Type;Sub;Head;Sound;Extra;Text               (the default action table)
    InventoryTexts.txt      Key;Comment;Head;Sound;TypeHeadline;Headline;Body  (the item screen's pick-up texts)
    CategoryTexts.txt       Tag;Comment;Head;Sound;Text                      (many lines per tag)

An action, inventory or category table ends at its first line with an empty tag, so those files
hold no blank lines.
"""
import os

import cutscenes
import dialogues
import items
import menu_scene
import triggers

FOLDER = "resources/Texts/"
SIMPLE = FOLDER + "SimpleTexts.txt"
ACTIONS = FOLDER + "DefaultItemActions.txt"
INVENTORY = FOLDER + "InventoryTexts.txt"
CATEGORIES = FOLDER + "CategoryTexts.txt"


# The sample level's dialogue lines: tag, who says it (the comment), the text.
PROLOGUE_LINES = [
    ("PrologueLine1", "Solenne arriving, to herself", "So this is the house<d> quieter than I thought."),
    ("PrologueLine2", "Solenne", "Someone left a lamp on. Hello?"),
    ("PrologueLine3", "the Caretaker greeting her", "You must be Solenne. Welcome<d> I keep the house."),
    ("PrologueLine4", "the Caretaker", "Mind the stairs and keep your voice down.<br>This house does not like noise."),
]


def simple_lines(levels):
    lines = ["Tag;Comment;Text"]
    for tag, analytics, _ in levels:
        lines += ["%sHeadline;;%s" % (tag, analytics), "%sChapter;;%s" % (tag, tag),
                  "%sDescription;;The %s level." % (tag, analytics.lower())]
    lines += [
        "",
        "TamarinPresents;title card;Tamarin presents",
        "PrologueIntro;cover text;Night.<br>The house is asleep<d>",
        "MenuButton;level menu button;Menu",
        "SkipButton;cutscene skip;Skip",
        "ContinueButton;dialogue box;Continue",
        "",
    ] + [";".join(line) for line in PROLOGUE_LINES] + menu_scene.SIMPLE_LINES
    return lines


ACTION_LINES = [
    "Tag;Type;Sub;Head;Sound;Extra;Text",
    "LookDoor;Look;;Heroine;;;A heavy door. It is not locked<d>",
    "LookWindow;Look;;Heroine;;;Rain on the glass.",
    "LookPainting;Look;;Heroine;;;Someone wrote <q>Hush<q> on the frame.",
    "UseKey;Use;Key;Heroine;;;It turns.<br>Quietly.",
    "CannotUse;Use;;Heroine;;;That does not work here.",
] + items.ACTION_LINES + triggers.ACTION_LINES + dialogues.ACTION_LINES

INVENTORY_LINES = [
    "Key;Comment;Head;Sound;TypeHeadline;Headline;Body",
    "BrassKey;;;;Key;Brass key;Small and cold<d> it smells of <q>oil<q>.",
    "Note;;;;Paper;A note;",
    "LetterPickUp;the letter in the prologue;;;Letter;A sealed letter;Heavy paper, a red seal and no name<d><br>only <q>For S.<q> in neat ink.",
] + items.INVENTORY_LINES + cutscenes.INVENTORY_LINES

CATEGORY_LINES = [
    "Tag;Comment;Head;Sound;Text",
    "Nothing;any item without its own line;Heroine;;Nothing there.",
    "Nothing;;Heroine;;Hm<d>",
    "Nothing;;Heroine;;Not now.",
    "Locked;doors;Heroine;;Locked.",
    "Locked;;Heroine;;It will not open.",
]


def scene_tables():
    """The TextManager "texts" list of a level scene: all four tables."""
    return [{"texts": SIMPLE, "textType": "SimpleTexts"},
            {"texts": ACTIONS, "textType": "ActionTexts"},
            {"texts": INVENTORY, "textType": "InventoryScreenTexts"},
            {"texts": CATEGORIES, "textType": "Categories"}]


def write(root, levels):
    os.makedirs(os.path.join(root, FOLDER), exist_ok=True)
    for path, lines in [(SIMPLE, simple_lines(levels)), (ACTIONS, ACTION_LINES),
                        (INVENTORY, INVENTORY_LINES), (CATEGORIES, CATEGORY_LINES)]:
        with open(os.path.join(root, path), "w") as f:
            f.write("\n".join(lines) + "\n")
