/*
 * Searches breadth-first through the states a child can bring the tutorial to, then checks that
 * none is a dead end. Explore takes the states in the order found, has Run play each of the
 * Actions in a fresh StoryTown built from the state's record, and lets Add keep each outcome once
 * per Key. The runs share one record, save file and log, so they must follow one another. When no
 * new state turns up, Explore walks the edges backwards from the goals, leaving out restarts, and
 * reports the first state that cannot get there.
 */
#include "tests/game/story/TutorialModel.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/flowchart/OperationRegistry.h"
#include "engine/platform/FileSystem.h"
#include "game/core/StoryEventType.h"
#include "tests/game/story/StoryTown.h"

namespace kt::test {
namespace {

using Json = nlohmann::ordered_json;
using E = StoryEventType;

// A day longer than any step, so that only the model ends days.
constexpr float kEndlessDay = 1e6f;
// States past this day are recorded but not played on, so they get no edges: a tutorial still
// unfinished on day 13 counts as stuck. It must not fall below the last gated day, 10, or that
// gate would never be seen ending.
constexpr int kLastDay = 12;
// 61 frames of 1/60 s last just over the one second the new day's story waits.
constexpr int kNewDayStoryFrames = 61;
// 400 frames of 1/60 s are about 6.7 s, more than the 5 to which Normalise sets a running wait;
// raise both together.
constexpr int kFoodBankWaitFrames = 400;

// The gates of the day clock and the block that opens each, as STORY.md plans them.
const std::map<int, std::string> kGateOpeners = {{1, "ClosePanel"},   {2, "JuiceShop"},
                                                 {3, "QuizOpen"},     {6, "QuizDayStep"},
                                                 {7, "AnimalPatted"}, {10, "DonationFinished"}};

// How many of the first building buttons the buttons' day levels open: 3, 5, then 7 of eleven.
int ButtonsOpenOn(int day) {
  // The result is a count, so a building is open when its index is below it: index 3 opens on day
  // 2, indices 5 and 6 on day 3.
  return day >= 3 ? 7 : day == 2 ? 5 : 3;
}

// The stream closes as the function returns, so the text is on file before a town reads it.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// A list too short for the index reads as locked. The key itself must be present, because
// operator[] on a const json does not check for it.
bool Flag(const Json& record, const char* key, size_t index) {
  const Json& list = record[key];
  return index < list.size() && list[index].get<bool>();
}

}  // namespace

// What of a record the tutorial depends on: the rest (coins, stars, belongings) the model never
// changes, so states that differ only there are one.
std::string Essence(const std::string& recordText) {
  // The false turns exceptions off: text that is not JSON, such as the empty save of a default
  // State, comes back discarded and stands for itself.
  const Json record = Json::parse(recordText, nullptr, false);
  if (record.is_discarded() || !record.is_object()) return recordText;
  const int day = record.value("daysCount", 0);
  // Only whether the lock still holds counts, not its day: a stored 3 gives "L" on day 2 and "-"
  // from day 3 on, as a missing key does.
  const auto lockedToday = [&](const char* key) { return record.value(key, -1) > day ? "L" : "-"; };
  return std::to_string(day) + "/" + std::to_string(record.value("currentStoryEvent", 0)) + "/" +
         std::to_string(record.value("tutorialIndex", 0)) + "/" + record["UnlockedBuilding"].dump() +
         record["UnlockedCommunityService"].dump() + "/" +
         (record.value("waitForFoodBankTimer", 0.0f) > 0 ? "w" : "-") + lockedToday("waitDayForJuiceShop") +
         lockedToday("waitDayForRecycleBoth") + (record.value("firstTimePlay", false) ? "f" : "-");
}

// The save is part of the key beside the memory, because two states alike in play can still differ
// in what a restart brings back.
std::string TutorialModel::State::Key() const {
  return Essence(memory) + "|" + Essence(saved) + "|" + (housesFinished ? "h" : "-") + "|" + storyEvent +
         "|" + (dayStoryPending ? "p" : "-");
}

// platform_ takes its data folder from folder_, which works because the class declares folder_
// first and members are built in that order. loaded_ reads the story once, and Run lends it to
// each town.
TutorialModel::TutorialModel(std::vector<StorySource> story)
    : story_(std::move(story)), platform_(PlatformOverrides{.dataFolder = folder_.Path(), .language = "en"}) {
  Platform::SetCurrent(&platform_);
  record_.Activate();
  items_.Load(SourceFolder() + "/content/items.json");
  loaded_ = std::make_unique<Flowchart>();
  RegisterTownOperations(loaded_->Operations());
  loaded_->Load(story_);
}

// The body runs before the members are destroyed, so the current platform never points at a dead
// platform_.
TutorialModel::~TutorialModel() {
  Platform::SetCurrent(nullptr);
}

std::string TutorialModel::Normalise(const std::string& recordText) {
  Json record = Json::parse(recordText, nullptr, false);
  if (record.is_discarded()) return recordText;
  // The time of day and the wait's remainder change with every frame; what matters is whether
  // a wait runs.
  record["CurrentTime"] = 0;
  // Stars only pay for quizzes, which the model lets a child always afford.
  for (const char* stars : {"joyBar", "totalJoyBar", "communityEngagementBar", "totalCommunityEngagementBar",
                            "financialAwarenessBar", "totalFinancialAwarenessBar"}) {
    record[stars] = 0;
  }
  // A running wait gets one fixed length, so a state resumed from this text behaves the same
  // whichever frame it was taken in; a wait of zero stays zero.
  if (record["waitForFoodBankTimer"].get<float>() > 0) record["waitForFoodBankTimer"] = 5;
  return record.dump();
}

// memory is the record as it stands, saved only what the last SaveData kept; their difference is
// the progress a restart loses.
TutorialModel::State TutorialModel::Capture(StoryTown& town, bool pending) {
  State state;
  state.memory = Normalise(record_.SaveText());
  state.saved = Normalise(record_.saved);
  state.housesFinished = town.clock->isHousesFinished;
  state.storyEvent = town.story->GetStringVariable(StoryManager::kStoryEvent);
  state.dayStoryPending = pending;
  return state;
}

// Starts a town in one of three ways, plays the action and lets the story settle. An empty save
// means a new game, even when a restart is asked for; a restart reads the saved text; otherwise
// the town takes up play from the memory text. The outcome's next state is filled in unless the
// day end was held.
TutorialModel::Outcome TutorialModel::Run(const State& from, const Action& action, bool restart) {
  const bool newGame = from.saved.empty();
  // Every save names every field, so only a new game needs the authored values.
  if (newGame) record_.LoadAuthoredValues(SourceFolder() + "/content/player_defaults.json");
  // This is what a later restart returns to, and it is set before the town exists so that a save
  // made during start-up replaces it. In the middle of play it differs from the file written
  // below, which holds the memory.
  record_.saved = from.saved;
  if (newGame) {
    std::remove(record_.SavedFilePath().c_str());
  } else if (restart) {
    WriteText(record_.SavedFilePath(), from.saved);
  } else {
    // A scene in the middle of play: the first-run path, whose story waits for InitStory, lets
    // the manager start without replaying the start-up.
    Json memory = Json::parse(from.memory);
    memory["firstTimePlay"] = true;
    WriteText(record_.SavedFilePath(), memory.dump());
  }
  StoryTown::Options options;
  // This flag lives outside the record's text, so a restart begins without it.
  options.housesFinished = !restart && from.housesFinished;
  options.startsFirstRun = restart || newGame;
  options.dayLength = kEndlessDay;
  options.loaded = loaded_.get();
  Outcome outcome;
  StoryTown town(record_, items_, story_, options);
  if (!restart && !newGame) {
    town.Frames(1);
    record_.SetFirstTimePlay();
    // The flowchart variables belong to this new town, so the ones in use during play are put back
    // once the first frame has run the start-up.
    town.story->SetStringVariable(StoryManager::kPlayerName, record_.PlayerName());
    town.story->SetStringVariable(StoryManager::kGender, "boy");
    town.story->SetStringVariable(StoryManager::kStoryEvent, from.storyEvent);
  } else {
    town.Frames(1);
  }
  // Read after the first frame and before the action, so that only the action can make the
  // difference tested below.
  const int day = record_.DaysCount();
  if (action.run) action.run(town);
  // Actions, Run and Explore share this exact name; changing it in one place alone would lose the
  // pending story and the gate checks.
  const bool pending = action.name == "the day ends";
  if (pending && record_.DaysCount() == day) {
    outcome.held = true;
    return outcome;
  }
  std::set<std::string> seen;
  // Lines that come up under the same save lead to the same restart, so each distinct save is kept
  // once: six lines with one save made halfway give two entries.
  town.onLine = [&] {
    const std::string saved = Normalise(record_.saved);
    if (seen.insert(saved).second) outcome.savedAtLines.push_back(saved);
  };
  town.Settle();
  if (!town.linesShown.empty()) outcome.lastLine = town.linesShown.back();
  // Only the first error of the whole search is kept, with the action that caused it. The log is
  // cleared afterwards so that the next run is not blamed for this one's entries.
  for (const LogCapture::Entry& entry : log_.Entries()) {
    if (entry.level == LogLevel::Error && firstError_.empty())
      firstError_ = action.name + ": " + entry.message;
  }
  log_.Clear();
  outcome.next = Capture(town, pending);
  return outcome;
}

// The returned functions run after this call is over, so they capture their values by copy; the
// helpers that capture by reference are used only while the list is built.
std::vector<TutorialModel::Action> TutorialModel::Actions(const State& state) {
  // Nothing else can be done in the second between a day's end and its story, but this is a state
  // of its own, so Explore also tries closing the app there.
  if (state.dayStoryPending) {
    return {{"the new day's story", [](StoryTown& town) {
               town.manager->DayResetEvent();
               town.Frames(kNewDayStoryFrames);
             }}};
  }
  const Json record = Json::parse(state.memory);
  const int day = record["daysCount"].get<int>();
  // Both locks must be open: building 4 is shut on day 1 whatever its flag says, since 4 is not
  // below 3.
  const auto open = [&](size_t building) {
    return static_cast<int>(building) < ButtonsOpenOn(day) && Flag(record, "UnlockedBuilding", building);
  };
  // The community services lie behind building 4, so its two locks apply to them as well.
  const auto service = [&](size_t index) {
    return open(4) && Flag(record, "UnlockedCommunityService", index);
  };
  const E awaited = static_cast<E>(record["currentStoryEvent"].get<int>());
  // Essences are compared, so a record that differs from its save only in coins does not count as
  // unsaved.
  const bool unsaved = Essence(state.memory) != Essence(state.saved);
  // An event other than the awaited one changes nothing, so only the awaited one is tried.
  const auto event = [](E type) { return [type](StoryTown& town) { town.manager->IntiateStory(type); }; };
  const auto block = [](E type) {
    return [type](StoryTown& town) { town.manager->ForcePlayStoryBlock(type); };
  };
  std::vector<Action> actions;
  // Closing a building's panel saves the record, whatever the tutorial awaits.
  if (awaited == E::ClosePanel || unsaved) {
    // The event goes first, so the save includes what it has changed by then.
    actions.push_back({"close a panel", [](StoryTown& town) {
                         town.manager->IntiateStory(E::ClosePanel);
                         town.manager->playerData->SaveData();
                       }});
  }
  if (open(1) && awaited == E::Market) actions.push_back({"arrive at the market", event(E::Market)});
  if (open(1) && awaited == E::BoughtItem) actions.push_back({"buy at the market", event(E::BoughtItem)});
  if (open(2) && awaited == E::GiftShop) actions.push_back({"arrive at the gift shop", event(E::GiftShop)});
  if (open(3)) {
    // The booth's lock decides whether its panel opens at all.
    const auto juice = [](E then) {
      return [then](StoryTown& town) {
        PlayerData& data = *town.manager->playerData;
        if (data.IsJuicelock()) {
          town.manager->ForcePlayStoryBlock(E::JuiceComeNextDay);
          return;
        }
        data.LockJuiceBooth();
        town.manager->IntiateStory(then);
      };
    };
    const bool locked = record["waitDayForJuiceShop"].get<int>() > day;
    // A locked booth is tried only while JuiceShop is awaited, where the answer is the
    // come-next-day block. An unlocked one is tried whatever is awaited, because the visit calls
    // LockJuiceBooth even when the story does not move on.
    if (awaited == E::JuiceShop || !locked)
      actions.push_back({"arrive at the juice shop", juice(E::JuiceShop)});
    if (awaited == E::JuiceDone) actions.push_back({"make juice", juice(E::JuiceDone)});
  }
  if (open(4) && awaited == E::FoodBankOpen)
    actions.push_back({"arrive at the community centre", event(E::FoodBankOpen)});
  if (service(0) && awaited == E::FoodBankFinished) {
    actions.push_back({"fill the food bank right", event(E::FoodBankFinished)});
    actions.push_back({"fill the food bank wrong",
                       [](StoryTown& town) { town.manager->OnFoodBankFinishedWrong(E::FoodBankFinished); }});
  }
  // Pets, donations and quiz answers play their blocks through ForcePlayStoryBlock instead of
  // raising the awaited event, so they are offered whenever their place is open.
  if (service(1)) {
    actions.push_back({"stroke a pet", [](StoryTown& town) {
                         town.manager->ForcePlayStoryBlock(std::string_view("AnimalPatted"));
                       }});
  }
  if (service(2)) actions.push_back({"donate coins", block(E::DonationFinished)});
  if (open(5)) {
    if (awaited == E::QuizOpen) actions.push_back({"arrive at the school", event(E::QuizOpen)});
    actions.push_back({"answer a quiz right", block(E::QuizFinishedCorrect)});
    actions.push_back({"answer a quiz wrong", block(E::QuizFinishedWrong)});
  }
  // A stored day of 4 keeps this off the list on day 3 and puts it back on day 4.
  if (open(6) && record["waitDayForRecycleBoth"].get<int>() <= day) {
    actions.push_back({"recycle", [](StoryTown& town) {
                         PlayerData& data = *town.manager->playerData;
                         if (data.IsRecyclelock()) {
                           town.manager->ForcePlayStoryBlock(E::RecycleComeNextDay);
                           return;
                         }
                         data.LockReycleBooth();
                         town.manager->OnRecyecleFinish();
                       }});
  }
  if (record["waitForFoodBankTimer"].get<float>() > 0) {
    actions.push_back({"the food-bank wait runs out", [](StoryTown& town) {
                         // The loop stops as soon as the tracker no longer waits; the frame limit
                         // keeps a wait that never ends from hanging the search.
                         for (int i = 0; i < kFoodBankWaitFrames && town.tracker->isWaiting; ++i)
                           town.Frames(1);
                       }});
  }
  // The time is put at the day's end and one frame is stepped, so the clock's own gate decides
  // whether the day may end.
  actions.push_back({"the day ends", [](StoryTown& town) {
                       town.clock->currentTime = town.clock->maxDayTimeInSeconds;
                       town.Frames(1);
                     }});
  return actions;
}

// states_, edges_, parent_ and lastLine_ share one index and must grow together. A state met again
// keeps its first parent, so Trace tells the earliest way found.
size_t TutorialModel::Add(State state, size_t parent, const std::string& how) {
  const std::string key = state.Key();
  if (const auto found = index_.find(key); found != index_.end()) return found->second;
  const size_t node = states_.size();
  states_.push_back(std::move(state));
  index_.emplace(key, node);
  edges_.emplace_back();
  parent_.emplace_back(parent, how);
  lastLine_.emplace_back();
  return node;
}

// Three checks follow the search, and the first failure is returned: no logged error, no gated day
// that is stuck or never seen ending, and no state that cannot finish.
TutorialModel::Result TutorialModel::Explore(size_t maxStates) {
  Result result;
  {
    // The action has no function, so this run only plays the opening; its outcome becomes node 0,
    // the root of each trace.
    const Outcome start = Run(State{}, Action{"a new game", nullptr}, false);
    Add(start.next, 0, "a new game");
    lastLine_[0] = start.lastLine;
  }
  std::map<std::string, size_t> restarts;  // by the save file restarted from
  std::vector<bool> held(1, false);
  // Each distinct save is replayed only once. The parent and the wording count only when the
  // restart leads to a state not met before.
  const auto restartFrom = [&](const std::string& saved, size_t parent, const std::string& how) {
    if (const auto found = restarts.find(Essence(saved)); found != restarts.end()) return found->second;
    State from;
    from.saved = saved;
    const Outcome outcome = Run(from, Action{"close and reopen the app", nullptr}, true);
    const size_t node = Add(outcome.next, parent, how);
    if (lastLine_[node].empty()) lastLine_[node] = outcome.lastLine;
    restarts.emplace(Essence(saved), node);
    return node;
  };
  // states_ is list and queue at once: Add appends while the loop runs, and the size is read again
  // each time.
  for (size_t node = 0; node < states_.size(); ++node) {
    if (states_.size() > maxStates) {
      result.failure = "more than " + std::to_string(maxStates) + " states: the search cannot finish";
      return result;
    }
    held.resize(states_.size(), false);
    if (std::getenv("KT_MODEL_TRACE")) std::fprintf(stderr, "node %zu of %zu\n", node, states_.size());
    // A copy, since Add may move the states in memory while this one is still in use.
    const State state = states_[node];
    const Json record = Json::parse(state.memory);
    if (record["currentStoryEvent"].get<int>() == static_cast<int>(E::FinishTutorial)) continue;
    if (record["daysCount"].get<int>() > kLastDay) continue;
    for (const Action& action : Actions(state)) {
      const Outcome outcome = Run(state, action, false);
      // A refused day end makes no edge; it only marks the state for the gate check.
      if (outcome.held) {
        held[node] = true;
        continue;
      }
      // record is from before the action, so leaving day 3 marks gate 3 and not day 4.
      if (action.name == "the day ends") gateOpened_[record["daysCount"].get<int>()] = true;
      const size_t next = Add(outcome.next, node, action.name);
      if (lastLine_[next].empty()) lastLine_[next] = outcome.lastLine;
      edges_[node].push_back({next, false, action.name});
      for (const std::string& saved : outcome.savedAtLines) {
        // Adding a state grows edges_, so the target comes first.
        const size_t restarted = restartFrom(saved, node, action.name + ", then the app closes mid-line");
        edges_[node].push_back({restarted, true, ""});
      }
    }
    // Restart edges are stored but flagged, and canReach passes over them, so a state whose only
    // way out is a restart counts as stuck.
    const size_t restarted = restartFrom(state.saved, node, "close and reopen the app");
    edges_[node].push_back({restarted, true, ""});
  }
  held.resize(states_.size(), false);
  result.states = states_.size();
  if (!firstError_.empty()) {
    result.failure = "the game logged an error while playing the story: " + firstError_;
    return result;
  }

  // Which states can reach a goal without a restart.
  const auto canReach = [&](const std::function<bool(size_t)>& goal) {
    // The edges are turned round and followed from all goals at once, which answers for every
    // state in one pass. With edges 0 to 1 to 2 and goal 2, back leads from 2 to 1 to 0, and all
    // three are marked.
    std::vector<std::vector<size_t>> back(states_.size());
    for (size_t from = 0; from < states_.size(); ++from) {
      for (const Edge& edge : edges_[from]) {
        if (!edge.restart) back[edge.to].push_back(from);
      }
    }
    std::vector<bool> reach(states_.size(), false);
    std::deque<size_t> queue;
    for (size_t n = 0; n < states_.size(); ++n) {
      if (goal(n)) {
        reach[n] = true;
        queue.push_back(n);
      }
    }
    while (!queue.empty()) {
      const size_t n = queue.front();
      queue.pop_front();
      for (size_t from : back[n]) {
        // Marking before queueing puts each state in the queue once at most, even where actions
        // lead in a circle.
        if (!reach[from]) {
          reach[from] = true;
          queue.push_back(from);
        }
      }
    }
    return reach;
  };
  const auto dayOf = [&](size_t n) { return Json::parse(states_[n].memory)["daysCount"].get<int>(); };
  std::vector<int> days(states_.size());
  for (size_t n = 0; n < states_.size(); ++n) days[n] = dayOf(n);

  const auto finished = [&](size_t n) {
    return Json::parse(states_[n].memory)["currentStoryEvent"].get<int>() ==
           static_cast<int>(E::FinishTutorial);
  };
  for (const auto& [gateDay, opener] : kGateOpeners) {
    // A finished tutorial (index 20) is held by no gate; the search stops there. (clang 14 cannot
    // capture a structured binding, hence the copy.)
    const int day = gateDay;
    const auto passed = canReach([&](size_t n) { return days[n] > day || finished(n); });
    for (size_t n = 0; n < states_.size(); ++n) {
      // Being held is no failure in itself: a day 2 state passes if some chain of actions leads
      // from it to day 3 or to the end of the tutorial.
      if (days[n] == gateDay && held[n] && !passed[n]) {
        result.failure = BlockWhere(opener) + ": day " + std::to_string(gateDay) +
                         " can never end: its gate waits for " + opener +
                         ", which no step can bring from here.\n" + Describe(n);
        return result;
      }
    }
    // This also catches a gated day that no state reached, for which the loop above finds nothing
    // to test.
    if (!gateOpened_[gateDay]) {
      result.failure = BlockWhere(opener) + ": day " + std::to_string(gateDay) + " is never seen ending";
      return result;
    }
  }
  const auto finishes = canReach(finished);
  for (size_t n = 0; n < states_.size(); ++n) {
    if (!finishes[n]) {
      result.failure =
          BlockWhere("Graduation") + ": the tutorial cannot reach FinishTutorial from here.\n" + Describe(n);
      return result;
    }
  }
  result.passed = true;
  return result;
}

// The story is parsed again here just to place the block in its file, a cost paid only when a
// failure is reported.
std::string TutorialModel::BlockWhere(const std::string& block) const {
  const auto story = ParseStory(story_);
  const Block* found = story ? story->FindBlock(block) : nullptr;
  return found ? story->Where(found->where) : "(no block " + block + ")";
}

std::string TutorialModel::Describe(size_t node) const {
  const Json record = Json::parse(states_[node].memory);
  // A number that matches no event gives an empty result and is shown as "?".
  const auto event = EnumFromNumber<StoryEventType>(record["currentStoryEvent"].get<int>());
  std::string text = "  day " + std::to_string(record["daysCount"].get<int>()) + ", awaiting " +
                     std::string(event ? EnumName(*event) : "?") + " at index " +
                     std::to_string(record["tutorialIndex"].get<int>()) + ", buildings " +
                     record["UnlockedBuilding"].dump() + ", community " +
                     record["UnlockedCommunityService"].dump() +
                     (states_[node].housesFinished ? ", houses finished" : "");
  if (!lastLine_[node].empty()) text += "\n  the last line shown: " + lastLine_[node];
  text += "\n  what a child can do there:";
  for (const Edge& edge : edges_[node]) {
    if (!edge.restart)
      text += "\n    " + edge.action + " > " + Essence(states_[edge.to].memory) + " " +
              states_[edge.to].storyEvent;
  }
  return text + "\n  reached by: " + Trace(node);
}

// A parent is always recorded before its child, so the walk ends at node 0; the steps come out
// last first and are turned round for the text.
std::string TutorialModel::Trace(size_t node) const {
  std::vector<std::string> steps;
  for (size_t n = node; n != 0; n = parent_[n].first) steps.push_back(parent_[n].second);
  std::string text = "a new game";
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) text += " > " + *step;
  return text;
}

}  // namespace kt::test
