"""The floor plans of the level layers: each layer's "Tilemap" object with its authored tiles.

Tiles are authored, groups are not: the layer holds its tiles (kind, edge, index, tile layers,
ground type) and the group scan builds floors, flights, ladders and walkable groups when the scene
loads. The exceptions are stored built: a hidden flight (HIDDEN_FLIGHTS), switched off, and a
floor of its own inside a longer run (OWN_FLOORS), which the scan leaves alone so that the run
beside it ends at it (the scan still joins them into one walkable span). A
plan is drawn on a grid of W x H cells of 1.2 units centred on the world origin; a grid of 14 x 8
cells (16.8 x 9.6 units) fits the camera's view of 10 units height.

A plan is a list of rows, top row first, one character per cell:
    '#' floor tile      '<' floor tile with edge Left   '>' edge Right   '=' edge Both
    '/' stair step of a flight rising right             '\\' stair step of a flight rising left
    '^' stair step one can stand on (a flight's top)    'H' ladder tile
    '.' empty cell (air is made on demand)
"""

W, H = 14, 8
TILE = 1.2

# "0_b_Prologue": layer 0 has two floors joined by a flight, a ladder up to a landing, a floor
# end she can fall from and an air gap; layers 1 and 2 are simpler planes behind it.
PLANS = {
    ("0_b_Prologue", 0): [
        "..............",
        "..............",
        "..............",
        "<#............",
        "..H....^###.#>",
        "..H.../.......",
        "..H../........",
        "<############>",
    ],
    ("0_b_Prologue", 1): [
        "..............",
        "..............",
        "..............",
        "..............",
        "....<#####^...",
        "...........\\..",
        "............\\.",
        "<############>",
    ],
    ("0_b_Prologue", 2): [
        "..............",
        "..............",
        "..............",
        "..........<##>",
        "...........H..",
        "...........H..",
        "...........H..",
        "<############>",
    ],
}

# "1_a_Arrival": layer 0, the warehouse's front, is one long floor (the entrance and the corridor);
# layer 1, its back, has the store's flight up to a gallery over the guard room and a flight down
# from the gallery's far end to the loading door (the gallery floor lies 3.6 above the bottom floor).
PLANS[("1_a_Arrival", 0)] = [
    "..............",
    "..............",
    "..............",
    "..............",
    "..............",
    "..............",
    "..............",
    "<############>",
]
PLANS[("1_a_Arrival", 1)] = [
    "..............",
    "..............",
    "..............",
    "..............",
    "...^##^.......",
    "../....\\......",
    "./......\\.....",
    "<############>",
]

# Layer 2, behind them, is the skull room's: a short floor at the far left (columns 0 to 6), under
# the Entrance, reached by the side door at the Entrance's column 1.
PLANS[("1_a_Arrival", 2)] = [
    "..............",
    "..............",
    "..............",
    "..............",
    "..............",
    "..............",
    "..............",
    "<#####>.......",
]

# Flights stored already built and switched off, by the index of their bottom step: the scan leaves
# them alone (their steps belong to a group) and the movement code ignores them while they are off,
# until an action shows them (the tile-group action refers to the group by its id, "tm<n>.flight<i>").
CELLAR_FLIGHT = 1 * W + 12  # the cellar's flight up to its gallery, rising left from column 12
HIDDEN_FLIGHTS = {("0_b_Prologue", 1): [CELLAR_FLIGHT]}

# Floors of their own, by the indexes of their first and last tiles: the cellar booth's floor (the
# three cells under the booth, columns 6 to 8 of the bottom row), so that inside the booth her
# path ends at its walls.
BOOTH_FLOOR = (6, 8)
# The warehouse's guard room floor (columns 0 to 6 of the back layer's bottom row) is a floor of its
# own beside the store's, so that each of the two flights up to the gallery stands on a floor of its
# own: from the store she takes the store's flight, from the guard room the one at its far end.
GUARD_ROOM_FLOOR = (0, 6)
OWN_FLOORS = {("0_b_Prologue", 1): [BOOTH_FLOOR], ("1_a_Arrival", 1): [GUARD_ROOM_FLOOR]}

