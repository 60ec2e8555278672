#include "engine/ui/Image.h"

namespace kt {

std::unique_ptr<Component> Image::Clone() const {
  auto copy = std::make_unique<Image>(picture);
  copy->color = color;
  copy->fillMethod = fillMethod;
  copy->fillAmount = fillAmount;
  copy->fillOrigin = fillOrigin;
  copy->fillClockwise = fillClockwise;
  copy->preserveAspect = preserveAspect;
  copy->raycastTarget = raycastTarget;
  return copy;
}

}  // namespace kt
