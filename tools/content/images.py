"""The interface pictures, drawn here from simple shapes and written as 8-bit RGBA PNG files under
<content>/images/: the speakers' heads, the item pictures and the dialogue box's panel and button
icons. Shapes are signed distance functions in pixel units (negative inside); a pixel near an edge
is supersampled, so edges come out smooth. Plain Python (zlib and struct), and every run writes the
same bytes.
"""
import math, os, struct, zlib

HEAD_SOLENNE = "images/heads/Solenne.png"
HEAD_CARETAKER = "images/heads/Caretaker.png"
ITEM_LETTER = "images/items/Letter.png"
PANEL = "images/ui/Panel.png"
CONTINUE = "images/ui/Continue.png"
CANCEL = "images/ui/Cancel.png"
MENU = "images/ui/Menu.png"
# The action icons of the scene items (IconManager's pictures) and the pointer below an icon.
ICON_LOOK = "images/icons/LookAt.png"
ICON_OPERATE = "images/icons/Operate.png"
ICON_PICK_UP = "images/icons/PickUp.png"
ICON_TALK = "images/icons/Talk.png"
ICON_HIDE = "images/icons/Hide.png"
ICON_CLIMB = "images/icons/Climb.png"
ICON_DOOR = "images/icons/OpenDoor.png"
ICON_INVENTORY = "images/icons/Inventory.png"
ICON_ARROW = "images/icons/Arrow.png"  # points down; turned for up
ICON_DOUBLE_ARROW = "images/icons/DoubleArrow.png"  # points left and right; turned for up and down
ICON_POINTER = "images/icons/Pointer.png"  # the small arrow under an icon, pointing down
# A security camera's view triangle: apex at the middle of the left side, far edge the right side.
VIEW_CONE = "images/world/ViewCone.png"

# The panel's corners that 9-slicing keeps unstretched, in pixels on every side.
PANEL_BORDER = 16

SUPERSAMPLE = 4  # samples per pixel side at edges


# ---------------------------------------------------------------------------------------------
# Shapes: each returns its distance function; coordinates are pixels, y down.

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    # Scaled circle distance: close enough to the true distance for the gentle ellipses used here.
    k = min(rx, ry)
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * k


def rounded_box(x0, y0, x1, y1, r):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return d


