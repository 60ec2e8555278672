/*
 * Plays a script line by line against a ScriptHost and writes JSON results that another program
 * can read. Run starts RunLines, which parses a line and passes it to Execute, which picks the
 * command's method; Include calls RunLines again for a nested file. Commands share held_, the end
 * point of a drag still pressed, and running_, the files now being played. Each answers Next, Quit
 * or Fail, and anything but Next ends the script, through all its includes. Game time moves only
 * when a command asks the host for frames.
 */
#include "app/ScriptDriver.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <thread>
#include <unordered_map>

#include "app/ScriptHost.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/Scene.h"

namespace kt {
namespace {

using Json = nlohmann::ordered_json;

// Long waits are capped so that a typo cannot hang a test run for hours.
constexpr long kMaxFrames = 60L * 60 * 60;

// Accepts a text only if all of it is one finite number. The check for finite is needed because
// from_chars also reads "inf" and "nan", which would upset the range checks and casts of the
// callers.
std::optional<double> ParseNumber(const std::string& text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Converts seconds to frames at 60 a second, rounding to the nearest: 0.5 gives 30 and 0.01 gives
// 1. Negative times and those above 3600 s, which is kMaxFrames, are refused.
std::optional<long> FramesOf(const std::string& seconds) {
  const auto value = ParseNumber(seconds);
  if (!value || *value < 0 || *value * 60 > kMaxFrames) return std::nullopt;
  return std::lround(*value * 60);
}

Vec2 Center(const GameObject& object) {
  const Rect r = object.Transform().WorldBounds();
  return {r.x + r.w / 2, r.y + r.h / 2};
}

// Quotes and escapes text as a JSON string. Bytes that aren't valid UTF-8 are replaced, since by
// default dump would throw on them and end the run.
std::string Dumped(const std::string& text) {
  return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The start of a result line: where the line is.
std::string LineJson(const ScriptLine& line) {
  // The object is left open here; Report and Fail add their members and the closing brace. A line
  // of the main script has no file name, so "file" appears only for included ones.
  std::string json = R"({"line":)" + std::to_string(line.number);
  if (!line.file.empty()) json += R"(,"file":)" + Dumped(line.file);
  return json;
}

// One name for each file, however a script reaches it, so that a cycle of includes is seen.
std::string Canonical(const std::string& path) {
  std::error_code error;
  // The weak form also accepts a path whose last parts don't exist. If the file system can't
  // resolve it, tidying the text of the path is the fallback.
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  return error ? std::filesystem::path(path).lexically_normal().string() : canonical.string();
}

}  // namespace

ScriptDriver::ScriptDriver(ScriptHost& host, const ObjectProperties& properties, std::ostream& out,
                           std::ostream& errors)
    : host_(host), properties_(properties), out_(out), errors_(errors) {}

// Returns 1 when a line failed and 0 otherwise, also after quit. The main script goes onto
// running_ first, so an include that leads back to it is refused. Without a path, includes are
// looked up from the current folder.
int ScriptDriver::Run(std::istream& script, const std::string& path) {
  running_.clear();
  if (!path.empty()) running_.push_back(Canonical(path));
  const Source source{"", path.empty() ? "." : std::filesystem::path(path).parent_path().string(), 0};
  return RunLines(script, source) == Outcome::Fail ? 1 : 0;
}

ScriptDriver::Outcome ScriptDriver::RunLines(std::istream& script, const Source& source) {
  std::string text;
  int number = 0;
  while (std::getline(script, text)) {
    // Counted before parsing, so blank lines count too and the numbers agree with an editor's.
    ++number;
    std::string error;
    auto line = ScriptLine::Parse(text, number, error);
    if (!line) {
      // There is no parsed line to report on, so a bare one carries the place of the error.
      ScriptLine bare;
      bare.number = number;
      bare.file = source.name;
      return Fail(bare, "cannot read the line: " + error);
    }
    if (line->words.empty()) continue;
    line->file = source.name;
    const Outcome outcome = Execute(*line, source);
    // Flushed after each command, so a program reading through a pipe sees the result before the
    // next one runs.
    out_.flush();
    if (outcome != Outcome::Next) return outcome;
  }
  return Outcome::Next;
}

// Finds the command by the line's first word, which exists because RunLines skips lines without
// words. Two verbs stay out of the table: quit has its own outcome, and include needs the source
// to resolve its path.
ScriptDriver::Outcome ScriptDriver::Execute(const ScriptLine& line, const Source& source) {
  using Command = Outcome (ScriptDriver::*)(const ScriptLine&);
  static const std::unordered_map<std::string, Command> commands = {
      {"frames", &ScriptDriver::Frames},     {"wait", &ScriptDriver::Wait},
      {"tap", &ScriptDriver::Tap},           {"drag", &ScriptDriver::Drag},
      {"release", &ScriptDriver::Release},   {"type", &ScriptDriver::Type},
      {"key", &ScriptDriver::Key},           {"dump", &ScriptDriver::Dump},
      {"expect", &ScriptDriver::Expect},     {"waituntil", &ScriptDriver::WaitUntil},
      {"waitreal", &ScriptDriver::WaitReal}, {"screenshot", &ScriptDriver::Screenshot},
      {"call", &ScriptDriver::Call},
  };
  const std::string& verb = line.words[0];
  if (verb == "quit") {
    Report(line, R"("quit":true)");
    return Outcome::Quit;
  }
  if (verb == "include") return Include(line, source);
  auto it = commands.find(verb);
  if (it == commands.end()) return Fail(line, "unknown command " + verb);
  return (this->*it->second)(line);
}

// Tells of the failure twice: as a JSON result on the output and as a plain sentence on the error
// stream. Returning its outcome lets commands end with "return Fail(...)".
ScriptDriver::Outcome ScriptDriver::Fail(const ScriptLine& line, const std::string& message) {
  out_ << LineJson(line) << R"(,"ok":false,"error":)" << Dumped(message) << "}\n";
  out_.flush();
  errors_ << "script line " << line.number << (line.file.empty() ? "" : " of " + line.file) << ": " << message
          << "\n";
  return Outcome::Fail;
}

// json holds ready-made members without braces or a leading comma, such as "frames":30. If it is
// empty, the result is just the place and ok.
void ScriptDriver::Report(const ScriptLine& line, std::string json) {
  out_ << LineJson(line) << R"(,"ok":true)" << (json.empty() ? "" : ",") << json << "}\n";
}

GameObject* ScriptDriver::Resolve(const ScriptLine&, const std::string& path, std::string& error) const {
  GameObject* object = host_.GetScene().Find(path);
  if (!object) error = "the path " + path + " names nothing";
  return object;
}

// Asked again at each use: a frame may have rebuilt the scene, and the input system with it.
InputSystem& ScriptDriver::Input() const {
  return host_.GetScene().System<InputSystem>();
}

// Any of these frames may rebuild the scene, so object pointers found before a call must not be
// used after it.
void ScriptDriver::Advance(long frames) {
  for (long i = 0; i < frames; ++i) host_.Frame();
}

ScriptDriver::Outcome ScriptDriver::Frames(const ScriptLine& line) {
  const auto count = line.words.size() == 2 ? ParseNumber(line.words[1]) : std::nullopt;
  // The floor test refuses fractions such as 2.5, and the bounds keep the cast to long in range.
  if (!count || *count < 0 || *count > kMaxFrames || *count != std::floor(*count)) {
    return Fail(line, "frames takes a whole number of frames");
  }
  Advance(static_cast<long>(*count));
  Report(line, R"("frames":)" + std::to_string(static_cast<long>(*count)));
  return Outcome::Next;
}

ScriptDriver::Outcome ScriptDriver::Wait(const ScriptLine& line) {
  const auto frames = line.words.size() == 2 ? FramesOf(line.words[1]) : std::nullopt;
  if (!frames) return Fail(line, "wait takes a number of seconds");
  Advance(*frames);
  Report(line, R"("frames":)" + std::to_string(*frames));
  return Outcome::Next;
}

// Presses and releases at the centre of the object without running a frame. The press goes to
// whatever lies at that point, which may be another object on top; the result names it under "hit"
// so that a script's reader can tell.
ScriptDriver::Outcome ScriptDriver::Tap(const ScriptLine& line) {
  if (line.words.size() != 2) return Fail(line, "tap takes one path");
  std::string error;
  GameObject* object = Resolve(line, line.words[1], error);
  if (!object) return Fail(line, error);
  if (!object->ActiveInHierarchy()) return Fail(line, "the object " + line.words[1] + " is not active");
  InputSystem& input = Input();
  const Vec2 at = Center(*object);
  GameObject* hit = input.Raycast(at);
  // Read before the press, as the press may change or remove what was hit.
  const std::string hitPath = hit ? hit->Path() : "";
  input.PointerDown(at);
  input.PointerUp(at);
  Report(line, R"("tap":)" + Dumped(line.words[1]) + R"(,"hit":)" + Dumped(hitPath));
  return Outcome::Next;
}

ScriptDriver::Outcome ScriptDriver::Drag(const ScriptLine& line) {
  // The word counts as the hold option only after a full target: in "drag a hold" it is the
  // target's path, and in "drag a b hold" it is the option.
  const bool hold = line.words.size() > 3 && line.words.back() == "hold";
  const size_t words = line.words.size() - (hold ? 1 : 0);
  if (words != 3 && words != 4) return Fail(line, "drag takes a path and a path or X Y, and may end in hold");
  if (held_) return Fail(line, "a held drag is still pressed: release it first");
  std::string error;
  GameObject* from = Resolve(line, line.words[1], error);
  if (!from) return Fail(line, error);
  Vec2 to;
  if (words == 3) {
    GameObject* target = Resolve(line, line.words[2], error);
    if (!target) return Fail(line, error);
    to = Center(*target);
  } else {
    const auto x = ParseNumber(line.words[2]), y = ParseNumber(line.words[3]);
    if (!x || !y) return Fail(line, "drag to X Y takes two numbers");
    to = {static_cast<float>(*x), static_cast<float>(*y)};
  }
  // Both ends are fixed as points before the first frame, because a frame may rebuild the scene
  // and leave from and target pointing at nothing.
  const Vec2 start = Center(*from);
  Input().PointerDown(start);
  for (int step = 1; step <= kDragSteps; ++step) {
    // A frame runs before each move, so the game sees the press before any movement and every
    // position on the way. The last step has the fraction 1 and lands exactly on the target.
    host_.Frame();
    Input().PointerMove(Lerp(start, to, static_cast<float>(step) / kDragSteps));
  }
  if (hold) {
    // Remembers where the pointer is pressed. Until release clears it, another drag is refused.
    held_ = to;
  } else {
    Input().PointerUp(to);
  }
  // Lets the game react to the end of the drag before the script's next line looks at it.
  host_.Frame();
  Report(line, R"("drag":)" + Dumped(line.words[1]) + R"(,"to":[)" + ObjectProperties::FormatNumber(to.x) +
                   "," + ObjectProperties::FormatNumber(to.y) + "]" + (hold ? R"(,"held":true)" : ""));
  return Outcome::Next;
}

// Ends a held drag at the point where it stopped, even if the objects there have moved since.
ScriptDriver::Outcome ScriptDriver::Release(const ScriptLine& line) {
  if (line.words.size() != 1) return Fail(line, "release takes nothing");
  if (!held_) return Fail(line, "no drag is held");
  const Vec2 at = *held_;
  held_.reset();
  Input().PointerUp(at);
  host_.Frame();
  Report(line, R"("released":true)");
  return Outcome::Next;
}

// Hands the text to the input system and runs no frame, so a script that needs the game to act on
// it in a step asks for frames next.
ScriptDriver::Outcome ScriptDriver::Type(const ScriptLine& line) {
  if (line.words.size() != 2) return Fail(line, "type takes one text (quote it when it has spaces)");
  Input().InjectText(line.words[1]);
  Report(line, R"("typed":)" + Dumped(line.words[1]));
  return Outcome::Next;
}

ScriptDriver::Outcome ScriptDriver::Key(const ScriptLine& line) {
  if (line.words.size() != 2) return Fail(line, "key takes one key name");
  Input().InjectKey(line.words[1]);
  Report(line, R"("key":)" + Dumped(line.words[1]));
  return Outcome::Next;
}

// A tree is built here and wrapped in a result line, while the other kinds come from the host and
// are printed bare, with no line number or ok.
ScriptDriver::Outcome ScriptDriver::Dump(const ScriptLine& line) {
  if (line.words.size() < 2) return Fail(line, "dump takes record, journal, story or tree");
  const std::string& what = line.words[1];
  if (what == "tree") {
    if (line.words.size() > 3) return Fail(line, "dump tree takes at most one path");
    const GameObject* object = &host_.GetScene().Root();
    if (line.words.size() == 3) {
      std::string error;
      object = Resolve(line, line.words[2], error);
      if (!object) return Fail(line, error);
    }
    Report(line, R"("tree":)" + TreeJson(*object));
    return Outcome::Next;
  }
  if (line.words.size() != 2) return Fail(line, "dump " + what + " takes nothing more");
  auto text = host_.Dump(what);
  if (!text) return Fail(line, "nothing to dump as " + what);
  // The record is printed exactly as it would be saved: one compact JSON line.
  out_ << *text << "\n";
  return Outcome::Next;
}

// Writes the object, its parts and its children as nested JSON. All property values are strings,
// as Own and Parts give them; numbers are not turned back into JSON numbers.
std::string ScriptDriver::TreeJson(const GameObject& object) const {
  std::string json = "{";
  auto add = [&json](const ObjectProperties::List& list) {
    bool first = true;
    for (const auto& [key, value] : list) {
      json += (first ? "" : ",") + Dumped(key) + ":" + Dumped(value);
      first = false;
    }
  };
  add(properties_.Own(object));
  for (const auto& part : properties_.Parts(object)) {
    // The leading comma is right for the first part too, because Own has at least the path to
    // write before it.
    json += "," + Dumped(part.key) + ":{";
    add(part.fields);
    json += "}";
  }
  if (object.ChildCount() > 0) {
    json += R"(,"children":[)";
    for (size_t i = 0; i < object.ChildCount(); ++i) json += (i ? "," : "") + TreeJson(*object.Child(i));
    json += "]";
  }
  return json + "}";
}

// Gets one value either from a host dump or from an object of the scene. The three dump names are
// tested first, so they can't be used here as object paths. A missing value comes with an error
// that says what was not found.
ScriptDriver::Reading ScriptDriver::Read(const std::string& what, const std::string& property) const {
  if (what == "record" || what == "journal" || what == "story") return ReadDumped(what, property);
  Reading reading;
  const GameObject* object = host_.GetScene().Find(what);
  if (!object) {
    reading.error = "the path " + what + " names nothing";
  } else if (!(reading.value = properties_.Read(*object, property))) {
    reading.error = what + " has no property " + property;
  }
  return reading;
}

// Checks the value as it is now, without running a frame; WaitUntil is the one that gives it time.
ScriptDriver::Outcome ScriptDriver::Expect(const ScriptLine& line) {
  if (line.words.size() != 4) return Fail(line, "expect takes a path, a property and a value");
  const std::string &what = line.words[1], &property = line.words[2], &expected = line.words[3];
  const Reading reading = Read(what, property);
  if (!reading.value) return Fail(line, reading.error);
  if (!ObjectProperties::Matches(*reading.value, expected)) {
    return Fail(line, "expected " + what + " " + property + " to be " + Dumped(expected) + ", it is " +
                          Dumped(*reading.value));
  }
  Report(line, R"("expect":)" + Dumped(what + " " + property) + R"(,"value":)" + Dumped(*reading.value));
  return Outcome::Next;
}

ScriptDriver::Outcome ScriptDriver::WaitUntil(const ScriptLine& line) {
  return WaitFor(line, false);
}

ScriptDriver::Outcome ScriptDriver::WaitReal(const ScriptLine& line) {
  return WaitFor(line, true);
}

// Runs frames until the value matches or the time is up. The value is read before each frame, so
// one that already matches costs no frames and a limit of 0 still gets one look. At 2 s the limit
// is 120 frames, with up to 121 readings.
ScriptDriver::Outcome ScriptDriver::WaitFor(const ScriptLine& line, bool realTime) {
  const std::string& verb = line.words[0];
  if (line.words.size() != 4 && line.words.size() != 5) {
    return Fail(line, verb + " takes a path, a property, a value and at most a number of seconds");
  }
  const std::string &what = line.words[1], &property = line.words[2], &expected = line.words[3];
  const std::string seconds =
      line.words.size() == 5 ? line.words[4] : ObjectProperties::FormatNumber(kDefaultWaitSeconds);
  const auto limit = FramesOf(seconds);
  if (!limit) return Fail(line, verb + " waits a number of seconds");
  auto due = std::chrono::steady_clock::now();
  for (long frames = 0;; ++frames) {
    const Reading reading = Read(what, property);
    // A reading that fails doesn't end the wait: the object may yet appear. Its error is told only
    // if the time runs out.
    if (reading.value && ObjectProperties::Matches(*reading.value, expected)) {
      Report(line, "\"" + verb + "\":" + Dumped(what + " " + property) + R"(,"value":)" +
                       Dumped(*reading.value) + R"(,"frames":)" + std::to_string(frames));
      return Outcome::Next;
    }
    if (frames == *limit) {
      return Fail(line, "waited " + seconds + " s for " + what + " " + property + " to be " +
                            Dumped(expected) + ": " +
                            (reading.value ? "it is " + Dumped(*reading.value) : reading.error));
    }
    if (realTime) {
      // The due time grows from the start of the wait, not from the end of the last frame, so the
      // cost of frames doesn't add up. When a frame has run late, sleep_until returns at once and
      // the loop catches up.
      due += std::chrono::microseconds(static_cast<long>(1e6 * kFrame));
      std::this_thread::sleep_until(due);
    }
    host_.Frame();
  }
}

// Plays another script in place of this line. The path is taken from the including file's folder,
// while name is counted from the main script and is what results show: parts/a.txt including
// ../b.txt gives "b.txt".
ScriptDriver::Outcome ScriptDriver::Include(const ScriptLine& line, const Source& source) {
  if (line.words.size() != 2) return Fail(line, "include takes one file");
  const std::filesystem::path file = line.words[1];
  const std::string path = (std::filesystem::path(source.folder) / file).string();
  const std::string name =
      (std::filesystem::path(source.name).parent_path() / file).lexically_normal().string();
  if (source.depth >= kMaxIncludeDepth) {
    return Fail(line, "includes nest deeper than " + std::to_string(kMaxIncludeDepth));
  }
  const std::string canonical = Canonical(path);
  // running_ holds only the files now open, one inside the other. A file may thus be included
  // twice in a row, but not from within itself, by however long a chain.
  if (std::ranges::find(running_, canonical) != running_.end()) {
    return Fail(line, "the script " + name + " includes itself");
  }
  const std::optional<std::string> text = FileSystem::ReadAll(path);
  if (!text) return Fail(line, "cannot open the included script " + name);
  std::istringstream script(*text);
  running_.push_back(canonical);
  const Outcome outcome =
      RunLines(script, Source{name, std::filesystem::path(path).parent_path().string(), source.depth + 1});
  // Taken off whatever the outcome, so the stack matches the nesting again.
  running_.pop_back();
  // The inner line has already reported its own failure; this adds one for the include line, so a
  // failure deep down leaves a trail up to the main script. A quit passes through without a result
  // of its own.
  if (outcome == Outcome::Fail) return Fail(line, "the included script " + name + " failed");
  if (outcome == Outcome::Next) Report(line, R"("include":)" + Dumped(name));
  return outcome;
}

// Passes the words after the operation's name to the host as text; the host checks their number
// and types and fills error if it refuses.
ScriptDriver::Outcome ScriptDriver::Call(const ScriptLine& line) {
  if (line.words.size() < 2) return Fail(line, "call takes an operation and its arguments");
  const std::vector<std::string> arguments(line.words.begin() + 2, line.words.end());
  std::string error;
  if (!host_.Call(line.words[1], arguments, error)) return Fail(line, error);
  Report(line, R"("call":)" + Dumped(line.words[1]));
  return Outcome::Next;
}

// Reads a value inside a host dump. The text is dumped and parsed afresh at each call, so a wait
// sees changes between frames.
ScriptDriver::Reading ScriptDriver::ReadDumped(const std::string& what, const std::string& key) const {
  Reading reading;
  const auto text = host_.Dump(what);
  // Parsing with exceptions off marks bad text as discarded, and no text at all leaves a null;
  // both are reported the same way.
  Json value = text ? Json::parse(*text, nullptr, false) : Json();
  if (value.is_discarded() || value.is_null()) {
    reading.error = "nothing to read as " + what;
    return reading;
  }
  // The key is a path into the dumped JSON: names of members and indexes of arrays, joined by '/'.
  std::string_view rest = key;
  // Each turn takes one part off the key and steps into it: "cars/0/name" goes to the member cars,
  // its first element, then that element's name. An empty key keeps the whole dump.
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string part(rest.substr(0, slash));
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    const auto index = ParseNumber(part);
    // Objects are tried by name first, so a member called "3" is found as a member; a number
    // serves as an index only in an array.
    if (value.is_object() && value.contains(part)) {
      value = Json(value[part]);
    } else if (value.is_array() && index && *index >= 0 && *index < static_cast<double>(value.size())) {
      value = Json(value[static_cast<size_t>(*index)]);
    } else {
      reading.error = what + " has no " + key;
      return reading;
    }
  }
  // Strings are given bare so that a script can write them without JSON quotes; anything else is
  // given as JSON text, such as true or [1,2].
  reading.value = value.is_string() ? value.get<std::string>() : value.dump();
  return reading;
}

ScriptDriver::Outcome ScriptDriver::Screenshot(const ScriptLine& line) {
  if (line.words.size() != 2 && line.words.size() != 4)
    return Fail(line, "screenshot takes a file name, and a width and height in pixels or none");
  int width = kScreenshotWidth, height = kScreenshotHeight;
  if (line.words.size() == 4) {
    const auto w = ParseNumber(line.words[2]), h = ParseNumber(line.words[3]);
    // Also covers words that weren't numbers, which arrive as empty optionals. The bounds are
    // checked while the values are still doubles, before the casts to int below.
    const auto fits = [](const std::optional<double>& v) {
      return v && *v == std::floor(*v) && *v >= 1 && *v <= kMaxScreenshotSide;
    };
    if (!fits(w) || !fits(h))
      return Fail(line, "a screenshot's width and height are whole numbers from 1 to " +
                            std::to_string(kMaxScreenshotSide));
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
  }
  // A false answer covers both a target that couldn't be made and a file that couldn't be written.
  if (!host_.Screenshot(line.words[1], width, height))
    return Fail(line, "could not write the screenshot " + line.words[1]);
  Report(line, R"("screenshot":)" + Dumped(line.words[1]));
  return Outcome::Next;
}

}  // namespace kt
