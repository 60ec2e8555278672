/*
 * Checks the dialogue box, the on-screen side of a running flowchart. The fixture builds a small
 * scene with a building behind the box, loads one story and then drives it by stepping frames and
 * sending taps. The flowchart holds the current line and the box reveals it; a tap first completes
 * the reveal and, once the text is whole, moves the flowchart on. What happened is read from the
 * labels, from which parts are active, and from calls, where both the story's Mark operation and
 * the building's button write.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/flowchart/DialogueBox.h"
#include "engine/flowchart/Flowchart.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Utf8.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace kt {
namespace {

// Talk needs four taps to finish, two for each line, and then records "talk done". Ask ends in a
// menu whose option names are the blocks below, each of which records its own word, so calls shows
// which option was taken.
constexpr const char* kStory =
    "string PlayerName = \"Sam\"\n"
    "speaker Guide\n  en: Mona\n  ar: منى\n  picture: dialogue/guide\n"
    "block Talk\n"
    "  say Guide\n    en: Hi {PlayerName}!\n    ar: مرحبا يا {PlayerName}!\n"
    "  say\n    en: Second line.\n    ar: السطر الثاني.\n"
    "  call Mark(\"talk done\")\n"
    "end\n"
    "block Ask\n"
    "  say Guide\n    en: Where to?\n    ar: إلى أين؟\n"
    "  menu\n"
    "    option Market\n      en: Market\n      ar: السوق\n"
    "    option Park\n      en: Park\n      ar: الحديقة\n"
    "    option Home\n      en: Home\n      ar: البيت\n"
    "  end\n"
    "end\n"
    "block Market\n  call Mark(\"market\")\nend\n"
    "block Park\n  call Mark(\"park\")\nend\n"
    "block Home\n  call Mark(\"home\")\nend\n";

// A town with one tappable building, the flowchart, and the dialogue box above them all.
class DialogueBoxTest : public ::testing::Test {
 protected:
  DialogueBoxTest() {
    GameObject& building = scene.Root().AddChild("Building");
    building.Transform().Place({0, 0}, {40, 40}, {200, 200});
    building.AddComponent<Image>("town/house");
    townTaps = building.AddComponent<Button>().OnClick.Subscribe([this] { calls.push_back("building"); });

    flowchart = &scene.Root().AddChild("Story").AddComponent<Flowchart>();
    // Mark has to be registered before Load, because a story that calls an unknown operation is
    // refused as a whole.
    flowchart->Operations().Register("Mark", [this](std::string what) { calls.push_back(what); });
    EXPECT_TRUE(flowchart->Load({{"box.story", kStory}}));

    box = &scene.Root().AddChild("Dialogue").AddComponent<DialogueBox>();
    box->lettersPerSecond = 60;  // one letter a frame
    scene.Start();
  }

  GameObject& Part(const std::string& path) {
    // A missing part is reported as a failure and the root stands in for it, so that the function
    // still has something to return a reference to.
    GameObject* part = scene.Find("Dialogue/" + path);
    EXPECT_NE(part, nullptr) << path;
    return part ? *part : scene.Root();
  }
  std::string Text() { return Part("Box/Panel/Text").GetComponent<Label>()->Text(); }
  bool Up(const std::string& path) { return Part(path).ActiveInHierarchy(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Step(Scene::kFixedStep);
  }
  // A finger's tap through the input routing, as the script driver gives it.
  void TapAt(Vec2 point) {
    InputSystem& input = scene.System<InputSystem>();
    input.PointerDown(point);
    input.PointerUp(point);
  }
  void Tap(const std::string& path) {
    // Aims at the middle of the part as it is laid out now, so the tap goes through the same hit
    // testing as a finger and can be caught by whatever lies on top.
    const Rect bounds = Part(path).Transform().WorldBounds();
    TapAt({bounds.x + bounds.w / 2, bounds.y + bounds.h / 2});
  }

  Scene scene;
  Flowchart* flowchart = nullptr;
  DialogueBox* box = nullptr;
  std::vector<std::string> calls;
  Subscription townTaps;
};

TEST_F(DialogueBoxTest, IsUpOnlyWhileTheStoryShowsSomething) {
  Frames(1);
  EXPECT_FALSE(Up("Box"));
  flowchart->RunBlock("Talk");
  // No frame has passed since RunBlock: the box must come up in the same call, not one step later.
  EXPECT_TRUE(Up("Box"));
  EXPECT_EQ(Part("Box/Panel/NamePlate/Name").GetComponent<Label>()->Text(), "Mona");
  EXPECT_EQ(Part("Box/Panel/Portrait").GetComponent<Image>()->picture, "dialogue/guide");
  // The houses tutorial dims the box through the picture on the box's first child.
  ASSERT_GT(Part("Box").ChildCount(), 0u);
  EXPECT_EQ(Part("Box").Child(0)->Name(), "Panel");
  EXPECT_NE(Part("Box").Child(0)->GetComponent<Image>(), nullptr);
}

TEST_F(DialogueBoxTest, RevealsTheLineOneCodePointAtATimeWithoutSplittingALetter) {
  flowchart->SetLanguage(Flowchart::Language::ArabicBoy);
  flowchart->SetStringVariable("PlayerName", "سام 🙂");
  flowchart->RunBlock("Talk");
  const std::string whole = "مرحبا يا سام 🙂!";
  // The line has 15 code points but many more bytes, as the Arabic letters take two each and the
  // smiley four. Cutting by bytes would leave half a letter on some frame, which the IsValid check
  // below would catch.
  const size_t letters = Utf8::CodePointCount(whole);
  EXPECT_EQ(Text(), "");
  for (size_t frame = 1; frame <= letters; ++frame) {
    Frames(1);
    const std::string shown = Text();
    ASSERT_TRUE(Utf8::IsValid(shown)) << "frame " << frame;
    EXPECT_EQ(Utf8::CodePointCount(shown), frame);
    EXPECT_TRUE(whole.starts_with(shown));
    EXPECT_EQ(Up("Box/Panel/Next"), frame == letters) << "the go-on mark waits for the whole line";
  }
  // Time that goes on after the last letter must not change the text.
  Frames(5);
  EXPECT_EQ(Text(), whole);
}

TEST_F(DialogueBoxTest, ATapShowsTheWholeLineAndTheNextTapAdvances) {
  flowchart->RunBlock("Talk");
  Frames(2);
  EXPECT_EQ(Text(), "Hi");

  Tap("Box/Panel");
  EXPECT_EQ(Text(), "Hi Sam!");
  EXPECT_EQ(flowchart->Dialogue().text, "Hi Sam!") << "still the first line";

  Tap("Box/Panel");
  EXPECT_EQ(flowchart->Dialogue().text, "Second line.");
  EXPECT_EQ(Text(), "") << "a new line starts its reveal again";
  EXPECT_FALSE(Up("Box/Panel/NamePlate")) << "the narrator has no name plate";
  EXPECT_FALSE(Up("Box/Panel/Portrait"));

  // The first of these taps completes the second line, the next one leaves it; the block then runs
  // its call and ends, which takes the box down.
  Tap("Box/Panel");
  Tap("Box/Panel");
  EXPECT_EQ(calls, std::vector<std::string>{"talk done"});
  EXPECT_FALSE(Up("Box"));
}

TEST_F(DialogueBoxTest, WhileUpItTakesEveryTapSoTheTownGetsNone) {
  flowchart->RunBlock("Talk");
  const Vec2 onTheBuilding{140, 140};
  for (int i = 0; i < 4; ++i) TapAt(onTheBuilding);  // reveal, advance, reveal, advance
  EXPECT_EQ(calls, std::vector<std::string>{"talk done"});
  EXPECT_FALSE(Up("Box"));

  // With the box down, the same point reaches the building. This proves that the first four taps
  // did lie over it and were kept from it by the box.
  TapAt(onTheBuilding);
  EXPECT_EQ(calls, (std::vector<std::string>{"talk done", "building"}));
}

TEST_F(DialogueBoxTest, AMenuShowsOneButtonPerOptionOnceTheQuestionIsShown) {
  flowchart->RunBlock("Ask");
  EXPECT_FALSE(Up("Box/Choices/Choice0")) << "options wait for the question";
  Tap("Box/Panel");
  // Part reports a path that does not exist, so six buttons must be there for a menu of three: the
  // unused ones are switched off, not missing.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Up("Box/Choices/Choice" + std::to_string(i)), i < 3) << i;
  }
  EXPECT_EQ(Part("Box/Choices/Choice1/Label").GetComponent<Label>()->Text(), "Park");
  EXPECT_FALSE(Up("Box/Panel/Next"));
  // Options stack upwards in order, above the panel, each a large target.
  const Rect first = Part("Box/Choices/Choice0").Transform().WorldBounds();
  const Rect last = Part("Box/Choices/Choice2").Transform().WorldBounds();
  EXPECT_LT(first.y, last.y);
  EXPECT_LE(last.Bottom(), Part("Box/Panel").Transform().WorldBounds().y);
  EXPECT_GE(first.h, 96);

  Tap("Box/Panel");  // a tap beside the options chooses nothing
  EXPECT_TRUE(calls.empty());
  Tap("Box/Choices/Choice2");
  EXPECT_EQ(calls, std::vector<std::string>{"home"});
  EXPECT_FALSE(Up("Box"));
}

TEST_F(DialogueBoxTest, ArabicMirrorsTheBox) {
  struct Case {
    Flowchart::Language language;
    bool pictureOnTheRight;
    TextAlign align;
  };
  // English comes twice, so the box must also turn back from the mirrored layout, not just into
  // it.
  for (const Case& c : {Case{Flowchart::Language::English, false, TextAlign::Left},
                        Case{Flowchart::Language::ArabicGirl, true, TextAlign::Right},
                        Case{Flowchart::Language::English, false, TextAlign::Left}}) {
    flowchart->SetLanguage(c.language);
    flowchart->RunBlock("Talk");
    const Rect panel = Part("Box/Panel").Transform().WorldBounds();
    const Rect portrait = Part("Box/Panel/Portrait").Transform().WorldBounds();
    const Rect plate = Part("Box/Panel/NamePlate").Transform().WorldBounds();
    const Rect text = Part("Box/Panel/Text").Transform().WorldBounds();
    const float middle = panel.x + panel.w / 2;
    EXPECT_EQ(portrait.x > middle, c.pictureOnTheRight);
    EXPECT_EQ(plate.x + plate.w / 2 > middle, c.pictureOnTheRight);
    // In Arabic the text's middle lies left of the picture's left edge; in English the picture is
    // on the left, so the comparison is false, which is what pictureOnTheRight then says.
    EXPECT_EQ(text.x + text.w / 2 < portrait.x, c.pictureOnTheRight) << "the text on the picture's far side";
    const Label& label = *Part("Box/Panel/Text").GetComponent<Label>();
    EXPECT_EQ(label.Align(), c.align);
    EXPECT_EQ(label.RightToLeft(), c.pictureOnTheRight);
    EXPECT_EQ(Part("Box/Panel/NamePlate/Name").GetComponent<Label>()->RightToLeft(), c.pictureOnTheRight);
    // Four taps play Talk to its end. Left unfinished, it would make the next case's RunBlock wait
    // in the queue and the box would still show this case's line.
    for (int i = 0; i < 4; ++i) box->Tap();
  }
}

TEST_F(DialogueBoxTest, SwitchingLanguageMidLineShowsTheNewFormWithoutStartingOver) {
  flowchart->RunBlock("Talk");
  Frames(3);
  flowchart->SetLanguage(Flowchart::Language::ArabicBoy);
  // Three letters were shown in English, so three are shown of the Arabic line: the count carries
  // over and the text is cut anew. The tap that follows completes this line instead of advancing.
  EXPECT_EQ(Text(), "مرح");
  box->Tap();
  EXPECT_EQ(Text(), "مرحبا يا Sam!");
}

TEST_F(DialogueBoxTest, ABoxWithoutAFlowchartStaysDownUntilOneIsGiven) {
  Scene other;
  DialogueBox& lonely = other.Root().AddChild("Dialogue").AddComponent<DialogueBox>();
  other.Start();
  other.Step(Scene::kFixedStep);
  // A tap with no flowchart to pass it to must do nothing, and the box stays down.
  lonely.Tap();
  EXPECT_FALSE(other.Find("Dialogue/Box")->ActiveSelf());

  Flowchart& late = other.Root().AddChild("Story").AddComponent<Flowchart>();
  late.Operations().Register("Mark", [](std::string) {});
  ASSERT_TRUE(late.Load({{"late.story", kStory}}));
  // The flowchart is handed over after the scene has started, and the box gets one step with it
  // before a block runs.
  lonely.flowchart = late;
  other.Step(Scene::kFixedStep);
  late.RunBlock("Talk");
  EXPECT_TRUE(other.Find("Dialogue/Box")->ActiveSelf());
}

}  // namespace
}  // namespace kt