def capsule(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - r
    return d


def polygon(points):
    """A convex or concave polygon."""
    n = len(points)

    def d(x, y):
        best, inside = float("inf"), False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[i - 1]
            vx, vy, px, py = bx - ax, by - ay, x - ax, y - ay
            t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
            best = min(best, math.hypot(px - vx * t, py - vy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / vy:
                inside = not inside
        return -best if inside else best
    return d


def subtract(shape, hole):
    return lambda x, y: max(shape(x, y), -hole(x, y))


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def intersect(*shapes):
    return lambda x, y: max(s(x, y) for s in shapes)


def ring(shape, width):
    """The band of the given width just inside the shape's edge."""
    return lambda x, y: abs(shape(x, y) + width / 2) - width / 2


# ---------------------------------------------------------------------------------------------
# The picture

class Picture:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]  # straight (not premultiplied) RGBA

    def fill(self, shape, color, box=None):
        """Lays color (RGB or RGBA, 0..1) over the pixels the shape covers; box (x0, y0, x1, y1)
        bounds the pixels looked at."""
        r, g, b = color[:3]
        alpha = color[3] if len(color) > 3 else 1.0
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        x0, y0, x1, y1 = max(0, int(x0)), max(0, int(y0)), min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        n = SUPERSAMPLE
        offsets = [(i + 0.5) / n for i in range(n)]
        # Every shape's distance grows at most one pixel per pixel, so a block whose centre lies
        # farther out than its half diagonal (and the edge band) is wholly outside or inside.
        B = 8
        reach = B * 0.7072 + 0.75
        for by in range(y0, y1, B):
            for bx in range(x0, x1, B):
                ex, ey = min(bx + B, x1), min(by + B, y1)
                dc = shape((bx + ex) / 2, (by + ey) / 2)
                if dc >= reach:
                    continue
                whole = dc <= -reach
                for y in range(by, ey):
                    for x in range(bx, ex):
                        if whole:
                            cover = 1.0
                        else:
                            d = shape(x + 0.5, y + 0.5)
                            if d >= 0.75:
                                continue
                            if d <= -0.75:
                                cover = 1.0
                            else:
                                cover = sum(1 for oy in offsets for ox in offsets if shape(x + ox, y + oy) < 0) / (n * n)
                                if cover == 0.0:
                                    continue
                        self._lay(x, y, r, g, b, alpha * cover)

    def _lay(self, x, y, r, g, b, a):
        p = self.px[y * self.w + x]
        out = a + p[3] * (1 - a)
        keep = p[3] * (1 - a)
        p[0] = (r * a + p[0] * keep) / out
        p[1] = (g * a + p[1] * keep) / out
        p[2] = (b * a + p[2] * keep) / out
        p[3] = out

    def png(self):
        rows = bytearray()
        for y in range(self.h):
            rows.append(0)  # no filter
            for p in self.px[y * self.w:(y + 1) * self.w]:
                rows += bytes(max(0, min(255, int(round(c * 255)))) for c in p)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


# ---------------------------------------------------------------------------------------------
# The pictures

def panel():
    """A rounded, slightly translucent dark box with a light border; its corners fit inside
    PANEL_BORDER, so 9-slicing stretches only straight edges."""
    p = Picture(64, 64)
    outer = rounded_box(1, 1, 63, 63, 12)
    p.fill(outer, (0.07, 0.08, 0.11, 0.86))
    p.fill(ring(rounded_box(3, 3, 61, 61, 10), 1.5), (0.93, 0.9, 0.82, 0.9))
    return p


ICON = 96
ICON_WHITE = (0.96, 0.95, 0.9)
ICON_SHADOW = (0.0, 0.0, 0.0, 0.45)


def icon(shape_at):
    """A white icon with a soft dark shadow below it, so it reads on light and dark ground."""
    p = Picture(ICON, ICON)
    p.fill(shape_at(0, 2.5, 1.5), ICON_SHADOW)
    p.fill(shape_at(0, 0, 0), ICON_WHITE)
    return p


def continue_icon():
    def shape(dx, dy, grow):
        shaft = capsule(20 + dx, 48 + dy, 58 + dx, 48 + dy, 7 + grow)
        head = polygon([(48 + dx, 22 + dy), (78 + dx, 48 + dy), (48 + dx, 74 + dy)])
        return union(shaft, lambda x, y: head(x, y) - 3 - grow)  # rounded head corners
    return icon(shape)


def cancel_icon():
    def shape(dx, dy, grow):
        return union(capsule(26 + dx, 26 + dy, 70 + dx, 70 + dy, 7.5 + grow),
                     capsule(70 + dx, 26 + dy, 26 + dx, 70 + dy, 7.5 + grow))
    return icon(shape)


def menu_icon():
    def shape(dx, dy, grow):
        return union(*[capsule(22 + dx, y + dy, 74 + dx, y + dy, 6 + grow) for y in (28, 48, 68)])
    return icon(shape)


# The action icons: the same white-with-shadow look as the button icons, on a 96-pixel square.
# Each shape function takes the shadow's offset (dx, dy) and growth.

def look_icon():
    def shape(dx, dy, grow):
        eye = ellipse(48 + dx, 48 + dy, 40 + grow, 24 + grow)
        return union(subtract(eye, ellipse(48 + dx, 48 + dy, 33 - grow, 17 - grow)), circle(48 + dx, 48 + dy, 13 + grow))
    return icon(shape)


def operate_icon():
    """A gear."""
    def shape(dx, dy, grow):
        cx, cy = 48 + dx, 48 + dy
        teeth = [rounded_box(cx - 7 - grow, cy - 40 - grow, cx + 7 + grow, cy - 24, 2)]
        parts = [circle(cx, cy, 28 + grow)]
        for k in range(8):
            a = k * math.pi / 4
            c, s_ = math.cos(a), math.sin(a)
            tooth = teeth[0]
            parts.append(lambda x, y, c=c, s_=s_, t=tooth: t(cx + (x - cx) * c + (y - cy) * s_, cy - (x - cx) * s_ + (y - cy) * c))
        return subtract(union(*parts), circle(cx, cy, 11 - grow))
    return icon(shape)


def pick_up_icon():
    """An open hand reaching down."""
    def shape(dx, dy, grow):
        palm = rounded_box(26 + dx, 44 + dy, 70 + dx, 84 + dy, 12 + grow)
        fingers = [capsule(x + dx, 22 + dy + abs(x - 44) * 0.15, x + dx, 52 + dy, 6 + grow) for x in (32, 44, 56, 67)]
        thumb = capsule(24 + dx, 50 + dy, 14 + dx, 36 + dy, 6 + grow)
        return union(palm, thumb, *fingers)
    return icon(shape)


def talk_icon():
    """A speech bubble with three dots."""
    def shape(dx, dy, grow):
        bubble = union(rounded_box(10 + dx - grow, 16 + dy - grow, 86 + dx + grow, 68 + dy + grow, 18),
                       lambda x, y: polygon([(28 + dx, 60 + dy), (48 + dx, 64 + dy), (24 + dx, 84 + dy)])(x, y) - grow)
        dots = union(*[circle(x + dx, 42 + dy, 6 - grow) for x in (30, 48, 66)])
        return subtract(bubble, dots)
    return icon(shape)


def hide_icon():
    """A closed eye with its lashes."""
    def shape(dx, dy, grow):
        lid = intersect(ring(ellipse(48 + dx, 36 + dy, 38, 26), 7 + grow), lambda x, y: 42 + dy - y)
        lashes = [capsule(48 + dx + 26 * math.cos(a), 40 + dy + 20 * math.sin(a),
                          48 + dx + 36 * math.cos(a), 40 + dy + 32 * math.sin(a), 3.5 + grow)
                  for a in (math.radians(d) for d in (40, 65, 90, 115, 140))]
        return union(lid, *lashes)
    return icon(shape)


def climb_icon():
    """A ladder."""
    def shape(dx, dy, grow):
        rails = [capsule(x + dx, 10 + dy, x + dx, 86 + dy, 5.5 + grow) for x in (28, 68)]
        rungs = [capsule(28 + dx, y + dy, 68 + dx, y + dy, 4.5 + grow) for y in (26, 48, 70)]
        return union(*rails, *rungs)
    return icon(shape)


def door_icon():
    """A door standing ajar in its frame, with a knob."""
    def shape(dx, dy, grow):
        frame = ring(rounded_box(20 + dx - grow, 8 + dy - grow, 76 + dx + grow, 90 + dy + grow, 4), 6 + 2 * grow)
        leaf = lambda x, y: polygon([(26 + dx, 14 + dy), (58 + dx, 22 + dy), (58 + dx, 80 + dy), (26 + dx, 84 + dy)])(x, y) - grow
        return union(frame, subtract(leaf, circle(50 + dx, 52 + dy, 4 - grow / 2)))
    return icon(shape)


def inventory_icon():
    """A satchel with a flap and a strap."""
    def shape(dx, dy, grow):
        bag = rounded_box(14 + dx - grow, 34 + dy - grow, 82 + dx + grow, 84 + dy + grow, 12)
        strap = ring(rounded_box(28 + dx - grow, 12 + dy - grow, 68 + dx + grow, 50 + dy, 14), 6 + 2 * grow)
        flap_edge = capsule(14 + dx, 52 + dy, 82 + dx, 52 + dy, 2.5 - grow)
        return union(subtract(bag, flap_edge), strap, rounded_box(42 + dx - grow, 48 + dy - grow, 54 + dx + grow, 62 + dy + grow, 3))
    return icon(shape)


def arrow_icon():
    """A thick arrow pointing down."""
    def shape(dx, dy, grow):
        shaft = capsule(48 + dx, 12 + dy, 48 + dx, 52 + dy, 9 + grow)
        head = polygon([(18 + dx, 48 + dy), (78 + dx, 48 + dy), (48 + dx, 84 + dy)])
        return union(shaft, lambda x, y: head(x, y) - 3 - grow)
    return icon(shape)


def double_arrow_icon():
    """A double arrow pointing left and right."""
    def shape(dx, dy, grow):
        shaft = capsule(28 + dx, 48 + dy, 68 + dx, 48 + dy, 7 + grow)
        left = polygon([(8 + dx, 48 + dy), (34 + dx, 24 + dy), (34 + dx, 72 + dy)])
        right = polygon([(88 + dx, 48 + dy), (62 + dx, 24 + dy), (62 + dx, 72 + dy)])
        return union(shaft, lambda x, y: left(x, y) - 3 - grow, lambda x, y: right(x, y) - 3 - grow)
    return icon(shape)


def pointer_icon():
    """The small arrow between an icon and the spot it points at: a rounded triangle, tip down."""
    def shape(dx, dy, grow):
        tri = polygon([(16 + dx, 22 + dy), (80 + dx, 22 + dy), (48 + dx, 74 + dy)])
        return lambda x, y: tri(x, y) - 5 - grow
    return icon(shape)


def head_badge(p, color):
    """The round backdrop of a speaker's head."""
    p.fill(circle(64, 64, 62), color)
    p.fill(ring(circle(64, 64, 62), 3), (0.95, 0.92, 0.85, 0.9))


def badge_clip(shape):
    return intersect(shape, circle(64, 64, 60))


def solenne():
    """The heroine: a young woman with a dark bob and a straight fringe, in her work overall."""
    p = Picture(128, 128)
    head_badge(p, (0.86, 0.52, 0.3))
    skin, skin_dark = (0.96, 0.78, 0.64), (0.86, 0.62, 0.5)
    hair, hair_light = (0.17, 0.11, 0.1), (0.3, 0.2, 0.17)
    overall, overall_dark = (0.24, 0.38, 0.55), (0.17, 0.27, 0.41)
    # Shoulders and the overall with its collar and straps.
    p.fill(badge_clip(rounded_box(22, 96, 106, 150, 26)), overall)
    p.fill(badge_clip(polygon([(64, 100), (42, 96), (50, 116)])), overall_dark)
    p.fill(badge_clip(polygon([(64, 100), (86, 96), (78, 116)])), overall_dark)
    p.fill(rounded_box(57, 80, 71, 102, 5), skin_dark)  # neck
    p.fill(polygon([(54, 96), (64, 108), (74, 96)]), skin_dark)
    p.fill(badge_clip(capsule(46, 104, 44, 130, 3.2)), (0.95, 0.8, 0.3))  # the overall's straps
    p.fill(badge_clip(capsule(82, 104, 84, 130, 3.2)), (0.95, 0.8, 0.3))
    # The bob: behind the face, down to the jaw, cut straight.
    p.fill(intersect(ellipse(64, 58, 33, 36), lambda x, y: y - 88), hair)
    p.fill(ellipse(64, 62, 23, 27), skin)  # face
    p.fill(ellipse(41, 64, 4, 6), skin_dark)  # ears under the hair edge
    p.fill(ellipse(87, 64, 4, 6), skin_dark)
    # Fringe and the sides of the bob over the face.
    p.fill(intersect(ellipse(64, 52, 30, 27), lambda x, y: y - 50), hair)
    p.fill(intersect(union(ellipse(41, 66, 9, 22), ellipse(87, 66, 9, 22)), lambda x, y: y - 88), hair)
    p.fill(capsule(48, 40, 60, 36, 2.2), hair_light)  # a shine on the hair
    # Eyes, brows, cheeks, nose, mouth.
    for ex in (54, 74):
        p.fill(ellipse(ex, 62, 3.2, 3.8), (0.18, 0.12, 0.1))
        p.fill(circle(ex + 1, 61, 1.0), (1, 1, 1, 0.9))
        p.fill(capsule(ex - 5, 55, ex + 4, 54, 1.4), hair)
    p.fill(ellipse(50, 72, 5, 3), (0.95, 0.55, 0.5, 0.45))
    p.fill(ellipse(78, 72, 5, 3), (0.95, 0.55, 0.5, 0.45))
    p.fill(capsule(64, 66, 62, 73, 1.3), skin_dark)
    p.fill(intersect(ellipse(64, 77, 7, 4.5), lambda x, y: 77 - y), (0.75, 0.3, 0.3))
    return p


def caretaker():
    """The older man: grey hair at the sides, a grey moustache and a flat cap."""
    p = Picture(128, 128)
    head_badge(p, (0.27, 0.45, 0.42))
    skin, skin_dark = (0.9, 0.72, 0.6), (0.78, 0.58, 0.48)
    grey, grey_dark = (0.8, 0.8, 0.78), (0.62, 0.62, 0.6)
    cap, cap_dark = (0.42, 0.3, 0.2), (0.3, 0.21, 0.14)
    coat, coat_dark = (0.35, 0.3, 0.36), (0.24, 0.2, 0.25)
    # Shoulders in a coat with lapels over a shirt.
    p.fill(badge_clip(rounded_box(18, 98, 110, 150, 24)), coat)
    p.fill(badge_clip(polygon([(50, 98), (78, 98), (64, 124)])), (0.9, 0.88, 0.82))
    p.fill(badge_clip(polygon([(50, 98), (64, 124), (46, 128), (40, 100)])), coat_dark)
    p.fill(badge_clip(polygon([(78, 98), (64, 124), (82, 128), (88, 100)])), coat_dark)
    p.fill(rounded_box(56, 84, 72, 101, 5), skin_dark)  # neck
    # A broader, longer face with ears and grey hair at the sides.
    p.fill(ellipse(38, 66, 5, 8), skin_dark)
    p.fill(ellipse(90, 66, 5, 8), skin_dark)
    p.fill(ellipse(43, 60, 8, 14), grey_dark)
    p.fill(ellipse(85, 60, 8, 14), grey_dark)
    p.fill(rounded_box(40, 40, 88, 94, 22), skin)
    # The flat cap: crown, band and a brim over the brow.
    p.fill(intersect(ellipse(64, 44, 30, 20), lambda x, y: y - 46), cap)
    p.fill(rounded_box(34, 38, 94, 48, 4), cap_dark)
    p.fill(intersect(ellipse(62, 47, 30, 7), lambda x, y: 46 - y), cap_dark)
    p.fill(capsule(44, 32, 74, 28, 1.8), (0.55, 0.42, 0.3))
    # Bushy grey brows, small eyes, wrinkles, a big nose and the moustache.
    for ex, tilt in ((53, 1), (75, -1)):
        p.fill(capsule(ex - 7, 57 + tilt, ex + 6, 57 - tilt, 2.6), grey)
        p.fill(ellipse(ex, 63, 2.6, 2.4), (0.15, 0.12, 0.1))
        p.fill(capsule(ex - 4, 68, ex + 4, 68, 0.7), skin_dark)
    p.fill(capsule(54, 50, 74, 50, 0.7), skin_dark)  # forehead line below the brim
    p.fill(ellipse(64, 72, 5, 7), skin_dark)
    p.fill(ellipse(64, 73, 4, 6), (0.93, 0.68, 0.58))
    p.fill(union(ellipse(56, 81, 9, 4.5), ellipse(72, 81, 9, 4.5)), grey)
    p.fill(capsule(48, 82, 46, 86, 2.2), grey)
    p.fill(capsule(80, 82, 82, 86, 2.2), grey)
    p.fill(capsule(60, 89, 68, 89, 1.2), (0.55, 0.3, 0.28))
    return p


def letter():
    """A sealed envelope with a letter peeking out, lying a little askew."""
    p = Picture(256, 256)
    angle = math.radians(-8)
    c, s = math.cos(angle), math.sin(angle)

    def turned(shape):
        # The envelope is drawn level around the centre and turned by the angle.
        return lambda x, y: shape(128 + (x - 128) * c - (y - 128) * s, 128 + (x - 128) * s + (y - 128) * c)
    paper, paper_shade, edge = (0.96, 0.93, 0.84), (0.87, 0.82, 0.7), (0.55, 0.47, 0.36)
    body = rounded_box(30, 78, 226, 198, 6)
    p.fill(turned(lambda x, y: body(x - 5, y - 7) - 2), (0, 0, 0, 0.35))  # shadow
    # The letter inside, its top showing with a few written lines.
    sheet = rounded_box(46, 34, 210, 150, 3)
    p.fill(turned(sheet), (1.0, 0.99, 0.95))
    p.fill(turned(ring(sheet, 1.5)), (0.7, 0.66, 0.58))
    for i, (x0, x1) in enumerate([(62, 190), (62, 176), (62, 150)]):
        p.fill(turned(capsule(x0, 48 + i * 11, x1, 48 + i * 11, 1.6)), (0.3, 0.33, 0.5))
    # The envelope's body, its folds and the open flap's inner side.
    p.fill(turned(body), paper)
    p.fill(turned(intersect(body, polygon([(30, 198), (128, 138), (226, 198)]))), paper_shade)
    p.fill(turned(union(capsule(34, 194, 128, 138, 1.3), capsule(222, 194, 128, 138, 1.3))), edge)
    p.fill(turned(intersect(body, polygon([(30, 80), (128, 146), (226, 80)]))), (0.92, 0.88, 0.77))
    p.fill(turned(union(capsule(34, 82, 128, 146, 1.4), capsule(222, 82, 128, 146, 1.4))), edge)
    p.fill(turned(ring(body, 2)), edge)
    # The wax seal where the flaps meet.
    p.fill(turned(circle(128, 146, 17)), (0.66, 0.1, 0.12))
    p.fill(turned(ring(circle(128, 146, 17), 3)), (0.5, 0.06, 0.08))
    p.fill(turned(polygon([(128, 136), (137, 146), (128, 156), (119, 146)])), (0.85, 0.3, 0.28))
    return p


def view_cone():
    """A pale red wedge, its sides drawn stronger, brightest at the apex."""
    p = Picture(192, 128)
    wedge = polygon([(0, 64), (192, 0), (192, 128)])
    p.fill(wedge, (0.95, 0.3, 0.25, 0.4))
    p.fill(intersect(wedge, circle(0, 64, 70)), (1.0, 0.45, 0.35, 0.18))
    p.fill(intersect(wedge, ring(wedge, 2.5)), (1.0, 0.35, 0.3, 0.75))
    return p


PICTURES = [(HEAD_SOLENNE, solenne), (HEAD_CARETAKER, caretaker), (ITEM_LETTER, letter),
            (PANEL, panel), (CONTINUE, continue_icon), (CANCEL, cancel_icon), (MENU, menu_icon),
            (ICON_LOOK, look_icon), (ICON_OPERATE, operate_icon), (ICON_PICK_UP, pick_up_icon), (ICON_TALK, talk_icon),
            (ICON_HIDE, hide_icon), (ICON_CLIMB, climb_icon), (ICON_DOOR, door_icon), (ICON_INVENTORY, inventory_icon),
            (ICON_ARROW, arrow_icon), (ICON_DOUBLE_ARROW, double_arrow_icon), (ICON_POINTER, pointer_icon),
            (VIEW_CONE, view_cone)]


def write(root):
    """Writes every picture under root."""
    for path, draw in PICTURES:
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(draw().png())
