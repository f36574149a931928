#pragma once
// The player's record as the battle sees it. UsePlayerRecordForBattle() points the
// battle's record hooks (GameManager::loadRecord / saveRecord) at UserData, so the level
// set-up places the saved squad and every board change is written back to the record.
//
// A damaged squad record is repaired for the board, never by dropping a unit:
//  - a kind that is neither Melee nor Ranged becomes Melee;
//  - a level the data sheets lack is raised or lowered to the nearest level they hold;
//  - a unit on a cell off the player's half ("Spawn hero on Enemy zone") or on a cell an
//    earlier unit already holds moves to the first free cell of Cell::AllMyPos;
//  - units beyond the 15 cells stay in the record (appended at every save) without
//    being placed.
// Every repair is logged (one line) with the unit and the cells involved; the level set-up
// writes a repaired squad back to the record.
#include <vector>

#include "battle/MonsterIngameData.h"

struct SquadPlacement {
    std::vector<MonsterIngameData> placed;    // what the board gets, in record order
    std::vector<MonsterIngameData> heldBack;  // owned units for which no cell is left
    bool repaired = false;                    // a unit's kind, level or cell was changed
};

// The placement of a saved squad: repairs as above, each logged; the record is not changed.
SquadPlacement PlanSquadPlacement(const std::vector<MonsterIngameData>& units);

// Installs the record hooks (idempotent).
void UsePlayerRecordForBattle();
