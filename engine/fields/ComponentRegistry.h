#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/fields/ComponentFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace kt {

// Every component type that layouts can name and dumps can show: its layout key, how to add it
// to an object, and its field list.
class ComponentRegistry {
 public:
  struct Entry {
    std::string key;
    std::function<Component&(GameObject&)> make;  // empty for a type only code builds
    std::function<void(Component&, const FieldJson&, FieldContext&)> read;
    std::function<FieldDump(const Component&)> write;
  };

  // A type with its own field list (or none) that is added with its default constructor.
  template <typename C>
  bool Register(std::string key) {
    return Register<C>(std::move(key), FieldsOf<C>());
  }

  // The same with a field list declared outside the type.
  template <typename C, typename F>
  bool Register(std::string key, const ComponentFields<F>& fields) {
    return Register<C>(std::move(key), fields,
                       [](GameObject& object) -> C& { return object.AddComponent<C>(); });
  }

  // A type added by make (for components that take their services when built); the fields may
  // be those of a base class. A key registered before is refused with an error.
  template <typename C, typename F, typename Make>
  bool Register(std::string key, const ComponentFields<F>& fields, Make make) {
    Entry entry = Describe<C>(std::move(key), fields);
    entry.make = [make](GameObject& object) -> Component& { return make(object); };
    return Add(std::type_index(typeid(C)), std::move(entry));
  }

  // A type that only code builds (it needs what a layout cannot give), so that dumps show it; a
  // layout that names it is warned.
  template <typename C, typename F>
  bool Declare(std::string key, const ComponentFields<F>& fields) {
    return Add(std::type_index(typeid(C)), Describe<C>(std::move(key), fields));
  }
  template <typename C>
  bool Declare(std::string key) {
    return Declare<C>(std::move(key), FieldsOf<C>());
  }

  template <typename C, typename Make>
  bool Register(std::string key, Make make) {
    return Register<C>(std::move(key), FieldsOf<C>(), std::move(make));
  }

  const Entry* Find(std::string_view key) const;
  // The entry of the component's exact type; null when it was never registered.
  const Entry* Of(const Component& component) const;

 private:
  template <typename C, typename F>
  static Entry Describe(std::string key, const ComponentFields<F>& fields) {
    static_assert(std::is_base_of_v<F, C>);
    Entry entry;
    entry.key = std::move(key);
    entry.read = [&fields](Component& c, const FieldJson& in, FieldContext& context) {
      fields.Read(static_cast<C&>(c), in, context);
    };
    entry.write = [&fields](const Component& c) { return fields.Write(static_cast<const C&>(c)); };
    return entry;
  }
  bool Add(std::type_index type, Entry entry);

  std::map<std::string, Entry, std::less<>> byKey_;
  std::unordered_map<std::type_index, const Entry*> byType_;
};

}  // namespace kt
