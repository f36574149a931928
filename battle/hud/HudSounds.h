#pragma once
// The sounds of the battle screen: the interface click and the win, lose and reward jingles,
// played on the interface or effects channel when the player's sound setting allows.
namespace HudSounds {
inline constexpr const char* CLICK = "click";
inline constexpr const char* WIN = "win";
inline constexpr const char* LOSE = "lose";
inline constexpr const char* REWARD = "reward";

void PlayClick();
void Play(const char* clip);
}  // namespace HudSounds
