/*
 * Keeps a recipe in a shared, constant Source, whose address also serves as the template's
 * identity. Build runs the builder on a new root when there is one, and otherwise copies the live
 * original through its handle.
 */
#include "engine/pool/ObjectTemplate.h"

#include <utility>

#include "engine/platform/Log.h"
#include "engine/pool/ObjectCopier.h"
#include "engine/scene/Guarded.h"

namespace kt {

ObjectTemplate::ObjectTemplate(std::string name, Builder build)
    : source_(std::make_shared<const Source>(Source{std::move(name), std::move(build), {}})) {}

ObjectTemplate ObjectTemplate::CopyOf(GameObject& original) {
  ObjectTemplate made;
  // The null builder is what sends Build down the copying path. The template's name is fixed now,
  // while the object's state is read at each Build.
  made.source_ = std::make_shared<const Source>(Source{original.Name(), nullptr, original.Handle()});
  return made;
}

const std::string& ObjectTemplate::Name() const {
  static const std::string none;
  return source_ ? source_->name : none;
}

std::unique_ptr<GameObject> ObjectTemplate::Build() const {
  if (!source_) {
    Log::Warning("An empty object template was asked to build");
    return nullptr;
  }
  if (!source_->build) {
    const GameObject* original = source_->original.Get();
    if (!original || original->IsDestroyed()) {
      Log::Warning("The object template " + source_->name + " copies an object that is gone");
      return nullptr;
    }
    return ObjectCopier::Copy(*original);
  }
  auto root = std::make_unique<GameObject>(source_->name);
  bool built = false;
  RunGuarded(
      [&] {
        source_->build(*root);
        // Reached only if the builder returns; after a throw the half-filled root is freed and the
        // caller gets null.
        built = true;
      },
      [&] { return "Building the object template " + source_->name; });
  return built ? std::move(root) : nullptr;
}

}  // namespace kt
