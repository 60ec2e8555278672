#pragma once
#include "engine/scene/Component.h"

namespace kt {

// The ticking of a shown count-down: the timer sound loops on the timer channel while its object
// is shown.
class AudioTimer : public Component {
 protected:
  void OnShown() override;
  void OnHidden() override;
};

}  // namespace kt
