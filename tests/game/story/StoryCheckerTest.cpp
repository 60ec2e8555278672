/*
 * Checks the story scripts as data: they are parsed with the town's operations, then walked
 * command by command to test block names, translations, variables, the wished gift and the size of
 * the text. The walks share ForEachCommand, which also reaches commands inside branches, and
 * report a place through Where. The last two tests hand the sources to TutorialModel, first as
 * they are and then with one line removed, to show that the model can also fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/flowchart/DialogueBox.h"
#include "engine/flowchart/OperationRegistry.h"
#include "engine/flowchart/StoryLoader.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayouter.h"
#include "game/core/EnumTable.h"
#include "game/core/StoryEventType.h"
#include "game/story/StoryManager.h"
#include "tests/game/story/StoryTown.h"
#include "tests/game/story/TutorialModel.h"

namespace kt {
namespace {

using test::ShippedStory;

std::shared_ptr<const Story> LoadStory(const std::vector<StorySource>& sources,
                                       std::vector<StoryError>* errors = nullptr) {
  return test::ParseStory(sources, errors);
}

// Every block the game starts by name.
std::vector<std::string> BlocksTheGameRuns() {
  std::vector<std::string> names = {StoryManager::kStartStory, StoryManager::kSetEnglish,
                                    StoryManager::kSetArabicBoy, StoryManager::kSetArabicGirl,
                                    "AnimalPatted"};
  // Depends on the enum running without gaps from 0 to DonationFinished, since each number is cast
  // back to an event for its name. Events beyond that range have to be listed by hand in the next
  // loop, or a missing block for them goes unnoticed.
  for (int event = 0; event <= static_cast<int>(StoryEventType::DonationFinished); ++event) {
    names.emplace_back(EnumName(static_cast<StoryEventType>(event)));
  }
  for (StoryEventType event : {StoryEventType::QuizFinishedCorrect, StoryEventType::QuizFinishedWrong,
                               StoryEventType::JuiceComeNextDay, StoryEventType::RecycleComeNextDay}) {
    names.emplace_back(EnumName(event));
  }
  return names;
}

// Calls f on every command of a list, nested ones included.
void ForEachCommand(const CommandList& commands, const std::function<void(const Command&)>& f) {
  for (const Command& command : commands) {
    f(command);
    // An If is the one command entered here: its branches in order, then the otherwise part. f has
    // already been given the If itself, so callers see a parent before its children, and also see
    // alternatives that exclude each other at run time.
    if (const auto* branch = std::get_if<IfCommand>(&command.body)) {
      for (const Branch& b : branch->branches) ForEachCommand(b.body, f);
      ForEachCommand(branch->otherwise, f);
    }
  }
}

TEST(ShippedStory, LoadsWithTheTownsOperationsAndHasEveryBlockTheGameRunsInEachLanguage) {
  std::vector<StoryError> errors;
  const auto story = LoadStory(ShippedStory(), &errors);
  // A failed load gives a null story, so the first parse error goes into the message as file:line:
  // message. The empty check keeps front() off an empty list.
  ASSERT_TRUE(story) << (errors.empty() ? ""
                                        : errors.front().file + ":" + std::to_string(errors.front().line) +
                                              ": " + errors.front().message);
  for (const std::string& name : BlocksTheGameRuns()) {
    const Block* block = story->FindBlock(name);
    ASSERT_TRUE(block) << "the game runs the block " << name << ", which the story lacks";
    // Each line of a block the game runs, and of the blocks it runs in turn, in all three forms.
    std::set<std::string> visited;
    // A std::function, because the lambda has to call itself by name. visited is new for each
    // starting block and ends the walk when blocks run each other in a circle: with A running B
    // and B running A, the second visit to A returns at once.
    std::function<void(const Block&)> visit = [&](const Block& b) {
      if (!visited.insert(b.name).second) return;
      ForEachCommand(b.body, [&](const Command& command) {
        if (const auto* say = std::get_if<SayCommand>(&command.body)) {
          EXPECT_TRUE(say->text.hasEnglish && say->text.hasArabic) << story->Where(command.where);
        } else if (const auto* run = std::get_if<RunCommand>(&command.body)) {
          if (const Block* next = story->FindBlock(run->block)) visit(*next);
        }
      });
    };
    visit(*block);
  }
}

TEST(ShippedStory, EveryVariableItReadsIsWrittenByTheGameOrTheStory) {
  const auto story = LoadStory(ShippedStory());
  ASSERT_TRUE(story);
  const std::set<std::string> gameWrites = {
      StoryManager::kCoins,      StoryManager::kTutorialIndex, StoryManager::kPlayerName,
      StoryManager::kGender,     StoryManager::kStoryEvent,    StoryManager::kAddedCoins,
      StoryManager::kTargetItem, StoryManager::kWishedItem,    StoryManager::kWishedItemCost};
  std::set<std::string> storyWrites;
  // Writes are gathered from all blocks before any declaration is checked, as a variable may be
  // set in any of them. The presence of a Set is enough; whether its block is ever reached is not
  // looked at.
  for (const Block& block : story->blocks) {
    ForEachCommand(block.body, [&](const Command& command) {
      if (const auto* set = std::get_if<SetCommand>(&command.body)) storyWrites.insert(set->variable);
    });
  }
  for (const VariableDeclaration& declared : story->variables) {
    EXPECT_TRUE(gameWrites.count(declared.name) || storyWrites.count(declared.name))
        << story->Where(declared.where) << ": " << declared.name << " is read but nothing writes it";
  }
}

nlohmann::json ReadJson(const std::string& file) {
  std::ifstream in(test::SourceFolder() + "/content/" + file);
  // The false turns parse exceptions off: a missing or malformed file gives a discarded value
  // without keys, so the callers' ASSERT on a key fails and no exception is thrown.
  return nlohmann::json::parse(in, nullptr, false);
}

// The first object below that holds the key.
const nlohmann::json* FindHolder(const nlohmann::json& node, const std::string& key) {
  // Searches depth first and tests the node itself before its children, so the outermost holder on
  // a path wins. The result points into the given document, which must outlive it, and is null
  // when no object has the key.
  if (node.is_object() && node.contains(key)) return &node;
  if (!node.is_object() && !node.is_array()) return nullptr;
  for (const auto& child : node) {
    if (const nlohmann::json* found = FindHolder(child, key)) return found;
  }
  return nullptr;
}

TEST(ShippedStory, TheWishTheGuideNamesIsAGiftTheShopOffersOnTheDayItIsNamed) {
  const auto story = LoadStory(ShippedStory());
  ASSERT_TRUE(story);
  const nlohmann::json panels = ReadJson("layouts/panels.json");
  const nlohmann::json* shop = FindHolder(panels, "giftsShopProgressionListener");
  ASSERT_TRUE(shop && shop->contains("sellingItems"));
  // One string of names split at whitespace. Their order matters, because a gift's position
  // decides whether it is open. A missing list gives no gifts, which makes the lookup below fail.
  std::istringstream list(shop->at("sellingItems").value("SellingItemsList", std::string()));
  const std::vector<std::string> gifts{std::istream_iterator<std::string>(list), {}};
  const nlohmann::json levels = ReadJson("progression/gift_shop.json");
  ASSERT_TRUE(levels.contains("levels") && !levels["levels"].empty());
  // Tells how many gifts, from the front of the list, are open. With a count of 3, positions 0, 1
  // and 2 pass and position 3 is locked; a missing count reads as 0 and locks them all.
  const size_t openOnDay1 = levels["levels"][0].value("inventoryItems", 0);
  int named = 0;
  for (const Block& block : story->blocks) {
    ForEachCommand(block.body, [&](const Command& command) {
      const auto* call = std::get_if<CallCommand>(&command.body);
      if (!call || call->operation != "SetWishedItem" || call->arguments.size() != 2) return;
      ++named;
      const auto* gift = std::get_if<std::string>(&call->arguments[1]);
      ASSERT_NE(gift, nullptr) << story->Where(command.where);
      const auto at = std::find(gifts.begin(), gifts.end(), *gift);
      ASSERT_NE(at, gifts.end()) << story->Where(command.where) << ": the gift shop does not sell " << *gift;
      EXPECT_LT(static_cast<size_t>(at - gifts.begin()), openOnDay1)
          << story->Where(command.where) << ": " << *gift << " is still locked on day 1";
    });
  }
  // Without this the test would pass on a story that has no matching SetWishedItem call, having
  // compared nothing.
  EXPECT_GT(named, 0);
}

// The longest values a line can show: a long name, five-digit sums, the longest item name.
VariableStore WidestValues() {
  VariableStore values;
  values.Set(StoryManager::kPlayerName, std::string("Maximilianus"));
  values.Set(StoryManager::kCoins, 99999);
  values.Set(StoryManager::kAddedCoins, 99999);
  values.Set(StoryManager::kWishedItemCost, 99999);
  values.Set(StoryManager::kTargetItem, std::string("Musical Instrument"));
  values.Set(StoryManager::kWishedItem, std::string("Giftshop_MusicalInstruments"));
  values.Set(StoryManager::kStoryEvent, std::string("10"));
  values.Set(StoryManager::kTutorialIndex, 20);
  values.Set(StoryManager::kGender, std::string("girl"));
  return values;
}

TEST(ShippedStory, EveryLineFitsItsDialogueBoxInBothLanguages) {
  const auto story = LoadStory(ShippedStory());
  ASSERT_TRUE(story);
  FontLibrary fonts;
  TextLayouter layouter(fonts);
  // Measuring needs both font families, so a machine that lacks one skips the test and does not
  // fail it.
  if (fonts.Fonts("sans", DialogueBox::kTextSize).empty() ||
      fonts.Fonts("arabic", DialogueBox::kTextSize).empty()) {
    GTEST_SKIP() << "the Noto fonts are not installed";
  }
  VariableStore values = WidestValues();
  struct Form {
    const char* name;
    const TextTemplate LocalizedText::*text;
    bool rightToLeft;
  };
  const Form forms[] = {{"en", &LocalizedText::english, false},
                        {"ar", &LocalizedText::arabic, true},
                        {"ar-girl", &LocalizedText::arabicGirl, true}};
  int lines = 0;
  for (const Block& block : story->blocks) {
    ForEachCommand(block.body, [&](const Command& command) {
      const auto* say = std::get_if<SayCommand>(&command.body);
      if (!say) return;
      const Speaker* speaker = say->speaker.empty() ? nullptr : story->FindSpeaker(say->speaker);
      // The room for text depends on whether there is a speaker and whether it has a picture. An
      // empty name, or one the story does not declare, gives a null speaker, which is why the
      // pointer is tested before picture.
      const Vec2 area = DialogueBox::TextArea(speaker && !speaker->picture.empty(), speaker != nullptr);
      for (const Form& form : forms) {
        if (form.text == &LocalizedText::arabicGirl && !say->text.hasArabicGirl) continue;
        TextStyle style;
        style.family = form.rightToLeft ? "arabic" : "sans";
        style.pixelSize = DialogueBox::kTextSize;
        style.direction = form.rightToLeft ? TextDirection::RightToLeft : TextDirection::LeftToRight;
        style.align = form.rightToLeft ? TextAlignment::Right : TextAlignment::Left;
        // Wrapping at the width of the area turns a long text into more lines, so a long
        // translation shows up in the height check below.
        style.wrap = true;
        style.boxWidth = area.x;
        const std::string text = (say->text.*form.text).Render(values);
        const TextLayout layout = layouter.Layout(text, style);
        ++lines;
        EXPECT_LE(layout.height, area.y) << story->Where(command.where) << " (" << form.name << ") takes "
                                         << layout.lines.size() << " lines, too tall for the box: " << text;
        EXPECT_LE(layout.width, area.x) << story->Where(command.where) << " (" << form.name << ") " << text;
      }
    });
  }
  EXPECT_GT(lines, 0);
}

TEST(ShippedStory, ATutorialModelReachesTheEndFromEveryStateAndOpensEveryGate) {
  test::TutorialModel model(ShippedStory());
  const auto result = model.Explore();
  EXPECT_TRUE(result.passed) << result.failure;
  RecordProperty("states", static_cast<int>(result.states));
}

// The story with one line taken out.
std::vector<StorySource> Without(const std::string& file, const std::string& line, int occurrence = 1) {
  std::vector<StorySource> story = ShippedStory();
  for (StorySource& source : story) {
    if (source.name != "content/story/" + file) continue;
    size_t at = std::string::npos;
    for (int i = 0; i < occurrence; ++i) at = source.text.find(line, at == std::string::npos ? 0 : at + 1);
    // An empty list tells the caller that the text to remove is not in the file. The test below
    // asserts against it, so a reworded story cannot turn a case into a check of an unbroken one.
    if (at == std::string::npos) return {};
    // The given text may be just the start of the line, since everything from the match up to and
    // including the newline goes.
    const size_t end = source.text.find('\n', at);
    source.text.erase(at, end - at + 1);
  }
  return story;
}

TEST(ShippedStory, TheModelCatchesABrokenStoryAndNamesWhere) {
  struct Case {
    const char* what;
    std::vector<StorySource> story;
    std::string named;  // the file and line the failure must point at
    const char* says;
  };
  // Where the broken story holds a block: the line the failure must name.
  const auto blockAt = [](const std::vector<StorySource>& story, const char* block) {
    const auto loaded = LoadStory(story);
    return loaded ? loaded->Where(loaded->FindBlock(block)->where) : std::string("(not loaded)");
  };
  const auto noMarket = Without("day01.story", "  call UnlockNextBuilding");
  const auto noPatting = Without("day07.story", "  call OnAnimalPattingFinish");
  const Case cases[] = {
      {"the market never unlocked", noMarket, blockAt(noMarket, "ClosePanel"), "day 1 can never end"},
      {"the day-7 gate left closed", noPatting, blockAt(noPatting, "AnimalPatted"), "day 7 can never end"},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(c.story.empty()) << c.what;
    // A story that does not parse would make the model fail for the wrong reason.
    ASSERT_TRUE(LoadStory(c.story)) << c.what << ": the broken story must still load";
    test::TutorialModel model(c.story);
    const auto result = model.Explore();
    EXPECT_FALSE(result.passed) << c.what;
    // Both the place and the reason must be in the message; a failure elsewhere would not show
    // that the model found this break.
    EXPECT_NE(result.failure.find(c.named), std::string::npos) << c.what << ":\n" << result.failure;
    EXPECT_NE(result.failure.find(c.says), std::string::npos) << c.what << ":\n" << result.failure;
  }
}

}  // namespace
}  // namespace kt
