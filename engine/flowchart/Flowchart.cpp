/*
 * Plays a loaded story: it runs named blocks, pauses at lines and menus, and publishes what to
 * show as a DialogueView. One chain at a time runs in current_, further blocks wait in queue_, and
 * immediate blocks run at once in an execution of their own. RunBlock, Advance, Choose and
 * OnUpdate open an Entry and, immediate blocks aside, hand over to Continue, which resumes the
 * chain until it pauses and then calls RefreshDialogue. While continuing_ or immediateDepth_ shows
 * that a block is executing, the story cannot be replaced.
 */
#include "engine/flowchart/Flowchart.h"

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

namespace kt {

// Marks a call from the game; the outermost one gives the story a fresh command budget.
class Flowchart::Entry {
 public:
  explicit Entry(Flowchart& flowchart) : flowchart_(flowchart) {
    // A game operation that calls RunBlock from inside a running block makes a nested Entry, which
    // leaves the budget as it is. Blocks that keep starting each other that way therefore still
    // run out of commands.
    if (flowchart_.entries_++ == 0) flowchart_.budget_ = StoryLimits::kMaxCommandsWithoutPause;
  }
  ~Entry() { --flowchart_.entries_; }
  Entry(const Entry&) = delete;
  Entry& operator=(const Entry&) = delete;

