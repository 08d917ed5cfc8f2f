#!/usr/bin/env python3
"""Writes the career's obstacle courses, content/levels/level_N.json.

    tools/coursegen/make_courses.py [LEVELS_DIR] [N ...]

Every course is a walled corridor from the start (0, -12, heading +z) through
straights and 45/90 degree bends (fillets of 7 m radius) into a parking room
at its end: a bay straight ahead, a side bay backed into, or a space between
parked cars parallel to the lane. Along the way stand narrow gates, barrier
gates, ramps, sliding walls, launch pads, poles, falling boxes, brick
walls, hammers, spinners and fans. Within each group of ten the difficulty rises:
the course grows longer, turns more, its gates narrow and it carries more
obstacles; the room goes from a bay ahead to a side bay to a parallel space.

The layout of a level is drawn from a random generator seeded with the
level's number, so a run writes the same files every time; a layout whose
corridor would cross itself or its room is drawn again. Levels 0 and 2 are
hand-made and kept (runner scripts drive them by fixed timings). The solution
path is the corridor's centre line and the room's manoeuvre, which the
autopilot drives; run curbster-levelcheck after a change.
"""

import json
import math
import os
import random
import sys

HALF = 5.0        # m, half the corridor's width
FILLET = 7.0      # m, radius of a bend's centre line
ARC_STEP = 15.0   # degrees between the points of a bend
WALL_T = 0.5      # m, wall thickness
WALL_H = 2.0      # m, wall height
KEEP = {0, 2}


def fwd(h):
    r = math.radians(h)
    return (math.sin(r), math.cos(r))


def right(h):
    r = math.radians(h)
    return (math.cos(r), -math.sin(r))


def add(p, v, k=1.0):
    return (p[0] + v[0] * k, p[1] + v[1] * k)


def rnd(v):
    return round(v, 2)


class Course:
    def __init__(self, level):
        self.level = level
        self.walls = []
        self.pieces = []
        self.props = []
        self.obstacles = []
        self.parked = []
        self.solution = []

    def wall(self, a, b):
        """A wall from a to b on the ground (metres), overlapping its neighbours."""
        dx, dz = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dz)
        if length < 0.05:
            return
        yaw = math.degrees(math.atan2(dx, dz))
        self.walls.append({"position": [rnd((a[0] + b[0]) / 2), WALL_H / 2, rnd((a[1] + b[1]) / 2)],
                           "size": [WALL_T, WALL_H, rnd(length + WALL_T)], "yaw": rnd(yaw)})

    def piece(self, template, at, yaw, name=None, set_=None, y=0.02):
        p = {"template": template}
        if name:
            p["name"] = name
        p["position"] = [rnd(at[0]), y, rnd(at[1])]
        p["yaw"] = rnd(yaw % 360)
        if set_:
            p["set"] = {key: rnd(v) for key, v in set_.items()}
        self.pieces.append(p)


def centre_line(moves):
    """Points of the centre line from the start: [(point, heading, s)]."""
    p, h, s = (0.0, -12.0), 0.0, 0.0
    pts = [(p, h, s)]
    for kind, value in moves:
        if kind == "straight":
            p = add(p, fwd(h), value)
            s += value
            pts.append((p, h, s))
        else:
            # A bend of `value` degrees (positive to the right) about a
            # centre FILLET to that side.
            side = 1 if value > 0 else -1
            c = add(p, right(h), FILLET * side)
            steps = max(1, int(round(abs(value) / ARC_STEP)))
            for i in range(1, steps + 1):
                hh = h + value * i / steps
                p = add(c, right(hh), -FILLET * side)
                pts.append((p, hh, s + math.radians(abs(value)) * FILLET * i / steps))
            h += value
            s += math.radians(abs(value)) * FILLET
    return pts


def offset_line(pts, d):
    """The centre line moved d to the right of its heading at each point:
    along a bend, the concentric arc."""
    return [add(p, right(h), d) for p, h, _ in pts]


# The parking rooms, in the room's frame: x to the right of the lane, z along
# it from the entrance. Patterns proven on the earlier hand-tuned levels.
def room_ahead(rng, k):
    bz = 14.0
    cars = [(-3.9, bz), (3.9, bz)] if k >= 2 else [(3.9, bz)]
    return {"x0": -8, "x1": 8, "z1": bz + 9, "bay": (0, bz, 0), "cars": [(x, z, 0) for x, z in cars],
            "path": [((0, bz), False)]}


