#include "app/ScriptDriver.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "app/ScriptHost.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Scene.h"

namespace kt {
namespace {

using Json = nlohmann::ordered_json;

// Long waits are capped so that a typo cannot hang a test run for hours.
constexpr long kMaxFrames = 60L * 60 * 60;

std::optional<double> ParseNumber(const std::string& text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

Vec2 Center(const GameObject& object) {
  const Rect r = object.Transform().WorldBounds();
  return {r.x + r.w / 2, r.y + r.h / 2};
}

std::string Dumped(const std::string& text) {
  return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

ScriptDriver::ScriptDriver(ScriptHost& host, const ObjectProperties& properties, std::ostream& out,
                           std::ostream& errors)
    : host_(host), properties_(properties), out_(out), errors_(errors) {}

int ScriptDriver::Run(std::istream& script) {
  std::string text;
  int number = 0;
  while (std::getline(script, text)) {
    ++number;
    std::string error;
    auto line = ScriptLine::Parse(text, number, error);
    if (!line) {
      ScriptLine bare;
      bare.number = number;
      Fail(bare, "cannot read the line: " + error);
      return 1;
    }
    if (line->words.empty()) continue;
    const Outcome outcome = Execute(*line);
    out_.flush();
    if (outcome == Outcome::Fail) return 1;
    if (outcome == Outcome::Quit) return 0;
  }
  return 0;
}

ScriptDriver::Outcome ScriptDriver::Execute(const ScriptLine& line) {
  using Command = Outcome (ScriptDriver::*)(const ScriptLine&);
  static const std::unordered_map<std::string, Command> commands = {
      {"frames", &ScriptDriver::Frames}, {"wait", &ScriptDriver::Wait},
      {"tap", &ScriptDriver::Tap},       {"drag", &ScriptDriver::Drag},
      {"type", &ScriptDriver::Type},     {"key", &ScriptDriver::Key},
      {"dump", &ScriptDriver::Dump},     {"expect", &ScriptDriver::Expect},
      {"screenshot", &ScriptDriver::Screenshot}, {"call", &ScriptDriver::Call},
  };
  const std::string& verb = line.words[0];
  if (verb == "quit") {
    Report(line, R"("quit":true)");
    return Outcome::Quit;
  }
  auto it = commands.find(verb);
  if (it == commands.end()) return Fail(line, "unknown command " + verb);
  return (this->*it->second)(line);
}

ScriptDriver::Outcome ScriptDriver::Fail(const ScriptLine& line, const std::string& message) {
  out_ << R"({"line":)" << line.number << R"(,"ok":false,"error":)" << Dumped(message) << "}\n";
  out_.flush();
  errors_ << "script line " << line.number << ": " << message << "\n";
  return Outcome::Fail;
}

void ScriptDriver::Report(const ScriptLine& line, std::string json) {
  out_ << R"({"line":)" << line.number << R"(,"ok":true)" << (json.empty() ? "" : ",") << json << "}\n";
}

GameObject* ScriptDriver::Resolve(const ScriptLine&, const std::string& path, std::string& error) const {
  GameObject* object = host_.GetScene().Find(path);
  if (!object) error = "the path " + path + " names nothing";
  return object;
}

void ScriptDriver::Advance(long frames) {
  for (long i = 0; i < frames; ++i) host_.Frame();
}

ScriptDriver::Outcome ScriptDriver::Frames(const ScriptLine& line) {
  const auto count = line.words.size() == 2 ? ParseNumber(line.words[1]) : std::nullopt;
  if (!count || *count < 0 || *count > kMaxFrames || *count != std::floor(*count)) {
    return Fail(line, "frames takes a whole number of frames");
  }
  Advance(static_cast<long>(*count));
  Report(line, R"("frames":)" + std::to_string(static_cast<long>(*count)));
  return Outcome::Next;
}

ScriptDriver::Outcome ScriptDriver::Wait(const ScriptLine& line) {
  const auto seconds = line.words.size() == 2 ? ParseNumber(line.words[1]) : std::nullopt;
  if (!seconds || *seconds < 0 || *seconds * 60 > kMaxFrames) return Fail(line, "wait takes a number of seconds");
  const long frames = std::lround(*seconds * 60);
  Advance(frames);
  Report(line, R"("frames":)" + std::to_string(frames));
  return Outcome::Next;
}

ScriptDriver::Outcome ScriptDriver::Tap(const ScriptLine& line) {
  if (line.words.size() != 2) return Fail(line, "tap takes one path");
  std::string error;
  GameObject* object = Resolve(line, line.words[1], error);
  if (!object) return Fail(line, error);
  if (!object->ActiveInHierarchy()) return Fail(line, "the object " + line.words[1] + " is not active");
  auto& input = host_.GetScene().System<InputSystem>();
  const Vec2 at = Center(*object);
  GameObject* hit = input.Raycast(at);
  const std::string hitPath = hit ? hit->Path() : "";
  input.PointerDown(at);
  input.PointerUp(at);
  Report(line, R"("tap":)" + Dumped(line.words[1]) + R"(,"hit":)" + Dumped(hitPath));
  return Outcome::Next;
}

ScriptDriver::Outcome ScriptDriver::Drag(const ScriptLine& line) {
  if (line.words.size() != 3 && line.words.size() != 4) return Fail(line, "drag takes a path and a path or X Y");
  std::string error;
  GameObject* from = Resolve(line, line.words[1], error);
  if (!from) return Fail(line, error);
  Vec2 to;
  if (line.words.size() == 3) {
    GameObject* target = Resolve(line, line.words[2], error);
    if (!target) return Fail(line, error);
    to = Center(*target);
  } else {
    const auto x = ParseNumber(line.words[2]), y = ParseNumber(line.words[3]);
    if (!x || !y) return Fail(line, "drag to X Y takes two numbers");
    to = {static_cast<float>(*x), static_cast<float>(*y)};
  }
  auto& input = host_.GetScene().System<InputSystem>();
  const Vec2 start = Center(*from);
  input.PointerDown(start);
  for (int step = 1; step <= kDragSteps; ++step) {
    host_.Frame();
    input.PointerMove(Lerp(start, to, static_cast<float>(step) / kDragSteps));
  }
  input.PointerUp(to);
  host_.Frame();
  Report(line, R"("drag":)" + Dumped(line.words[1]) + R"(,"to":[)" + ObjectProperties::FormatNumber(to.x) + "," +
                   ObjectProperties::FormatNumber(to.y) + "]");
  return Outcome::Next;
}

ScriptDriver::Outcome ScriptDriver::Type(const ScriptLine& line) {
  if (line.words.size() != 2) return Fail(line, "type takes one text (quote it when it has spaces)");
  host_.GetScene().System<InputSystem>().InjectText(line.words[1]);
  Report(line, R"("typed":)" + Dumped(line.words[1]));
  return Outcome::Next;
}

ScriptDriver::Outcome ScriptDriver::Key(const ScriptLine& line) {
  if (line.words.size() != 2) return Fail(line, "key takes one key name");
  host_.GetScene().System<InputSystem>().InjectKey(line.words[1]);
  Report(line, R"("key":)" + Dumped(line.words[1]));
  return Outcome::Next;
}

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

std::string ScriptDriver::TreeJson(const GameObject& object) const {
  std::string json = "{";
  bool first = true;
  for (const auto& [key, value] : properties_.Describe(object)) {
    json += (first ? "" : ",") + Dumped(key) + ":" + Dumped(value);
    first = false;
  }
  if (object.ChildCount() > 0) {
    json += R"(,"children":[)";
    for (size_t i = 0; i < object.ChildCount(); ++i) json += (i ? "," : "") + TreeJson(*object.Child(i));
    json += "]";
  }
  return json + "}";
}

ScriptDriver::Outcome ScriptDriver::Expect(const ScriptLine& line) {
  if (line.words.size() != 4) return Fail(line, "expect takes a path, a property and a value");
  const std::string& what = line.words[1];
  if (what == "record" || what == "journal" || what == "story") return ExpectDumped(line);
  std::string error;
  GameObject* object = Resolve(line, line.words[1], error);
  if (!object) return Fail(line, error);
  const auto actual = properties_.Read(*object, line.words[2]);
  if (!actual) return Fail(line, line.words[1] + " has no property " + line.words[2]);
  if (!ObjectProperties::Matches(*actual, line.words[3])) {
    return Fail(line, "expected " + line.words[1] + " " + line.words[2] + " to be " + Dumped(line.words[3]) +
                          ", it is " + Dumped(*actual));
  }
  Report(line, R"("expect":)" + Dumped(line.words[1] + " " + line.words[2]) + R"(,"value":)" + Dumped(*actual));
  return Outcome::Next;
}

ScriptDriver::Outcome ScriptDriver::Call(const ScriptLine& line) {
  if (line.words.size() < 2) return Fail(line, "call takes an operation and its arguments");
  const std::vector<std::string> arguments(line.words.begin() + 2, line.words.end());
  std::string error;
  if (!host_.Call(line.words[1], arguments, error)) return Fail(line, error);
  Report(line, R"("call":)" + Dumped(line.words[1]));
  return Outcome::Next;
}

ScriptDriver::Outcome ScriptDriver::ExpectDumped(const ScriptLine& line) {
  const std::string& what = line.words[1];
  const auto text = host_.Dump(what);
  Json value = text ? Json::parse(*text, nullptr, false) : Json();
  if (value.is_discarded() || value.is_null()) return Fail(line, "nothing to read as " + what);
  // The key is a path into the dumped JSON: names of members and indexes of arrays, joined by '/'.
  std::string_view key = line.words[2];
  while (!key.empty()) {
    const size_t slash = key.find('/');
    const std::string part(key.substr(0, slash));
    key = slash == std::string_view::npos ? std::string_view() : key.substr(slash + 1);
    const auto index = ParseNumber(part);
    if (value.is_object() && value.contains(part)) {
      value = Json(value[part]);
    } else if (value.is_array() && index && *index >= 0 && *index < static_cast<double>(value.size())) {
      value = Json(value[static_cast<size_t>(*index)]);
    } else {
      return Fail(line, what + " has no " + line.words[2]);
    }
  }
  const std::string actual = value.is_string() ? value.get<std::string>() : value.dump();
  if (!ObjectProperties::Matches(actual, line.words[3])) {
    return Fail(line, "expected " + what + " " + line.words[2] + " to be " + Dumped(line.words[3]) + ", it is " +
                          Dumped(actual));
  }
  Report(line, R"("expect":)" + Dumped(what + " " + line.words[2]) + R"(,"value":)" + Dumped(actual));
  return Outcome::Next;
}

ScriptDriver::Outcome ScriptDriver::Screenshot(const ScriptLine& line) {
  if (line.words.size() != 2) return Fail(line, "screenshot takes a file name");
  if (!host_.Screenshot(line.words[1])) return Fail(line, "could not write the screenshot " + line.words[1]);
  Report(line, R"("screenshot":)" + Dumped(line.words[1]));
  return Outcome::Next;
}

}  // namespace kt
