#!/usr/bin/env python3
"""Writes the campaign levels (assets/levels/level_NNN.json) and the unit, boss and
projectile templates (assets/units/*.json). Deterministic: the same script writes the
same files. Run from the repository root:  python3 tools/levelgen/levelgen.py

Difficulty curve. The player's squad is measured in "worth": a unit of level L is made
of 2^L level-0 units by merging. A player who spends every coin on units (rewards of
the player record: 1000 x 1.1^L x (L div 5 + 1) per battle, prices 200 + 200 x worth
of that kind) owns about  worth(k) = 1 + sqrt(coins(k) / 50)  before level index k, with
both kinds bought evenly (the autoplay bot's no-video player follows this within a tenth
from level 10 on). Worth undersells a merged squad: health and damage double per level,
so one unit of level L beats a crowd of lower ones of the same worth, and the player's
squad holds a few high units. The first ten levels teach the game: their enemies are a
crowd worth 0.3 to 0.38 of the player's squad (1 on the first level, up to 5). From level
11 on the enemies are worth more than the player's squad, share(k) x worth(k) with share
rising from 1.3 to 1.4 by the last level, and few: 3 on level 11, one more every fourth
level, up to 8, their levels as even as the worth allows. With a share below 1 and up to 15
enemies every policy won every level at the first try; at these numbers a player who buys
and merges without videos (the autoplay bot's "novideo", a versus match every third battle)
needs a second try on levels 13, 31 and 56 and six on level 27 (a loss pays the same reward,
so a retry comes with a stronger squad), and a player who watches the multiplier video stays
ahead. Melee units take the front rows, ranged the back rows. Every fifth level is a boss level: its enemy list only sets the boss's
numbers (twice the ranged sheet's hp and damage summed over the list). A boss's blow
fells one unit whatever its level, so what decides a boss fight is how long the squad
needs to bring the boss down: the list is worth 0.4 of the player's expected worth, so a
squad that keeps up needs about 10 s, and one worth a third of it needs three times as
long, while the boss fells one unit every 1.2 s or so. The first level holds one level-0 ranged unit at the back,
which the starter unit beats on its own.
"""
import argparse
import json
import math
import os
import sys

LEVELS = 60
MAX_UNIT_LEVEL = 11  # the data sheets hold unit levels 0..11
BOSS_WORTH = float(os.environ.get("LEVELGEN_BOSS_WORTH", "0.4"))  # boss list worth / the player's worth
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
COLUMNS = [0, -1, 1, -2, 2]  # centre first


