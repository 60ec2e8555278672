#pragma once
#include "engine/scene/Component.h"

namespace kt {

class Image;

// Fills a radial dial over a cycle of `period` seconds, then starts again.
class DialFiller : public Component {
 public:
  explicit DialFiller(float periodSeconds) : period_(periodSeconds) {}

 protected:
  void OnCreated() override;
  void OnUpdate(float dt) override;

 private:
  Image* image_ = nullptr;
  float period_;
  float elapsed_ = 0;
};

}  // namespace kt
