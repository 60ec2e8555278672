#pragma once
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/ObjectProperties.h"
#include "app/ScriptLine.h"
#include "engine/scene/Geometry.h"

namespace kt {

class GameObject;
class InputSystem;
class ScriptHost;

// Runs a play script, one command a line, writing one JSON line per result to `out`:
//   frames N | wait SECONDS                 advance the frame loop
//   tap PATH | drag PATH (PATH | X Y)       real pointer events through the input routing
//   drag PATH (PATH | X Y) hold | release   a drag that stays pressed at its end (to look at it
//                                           in flight), and the release that ends it there
//   type TEXT | key NAME                    text input and keys
//   dump record | dump journal | dump story | dump tree [PATH]
//   expect PATH PROPERTY VALUE              e.g. expect HUD/Coins text "60 EGP"; PROPERTY may
//                                           name its component too: image.fillAmount
//   expect record|journal|story KEY VALUE   a value of the dump, e.g. expect record daysCount 2
//   waituntil PATH PROPERTY VALUE [SECONDS] frames until an expect would pass; fails after
//   waituntil record|journal|story KEY VALUE [SECONDS]     SECONDS (kDefaultWaitSeconds)
//   waitreal PATH PROPERTY VALUE [SECONDS]  the same, each frame taking its 1/60 s of real time,
//   waitreal record|journal|story KEY VALUE [SECONDS]     for answers from outside (a server)
//   include FILE                            the lines of another script, relative to this one
//   call OPERATION [ARGUMENT...]            a game operation, as the story calls it
//   screenshot FILE.png [WIDTH HEIGHT]     1920 x 1080 pixels unless given
//   quit
// The first failure (a failed expect, a path that names nothing, a line that cannot be read or
// understood) ends the run: its line number goes to `out` and `errors`, and Run returns 1. A line
// of an included file is reported with that file's name, and then the include line fails too.
class ScriptDriver {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr int kDragSteps = 8;
  static constexpr double kDefaultWaitSeconds = 10;
  static constexpr int kMaxIncludeDepth = 8;
  static constexpr int kScreenshotWidth = 1920;
  static constexpr int kScreenshotHeight = 1080;
  static constexpr int kMaxScreenshotSide = 7680;

  ScriptDriver(ScriptHost& host, const ObjectProperties& properties, std::ostream& out, std::ostream& errors);

  // Exit code: 0 when every line passed (or the script quit), 1 on the first failure. `path` is
  // the script's file, which includes are relative to; empty for standard input (includes are
  // then relative to the current folder).
  int Run(std::istream& script, const std::string& path = "");

 private:
  enum class Outcome { Next, Quit, Fail };
  // A value read for expect or waituntil, or why there is none.
  struct Reading {
    std::optional<std::string> value;
    std::string error;
  };
  // The script being run: `name` is how its lines are reported (empty for the top script),
  // `folder` where its includes are found, `depth` how many includes lead to it.
  struct Source {
    std::string name;
    std::string folder;
    int depth = 0;
  };

  Outcome RunLines(std::istream& script, const Source& source);
  Outcome Execute(const ScriptLine& line, const Source& source);
  Outcome Fail(const ScriptLine& line, const std::string& message);
  GameObject* Resolve(const ScriptLine& line, const std::string& path, std::string& error) const;
  InputSystem& Input() const;
  void Advance(long frames);
  void Report(const ScriptLine& line, std::string json);
  std::string TreeJson(const GameObject& object) const;
  // What expect and waituntil compare: a property of the object at a path, or a value of a dump
  // (`what` is record, journal or story).
  Reading Read(const std::string& what, const std::string& property) const;
  Reading ReadDumped(const std::string& what, const std::string& key) const;

  Outcome Frames(const ScriptLine& line);
  Outcome Wait(const ScriptLine& line);
  Outcome Tap(const ScriptLine& line);
  Outcome Drag(const ScriptLine& line);
  Outcome Release(const ScriptLine& line);
  Outcome Type(const ScriptLine& line);
  Outcome Key(const ScriptLine& line);
  Outcome Dump(const ScriptLine& line);
  Outcome Expect(const ScriptLine& line);
  Outcome WaitUntil(const ScriptLine& line);
  Outcome WaitReal(const ScriptLine& line);
  Outcome WaitFor(const ScriptLine& line, bool realTime);
  Outcome Include(const ScriptLine& line, const Source& source);
  Outcome Screenshot(const ScriptLine& line);
  Outcome Call(const ScriptLine& line);

  ScriptHost& host_;
  const ObjectProperties& properties_;
  std::ostream& out_;
  std::ostream& errors_;
  std::optional<Vec2> held_;          // where a held drag's pointer stays pressed
  std::vector<std::string> running_;  // the files being run, outermost first: a cycle is refused
};

}  // namespace kt
