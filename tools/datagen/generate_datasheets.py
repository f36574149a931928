#!/usr/bin/env python3
"""Writes the game's data asset, assets/data/DataSheets.json, from the balance rules below.

The output is deterministic (exact rational arithmetic, no randomness), so running the
script again gives the same bytes. Usage:

    python3 tools/datagen/generate_datasheets.py                 # rewrite the asset
    python3 tools/datagen/generate_datasheets.py --check         # exit 1 if the asset is stale
    python3 tools/datagen/generate_datasheets.py --campaign-levels 60   # PvP ranges for 60 levels

Python 3 standard library only. The reasoning behind the numbers is in assets/README.md.
"""

import argparse
import json
import os
import sys
from fractions import Fraction

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUTPUT = os.path.join(ROOT, "assets", "data", "DataSheets.json")

# ---------------------------------------------------------------------------
# Units
# ---------------------------------------------------------------------------

UNIT_LEVELS = 12  # levels 0..11; unit models, portraits and summon cards follow this count

# One level-(k+1) unit must beat two level-k units. With health H, damage per hit D
# against two units of h, d (all striking at the same rate): it kills one in h/D hits, the
# second in another h/D, and takes 2d*h/D + d*h/D = 3dh/D meanwhile, so it wins iff
# H*D > 3*h*d. Health and damage both double per level: combat power (health x damage)
# grows 4x, a third above that break-even, and the number of hits a fight takes is the
# same at every level. The merged unit wins with a fifth to a quarter of its health left
# (checked hit by hit below, rounding included).
HP_GROWTH = Fraction(2)
DAMAGE_GROWTH = Fraction(2)
MERGE_MARGIN = Fraction(15, 100)  # health the merged unit must keep in that fight

# Melee stands in front and must walk to its target: more health, less damage.
# Ranged fires from its cell at any distance: less health, more damage. Melee against
# melee takes 30 hits, ranged against ranged 12, the mixed pairings 18 to 19.
MELEE_BASE = {"hp": 300, "damage": 10}
RANGED_BASE = {"hp": 180, "damage": 16}

# Summon price in gems: a level-k unit replaces 2^k bought level-0 units, but gems are
# scarce (1 per campaign win, 10 per PvP win, 5 per PvP loss); 1.75^k keeps high levels a
# long-term goal while making them better value than low ones.
SUMMON_BASE = 10
SUMMON_GROWTH = Fraction(7, 4)


