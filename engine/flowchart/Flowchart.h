#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/flowchart/DialogueView.h"
#include "engine/flowchart/OperationRegistry.h"
#include "engine/flowchart/Story.h"
#include "engine/flowchart/StoryError.h"
#include "engine/flowchart/StoryExecution.h"
#include "engine/flowchart/StoryLoader.h"
#include "engine/flowchart/VariableStore.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace kt {

// The scene's story runner (one per scene; the story manager holds it, the dialogue box finds
// it). The game registers its operations, loads the story once, sets and reads variables, and
// runs blocks by name; the dialogue box shows Dialogue() and answers with Advance and Choose.
//
// One dialogue at a time: a block started while another runs waits in a queue and starts when
// the running one ends, in the order they were started. A block that can never show a line or
// wait (only set, if, call, and run or goto of such blocks; the language blocks are like this)
// runs at once instead, even while a dialogue is up, so a language switch or a bookkeeping block
// is never held back. Either way every call a block makes reaches the game.
//
// The language in force is set by the built-in operation SetLanguage("en" | "ar" | "ar-girl"),
// which the story's SetEnglish / SetArabicBoy / SetArabicGirl blocks call, or by SetLanguage here.
class Flowchart : public Component {
 public:
  enum class Language { English, ArabicBoy, ArabicGirl };
  static constexpr std::string_view kSetLanguage = "SetLanguage";

  Flowchart();

  // Register every operation before loading: calls are checked against this at load.
  OperationRegistry& Operations() { return operations_; }

  // Loads the files as one story. On any problem each is logged as an error, nothing of the new
  // story is kept (a story loaded before stays) and false is returned; the game plays on.
  // A successful load stops what was running and sets every variable to its starting value.
  bool LoadFiles(const std::vector<std::string>& paths);
  bool Load(const std::vector<StorySource>& sources);
  // Takes the story another flowchart has loaded, without reading and checking it again (a
  // scene built many times over). Both must register the same operations: calls find theirs by
  // name when they run. False, with nothing changed, when the other has no story.
  bool ShareStory(const Flowchart& loaded);
  const std::vector<StoryError>& LoadErrors() const { return loadErrors_; }
  bool HasStory() const { return story_ != nullptr; }
  bool HasBlock(std::string_view name) const { return story_ && story_->FindBlock(name); }
  // The loaded story (null before a load succeeds), for checks of what it names.
  const Story* LoadedStory() const { return story_.get(); }

  // Starts a block (see the class comment for a block started while another runs). An unknown
  // name logs a warning and does nothing.
  void RunBlock(std::string_view name);
  // A block is running, paused or waiting in the queue.
  bool IsRunning() const { return current_.has_value() || !queue_.empty(); }

  // A variable keeps its type: setting the other type logs a warning and changes nothing. A
  // name the story does not know is added. Reading a missing one logs a warning and gives 0 / "".
  void SetIntegerVariable(std::string_view name, int value);
  void SetStringVariable(std::string_view name, std::string value);
  int GetIntegerVariable(std::string_view name) const;
  std::string GetStringVariable(std::string_view name) const;
  const VariableStore& Variables() const { return variables_; }

  void SetLanguage(Language language);
  Language CurrentLanguage() const { return language_; }
  static std::string_view LanguageCode(Language language);
  static std::optional<Language> LanguageFromCode(std::string_view code);

  const DialogueView& Dialogue() const { return dialogue_; }
  // Raised whenever Dialogue() changes: a new line or menu, the box hiding, a language switch.
  Event<> OnDialogueChanged;
  // The line up goes (a tap on the box); ignored when no line waits for it.
  void Advance();
  // Picks an option of the menu up; ignored when there is none, a warning for a wrong index.
  void Choose(size_t option);

  // For the headless driver's `dump story`: the running block and its place (file:line and
  // the command's index in its block), the blocks that ran it, the queue, the dialogue up, the
  // language and every variable.
  nlohmann::ordered_json Describe() const;

 protected:
  void OnUpdate(float dt) override;

 private:
  class Entry;
  StoryExecution::Context Context();
  void Use(std::shared_ptr<const Story> story);
  void Continue();
  void RunImmediately(const Block& block);
  void RefreshDialogue();
  std::string Render(const LocalizedText& text) const;

  OperationRegistry operations_;
  std::shared_ptr<const Story> story_;
  std::vector<StoryError> loadErrors_;
  VariableStore variables_;
  Language language_ = Language::English;
  std::optional<StoryExecution> current_;
  uint64_t chainsStarted_ = 0;
  std::deque<const Block*> queue_;
  bool continuing_ = false;
  int immediateDepth_ = 0;
  int entries_ = 0;  // calls from the game in progress (operations may call back in)
  int budget_ = StoryLimits::kMaxCommandsWithoutPause;
  DialogueView dialogue_;
  std::pair<uint64_t, uint64_t> shownPause_{0, 0};  // chain and pause count behind dialogue_
};

}  // namespace kt
