#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace kt {

// A reference into a copied subtree points at the copy; one outside it stays as it was.
inline ObjectHandle RemapHandle(const ObjectHandle& handle, const CopyMap& copies) {
  auto found = copies.find(handle.Get());
  return found != copies.end() ? found->second->Handle() : handle;
}

}  // namespace kt