def round_half_up(x):
    """Nearest integer of a Fraction, halves up (x >= 0)."""
    return int((x * 2 + 1) // 2)


def round_significant(x, digits):
    """x (a positive Fraction) rounded half up to the given number of significant digits."""
    n = round_half_up(x)
    if n <= 0:
        return 1
    scale = 10 ** max(0, len(str(n)) - digits)
    return round_half_up(Fraction(x) / scale) * scale


def unit_rows(base):
    rows = []
    for level in range(UNIT_LEVELS):
        rows.append({
            "level": level,
            "hp": round_significant(base["hp"] * HP_GROWTH ** level, 3),
            "damage": round_significant(base["damage"] * DAMAGE_GROWTH ** level, 3),
        })
    return rows


def summon_rows():
    return [{"level": level, "price": round_significant(SUMMON_BASE * SUMMON_GROWTH ** level, 2)}
            for level in range(UNIT_LEVELS)]


# ---------------------------------------------------------------------------
# Generated players: (country, names). Names are what players type as handles.
# ---------------------------------------------------------------------------

NAMES = [
    ("US", ["Jake_Storm", "Madison", "TylerK", "Ava.Rose", "BigMike77", "Chloe_B",
            "Brandon", "Savannah", "Dakota_J", "Ethan88", "Kayla", "HunterX"]),
    ("GB", ["Oliver_T", "Amelia", "Harry1994", "Poppy", "JackTheLad", "Isla_M"]),
    ("DE", ["Lukas", "Leonie_K", "Finn04", "Hannah_S", "Maximilian", "Jonas"]),
    ("FR", ["Théo", "Manon_L", "Hugo13", "Camille", "Enzo_Pro", "Léa.M"]),
    ("ES", ["Pablo_G", "Lucía", "Alejandro", "Carmen_R", "Javi_10", "Marta"]),
    ("IT", ["Lorenzo", "Giulia_B", "Matteo7", "Sofia_R", "Davide", "Chiara"]),
    ("BR", ["João_Pedro", "Ana_Clara", "Gabriel_BR", "Larissa", "Thiago10", "Beatriz",
            "Rafa_Gamer", "Mariana"]),
    ("MX", ["Diego_MX", "Valeria", "Santiago", "Ximena", "Emiliano", "Regina_F"]),
    ("AR", ["Facundo", "Milagros", "Bautista_9", "Agustina", "Nico_Arg", "Lautaro"]),
    ("CA", ["Liam_C", "Charlotte", "Noah_Tor", "Emma.L", "Owen_B", "Brooke"]),
    ("AU", ["Cooper", "Matilda", "Jayden_Oz", "Ruby_K", "Lachlan", "Mia_Sydney"]),
    ("JP", ["Haruto", "Yui_chan", "Sota_JP", "Hina", "Ren_K", "Aoi"]),
    ("KR", ["MinJun", "Seo_Yeon", "JiHoon", "HaEun", "Dohyun_K", "Yuna_Lee"]),
    ("CN", ["LiWei", "ZhangYu", "XiaoMing", "ChenJing", "WangLei88", "LinLin"]),
    ("IN", ["Aarav", "Priya_S", "Rohan_K", "Ananya", "Vikram07", "Ishaan"]),
    ("ID", ["Budi_S", "Putri", "Rizky", "Dewi_A", "Agus_Pro", "Sari"]),
    ("PH", ["Juan_Dela", "Angel_Mae", "Mark_PH", "Princess", "Jericho", "Kim_Reyes"]),
    ("VN", ["MinhAnh", "TuanVu", "Linh_Ng", "HoangNam", "ThuTrang", "Quang_Huy"]),
    ("TH", ["Somchai", "Nattapong", "Ploy", "Kittisak", "Nong_May", "Arthit"]),
    ("TR", ["Emre_TR", "Zeynep", "Burak", "Elif_K", "Mehmet61", "Ayşe"]),
    ("RU", ["Dmitry", "Anastasia", "Artem_99", "Ksenia", "IvanK", "Polina"]),
    ("PL", ["Kacper", "Zuzanna", "Jakub_PL", "Wiktoria", "Szymon", "Ola_K"]),
    ("NL", ["Daan", "Sanne", "Lars_NL", "Fleur", "Bram", "Noor_V"]),
    ("SE", ["Elias", "Ebba", "Viktor_S", "Alva", "Oskar", "Saga_L"]),
    ("NO", ["Magnus", "Ingrid", "Sander_N", "Nora_B", "Henrik", "Thea"]),
    ("EG", ["Omar_EG", "Nour", "Youssef", "Mariam", "Karim_10", "Salma"]),
    ("NG", ["Chinedu", "Amara", "Tunde_X", "Ngozi", "Emeka", "Zainab"]),
    ("ZA", ["Thabo", "Lerato", "Sipho_ZA", "Naledi", "Pieter", "Ayanda"]),
    ("SA", ["Faisal", "Noura_S", "Abdullah", "Reem", "Saud_KSA", "Lama"]),
    ("UA", ["Oleksandr", "Sofiia", "Andrii_UA", "Daryna", "Bohdan", "Yana"]),
]


def name_rows():
    rows = []
    for country, names in NAMES:
        for name in names:
            rows.append({"id": len(rows), "name": name, "country": country})
    return rows


# ---------------------------------------------------------------------------
# Opponent's boosters by the player's win streak: (highest streak, chance per try, boosters).
# A streak above the last row lets the opponent cast all boosters with certainty.
# ---------------------------------------------------------------------------

BOOSTER_USE = [
    (0, "0.05", 1),   # just lost (or first match after the protected wins): one booster, late
    (2, "0.1", 1),
    (4, "0.15", 2),
    (6, "0.25", 2),
    (9, "0.4", 3),
    (14, "0.6", 3),
]


def booster_rows():
    return [{"id": i, "condition": c, "change": float(p), "useTime": u}
            for i, (c, p, u) in enumerate(BOOSTER_USE)]


# ---------------------------------------------------------------------------
# PvP opponent's campaign level by the player's rank, authored for the 60-level campaign
# (assets/levels): (worst rank, best rank, first level index, end level index (excluded)).
# A squad that clears the campaign at the first try beats levels far ahead of its own: in
# tools/balance a player at level 20-30 beats levels 25-35 nearly always, levels 35-45 about
# half the time, and from level 35 on beats every level. So the opponents come from well
# ahead of the levels the player is at when reaching the rank (one match every third
# battle): past the three protected wins a good player still wins most matches (about
# 90 %), a weaker one fewer (about 60 %), and every loss moves the rank, and with it the
# opponents, back; the lowest ranks (a player who keeps losing, or one who plays many matches
# early) meet levels closer to their own. The top ranks meet the last levels.
# --campaign-levels N scales the ranges to a campaign of N levels.
# ---------------------------------------------------------------------------

PVP_REFERENCE_LEVELS = 60
PVP_LEVELS = [
    (5000, 4501, 16, 28),
    (4500, 4001, 26, 38),
    (4000, 3001, 38, 48),
    (3000, 2001, 44, 54),
    (2000, 1001, 48, 58),
    (1000, 101, 52, 60),
    (100, 11, 55, 60),
    (10, 1, 57, 60),
]


def pvp_level_rows(campaign_levels):
    rows = []
    for i, (worst, best, lo, hi) in enumerate(PVP_LEVELS):
        lo_n = (lo * campaign_levels) // PVP_REFERENCE_LEVELS
        hi_n = -((-hi * campaign_levels) // PVP_REFERENCE_LEVELS)  # ceiling
        hi_n = min(campaign_levels, max(hi_n, lo_n + 1))
        rows.append({"id": i, "rankCondition": [worst, best], "campaignLevelMin": lo_n, "campaignLevelMax": hi_n})
    return rows


# ---------------------------------------------------------------------------
# Leaderboard bands: (worst rank, best rank, fewest trophies, most trophies).
# Row id 0 is the top band; it also serves trophy counts above every band.
# The generated board players drift within 2049..9000 trophies, so the top 100 ranks
# hold 2050..9000 and the band below ends at 2049.
# ---------------------------------------------------------------------------

RANK_BANDS = [
    (10, 1, 7000, 9000),
    (30, 11, 5000, 6999),
    (60, 31, 3500, 4999),
    (100, 61, 2050, 3499),
    (250, 101, 1600, 2049),
    (500, 251, 1200, 1599),
    (1000, 501, 900, 1199),
    (1500, 1001, 650, 899),
    (2000, 1501, 450, 649),
    (2750, 2001, 300, 449),
    (3500, 2751, 180, 299),
    (4250, 3501, 80, 179),
    (4999, 4251, 0, 79),
]


def rank_rows():
    return [{"id": i, "rank": [worst, best], "trophy": [lo, hi]}
            for i, (worst, best, lo, hi) in enumerate(RANK_BANDS)]


# ---------------------------------------------------------------------------

def duel_one_against_two(hp, damage, pair_hp, pair_damage):
    """Health left to one unit fighting two, every living unit striking once per round."""
    pair = [pair_hp, pair_hp]
    while hp > 0 and max(pair) > 0:
        alive = sum(1 for p in pair if p > 0)
        pair[0 if pair[0] > 0 else 1] -= damage
        hp -= alive * pair_damage
    return max(hp, 0)


def check(sheets):
    """The rules the data must keep; a failure here is a mistake in the tables above."""
    for name in ("MeleeDatas", "RangedDatas"):
        rows = sheets[name]
        for a, b in zip(rows, rows[1:]):
            left = duel_one_against_two(b["hp"], b["damage"], a["hp"], a["damage"])
            assert left >= MERGE_MARGIN * b["hp"], (name, b["level"], left)
        assert rows[-1]["hp"] < 2 ** 31 // 30 and rows[-1]["damage"] < 2 ** 31 // 30
    for m, r in zip(sheets["MeleeDatas"], sheets["RangedDatas"]):
        assert m["hp"] > r["hp"] and m["damage"] < r["damage"], m["level"]
    names = [row["name"] for row in sheets["RandomNameDatas"]]
    assert len(set(names)) == len(names) >= 150, "names must be distinct"
    assert len({row["country"] for row in sheets["RandomNameDatas"]}) >= 25


def build(campaign_levels):
    sheets = {
        "MeleeDatas": unit_rows(MELEE_BASE),
        "RangedDatas": unit_rows(RANGED_BASE),
        "SummonDatas": summon_rows(),
        "RandomNameDatas": name_rows(),
        "PvpBoosterUseChanges": booster_rows(),
        "PvpLevelDatas": pvp_level_rows(campaign_levels),
        "RankConvertScores": rank_rows(),
    }
    check(sheets)
    return sheets


def render(sheets):
    """One row per line, sheets in the asset's order: easy to read and to diff."""
    parts = []
    for name, rows in sheets.items():
        lines = [json.dumps(row, ensure_ascii=False, separators=(", ", ": ")) for row in rows]
        parts.append('  "%s": [\n    %s\n  ]' % (name, ",\n    ".join(lines)))
    return "{\n" + ",\n".join(parts) + "\n}\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed asset, write nothing")
    parser.add_argument("--campaign-levels", type=int, default=PVP_REFERENCE_LEVELS,
                        help="number of campaign levels the PvP ranges must stay inside (default %(default)s)")
    parser.add_argument("--output", default=OUTPUT)
    args = parser.parse_args()
    if args.campaign_levels < 11:
        parser.error("PvP opens after ten campaign levels; --campaign-levels must be at least 11")
    text = render(build(args.campaign_levels))
    if args.check:
        try:
            with open(args.output, encoding="utf-8") as f:
                current = f.read()
        except OSError:
            current = None
        if current != text:
            print("%s is not what the generator makes; run %s" % (args.output, os.path.relpath(__file__, ROOT)))
            return 1
        print("%s is up to date" % args.output)
        return 0
    os.makedirs(os.path.dirname(args.output), exist_ok=True)
    with open(args.output, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    print("wrote %s" % args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
