/*
 * Describes a picture's settings as one table of named fields, through which Clone makes its
 * copies.
 */
#include "engine/ui/Image.h"

namespace kt {

const ComponentFields<Image>& Image::Fields() {
  // Built on the first call and shared by every picture. Two names differ from their members:
  // "clockwise" is fillClockwise and "raycast" is raycastTarget. The fillOrigin range of 0 to 3 is
  // the same for every fill method, though only the radial one gives a meaning to 2 and 3.
  static const auto fields = ComponentFields<Image>()
                                 .Field("picture", &Image::picture, TextValue{"picture"})
                                 .Field("color", &Image::color, ColorValue{})
                                 .Field("fillMethod", &Image::fillMethod,
                                        ChoiceValue<FillMethod>{{{"none", FillMethod::None},
                                                                 {"horizontal", FillMethod::Horizontal},
                                                                 {"vertical", FillMethod::Vertical},
                                                                 {"radial", FillMethod::Radial360}}})
                                 .Field("fillAmount", &Image::fillAmount, FloatValue{0, 1})
                                 .Field("fillOrigin", &Image::fillOrigin, IntValue{0, 3})
                                 .Field("clockwise", &Image::fillClockwise, BoolValue{})
                                 .Field("preserveAspect", &Image::preserveAspect, BoolValue{})
                                 .Field("mirrored", &Image::mirrored, BoolValue{})
                                 .Field("raycast", &Image::raycastTarget, BoolValue{});
  return fields;
}

std::unique_ptr<Component> Image::Clone() const {
  // The copy is made through the table, so a new setting needs an entry there to be carried over.
  return Fields().Clone(*this);
}

}  // namespace kt
