#include "autoplay/AutoplayBot.h"
#include "autoplay/Policy.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

#include "battle/Bullet.h"
#include "battle/Cell.h"
#include "battle/GameManager.h"
#include "battle/Grabber.h"
#include "battle/Monster.h"
#include "battle/MonsterResource.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/media/Camera.h"
#include "platform/media/ui/RectTransform.h"
#include "platform/media/ui/Selectable.h"
#include "platform/services/desktop/ConsentFormOverlay.h"
#include "ui/GDPRPopup.h"
#include "progression/UserData.h"
#include "battle/hud/BuyUnitButton.h"
#include "battle/hud/UIManager.h"
#include "ui/DailyRewardPopup.h"
#include "ui/EndGamePopup.h"
#include "platform/media/ui/Selectable.h"
#include "ui/SettingPopup.h"
#include "ui/UIMainMenuManager.h"
#include "ui/UIProfile.h"
#include "boosters/BoosterActiveManager.h"
#include "boosters/BoosterStock.h"
#include "boosters/UIBoosterItem.h"

using namespace platform;

namespace {

constexpr int GROW_IN_FRAMES = 30;  // a bought or merged unit settles within this many frames
constexpr int DRAG_STEPS = 6;
constexpr int END_SCREEN_FRAMES = 60 * 30;  // the end screen opens 2.5 s after the decision and shows in ~2 s
constexpr int CLOSE_FRAMES = 60 * 3;         // a pressed way out closes the screen within this
constexpr double FIGHT_PICTURE_AT = 2.5;     // game seconds into a fight
constexpr int BOOSTER_CHECK_FRAMES = 15;     // the bar is looked at four times a second
constexpr double THUNDER_AFTER = 1.5;        // game seconds into the fight: the squads have met

bool OnScreen(platform::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

int Living(bool enemy) {
    int n = 0;
    for (Monster* m : Monster::All)
        if (m->IsEnemy == enemy && m->Hp > 0) ++n;
    return n;
}

std::vector<Monster*> PlayerUnits() {
    std::vector<Monster*> out;
    for (Monster* m : Monster::All)
        if (!m->IsEnemy && m->Hp > 0) out.push_back(m);
    return out;
}

// The screen point whose dragged unit lands on the cell's centre (the grabber keeps the
// unit a little below the finger).
glm::vec2 CellOnScreen(CellPos cell) {
    glm::vec3 w = Cell::ToRealPos(cell);
    w.z += Grabber::POINTER_OFFSET_Z;
    glm::vec3 s = Camera::main()->WorldToScreenPoint(w);
    return {s.x, s.y};
}

int MaxLevel(MonsterType type) {
    GameManager* gm = GameManager::I();
    const UnitTemplate* t = gm && gm->monsterResource ? gm->monsterResource->FindTemplate(type) : nullptr;
    return t ? t->levelCount - 1 : 0;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

AutoplayBot::AutoplayBot(Engine& engine, AutoplayOptions options) : engine_(engine), options_(std::move(options)) {}

bool AutoplayBot::Tap(Component* element) {
    if (!OnScreen(element)) return false;
    glm::vec2 p = element->GetComponent<RectTransform>()->ScreenRect().center();
    Input::InjectPointerMove(p);
    Input::InjectPointerDown(p);
    engine_.Frame();
    Input::InjectPointerUp(p);
    engine_.Frame();
    return true;
}

// A daily gift offered over the board (the end screen opens it when the gift unlocks):
// take the free claim when it is offered, else close it.
void AutoplayBot::AnswerDailyGift() {
    for (int guard = 0; guard < 3; ++guard) {
        DailyRewardPopup* p = DailyRewardPopup::I();
        if (!p || !p->popup || !p->popup->activeInHierarchy() || p->IsHiding()) return;
        Frames(30);  // popped in
        Component* free = !p->claimButtons.empty() ? p->claimButtons[0].get() : nullptr;
        Button* freeButton = dynamic_cast<Button*>(free);
        if (!(freeButton && freeButton->interactable && Tap(freeButton))) Tap(p->closeButton.get());
        Frames(30);
    }
}

bool AutoplayBot::LeaveEndScreen(AutoplayBattle& b) {
    auto open = [] {
        EndGamePopup* p = EndGamePopup::I();
        return p && p->popup && p->popup->activeInHierarchy() && !p->IsHiding();
    };
    auto shown = [open] { return open() && EndGamePopup::I()->ShowFinished(); };
    // Closed: the fade-out has ended and the screen has handed over to the next set-up.
    auto closed = [] {
        EndGamePopup* p = EndGamePopup::I();
        return p && p->popup && !p->popup->activeSelf();
    };
    if (!engine_.RunUntil(shown, END_SCREEN_FRAMES)) return false;
    if (options_.onStage) options_.onStage(endTag_);
    EndGamePopup* popup = EndGamePopup::I();
    const int64_t before = UserData::Cache()->Coin();
    // The first claim is free whatever the button looks like.
    const bool needsVideo = popup->adsCampaignGO && popup->adsCampaignGO->activeSelf() && UserData::Cache()->isFirstWinClaim;
    if ((!needsVideo || (options_.watchVideos && PolicyClaims())) && Tap(popup->claimButton.get())) {
        if (needsVideo && WatchVideo()) ++videosWatched_;
        engine_.RunUntil(closed, CLOSE_FRAMES / 6);
        b.claimed = UserData::Cache()->Coin() > before;
    }
    // No video to watch: the screen stays until "No Thanks".
    if (open() && !Tap(popup->noThankButton.get())) return false;
    return engine_.RunUntil(closed, CLOSE_FRAMES);
}

void AutoplayBot::Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Frame();
}

bool AutoplayBot::WaitForSetUp() {
    // The set-up starts from the campaign map's button, or at once (a continue).
    Frames(2);
    GameManager* gm = GameManager::I();
    if (!gm || !gm->startupError().empty()) return false;
    if (!PlayMap()) return false;
    if (!engine_.RunUntil([gm] { return !gm->IsSettingUp(); }, 3600)) return false;
    if (!WaitForPvpPrepare()) return false;
    Frames(GROW_IN_FRAMES);
    return gm->Stage == GameStage::Prepare && Living(false) > 0 && Living(true) > 0;
}

// Consent questions come over the board at a first start: the bot agrees, through the
// buttons, so the game below can be played. Returns the questions answered.
int AutoplayBot::AnswerConsent() {
    int answered = 0;
    for (int guard = 0; guard < 8; ++guard) {
        Frames(15);  // a form arrives a few frames after start; a popup pops in
        if (auto* form = FindObjectOfType<ConsentFormOverlay>(); form && form->agreeButton) {
            Tap(form->agreeButton);
            ++answered;
        } else if (GDPRPopup* popup = GDPRPopup::I(); popup && popup->popup && popup->popup->activeSelf() &&
                                                      !popup->IsHiding() && popup->yesButton) {
            Tap(popup->yesButton);
            ++answered;
        } else {
            break;
        }
    }
    return answered;
}

// Taps a buy button while the coins reach a price and a cell is free; returns the units bought.
int AutoplayBot::BuyWhileAffordable() {
    UIManager* ui = UIManager::I();
    if (!ui) return 0;
    const size_t cells = Cell::AllMyPos().size();
    int bought = 0;
    for (;;) {
        std::shared_ptr<UserData> user = UserData::Cache();
        if (user->units.size() >= cells) break;  // a full squad turns the buttons into upgrades
        struct Choice {
            int64_t cost;
            int count;
            MonsterType type;
        };
        std::vector<Choice> choices;
        for (MonsterType t : {MonsterType::Melee, MonsterType::Ranged}) {
            if (!OnScreen(ui->spawnGroupUIs[static_cast<size_t>(t)].buyBtn.get())) continue;  // hidden by the tutorial
            int count = 0;
            for (const MonsterIngameData& u : user->units) count += u.type == t ? 1 : 0;
            choices.push_back({user->CalCost(t), count, t});
        }
        std::sort(choices.begin(), choices.end(), [](const Choice& a, const Choice& b) {
            if (a.cost != b.cost) return a.cost < b.cost;
            if (a.count != b.count) return a.count < b.count;
            return a.type < b.type;
        });
        const int64_t coins = user->Coin();
        const Choice* pick = nullptr;
        for (const Choice& c : choices)
            if (coins >= c.cost) {
                pick = &c;
                break;
            }
        if (!pick || !PolicyBuys(pick->type)) break;
        BuyUnitButton* button = ui->spawnGroupUIs[static_cast<size_t>(pick->type)].buyBtn.get();
        if (!button) break;
        const size_t before = user->units.size();
        if (!Tap(button)) break;
        if (UserData::Cache()->units.size() != before + 1) break;  // the tap did not buy
        ++bought;
    }
    if (bought > 0) Frames(GROW_IN_FRAMES);
    return bought;
}

// Drags one of two equal units onto the other until no pair is left; returns the merges.
int AutoplayBot::MergeEqualUnits() {
    int merges = 0;
    std::set<std::array<int, 4>> failed;  // drags (from x, y, to x, y) that merged nothing
    for (int guard = 0; guard < 64; ++guard) {
        // Pairs of equal units, lowest level first, so merges cascade upward.
        std::map<std::pair<int, int>, std::vector<Monster*>> groups;
        for (Monster* m : PlayerUnits())
            if (m->Level < MaxLevel(m->Type())) groups[{m->Level, static_cast<int>(m->Type())}].push_back(m);
        bool tried = false;
        for (auto& [key, units] : groups) {
            if (units.size() < 2) continue;
            // The kept unit is the one nearest its kind's own row: melee front, ranged back.
            const bool melee = key.second == static_cast<int>(MonsterType::Melee);
            std::sort(units.begin(), units.end(), [melee](Monster* a, Monster* b) {
                CellPos ca = a->XZCellPos(), cb = b->XZCellPos();
                if (ca.y != cb.y) return melee ? ca.y > cb.y : ca.y < cb.y;
                return ca.x < cb.x;
            });
            CellPos to = units[0]->XZCellPos(), from = units[1]->XZCellPos();
            const std::array<int, 4> move{from.x, from.y, to.x, to.y};
            if (failed.count(move)) continue;
            tried = true;
            const size_t before = PlayerUnits().size();
            glm::vec2 a = CellOnScreen(from), b = CellOnScreen(to);
            Input::InjectPointerMove(a);
            Input::InjectPointerDown(a);
            engine_.Frame();
            for (int i = 1; i <= DRAG_STEPS; ++i) {
                Input::InjectPointerMove(a + (b - a) * (static_cast<float>(i) / DRAG_STEPS));
                engine_.Frame();
            }
            Input::InjectPointerUp(b);
            engine_.Frame();
            Frames(GROW_IN_FRAMES);
            AnswerNewUnit();
            if (PlayerUnits().size() + 1 == before) ++merges;
            else failed.insert(move);
            break;
        }
        if (!tried) break;
    }
    return merges;
}

void AutoplayBot::Tap(glm::vec2 screen) {
    Input::InjectPointerMove(screen);
    Input::InjectPointerDown(screen);
    engine_.Frame();
    Input::InjectPointerUp(screen);
    engine_.Frame();
}

bool AutoplayBot::VisitSettings() {
    UIProfile* profile = UIProfile::I();
    Button* open = profile ? profile->settingButton.get() : nullptr;
    if (!open || !open->gameObject()->activeInHierarchy()) return false;
    Tap(open->rectTransform()->ScreenRect().center());
    auto shown = [] {
        SettingPopup* s = SettingPopup::I();
        return s && s->popup && s->popup->activeInHierarchy() && !s->IsHiding();
    };
    if (!engine_.RunUntil(shown, 60)) return false;
    Frames(15);  // the pop-in ends
    Button* close = SettingPopup::I()->closeButton.get();
    if (!close) return false;
    Tap(close->rectTransform()->ScreenRect().center());
    auto closed = [] {
        SettingPopup* s = SettingPopup::I();
        UIMainMenuManager* host = UIMainMenuManager::I();
        return s && !s->popup->activeSelf() && host && !host->HasPopActive();
    };
    return engine_.RunUntil(closed, 60);
}

// The booster rule: the tutorial's booster when it waits; else Heal once the squad is below
// half its health, Shield below three quarters, Thunder once the squads have met. One press
// at a time, through the button on screen, only on a booster that is open, in stock and ready.
int AutoplayBot::UseBoosters(double fightStart) {
    BoosterActiveManager* manager = BoosterActiveManager::I();
    UIManager* ui = UIManager::I();
    if (!manager || !ui || !ui->boosterActive || !ui->boosterActive->activeInHierarchy()) return 0;
    auto tap = [this](UIBoosterItem* item) {
        Tap(item->GetComponent<RectTransform>()->ScreenRect().center());
        return 1;
    };
    if (manager->IsTutorialShowing() && !manager->uIBoosterItems.empty() && manager->uIBoosterItems[0])
        return tap(manager->uIBoosterItems[0].get());
    int64_t hp = 0, maxHp = 0;
    for (Monster* m : Monster::All)
        if (!m->IsEnemy) {
            hp += std::max<int64_t>(m->Hp, 0);
            maxHp += m->MaxHp();
        }
    const double health = maxHp > 0 ? static_cast<double>(hp) / static_cast<double>(maxHp) : 1.0;
    const bool met = Time::timeAsDouble() - fightStart >= THUNDER_AFTER;
    for (const Ref<UIBoosterItem>& ref : manager->uIBoosterItems) {
        UIBoosterItem* item = ref.get();
        if (!item || !item->boosterSkill || item->IsLocked() || item->IsOnCooldown()) continue;
        if (BoosterStock::Count(item->boosterSkill->type) <= 0) continue;
        bool want = false;
        switch (item->boosterSkill->type) {
            case BoosterType::Heal: want = health < 0.5; break;
            case BoosterType::Shield: want = health < 0.75; break;
            case BoosterType::Thunder: want = met; break;
        }
        if (want && Living(true) > 0 && Living(false) > 0) return tap(item);
    }
    return 0;
}

AutoplayReport AutoplayBot::Run() {
    AutoplayReport report;
    const double start = Time::timeAsDouble();
    auto say = [this](const std::string& line) {
        if (options_.print) options_.print(line);
    };
    auto stage = [this](const std::string& name) {
        if (options_.onStage) options_.onStage(name);
    };
    // The last loss: level, squad and coins; the same again means the player is stuck.
    struct Attempt {
        int level = -1;
        std::vector<MonsterIngameData> squad;
        int64_t coins = -1;
    } lastLoss;

    // On the campaign map (the game opens on it) the questions, the settings and what gathered
    // while the game was closed come first, then the map's button sets the level up; a start
    // in a battle (developer switches) has its set-up waited for first.
    Frames(2);
    const bool onMap = MapWaiting();
    if (!onMap && !WaitForSetUp()) {
        report.setupFailed = true;
        report.stopReason = "the level set-up did not complete";
        return report;
    }
    if (int answered = AnswerConsent()) say("answered " + std::to_string(answered) + " consent question(s)");
    adsAtLastRow_ = UserData::Cache()->adsCount;
    ClaimRewards(report);  // what gathered while the game was closed (a gift opened at start first)
    if (options_.visitSettings) {
        report.settingsVisited = VisitSettings();
        say(report.settingsVisited ? "settings: opened and closed" : "settings: could not be opened and closed");
    }
    if (onMap && !WaitForSetUp()) {
        report.setupFailed = true;
        report.stopReason = "the level set-up did not complete";
        return report;
    }
    while (static_cast<int>(report.battles.size()) < options_.battles) {
        if (options_.maxGameSeconds > 0 && Time::timeAsDouble() - start >= options_.maxGameSeconds) {
            report.stopReason = "game-time limit reached";
            break;
        }
        if (!report.leaderboardVisited && LeaderboardButtonShown()) {
            report.leaderboardVisited = VisitLeaderboard();
            say(report.leaderboardVisited ? "leaderboard: opened and closed" : "leaderboard: could not be opened and closed");
        }
        if (!PolicyPvpFromHud()) {
            report.stuck = true;
            report.stopReason = "the map's versus button set no match up";
            break;
        }
        GameManager* gm = GameManager::I();
        AutoplayBattle b;
        b.level = gm->Level();
        NotePvpMatch(b);
        PolicyBeforePrepare(report);
        b.coinsBefore = UserData::Cache()->Coin();
        b.gemsBefore = UserData::Cache()->Gem();
        b.clockHours = PlayClockHoursMoved();
        VisitShop();
        // Buy, merge, and buy again while merging frees cells.
        for (int round = 0; round < 16; ++round) {
            int bought = BuyWhileAffordable() + UpgradeWhileFull();
            AnswerNewUnit();  // an upgrade may have made a new unit level
            int merged = MergeEqualUnits();
            b.purchases += bought;
            b.merges += merged;
            if (bought == 0 && merged == 0) break;
        }
        b.squad = UserData::Cache()->units;
        const std::string tag = "battle" + std::to_string(report.battles.size() + 1) + "_level" + std::to_string(b.level);
        stage(tag + "_prepare");

        UIManager* ui = UIManager::I();
        if (!ui || !Tap(FightButton()) || gm->Stage == GameStage::Prepare) {
            report.stuck = true;
            report.stopReason = "no fight button to press on level " + std::to_string(b.level);
            break;
        }
        const double fightStart = Time::timeAsDouble();
        auto over = [this, gm, fightStart] {
            return gm->Stage == GameStage::End || Time::timeAsDouble() - fightStart >= options_.fightTimeout;
        };
        bool pictured = false;  // the fight's picture, once the camera has moved and the units met
        for (int frame = 1; !over(); ++frame) {
            engine_.Frame();
            if (frame % BOOSTER_CHECK_FRAMES == 0) b.boosters += UseBoosters(fightStart);
            if (!pictured && Time::timeAsDouble() - fightStart >= FIGHT_PICTURE_AT) {
                stage(tag + "_fight");
                pictured = true;
            }
        }
        report.boosters += b.boosters;
        b.seconds = Time::timeAsDouble() - fightStart;
        b.decided = gm->Stage == GameStage::End;
        b.won = b.decided && gm->lastBattleWon;
        if (!pictured) stage(tag + "_fight");
        if (!b.decided) {
            report.battles.push_back(b);
            if (options_.onBattle) options_.onBattle(b);
            say(BattleLine(b));
            report.stuck = true;
            report.stopReason = "the fight on level " + std::to_string(b.level) + " was not decided";
            break;
        }
        endTag_ = tag + "_end";
        if (!LeaveEndScreen(b)) {
            report.battles.push_back(b);
            if (options_.onBattle) options_.onBattle(b);
            say(BattleLine(b));
            report.stuck = true;
            report.stopReason = "the end-of-battle screen of level " + std::to_string(b.level) + " offered no way on";
            break;
        }
        b.coins = UserData::Cache()->Coin();
        b.gems = UserData::Cache()->Gem();
        NotePvpResult(b);
        report.purchases += b.purchases;
        report.merges += b.merges;
        b.videos = UserData::Cache()->adsCount - adsAtLastRow_;  // since the last row: rewards, prepare, end screen
        adsAtLastRow_ = UserData::Cache()->adsCount;
        report.battles.push_back(b);
        if (options_.onBattle) options_.onBattle(b);
        say(BattleLine(b));
        battlesSincePvp_ = b.pvp ? 0 : battlesSincePvp_ + 1;

        if (!WaitForSetUp()) {
            report.setupFailed = true;
            report.stopReason = "the level set-up did not complete";
            break;
        }
        AnswerDailyGift();
        ClaimRewards(report);
        if (!b.won) {
            // Nothing changes a lost fight's squad or coins except what the bot can buy.
            if (lastLoss.level == b.level && lastLoss.squad == b.squad && lastLoss.coins == b.coins) {
                report.stalled = true;
                report.stopReason = "stalled: lost level " + std::to_string(b.level) +
                                    " again with the same squad and no coins for another unit";
                break;
            }
            lastLoss = {b.level, b.squad, b.coins};
        }
    }
    report.shop = shopPlay_;
    report.videosWatched += shopPlay_.videosWatched;
    if (const std::string line = ShopLine(); !line.empty()) say(line);
    if (report.stopReason.empty()) report.stopReason = "battle limit reached";
    report.pvpPresses = mapPvpPresses_;
    report.videosWatched += videosWatched_;
    report.gameSeconds = Time::timeAsDouble() - start;
    return report;
}

std::string AutoplayBot::SquadText(const std::vector<MonsterIngameData>& squad) {
    // Kind (melee first), then level from the highest.
    std::map<std::pair<int, int>, int> counts;
    for (const MonsterIngameData& u : squad) ++counts[{static_cast<int>(u.type), -u.level}];
    std::string out;
    for (const auto& [key, n] : counts) {
        if (!out.empty()) out += ", ";
        out += Lower(MonsterTypeName(static_cast<MonsterType>(key.first))) + " L" + std::to_string(1 - key.second) +
               " x" + std::to_string(n);
    }
    return out.empty() ? "empty" : out;
}

std::string AutoplayBot::BattleLine(const AutoplayBattle& b) {
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "%slevel %d: %s in %.1f s, squad %s, coins %lld, gems %lld%s (bought %d, merged %d, boosters %d)",
                  PvpText(b).c_str(), b.level,
                  !b.decided ? "undecided" : b.won ? "win" : "loss", b.seconds, SquadText(b.squad).c_str(),
                  static_cast<long long>(b.coins), static_cast<long long>(b.gems), b.claimed ? ", multiplier claimed" : "",
                  b.purchases, b.merges, b.boosters);
    return buf;
}

std::string AutoplayBot::Summary(const AutoplayReport& r) {
    int wins = 0, losses = 0, undecided = 0, highest = 0;
    for (const AutoplayBattle& b : r.battles) {
        (b.decided ? (b.won ? wins : losses) : undecided) += 1;
        if (b.won && !b.pvp) highest = std::max(highest, b.level);
    }
    const int64_t coins = UserData::Cache()->Coin();
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "summary: %zu battle(s) (%d won, %d lost, %d undecided), highest level won %d, %d purchases, %d "
                  "merges, %d boosters, coins %lld, %.1f game s; stopped: %s",
                  r.battles.size(), wins, losses, undecided, highest, r.purchases, r.merges, r.boosters,
                  static_cast<long long>(coins), r.gameSeconds, r.stopReason.c_str());
    return buf;
}
