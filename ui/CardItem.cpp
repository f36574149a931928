/*
 * Fills a unit card in two steps: Init loads the avatar and numbers for the card's level and type,
 * and SetUI then draws them according to the best level owned. Init's results are kept, so later
 * calls can redraw the lock state without reading the sheets again.
 */
#include "ui/CardItem.h"

#include <string>

#include "battle/GameManager.h"
#include "battle/MonsterResource.h"
#include "data/DataSheets.h"
#include "foundation/Utils.h"
#include "platform/core/Log.h"
#include "platform/media/ui/Image.h"
#include "platform/media/ui/Text.h"

using namespace platform;
using Ledgerline::DefaultReturnKind;

void CardItem::Init() {
    GameManager* gm = GameManager::I();
    const MonsterResource* resource = gm ? gm->monsterResource.get() : nullptr;
    if (Image* avatar = imgAvatar.get(); avatar && resource) {
        const auto& sprites = type == MonsterType::Ranged ? resource->rangedAvatars : resource->meleeAvatars;
        const auto i = static_cast<size_t>(level);
        // A level outside the avatar list clears the sprite instead of reading past the end.
        avatar->sprite = level >= 0 && i < sprites.size() ? sprites[i] : nullptr;
    }
    // Cleared first, so a level without a row cannot keep the numbers of the card's previous
    // level.
    hp_.reset();
    damage_.reset();
    if (type == MonsterType::Ranged) {
        if (const auto* row = Ledgerline::RangedDataSheet::Get(level, DefaultReturnKind::Null)) hp_ = row->hp, damage_ = row->damage;
    } else if (const auto* row = Ledgerline::MeleeDataSheet::Get(level, DefaultReturnKind::Null)) {
        hp_ = row->hp, damage_ = row->damage;
    }
    if (!hp_)
        Log::Error(std::string("CardItem: the ") + (type == MonsterType::Ranged ? "RangedDataSheet" : "MeleeDataSheet") +
                   " has no row for unit level " + std::to_string(level) + "; the card shows \"?\"");
}

void CardItem::SetUI(int newLevel, int maxLevelUnlocked, MonsterType newType, bool cache) {
    // Once initialised, a card called with cache true ignores newLevel and newType; pass false to
    // change them.
    if (!isInitialized || !cache) {
        level = newLevel;
        type = newType;
        Init();
        isInitialized = true;
    }
    const bool unlocked = Unlocked(maxLevelUnlocked);
    // Tinting with opaque black turns the avatar into a silhouette.
    if (Image* avatar = imgAvatar.get()) avatar->color = unlocked ? Colors::white : Color(0.f, 0.f, 0.f, 1.f);
    const bool known = unlocked && hp_ && damage_;
    if (Text* t = txtHP.get()) t->text = known ? Tessera::Utils::NumberToKMB(*hp_) : "?";
    if (Text* t = txtDamage.get()) t->text = known ? Tessera::Utils::NumberToKMB(*damage_) : "?";
}
