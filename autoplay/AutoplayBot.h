#pragma once
// A bot that plays the campaign as a player would, only through simulated pointer input:
// it taps the HUD's buttons where their rects are on screen and drags units from their
// cell's screen point to another cell's. Each prepare stage it buys while the coins allow
// (the cheaper kind first; on equal prices the kind with fewer units; only buttons on
// screen, so it follows the first level's tutorial), merges any two equal units by
// dragging one onto the other, presses FIGHT, presses the booster bar's buttons by a simple
// rule during the fight (UseBoosters), waits for the end-of-battle screen, claims
// the multiplier (and leaves through "No Thanks" when no video can be shown), and goes on
// with the level that the screen sets up. It reads the board, the player record and the
// screens' state only to decide what to press.
//
// Between battles it goes through the campaign map (PlayMap.cpp): the campaign button, or once
// per completed level group from level 11 on the versus button.
//
// Consent questions at a first start (the consent form, the game's own popup) are agreed to
// through their buttons.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "battle/MonsterIngameData.h"

namespace platform {
class Button;
class Component;
class Engine;
}
class GameManager;
class SummonPopup;
struct PlayerPolicy;

struct AutoplayOptions {
    int battles = 3;             // stop after this many fights
    double maxGameSeconds = 0;   // stop once the game clock passes this (0: no limit)
    double fightTimeout = 180;   // game seconds after which a fight counts as undecided
    bool visitSettings = true;   // before the first battle: open the settings and close them again
    // Take the claims that need a rewarded video (the bat after its first time, the doubled
    // idle and daily claims, the end screen's multiplier after its first time), watching each
    // video on the ad overlay to its end; off: free claims only.
    bool watchVideos = true;
    // Called with a picture name after each prepare stage, each fight and each end screen (screenshots).
    std::function<void(const std::string&)> onStage;
    // Receives each battle line as it happens.
    std::function<void(const std::string&)> print;
    // The player's choices (autoplay/Policy.h); null: buy whenever affordable, claim always.
    const PlayerPolicy* policy = nullptr;
    // Receives each battle as it ends (the balance tool's rows).
    std::function<void(const struct AutoplayBattle&)> onBattle;
};

struct AutoplayBattle {
    int level = 0;        // the level number as the player sees it (from 1)
    bool decided = false;  // one side had no living unit before the timeout
    bool won = false;
    double seconds = 0;    // game seconds of the fight
    std::vector<MonsterIngameData> squad;  // the squad that went into the fight
    int64_t coins = 0;     // the balance after the end screen
    int64_t gems = 0;
    bool claimed = false;  // the multiplier was paid
    int purchases = 0;     // units bought in the prepare stage before it
    int merges = 0;        // merges in that prepare stage
    int boosters = 0;      // boosters pressed in the fight (the tutorial's included)
    // Before the prepare stage (after a returning player's claims), and what it watched.
    int64_t coinsBefore = 0, gemsBefore = 0;
    int videos = 0;        // rewarded videos watched to their end since the battle before (rewards, prepare, end screen)
    double clockHours = 0; // hours the clock was moved on so far (a returning player)
    // A versus match (PlayPvp.cpp): the opponent, and the trophies and rank after it.
    bool pvp = false;
    std::string opponent;
    int trophies = 0;
    int rank = 0;
};

struct AutoplayReport {
    std::vector<AutoplayBattle> battles;
    int purchases = 0;
    int merges = 0;
    int boosters = 0;
    double gameSeconds = 0;
    std::string stopReason;  // why the run ended
    bool stalled = false;    // a loss repeated with the same squad and coins: no way forward
    bool setupFailed = false;
    bool stuck = false;      // a screen offered no way on (no button to press)
    bool settingsVisited = false;  // the settings opened with their button and closed with theirs
    int pvpPresses = 0;  // presses of the campaign map's versus button
    int rewardsClaimed = 0;  // idle, daily and bat rewards taken between the battles
    int videosWatched = 0;   // rewarded videos watched to the end for them
    // The gem and video screens (PlayShop.cpp).
    struct ShopPlay {
        int cardsBought = 0;     // unit cards bought for gems in the summon popup
        int boostersBought = 0;  // boosters bought in the shop, for gems or a video
        int newUnitClaims = 0;   // new-unit gifts taken
        int videosWatched = 0;   // videos watched to the end for these (also in videosWatched)
    } shop;
    bool leaderboardVisited = false;  // the leaderboard opened with the HUD's rank button and closed
};

