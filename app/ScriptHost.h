#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kt {

class Scene;

// What a play script drives: the game in the headless app, a small scene in the driver's tests.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual Scene& GetScene() = 0;
  // One frame of exactly 1/60 s.
  virtual void Frame() = 0;
  // Renders offscreen into a PNG of that many pixels (the canvas scaled to fit); false (with the
  // reason logged) when it cannot.
  virtual bool Screenshot(const std::string& path, int width, int height) = 0;
  // The text of `dump record`, `dump journal`, `dump story`; nullopt when the game has no such
  // thing yet.
  virtual std::optional<std::string> Dump(std::string_view what) = 0;
  // Runs a game operation the story may call, as the story would (`call FinishedHouses`);
  // false with the reason when there is no such operation or the arguments do not fit.
  virtual bool Call(const std::string& operation, const std::vector<std::string>& arguments,
                    std::string& error) = 0;
};

}  // namespace kt
