#pragma once
#include <optional>
#include <string>
#include <vector>

namespace kt {

// Makes an SVG's prepared picture (PreparedPicture): rasterised as the picture cache would at
// each of its quarter-octave steps, from a single pixel up to the first step that holds the size
// the SVG asks for, and at exactly the sizes it takes when drawn at its own size on the reference
// canvas in the window the game opens and at the full reference size, so that those are drawn
// without resampling. The build prepares every picture of the art folder this way.
class PicturePreparer {
 public:
  // The prepared file's bytes; nullopt (logged) when the SVG cannot be read or drawn.
  static std::optional<std::string> Prepare(const std::string& svgPath);
  // The longest edges prepared for a picture whose longest edge asks for `longest` pixels.
  static std::vector<int> Sides(float longest);
};

}  // namespace kt
