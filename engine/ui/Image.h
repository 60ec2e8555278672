#pragma once
#include <memory>
#include <string>

#include "engine/fields/ComponentFields.h"
#include "engine/input/RaycastTarget.h"
#include "engine/scene/Color.h"
#include "engine/scene/Component.h"

namespace kt {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// A picture drawn into its object's rectangle, tinted by color.
class Image : public Component, public RaycastTarget {
 public:
  Image() = default;
  explicit Image(std::string pictureName) : picture(std::move(pictureName)) {}

  // Art name under content/art without extension, e.g. "ui/button_round" (SVG or PNG).
  std::string picture;
  Color color;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;  // 0..1; only with a fill method
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 top, 1 right, 2 bottom, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  bool mirrored = false;  // the picture shown flipped left to right
  bool raycastTarget = true;

  bool TakesRaycast() const override { return raycastTarget; }
  static const ComponentFields<Image>& Fields();
  std::unique_ptr<Component> Clone() const override;
};

}  // namespace kt