def room_side(rng, k):
    bz = 14.0
    rng.random()  # keeps the draws of the layouts after it
    # Always backed in to the left: into a right-hand side bay the
    # autopilot's reverse turn misses with some of the cars.
    s = -1
    cars = [(9 * s, bz + 3.3), (9 * s, bz - 3.3)] + ([(9 * s, bz + 6.6), (9 * s, bz - 6.6)] if k >= 5 else [])
    path = [((0, bz + 6), False), ((0, bz + 5), True), ((0.8 * s, bz + 2), True), ((3 * s, bz + 0.8), True),
            ((5.5 * s, bz), True), ((9 * s, bz), True)]
    x0, x1 = (-10, 14) if s > 0 else (-14, 10)
    return {"x0": x0, "x1": x1, "z1": bz + 10, "bay": (9 * s, bz, 90), "cars": [(x, z, 90) for x, z in cars],
            "path": path}


def room_parallel(rng, k):
    bz = 20.0
    s = -1 if rng.random() < 0.5 else 1
    cars = [(3 * s, bz + 6.3), (3 * s, bz - 6.3)] + ([(3 * s, bz + 12.6)] if k >= 8 else [])
    rev = [(3, 8), (2.7, 6.5), (2.1, 5.2), (1.3, 3.9), (0.6, 2.6), (0.15, 1.4), (0, 0.7), (0, 0)]
    path = [((0, bz + 9), False)] + [((s * (3 - x), bz + z), True) for x, z in rev[1:]]
    path.insert(1, ((0, bz + 8), True))
    x0, x1 = (-11.5, 5.6) if s > 0 else (-5.6, 11.5)
    return {"x0": x0, "x1": x1, "z1": bz + 17, "bay": (3 * s, bz, 0), "cars": [(x, z, 0) for x, z in cars],
            "path": path}