class AutoplayBot {
public:
    AutoplayBot(platform::Engine& engine, AutoplayOptions options);
    // Plays from the current scene (it opens on the campaign map, whose button sets the saved
    // level up) until a limit is reached; ends in a prepare stage whose set-up is complete.
    AutoplayReport Run();

    // "melee L2 x2, ranged L1 x3" (levels as the player sees them, from 1).
    static std::string SquadText(const std::vector<MonsterIngameData>& squad);
    // "level 3: win in 21.4 s, squad ..., coins 350".
    static std::string BattleLine(const AutoplayBattle& b);
    static std::string Summary(const AutoplayReport& r);

    // Taps the main screen's settings button, waits for the popup, taps its close button and
    // waits until it is gone. False when a button is missing or the popup did not follow.
    bool VisitSettings();

private:
    void Tap(glm::vec2 screen);
    bool WaitForSetUp();
    // Taps the centre of a UI element; false when it is not on screen.
    bool Tap(platform::Component* element);
    // Through the end-of-battle screen: claim, then "No Thanks" if it is still open.
    bool LeaveEndScreen(AutoplayBattle& b);
    void AnswerDailyGift();
    int AnswerConsent();
    int BuyWhileAffordable();
    int MergeEqualUnits();
    // Presses a booster of the bar when the rule says so; returns the presses (0 or 1).
    int UseBoosters(double fightStart);
    void Frames(int n);
    // ---- the campaign map (PlayMap.cpp) ----
    // When the map waits on screen, presses its campaign or versus button; false when it
    // offered no way on. True at once when the map is not shown.
    bool PlayMap();
    bool PressOnMap(platform::Button* button);
    bool MapWaiting() const;  // the map is on screen and waits for a button
    int mapPvpPresses_ = 0;
    // ---- end of the map block ----
    // Rewards between the battles (PlayRewards.cpp): the daily gift and the idle reward while
    // their notice dots show, a flying bat; returns the rewards taken.
    int ClaimRewards(AutoplayReport& report);
    // After a video was asked for: waits while the ad overlay plays to its end. False when no
    // overlay came (none was available) or it never ended (then it is closed).
    bool WatchVideo();
    // ---- Player policies (PolicyPlay.cpp) ----
    // Before buying: a returning player's break (the clock moves on, then the rewards are
    // claimed), a coin-video watcher's video.
    void PolicyBeforePrepare(AutoplayReport& report);
    bool PolicyBuys(MonsterType type) const;
    // On the end screen: whether to press a claim that needs a video.
    bool PolicyClaims() const;
    int battlesSinceBreak_ = 0;
    // A policy's own versus rule: whether a match is due now, and going to it from the HUD
    // (map button, then the map's versus button) when the map is not on screen.
    bool PolicyHasPvpRule() const;
    bool PolicyPvpDue() const;
    bool PolicyPvpFromHud();
    int battlesSincePvp_ = 0;  // campaign battles since the last versus match
    // A full squad (PlayUpgrades.cpp): the buy buttons upgrade the weakest unit; returns the upgrades.
    int UpgradeWhileFull();
    int adsAtLastRow_ = 0;  // the record's video count when the last battle row was made
    // ---- Versus matches (PlayPvp.cpp) ----
    // The fight button of the mode on the board (versus mode has its own).
    platform::Component* FightButton() const;
    // Waits while the match-making screen runs; false when it does not close.
    bool WaitForPvpPrepare();
    // Marks a battle as a versus match and names the opponent (before the fight).
    static void NotePvpMatch(AutoplayBattle& b);
    // The trophies and rank after the match (once the end screen has applied them).
    static void NotePvpResult(AutoplayBattle& b);
    static std::string PvpText(const AutoplayBattle& b);
    // The leaderboard (autoplay/PlayLeaderboard.cpp): rank button, scroll, close button.
    bool LeaderboardButtonShown() const;
    bool VisitLeaderboard();

    // ---- the gem and video screens (PlayShop.cpp) ----
    // The new-unit popup, if open: the free claim, a video claim, or the way out after its delay.
    void AnswerNewUnit();
    // Before a fight: the summon popup's cards the gems reach, then its booster shop.
    void VisitShop();
    int BuyCards(SummonPopup& popup);
    int BuyBoosters();
    // "shop: 2 cards, 1 booster, 3 new-unit gifts, 2 videos"; empty when nothing was done there.
    std::string ShopLine() const;
    AutoplayReport::ShopPlay shopPlay_;
    // ---- end of the shop block ----

    platform::Engine& engine_;
    AutoplayOptions options_;
    std::string endTag_;  // the end screen's picture name
    int videosWatched_ = 0;  // end-screen videos
};
