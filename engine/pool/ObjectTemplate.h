#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"

namespace kt {

// A recipe for a fresh object tree: code that fills in a new root object, or a live object in a
// scene whose current state is copied each time (ObjectCopier). Copies of a template are the same
// template to a pool.
class ObjectTemplate {
 public:
  using Builder = std::function<void(GameObject& root)>;

  // A template that builds nothing.
  ObjectTemplate() = default;
  // The root is named name; build adds its components and children.
  ObjectTemplate(std::string name, Builder build);
  // Copies original as it stands when Build is called; builds nothing once it is destroyed.
  static ObjectTemplate CopyOf(GameObject& original);

  // The new tree, outside any scene (AddChild puts it in one); null, with a warning, when there
  // is nothing to build or the builder threw.
  std::unique_ptr<GameObject> Build() const;
  const std::string& Name() const;

  friend bool operator==(const ObjectTemplate& a, const ObjectTemplate& b) { return a.source_ == b.source_; }

 private:
  friend class ObjectPool;
  struct Source {
    std::string name;
    Builder build;
    ObjectHandle original;
  };
  std::shared_ptr<const Source> source_;
};

}  // namespace kt
