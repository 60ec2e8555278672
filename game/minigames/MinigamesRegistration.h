#pragma once

namespace kt {

struct Registrations;

// The mini-game framework's part of a scene. Layout keys:
//   "miniGameLauncher":  {"mainCanvas", "gamesHolder": paths from the scene root,
//                         "games": {"Juice": "minigames/juice.json", ...}}  a layout file a mode
//   "timer":             {"mainTimer", "endTime", "timerSpeed"}   parts Dial/Fill and Seconds
//   "dragElement":       {"isDraggable", "isBoughtableItem", "target", "panelBought", "blocker"}
//   "dragElementFood":   {"isDraggable", "target"}
//   "miniGameEndPanel":  {}   parts Win, Lose, Continue and (optional) Reward
//   "timerToStartGame":  {"maxLoadTime"}   parts Bar and Seconds
//   "audioTimer":        {}   the ticking while shown
//   "miniGameStarter":   {"gameType"}   on a panel: each opening plays that game
// The kid room's drag element is added in code and only shown in dumps ("dragElementRoom").
// Story operations: LaunchMiniGame(MiniGameType) sets the mode and plays its game;
// ViewMainCanvas().
void RegisterMinigames(Registrations& registrations);

}  // namespace kt
