#pragma once
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "app/ObjectProperties.h"
#include "app/ScriptLine.h"

namespace kt {

class GameObject;
class ScriptHost;

// Runs a play script, one command a line, writing one JSON line per result to `out`:
//   frames N | wait SECONDS                 advance the frame loop
//   tap PATH | drag PATH (PATH | X Y)       real pointer events through the input routing
//   type TEXT | key NAME                    text input and keys
//   dump record | dump journal | dump story | dump tree [PATH]
//   expect PATH PROPERTY VALUE              e.g. expect HUD/Coins text "60 EGP"
//   expect record|journal|story KEY VALUE   a value of the dump, e.g. expect record daysCount 2
//   call OPERATION [ARGUMENT...]            a game operation, as the story calls it
//   screenshot FILE.png
//   quit
// The first failure (a failed expect, a path that names nothing, a line that cannot be read or
// understood) ends the run: its line number goes to `out` and `errors`, and Run returns 1.
class ScriptDriver {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr int kDragSteps = 8;

  ScriptDriver(ScriptHost& host, const ObjectProperties& properties, std::ostream& out, std::ostream& errors);

  // Exit code: 0 when every line passed (or the script quit), 1 on the first failure.
  int Run(std::istream& script);

 private:
  enum class Outcome { Next, Quit, Fail };
  Outcome Execute(const ScriptLine& line);
  Outcome Fail(const ScriptLine& line, const std::string& message);
  GameObject* Resolve(const ScriptLine& line, const std::string& path, std::string& error) const;
  void Advance(long frames);
  void Report(const ScriptLine& line, std::string json);
  std::string TreeJson(const GameObject& object) const;

  Outcome Frames(const ScriptLine& line);
  Outcome Wait(const ScriptLine& line);
  Outcome Tap(const ScriptLine& line);
  Outcome Drag(const ScriptLine& line);
  Outcome Type(const ScriptLine& line);
  Outcome Key(const ScriptLine& line);
  Outcome Dump(const ScriptLine& line);
  Outcome Expect(const ScriptLine& line);
  Outcome ExpectDumped(const ScriptLine& line);
  Outcome Screenshot(const ScriptLine& line);
  Outcome Call(const ScriptLine& line);

  ScriptHost& host_;
  const ObjectProperties& properties_;
  std::ostream& out_;
  std::ostream& errors_;
};

}  // namespace kt
