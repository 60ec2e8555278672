#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/fields/FieldValues.h"

namespace kt {

class GameObject;
class LayoutLoader;

// A layout file's tree built a few objects at a time, outside any scene, for a tree too large to
// build within one frame (LayoutLoader::StartBuild). Once done it is the very tree the file's
// template builds. It must not outlive its loader.
class StepwiseBuild {
 public:
  ~StepwiseBuild();
  StepwiseBuild(const StepwiseBuild&) = delete;
  StepwiseBuild& operator=(const StepwiseBuild&) = delete;

  // Builds up to that many more objects; true once the whole tree is built.
  bool Continue(int objects);
  bool Done() const { return pending_.empty(); }
  // The tree once it is done, else null; then the build holds nothing.
  std::unique_ptr<GameObject> Take();

 private:
  friend class LayoutLoader;
  // An object still to build: its node (kept by the loader's parsed files), where it goes, and
  // the file and path its warnings name.
  struct Pending {
    const FieldJson* node;
    GameObject* parent;
    int depth;
    std::string source;
    std::string path;
  };

  StepwiseBuild(LayoutLoader& loader, const std::string& name);

  LayoutLoader& loader_;
  std::shared_ptr<const FieldJson> file_;
  std::unique_ptr<GameObject> root_;
  std::vector<Pending> pending_;  // taken from the back
};

}  // namespace kt