EDGES = {"#": "None", "<": "Left", ">": "Right", "=": "Both"}


def centre(index):
    """The world centre of a cell (the grid is centred on the origin)."""
    row, col = divmod(index, W)
    return [round(TILE * (col + 0.5 - W / 2), 4), round(TILE * (row + 0.5 - H / 2), 4)]


def tile_entry(layer_num, index, ch, plan_rows, scene=None):
    pos = centre(index)
    fields = {"tileIndex": index, "minTileLayer": 0, "maxTileLayer": 0, "GroundType": 8}
    if scene is not None:
        import ambience
        kind = "Ground" if ch in EDGES else "Stairs" if ch in "/\\^" else "Climbable"
        fields["GroundType"] = ambience.ground_type(scene, layer_num, kind, pos[0], pos[1])
    if ch in EDGES:
        kind, name = "TileGround", "Ground"
        fields["edgeSide"] = EDGES[ch]
    elif ch in "/\\^":
        kind, name = "TileStairs", "Stairs"
        row, col = divmod(index, W)
        if ch == "^":
            # A standable top step rises the way its step below does.
            below = plan_rows[H - row]
            fields["downToUpXDir"] = 1 if col > 0 and below[col - 1] == "/" else -1
            fields["canStandOnTop"] = True
        else:
            fields["downToUpXDir"] = 1 if ch == "/" else -1
    elif ch == "H":
        kind, name = "TileClimbable", "Climbable"
    else:
        raise ValueError("unknown plan character %r" % ch)
    return {"id": "tm%d.t%d" % (layer_num, index), "name": "%s_%d" % (name, index),
            "position": [pos[0], pos[1], 0], "components": [{"type": kind, "fields": fields}]}


def flight_id(layer_num, bottom):
    return "tm%d.flight%d" % (layer_num, bottom)


def _first_index(entry):
    """A tile's index, or a stored group's first tile index."""
    return entry["components"][0]["fields"].get("tileIndex", entry["components"][0]["fields"].get("firstTileIndex"))


def built_flight(layer_num, bottom, tiles):
    """tiles with the flight whose bottom step is at index bottom taken out and stored as the scan
    would build it, but switched off: a "StairGroup_<bottom>" group tagged "Stairs" at the steps'
    mean position, its steps below it marked bottom and top, each rising the flight's way."""
    steps = {t["components"][0]["fields"]["tileIndex"]: t for t in tiles if t["components"][0]["type"] == "TileStairs"}
    if bottom not in steps:
        raise ValueError("no stair step at %d for a hidden flight" % bottom)
    run, index, x_dir = [], bottom, 0
    while index in steps:
        run.append(steps[index])
        if x_dir == 0:
            x_dir = 1 if index + W + 1 in steps else -1 if index + W - 1 in steps else steps[bottom]["components"][0]["fields"]["downToUpXDir"]
        steps[index]["components"][0]["fields"]["downToUpXDir"] = x_dir
        index += W + x_dir
    run[0]["components"][0]["fields"]["bottomStep"] = True
    run[-1]["components"][0]["fields"]["topStep"] = True
    mean = [round(sum(t["position"][k] for t in run) / len(run), 4) for k in (0, 1)]
    for t in run:
        t["position"] = [round(t["position"][0] - mean[0], 4), round(t["position"][1] - mean[1], 4), 0]
    group = {"id": flight_id(layer_num, bottom), "name": "StairGroup_%d" % bottom, "tag": "Stairs", "active": False,
             "position": [mean[0], mean[1], 0],
             "components": [{"type": "StairGroupScript", "fields": {
                 "firstTileIndex": bottom, "lastTileIndex": run[-1]["components"][0]["fields"]["tileIndex"],
                 "bottomSteps": {"ref": run[0]["id"]}, "topSteps": {"ref": run[-1]["id"]}}}],
             "children": run}
    return [t for t in tiles if t not in run] + [group]