 private:
  Flowchart& flowchart_;
};

Flowchart::Flowchart() {
  // The codes listed here, the cases of LanguageCode and the loop in LanguageFromCode must name
  // the same languages; a new one has to be added in all three places.
  operations_.Register(std::string(kSetLanguage),
                       {{OperationRegistry::Type::String, {"en", "ar", "ar-girl"}}},
                       [this](const OperationRegistry::Arguments& arguments) {
                         if (const auto language = LanguageFromCode(std::get<std::string>(arguments[0]))) {
                           SetLanguage(*language);
                         }
                       });
}

std::string_view Flowchart::LanguageCode(Language language) {
  switch (language) {
    case Language::English:
      return "en";
    case Language::ArabicBoy:
      return "ar";
    case Language::ArabicGirl:
      return "ar-girl";
  }
  return "en";
}

// Searches through LanguageCode, so both directions use one set of codes. The match is exact: "AR"
// gives nothing.
std::optional<Flowchart::Language> Flowchart::LanguageFromCode(std::string_view code) {
  for (Language language : {Language::English, Language::ArabicBoy, Language::ArabicGirl}) {
    if (LanguageCode(language) == code) return language;
  }
  return std::nullopt;
}

// Dereferences story_, so a caller must first make sure that a story is loaded.
StoryExecution::Context Flowchart::Context() {
  return {*story_, variables_, operations_, budget_};
}

bool Flowchart::LoadFiles(const std::vector<std::string>& paths) {
  std::vector<StorySource> sources;
  std::vector<StoryError> unreadable;
  for (const std::string& path : paths) {
    if (auto text = FileSystem::ReadAll(path)) {
      sources.push_back({path, std::move(*text)});
    } else {
      unreadable.push_back({path, 0, "cannot be read"});
    }
  }
  // One unreadable file stops the whole load, but the loop has gathered them all, so they are
  // reported together. The story in use before stays in force.
  if (unreadable.empty()) return Load(sources);
  for (const StoryError& error : unreadable) Log::Error("story " + error.ToString());
  Log::Error("story not loaded: a file is missing; the game plays on without it");
  loadErrors_ = std::move(unreadable);
  return false;
}

bool Flowchart::Load(const std::vector<StorySource>& sources) {
  // Use destroys current_ and releases the story, which must not happen while one of its
  // executions is still on the call stack.
  if (continuing_ || immediateDepth_ > 0) {
    Log::Error("a story cannot be loaded from inside one of its own blocks");
    return false;
  }
  StoryLoader loader(operations_);
  std::shared_ptr<const Story> story = loader.Load(sources);
  loadErrors_ = loader.Errors();
  // A failed load returns before Use, so an earlier story keeps its variables and its paused
  // chain.
  if (!story) {
    for (const StoryError& error : loadErrors_) Log::Error("story " + error.ToString());
    Log::Error("story not loaded: " + std::to_string(loadErrors_.size()) +
               " problem(s); the game plays on without it");
    return false;
  }
  Use(std::move(story));
  return true;
}

// Both flowcharts then point to the same constant Story, but this one gets its own variables, set
// to their initial values.
bool Flowchart::ShareStory(const Flowchart& loaded) {
  if (!loaded.story_ || continuing_ || immediateDepth_ > 0) return false;
  loadErrors_.clear();
  Use(loaded.story_);
  return true;
}

void Flowchart::Use(std::shared_ptr<const Story> story) {
  // The chain and the queue refer to blocks inside the old story, so they are cleared before that
  // story is let go.
  current_.reset();
  queue_.clear();
  story_ = std::move(story);
  variables_ = story_->initialValues;
  RefreshDialogue();
}

void Flowchart::RunBlock(std::string_view name) {
  const Entry entry(*this);
  const Block* block = story_ ? story_->FindBlock(name) : nullptr;
  if (!block) {
    Log::Warning(story_ ? "story has no block named '" + std::string(name) + "'"
                        : "no story is loaded; block '" + std::string(name) + "' not run");
    return;
  }
  if (block->immediate) {
    RunImmediately(*block);
    return;
  }
  if (queue_.size() >= StoryLimits::kMaxQueuedBlocks) {
    Log::Error("story block '" + block->name + "' not run: " + std::to_string(queue_.size()) +
               " blocks already wait for the running one");
    return;
  }
  queue_.push_back(block);
  Continue();
}

void Flowchart::RunImmediately(const Block& block) {
  if (immediateDepth_ >= StoryLimits::kMaxImmediateNesting) {
    Log::Error("story block '" + block.name + "' not run: blocks start each other more than " +
               std::to_string(StoryLimits::kMaxImmediateNesting) + " deep");
    return;
  }
  const std::shared_ptr<const Story> keep = story_;  // the block's commands live in it
  ++immediateDepth_;
  // An execution of its own leaves current_ alone, so an immediate block can run while a chain is
  // paused. It is resumed once and then destroyed, so nothing of it can carry on later.
  StoryExecution execution(block);
  execution.Resume(Context());
  --immediateDepth_;
}

// Runs the chain on, then queued blocks one after another, until one pauses or none is left.
// Called again from inside a block (through a game operation), it leaves the work to the
// loop already running.
void Flowchart::Continue() {
  if (continuing_ || !story_) return;
  const std::shared_ptr<const Story> keep = story_;
  continuing_ = true;
  while (true) {
    // A chain left paused is resumed first; a queued block starts only after it has finished.
    if (!current_) {
      if (queue_.empty()) break;
      current_.emplace(*queue_.front());
      queue_.pop_front();
      // Lets RefreshDialogue tell the pauses of two chains apart even when their pause counts are
      // equal.
      ++chainsStarted_;
    }
    if (current_->Resume(Context()) != StoryExecution::State::Finished) break;
    current_.reset();
  }
  // Cleared before the refresh because listeners of OnDialogueChanged may call back in. With the
  // flag still set, Advance and Choose would be ignored, and RunBlock would queue a block that no
  // loop takes up.
  continuing_ = false;
  RefreshDialogue();
}

void Flowchart::Advance() {
  if (continuing_ || !current_ || current_->GetState() != StoryExecution::State::Say) return;
  const Entry entry(*this);
  current_->Advance();
  Continue();
}

void Flowchart::Choose(size_t option) {
  if (continuing_ || !current_ || current_->GetState() != StoryExecution::State::Menu) return;
  const Entry entry(*this);
  if (!current_->Choose(option, *story_)) {
    Log::Warning("story menu has no option " + std::to_string(option));
    return;
  }
  Continue();
}

void Flowchart::OnUpdate(float dt) {
  if (!current_ || !current_->Elapse(dt)) return;
  const Entry entry(*this);
  Continue();
}

void Flowchart::SetLanguage(Language language) {
  if (language == language_) return;
  language_ = language;
  if (!continuing_) RefreshDialogue();  // a running chain refreshes once it pauses
}

std::string Flowchart::Render(const LocalizedText& text) const {
  switch (language_) {
    case Language::English:
      return text.english.Render(variables_);
    case Language::ArabicGirl:
      // A text without a form for girls falls back to the general Arabic one.
      if (text.hasArabicGirl) return text.arabicGirl.Render(variables_);
      [[fallthrough]];
    case Language::ArabicBoy:
      return text.arabic.Render(variables_);
  }
  return {};
}

void Flowchart::RefreshDialogue() {
  DialogueView view;
  const bool paused = current_ && (current_->GetState() == StoryExecution::State::Say ||
                                   current_->GetState() == StoryExecution::State::Menu);
  // Carrying the serial over lets an unchanged view compare equal to dialogue_ below, so no event
  // is raised for it.
  view.serial = dialogue_.serial;
  if (paused) {
    const std::pair<uint64_t, uint64_t> pause{chainsStarted_, current_->PauseCount()};
    // The pair identifies one pause: the third chain at a pause count of 2 is {3, 2}. A change of
    // language keeps the pair and so the serial, while the same words said at a later pause get a
    // new serial and are announced again.
    if (pause != shownPause_) {
      shownPause_ = pause;
      ++view.serial;
    }
    view.visible = true;
    view.rightToLeft = language_ != Language::English;
    if (const SayCommand* line = current_->Line()) {
      view.text = Render(line->text);
      if (const Speaker* speaker = story_->FindSpeaker(line->speaker)) {
        view.speakerName = Render(speaker->displayName);
        view.picture = speaker->picture;
      }
    }
    if (const MenuCommand* menu = current_->Menu()) {
      for (const MenuOption& option : menu->options) view.choices.push_back(Render(option.text));
    }
  }
  if (view == dialogue_) return;
  // Stored before the event is raised, since listeners such as DialogueBox read it back through
  // Dialogue().
  dialogue_ = std::move(view);
  OnDialogueChanged.Raise();
}

// A number is refused for a variable that holds a text. Setting one does not render the line on
// screen again; the new value shows at the next refresh.
void Flowchart::SetIntegerVariable(std::string_view name, int value) {
  if (!variables_.Set(name, value)) {
    Log::Warning("story variable '" + std::string(name) + "' holds a text; the number " +
                 std::to_string(value) + " is not set");
  }
}

void Flowchart::SetStringVariable(std::string_view name, std::string value) {
  if (!variables_.Set(name, std::move(value))) {
    Log::Warning("story variable '" + std::string(name) + "' holds a number; the text is not set");
  }
}

int Flowchart::GetIntegerVariable(std::string_view name) const {
  const VariableStore::Value* value = variables_.Find(name);
  // A missing variable and one of the wrong type are treated alike. The caller gets 0 for both and
  // can tell them from a real 0 only by the log.
  if (value && std::holds_alternative<int>(*value)) return std::get<int>(*value);
  Log::Warning("story has no number variable '" + std::string(name) + "'");
  return 0;
}

std::string Flowchart::GetStringVariable(std::string_view name) const {
  const VariableStore::Value* value = variables_.Find(name);
  if (value && std::holds_alternative<std::string>(*value)) return std::get<std::string>(*value);
  Log::Warning("story has no text variable '" + std::string(name) + "'");
  return {};
}

nlohmann::ordered_json Flowchart::Describe() const {
  using Json = nlohmann::ordered_json;
  Json out;
  out["loaded"] = story_ != nullptr;
  out["language"] = LanguageCode(language_);
  Json running = nullptr;
  if (current_) {
    // Indexed by the numeric value of State, so these names must stand in the order of that enum.
    static constexpr const char* kStates[] = {"running", "say", "menu", "wait", "finished"};
    running = Json::object();
    const Block* block = current_->CurrentBlock();
    running["block"] = block ? block->name : "";
    if (const Command* command = current_->CurrentCommand()) {
      running["position"] = story_->Where(command->where);
      running["command"] = command->index;
    }
    running["state"] = kStates[static_cast<int>(current_->GetState())];
    Json callers = Json::array();
    for (const Block* caller : current_->Callers()) callers.push_back(caller->name);
    running["calledFrom"] = std::move(callers);
  }
  out["running"] = std::move(running);
  Json queued = Json::array();
  for (const Block* block : queue_) queued.push_back(block->name);
  out["queued"] = std::move(queued);
  out["dialogue"] = {{"visible", dialogue_.visible},
                     {"speaker", dialogue_.speakerName},
                     {"text", dialogue_.text},
                     {"choices", dialogue_.choices}};
  Json variables = Json::object();
  for (const auto& [name, value] : variables_.All()) {
    if (const int* number = std::get_if<int>(&value)) {
      variables[name] = *number;
    } else {
      // Relies on a value being either a number or a text; std::get would throw for a third kind.
      variables[name] = std::get<std::string>(value);
    }
  }
  out["variables"] = std::move(variables);
  return out;
}

}  // namespace kt
