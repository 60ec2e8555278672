/*
 * Hands out a tree in slices: Continue has the loader build some of the waiting objects, and Take
 * gives the root away once none waits.
 */
#include "engine/layout/StepwiseBuild.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/scene/GameObject.h"

namespace kt {

StepwiseBuild::StepwiseBuild(LayoutLoader& loader, const std::string& name)
    : loader_(loader), root_(std::make_unique<GameObject>(name)) {}

StepwiseBuild::~StepwiseBuild() = default;

bool StepwiseBuild::Continue(int objects) {
  return Done() || loader_.BuildPending(*this, objects);
}

// A second call gives null too, the root having been moved out.
std::unique_ptr<GameObject> StepwiseBuild::Take() {
  if (!Done()) return nullptr;
  return std::move(root_);
}

}  // namespace kt