def built_floor(layer_num, first, last, tiles):
    """tiles with the floor tiles first..last taken out and stored as the scan would build them: a
    "GroundGroup_<first>" group tagged "Ground" midway between its end tiles, its tiles below it."""
    run = [t for t in tiles if first <= t["components"][0]["fields"].get("tileIndex", -1) <= last]
    if len(run) != last - first + 1 or any(t["components"][0]["type"] != "TileGround" for t in run):
        raise ValueError("floor %d..%d is not a run of floor tiles" % (first, last))
    run.sort(key=lambda t: t["components"][0]["fields"]["tileIndex"])
    mid = [round((run[0]["position"][k] + run[-1]["position"][k]) / 2, 4) for k in (0, 1)]
    for t in run:
        t["position"] = [round(t["position"][0] - mid[0], 4), round(t["position"][1] - mid[1], 4), 0]
    group = {"id": "tm%d.floor%d" % (layer_num, first), "name": "GroundGroup_%d" % first, "tag": "Ground",
             "position": [mid[0], mid[1], 0],
             "components": [{"type": "GroundGroupScript", "fields": {
                 "firstTileIndex": first, "lastTileIndex": last, "minTileLayer": 0, "maxTileLayer": 2}}],
             "children": run}
    return [t for t in tiles if t not in run] + [group]


def tilemap(scene_name, layer_num):
    """The object entry of the layer's "Tilemap" child, or None when the layer has no floor plan."""
    rows = PLANS.get((scene_name, layer_num))
    if rows is None:
        return None
    assert len(rows) == H and all(len(r) == W for r in rows), (scene_name, layer_num)
    cells = [None] * (W * H)
    tiles = []
    for r, line in enumerate(rows):
        row = H - 1 - r
        for col, ch in enumerate(line):
            if ch == ".":
                continue
            index = row * W + col
            tiles.append(tile_entry(layer_num, index, ch, rows, scene_name))
            cells[index] = {"ref": "tm%d.t%d" % (layer_num, index)}
    for bottom in HIDDEN_FLIGHTS.get((scene_name, layer_num), []):
        tiles = built_flight(layer_num, bottom, tiles)
    for first, last in OWN_FLOORS.get((scene_name, layer_num), []):
        tiles = built_floor(layer_num, first, last, tiles)
    tiles.sort(key=lambda t: -_first_index(t))
    outside = "tm%d.outside" % layer_num
    return {
        "id": "tm%d" % layer_num, "name": "Tilemap",
        "components": [
            {"type": "TileMap", "fields": {
                "mapSize": [W, H], "mapSizeInInspector": [W, H], "tileSize": [TILE * 100, TILE * 100],
                "tileSizeInCoords": [TILE, TILE], "halfTileSizeInCoords": [TILE / 2, TILE / 2],
                "mapSizeInCoordinates": [W * TILE, H * TILE], "tiles": cells}},
            {"type": "TileMapGuide", "fields": {"outSideMapTile": {"ref": outside}}},
            {"type": "TileMapDrawing"},
        ],
        "children": [
            {"id": "tm%d.tiles" % layer_num, "name": "Tiles", "children": tiles},
            {"id": outside, "name": "OutSideMapTile", "components": [{"type": "TileScript"}]},
        ],
    }


def fixture_scene():
    """A scene of the sample level's start-layer floor plan alone, under a camera of orthographic
    size 5: the fixture of the floor-plan screenshot test."""
    return {"objects": [
        {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 5, "backgroundColor": [0.06, 0.07, 0.09]}}]},
        {"name": "GameLayer_0", "children": [tilemap("0_b_Prologue", 0)]},
    ]}


if __name__ == "__main__":
    # python3 tools/content/floorplans.py FILE: writes the screenshot test's fixture scene.
    import json, sys
    if len(sys.argv) != 2:
        sys.exit("usage: floorplans.py FIXTURE_FILE")
    with open(sys.argv[1], "w") as out:
        json.dump(fixture_scene(), out, indent=1)
        out.write("\n")
