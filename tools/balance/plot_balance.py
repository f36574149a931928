#!/usr/bin/env python3
"""usage: plot_balance.py BALANCE_CSV OUT_DIR

Draws the balance plots from the battles CSV that tools/balance writes (--help: this text).

Writes into OUT_DIR:
  level_over_time.png   highest campaign level won over game time, one line per policy and seed
  tries_per_level.png   battles needed per campaign level (mean over seeds), per policy
  economy.png           coins and gems after each campaign battle over the levels (mean over seeds)
  win_rate.png          share of campaign battles won per level, per policy
  pvp_trophies.png      trophies after each versus match (only when the runs played any)
"""
import csv
import sys
from collections import defaultdict

plt = None  # matplotlib.pyplot, imported by main() (--help works without it)


def read_rows(path):
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    for r in rows:
        for key in ("seed", "level", "coins_after", "gems_after", "videos", "trophies", "rank"):
            r[key] = int(r[key])
        for key in ("fight_seconds", "play_seconds", "clock_hours"):
            r[key] = float(r[key])
    return rows


def policies_of(rows):
    return sorted({r["policy"] for r in rows})


def save(fig, out_dir, name):
    fig.tight_layout()
    fig.savefig(f"{out_dir}/{name}", dpi=110)
    plt.close(fig)
    print(f"plot: {out_dir}/{name}")


def level_over_time(rows, out_dir):
    fig, ax = plt.subplots(figsize=(9, 5.5))
    colours = {}
    for r_policy in policies_of(rows):
        runs = defaultdict(list)
        for r in rows:
            if r["policy"] == r_policy and r["mode"] == "campaign":
                runs[r["seed"]].append(r)
        for seed, battles in sorted(runs.items()):
            t, level, best = [0.0], [0], 0
            for b in battles:
                if b["result"] == "win":
                    best = max(best, b["level"])
                t.append(b["play_seconds"] / 60.0)
                level.append(best)
            line = ax.step(t, level, where="post", color=colours.get(r_policy), alpha=0.8,
                           label=r_policy if r_policy not in colours else None)
            colours.setdefault(r_policy, line[0].get_color())
    ax.set_xlabel("game time played (minutes, fights and preparation)")
    ax.set_ylabel("highest campaign level won")
    ax.set_title("Level reached over play time (one line per seed)")
    ax.grid(alpha=0.3)
    ax.legend()
    save(fig, out_dir, "level_over_time.png")


def per_level(rows, policy, value):
    """{level: mean over seeds of value(battles of that seed at that level)}"""
    by_seed_level = defaultdict(list)
    for r in rows:
        if r["policy"] == policy and r["mode"] == "campaign":
            by_seed_level[(r["seed"], r["level"])].append(r)
    by_level = defaultdict(list)
    for (seed, level), battles in by_seed_level.items():
        by_level[level].append(value(battles))
    return {lv: sum(v) / len(v) for lv, v in sorted(by_level.items())}


def tries_until_won(battles):
    """Battles up to the first win (after the last level the campaign plays that level again)."""
    for n, b in enumerate(battles, start=1):
        if b["result"] == "win":
            return n
    return len(battles)


def tries_per_level(rows, out_dir):
    fig, ax = plt.subplots(figsize=(9, 5))
    for p in policies_of(rows):
        tries = per_level(rows, p, tries_until_won)
        ax.plot(list(tries.keys()), list(tries.values()), marker="o", markersize=3, label=p)
    ax.set_xlabel("campaign level")
    ax.set_ylabel("battles on the level (mean over seeds)")
    ax.set_title("Tries per level (1 = won at the first try)")
    ax.set_ylim(bottom=0)
    ax.grid(alpha=0.3)
    ax.legend()
    save(fig, out_dir, "tries_per_level.png")


def economy(rows, out_dir):
    fig, (coins_ax, gems_ax) = plt.subplots(2, 1, figsize=(9, 8), sharex=True)
    for p in policies_of(rows):
        coins = per_level(rows, p, lambda bs: bs[-1]["coins_after"])
        gems = per_level(rows, p, lambda bs: bs[-1]["gems_after"])
        coins_ax.plot(list(coins.keys()), list(coins.values()), label=p)
        gems_ax.plot(list(gems.keys()), list(gems.values()), label=p)
    coins_ax.set_yscale("symlog")
    coins_ax.set_ylabel("coins after the level (log)")
    coins_ax.set_title("Coins and gems over the levels (mean over seeds)")
    gems_ax.set_ylabel("gems after the level")
    gems_ax.set_xlabel("campaign level")
    for ax in (coins_ax, gems_ax):
        ax.grid(alpha=0.3)
        ax.legend()
    save(fig, out_dir, "economy.png")


def win_rate(rows, out_dir):
    fig, ax = plt.subplots(figsize=(9, 5))
    for p in policies_of(rows):
        won = defaultdict(int)
        fought = defaultdict(int)
        for r in rows:
            if r["policy"] == p and r["mode"] == "campaign":
                fought[r["level"]] += 1
                won[r["level"]] += r["result"] == "win"
        levels = sorted(fought)
        ax.plot(levels, [100.0 * won[lv] / fought[lv] for lv in levels], marker="o", markersize=3, label=p)
    ax.set_xlabel("campaign level")
    ax.set_ylabel("battles won (%)")
    ax.set_ylim(0, 105)
    ax.set_title("Win rate by level")
    ax.grid(alpha=0.3)
    ax.legend()
    save(fig, out_dir, "win_rate.png")


def pvp_trophies(rows, out_dir):
    pvp = [r for r in rows if r["mode"] == "pvp"]
    if not pvp:
        print("plot: no versus matches in the runs; pvp_trophies.png not drawn")
        return
    fig, ax = plt.subplots(figsize=(9, 5))
    runs = defaultdict(list)
    for r in pvp:
        runs[(r["policy"], r["seed"])].append(r["trophies"])
    for (policy, seed), trophies in sorted(runs.items()):
        ax.plot(range(1, len(trophies) + 1), trophies, marker="o", markersize=3, label=f"{policy} #{seed}")
    ax.set_xlabel("versus match")
    ax.set_ylabel("trophies after the match")
    ax.set_title("PvP trophies over matches")
    ax.grid(alpha=0.3)
    ax.legend(fontsize="small")
    save(fig, out_dir, "pvp_trophies.png")


def main(argv):
    if len(argv) != 3 or argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        return 0 if len(argv) == 2 else 2
    global plt
    try:
        import matplotlib

        matplotlib.use("Agg")  # files only, no display
        import matplotlib.pyplot as pyplot
    except ImportError:
        sys.stderr.write("plot_balance: python3-matplotlib is not installed (scripts/install-deps.sh installs it)\n")
        return 3
    plt = pyplot
    rows = read_rows(argv[1])
    if not rows:
        sys.stderr.write(f"plot_balance: no battles in {argv[1]}\n")
        return 1
    out_dir = argv[2]
    level_over_time(rows, out_dir)
    tries_per_level(rows, out_dir)
    economy(rows, out_dir)
    win_rate(rows, out_dir)
    pvp_trophies(rows, out_dir)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