def reward(level_index):
    return round(1000 * 1.100000023841858 ** level_index * (level_index // 5 + 1))


def player_worth(level_index):
    coins = 1000 + sum(reward(l) for l in range(level_index))
    return 1 + math.sqrt(coins / 50.0)


def enemy_count(level_index):
    if level_index < LEARNING_LEVELS:
        return 1 + (level_index + 1) // 2  # 1, 2, 2, 3, 3, ... 5
    # 3 at level index 10, then one more every fourth level, up to 8 by level index 27.
    return min(MAX_ENEMIES, 1 + (level_index + 1) // COUNT_STEP)


def split_worth(worth, count):
    """count unit levels whose 2^level sum is at most worth, as even as possible."""
    count = max(1, min(count, 15))
    worth = max(worth, 1)
    while count > 1 and worth < count:
        count -= 1
    base = min(MAX_UNIT_LEVEL, int(math.floor(math.log2(worth / count))))
    levels = [base] * count
    rest = worth - count * 2 ** base
    i = 0
    while i < count and base < MAX_UNIT_LEVEL and rest >= 2 ** base:
        levels[i] += 1
        rest -= 2 ** base
        i += 1
    return sorted(levels, reverse=True)


def place(levels, level_index):
    """Melee in front (rows 3, 4), ranged behind (rows 5, 4); strongest in the centre."""
    ranged_share = 0.0 if level_index == 0 else 0.4
    n_ranged = int(round(len(levels) * ranged_share))
    if level_index > 0 and len(levels) >= 2 and n_ranged == 0:
        n_ranged = 1
    # Alternate the kinds down the sorted list so both kinds get strong units.
    kinds = []
    r = 0
    for i, _ in enumerate(levels):
        want = (i + 1) * n_ranged / len(levels)
        if r < n_ranged and want - r >= 0.5:
            kinds.append(1)
            r += 1
        else:
            kinds.append(0)
    front = [(x, 3) for x in COLUMNS] + [(x, 4) for x in COLUMNS] + [(x, 5) for x in COLUMNS]
    back = [(x, 5) for x in COLUMNS] + [(x, 4) for x in COLUMNS] + [(x, 3) for x in COLUMNS]
    used = set()
    enemies = []
    for lv, kind in zip(levels, kinds):
        order = back if kind == 1 else front
        cell = next(c for c in order if c not in used)
        used.add(cell)
        enemies.append({"type": kind, "level": lv, "xzPos": {"x": cell[0], "y": cell[1]}})
    return enemies


# The first ten levels teach buying, merging, boosters and the first bosses: easy, a crowd of
# weak enemies worth a third of the player's squad. From then on the enemy worth / the
# player's expected worth runs from SHARE_FIRST to SHARE_LAST (see the module's notes for
# why it is above 1).
LEARNING_LEVELS = 10
SHARE_FIRST = 1.3
SHARE_LAST = 1.4
MAX_ENEMIES = 8  # a few strong enemies, not a crowd of weak ones
COUNT_STEP = 4   # one more enemy every fourth level


def share(level_index):
    if level_index < LEARNING_LEVELS:
        return 0.3 + 0.55 * level_index / (LEVELS - 1)
    return SHARE_FIRST + (SHARE_LAST - SHARE_FIRST) * level_index / (LEVELS - 1)


def level(level_index):
    number = level_index + 1
    worth = share(level_index) * player_worth(level_index)
    count = enemy_count(level_index)
    if level_index == 0:
        return {"enemies": [{"type": 1, "level": 0, "xzPos": {"x": 0, "y": 5}}]}
    if number % 5 == 0:
        worth = BOSS_WORTH * player_worth(level_index)
        count = max(1, count // 3)
    levels = split_worth(int(round(worth)), count)
    return {"enemies": place(levels, level_index)}


def render(doc, compact_list_key=None):
    if compact_list_key:
        items = ",\n    ".join(json.dumps(e, separators=(",", ":")) for e in doc[compact_list_key])
        text = '{\n  "%s": [\n    %s\n  ]\n}\n' % (compact_list_key, items)
    else:
        text = json.dumps(doc, indent=2) + "\n"
    return text


def outputs():
    """Every file this generator owns, path -> text."""
    level_dir = os.path.join(ROOT, "assets", "levels")
    files = {}
    for i in range(LEVELS):
        files[os.path.join(level_dir, "level_%03d.json" % (i + 1))] = render(level(i), "enemies")
    for name, doc in units().items():
        files[os.path.join(ROOT, "assets", "units", name)] = render(doc)
    return files


def check():
    """Exit status 1 when a committed file differs from what the generator makes."""
    stale = []
    for path, text in outputs().items():
        try:
            with open(path, encoding="utf-8") as f:
                if f.read() != text:
                    stale.append(path)
        except FileNotFoundError:
            stale.append(path)
    level_dir = os.path.join(ROOT, "assets", "levels")
    extra = [n for n in os.listdir(level_dir) if n.startswith("level_") and n.endswith(".json")
             and os.path.join(level_dir, n) not in outputs()]
    for path in stale + extra:
        print("stale: " + path)
    if not stale and not extra:
        print("levels and unit templates are up to date")
    return 1 if stale or extra else 0


def units():
    models = [{"offsetY": 0.0} for _ in range(MAX_UNIT_LEVEL + 1)]
    out = {
        "resource.json": {
            "datas": ["melee.json", "ranged.json"],
            # Boss index order. Boss level n/5 = id takes index id (id < 4) or id / 4.
            "bosses": ["boss_warlord.json", "boss_stormcaller.json", "boss_pyromancer.json", "boss_colossus.json"],
            "bullets": "bullets.json",
        },
        "melee.json": {
            "class": "MeleeHero", "controller": "Generic", "speed": 1.0, "attackRange": 1.0,
            "collider": {"radius": 0.3, "height": 1.2, "centerY": 0.6}, "models": models,
        },
        "ranged.json": {
            "class": "RangedHero", "controller": "Generic", "speed": 1.0, "attackRange": 1.0,
            "collider": {"radius": 0.3, "height": 1.2, "centerY": 0.6},
            "bullets": ["SimpleBullet", "LightningBall", "FireArrow"],
            "defaultBulletStartPos": [0.0, 0.8, 0.35], "models": models,
        },
        "bullets.json": {
            "SimpleBullet": {"kind": "SimpleBullet", "speed": 6.0, "radius": 0.15},
            "LightningBall": {"kind": "LightningBall", "speed": 5.0, "radius": 0.2},
            "FireArrow": {"kind": "FireArrow", "speed": 5.0, "targetPosY": 0.02, "aoeDamageRange": 1.5},
        },
    }
    boss_melee = {"controller": "SuperHero", "speed": 0.8, "attackRange": 1.4,
                  "collider": {"radius": 0.6, "height": 2.4, "centerY": 1.2}, "models": [{"offsetY": 0.0}]}
    # A boss is level 0, so it fires the first projectile of its list: the straight bullet.
    # Not the lightning ball (fallen units that still stand would stop it) nor the fire
    # arrow (a boss's damage over the arrow's area fells whole groups at once).
    boss_ranged = dict(boss_melee, defaultBulletStartPos=[0.0, 1.6, 0.7])
    out["boss_warlord.json"] = dict(boss_melee, **{"class": "BossMelee", "bossIndex": 0})
    out["boss_stormcaller.json"] = dict(boss_ranged, **{"class": "BossRanger", "bossIndex": 1,
                                                        "bullets": ["SimpleBullet", "FireArrow"]})
    out["boss_colossus.json"] = dict(boss_melee, **{"class": "BossMelee", "bossIndex": 3})
    out["boss_pyromancer.json"] = dict(boss_ranged, **{"class": "BossRanger", "bossIndex": 2,
                                                       "bullets": ["SimpleBullet", "FireArrow"]})
    return out


def main():
    parser = argparse.ArgumentParser(
        prog="levelgen.py",
        description="Writes the campaign levels (assets/levels/) and the unit, boss and projectile "
                    "templates (assets/units/).")
    parser.add_argument("--check", action="store_true",
                        help="write nothing; fail when the committed files differ from what the script writes")
    args = parser.parse_args()
    if args.check:
        sys.exit(check())
    level_dir = os.path.join(ROOT, "assets", "levels")
    os.makedirs(level_dir, exist_ok=True)
    for name in os.listdir(level_dir):
        if name.startswith("level_") and name.endswith(".json"):
            os.remove(os.path.join(level_dir, name))
    files = outputs()
    for path, text in files.items():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    print("wrote %d levels and %d unit files" % (LEVELS, len(units())))


if __name__ == "__main__":
    main()
