#pragma once
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/fields/FieldValues.h"

namespace kt {

// The fields of a component type, each declared once with its name and codec. The one list
// reads the component's settings from a layout, shows it in dumps, and copies it for Clone.
// A type declares it as `static const ComponentFields<Type>& Fields()`.
template <typename C>
class ComponentFields {
 public:
  // A public member (of C or of a base of C).
  template <typename T, typename Owner, typename Codec>
  requires std::is_base_of_v<Owner, C> ComponentFields& Field(std::string name, T Owner::*member,
                                                              Codec codec) {
    return Property(
        std::move(name), [member](const C& c) -> const T& { return c.*member; },
        [member](C& c, T value) { c.*member = std::move(value); }, std::move(codec));
  }

  // A value behind a getter (const C&) and a setter (C&, value), so a setter's bookkeeping runs.
  template <typename Get, typename Set, typename Codec>
  ComponentFields& Property(std::string name, Get get, Set set, Codec codec) {
    using T = std::decay_t<std::invoke_result_t<Get, const C&>>;
    Entry entry;
    entry.name = std::move(name);
    entry.read = [get, set, codec, key = entry.name](C& c, const FieldJson& in, FieldContext& context) {
      T value = get(c);
      if (codec.Read(in, value, context, key)) set(c, std::move(value));
    };
    entry.write = [get, codec](const C& c) { return FieldDump(codec.Write(get(c))); };
    entry.copy = [get, set](const C& from, C& to) { set(to, T(get(from))); };
    entries_.push_back(std::move(entry));
    return *this;
  }

  // Copied by Clone only: state with no written form, such as references into the tree.
  template <typename T, typename Owner>
  requires std::is_base_of_v<Owner, C> ComponentFields& Copied(T Owner::*member) {
    Entry entry;
    entry.copy = [member](const C& from, C& to) { to.*member = from.*member; };
    entries_.push_back(std::move(entry));
    return *this;
  }

  // Every field of a base type's list, in its order.
  template <typename Base>
  requires std::is_base_of_v<Base, C> ComponentFields& Include(const ComponentFields<Base>& base) {
    for (const auto& from : base.entries_) {
      Entry entry;
      entry.name = from.name;
      if (from.read) {
        entry.read = [read = from.read](C& c, const FieldJson& in, FieldContext& context) {
          read(c, in, context);
        };
      }
      if (from.write) entry.write = [write = from.write](const C& c) { return write(c); };
      entry.copy = [copy = from.copy](const C& source, C& to) { copy(source, to); };
      entries_.push_back(std::move(entry));
    }
    return *this;
  }

  // Each key of settings into its field, in declaration order (so a field may bound the ones
  // after it); a key that names no field is warned about.
  // Keys in alsoKnown are read by the caller, and not reported as unknown.
  void Read(C& component, const FieldJson& settings, FieldContext& context,
            std::initializer_list<std::string_view> alsoKnown = {}) const {
    for (const Entry& entry : entries_) {
      if (!entry.read) continue;
      if (auto value = settings.find(entry.name); value != settings.end())
        entry.read(component, *value, context);
    }
    for (const auto& [key, value] : settings.items()) {
      if (!Named(key) && std::find(alsoKnown.begin(), alsoKnown.end(), key) == alsoKnown.end())
        context.Warn("unknown key \"" + key + "\"");
    }
  }

  // Every written field, in declaration order.
  FieldDump Write(const C& component) const {
    FieldDump out = FieldDump::object();
    for (const Entry& entry : entries_) {
      if (entry.write) out[entry.name] = entry.write(component);
    }
    return out;
  }

  void CopyTo(const C& from, C& to) const {
    for (const Entry& entry : entries_) entry.copy(from, to);
  }

  // A fresh component of type T (C or a type derived from it) holding the original's fields.
  template <typename T = C>
  std::unique_ptr<T> Clone(const T& original) const {
    auto copy = std::make_unique<T>();
    CopyTo(original, *copy);
    return copy;
  }

 private:
  template <typename>
  friend class ComponentFields;

  struct Entry {
    std::string name;
    std::function<void(C&, const FieldJson&, FieldContext&)> read;
    std::function<FieldDump(const C&)> write;
    std::function<void(const C&, C&)> copy;
  };

  const Entry* Named(const std::string& key) const {
    for (const Entry& entry : entries_) {
      if (entry.read && entry.name == key) return &entry;
    }
    return nullptr;
  }

  std::vector<Entry> entries_;
};

// The type's declared fields; an empty list for a type that has no settings.
template <typename C>
decltype(auto) FieldsOf() {
  if constexpr (requires { C::Fields(); }) {
    return C::Fields();
  } else {
    static const ComponentFields<C> none;
    return (none);
  }
}

}  // namespace kt