def pick_moves(rng, group, k):
    """Straights and bends; more of both further into the group."""
    turns = min(1 + k // 3 + (1 if group >= 2 else 0), 4) if k > 0 else 1
    moves = [("straight", 20 + rng.randint(0, 4))]
    heading = 0
    for _ in range(turns):
        choices = [a for a in (-90, -45, 45, 90) if -90 <= heading + a <= 90]
        a = rng.choice(choices)
        heading += a
        moves.append(("turn", a))
        moves.append(("straight", 12 + rng.randint(0, 5) + k // 2))
    if heading != 0:
        moves.append(("turn", -heading))
        moves.append(("straight", 14 + rng.randint(0, 4)))
    return moves


def straight_spans(pts, margin):
    """(s0, s1, start point, heading) of each straight, shortened by margin at both ends."""
    spans = []
    for i in range(len(pts) - 1):
        (p0, h0, s0), (p1, h1, s1) = pts[i], pts[i + 1]
        if abs(h1 - h0) < 1e-6 and s1 - s0 > 2 * margin + 2:
            spans.append((s0 + margin, s1 - margin, p0, h0, s0))
    return spans


def point_at(span, s):
    s0, s1, p0, h, base = span
    return add(p0, fwd(h), s - base), h


OBSTACLE_KINDS = ["gate", "barrier", "slider", "poles", "pad", "box", "bricks", "hammer", "spinner", "fan", "fatal",
                  "ramp"]
MOVING = {"barrier", "slider", "pad", "hammer", "spinner", "fan"}


def obstacle_plan(rng, group, k):
    count = 1 + k // 2 + group
    kinds = []
    if group >= 1 or k >= 3:
        kinds.append(rng.choice(["barrier", "slider", "hammer", "spinner"]))
    pool = OBSTACLE_KINDS if group >= 1 else ["gate", "poles", "box", "fan", "fatal", "pad", "barrier", "ramp"]
    while len(kinds) < count:
        kinds.append(rng.choice(pool))
    return kinds


def place_obstacle(c, kind, at, h, group, k, rng, n):
    r, f = right(h), fwd(h)
    side = 1 if n % 2 else -1
    gap = 6.0 - 0.25 * k - 0.2 * group  # m between a narrow gate's posts
    gap = max(gap, 3.6)
    if kind == "gate":
        for sd in (-1, 1):
            c.wall(add(at, r, sd * (gap / 2 + WALL_T / 2)), add(at, r, sd * (HALF + 0.2)))
    elif kind == "barrier":
        for sd, inner in ((-1, 3.6), (1, 3.45)):
            c.wall(add(at, r, sd * inner), add(at, r, sd * (HALF + 0.2)))
        speed = 90 + 30 * group
        c.piece("Barrier Gate", at, h, "Barrier Gate %d" % n, {"BarrierOpeningScript.rotationSpeed": speed})
    elif kind == "slider":
        # Slides out of the side wall across the lane's edge and back,
        # leaving the middle free: 4 m of travel at most.
        speed = 2 + (group % 2)
        move = 4.0 / speed
        rest = 0.5 + 0.25 * (k % 3)
        p = add(at, r, side * (HALF + 1.2))
        c.piece("Sliding Wall", p, h + (-90 if side > 0 else 90), "Sliding Wall %d" % n,
                {"WallsCollide.speed": speed, "WallsCollide.minlimit": rest,
                 "WallsCollide.maxlimit": rest + move * 0.7})
    elif kind == "poles":
        for i in range(3):
            q = add(add(at, f, (i - 1) * 5), r, (2.7 if i % 2 else -2.7))
            c.piece("Pole", q, h, "Pole %d-%d" % (n, i + 1), y=0.01)
    elif kind == "pad":
        c.piece("Launch Pad", add(at, r, side * 3.3), h, "Launch Pad %d" % n,
                {"Pad/box_out.launchSpeed": 2 + group * 0.5, "Pad/box_out.frequency": 2.5 - 0.15 * k})
    elif kind == "box":
        for i in range(2):
            c.piece("Falling Box", add(add(at, f, i * 4 - 2), r, side * 3.4), h, "Falling Box %d-%d" % (n, i + 1))
    elif kind == "bricks":
        c.piece("Brick Wall", add(at, r, side * 3.6), h + 90, "Brick Wall %d" % n)
    elif kind == "hammer":
        c.piece("Hammer", add(at, r, side * 3.6), h, "Hammer %d" % n, {"Pivot/HammerRotation.speed": 60 + 20 * group},
                y=0)
    elif kind == "spinner":
        c.piece("Spinner", add(at, r, side * (HALF + 0.3)), h, "Spinner %d" % n,
                {"Spinner.speed": 1 + 0.5 * group})
    elif kind == "fan":
        c.piece("Fan", add(at, r, side * 4.2), h, "Fan %d" % n, y=0)
    elif kind == "ramp":
        # Over the hump or not at all: posts close the lane to its width.
        for sd in (-1, 1):
            c.wall(add(at, r, sd * (2 + WALL_T / 2)), add(at, r, sd * (HALF + 0.2)))
        c.piece("Ramp", at, h, "Ramp %d" % n, y=0)
    elif kind == "fatal":
        p = add(at, r, side * (HALF - 0.8))
        c.obstacles.append({"name": "Barrier", "fatal": True, "position": [rnd(p[0]), 0.6, rnd(p[1])],
                            "size": [2, 1.2, 0.6], "yaw": rnd((h + 90) % 360)})


def far_apart(samples, room_poly, half):
    """No two parts of the corridor closer than its width, none inside the room."""
    for i in range(len(samples)):
        pi, si = samples[i]
        for j in range(i + 1, len(samples)):
            pj, sj = samples[j]
            if sj - si > 3 * half + FILLET and math.dist(pi, pj) < 2 * half + 3:
                return False
    return True


def inside_room(p, room_origin, h, room, pad):
    r, f = right(h), fwd(h)
    d = (p[0] - room_origin[0], p[1] - room_origin[1])
    x, z = d[0] * r[0] + d[1] * r[1], d[0] * f[0] + d[1] * f[1]
    return room["x0"] - pad < x < room["x1"] + pad and -pad < z < room["z1"] + pad


def build(level):
    group, k = divmod(level, 10)
    rng = random.Random(1000 + level)
    room_kind = room_ahead if k < 4 else (room_side if k < 7 else room_parallel)
    if group >= 2 and k in (3, 6):
        room_kind = room_side if k == 3 else room_parallel
    for attempt in range(200):
        moves = pick_moves(rng, group, k)
        pts = centre_line(moves)
        end, heading = pts[-1][0], pts[-1][1]
        room = room_kind(rng, k)
        samples = []
        for i in range(len(pts) - 1):
            (a, _, sa), (b, _, sb) = pts[i], pts[i + 1]
            n = max(1, int((sb - sa) / 1.0))
            for t in range(n):
                samples.append(((a[0] + (b[0] - a[0]) * t / n, a[1] + (b[1] - a[1]) * t / n), sa + (sb - sa) * t / n))
        if not far_apart(samples, None, HALF):
            continue
        total = pts[-1][2]
        if any(inside_room(p, end, heading, room, HALF + 2) for p, s in samples if s < total - 12):
            continue
        break
    else:
        raise SystemExit("level %d: no layout found" % level)

    c = Course(level)
    r, f = right(heading), fwd(heading)

    def room_point(x, z):
        return add(add(end, r, x), f, z)

    # Corridor walls, the back wall behind the start and the room.
    for d in (-HALF, HALF):
        line = offset_line(pts, d)
        line[0] = add(line[0], fwd(0), -5)
        for a, b in zip(line, line[1:]):
            c.wall(a, b)
    c.wall((-HALF, -17), (HALF, -17))
    c.wall(room_point(room["x0"], 0), room_point(-HALF, 0))
    c.wall(room_point(HALF, 0), room_point(room["x1"], 0))
    c.wall(room_point(room["x0"], 0), room_point(room["x0"], room["z1"]))
    c.wall(room_point(room["x1"], 0), room_point(room["x1"], room["z1"]))
    c.wall(room_point(room["x0"], room["z1"]), room_point(room["x1"], room["z1"]))

    bx, bz, byaw = room["bay"]
    bay = room_point(bx, bz)
    for x, z, yaw in room["cars"]:
        p = room_point(x, z)
        c.parked.append({"position": [rnd(p[0]), 0, rnd(p[1])], "yaw": rnd((heading + yaw) % 360)})

    # Obstacles on the straights, spaced along them.
    spans = straight_spans(pts, 4)
    kinds = obstacle_plan(rng, group, k)
    slots = []
    for sp in spans:
        s = sp[0] + (4 if sp[4] == 0 else 0)  # clear of the start
        while s <= sp[1]:
            slots.append((sp, s))
            s += 9
    rng.shuffle(slots)
    slots = sorted(slots[:len(kinds)], key=lambda x: x[1])
    for n, ((sp, s), kind) in enumerate(zip(slots, kinds), start=1):
        at, h = point_at(sp, s)
        place_obstacle(c, kind, at, h, group, k, rng, n)

    # Cones at the bends, the star on the way.
    cones = 0
    for i in range(1, len(pts) - 1):
        if abs(pts[i][1] - pts[i - 1][1]) > 1e-6 and abs(pts[i + 1][1] - pts[i][1]) < 1e-6 and cones < 4:
            p = add(pts[i][0], right(pts[i][1]), HALF - 0.8)
            c.props.append({"type": "Cone", "position": [rnd(p[0]), 0, rnd(p[1])], "yaw": 0})
            cones += 1
    star = add(pts[0][0], fwd(0), 10)
    path = [[0, -12]] + [[rnd(p[0]), rnd(p[1])] for p, _, _ in pts[1:]]
    for (x, z), reverse in room["path"]:
        p = room_point(x, z)
        path.append({"at": [rnd(p[0]), rnd(p[1])], "reverse": True} if reverse else [rnd(p[0]), rnd(p[1])])

    names = ["Warm-up", "First bend", "Gate keeper", "Zig and zag", "Back it in", "Long way round", "Tight squeeze",
             "Kerbside", "Rush hour", "Grand tour"]
    doc = {"level": level, "name": "%s %d" % (names[k], group + 1),
           "start": {"position": [0, 0.8, -12], "yaw": 0},
           "bay": {"position": [rnd(bay[0]), 0, rnd(bay[1])], "yaw": rnd((heading + byaw) % 360)},
           "parkedCars": c.parked, "props": c.props}
    if c.obstacles:
        doc["obstacles"] = c.obstacles
    doc["walls"] = c.walls
    if c.pieces:
        doc["pieces"] = c.pieces
    doc["star"] = {"position": [rnd(star[0]), 1, rnd(star[1])]}
    doc["solution"] = path
    return doc


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content", "levels")
    levels = [int(a) for a in sys.argv[2:]] or [n for n in range(40) if n not in KEEP]
    for n in levels:
        doc = build(n)
        with open(os.path.join(folder, "level_%d.json" % n), "w") as out:
            json.dump(doc, out, indent=1)
            out.write("\n")


if __name__ == "__main__":
    main()
