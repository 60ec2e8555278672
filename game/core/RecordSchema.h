#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "game/core/FieldCodecs.h"
#include "game/core/JsonReadContext.h"
#include "game/core/RecordJson.h"

namespace kt {

// The stored form of a record: one registration per field, in key order, drives writing,
// reading and every dump of it.
//
// Reading overwrites, key by key, the fields named in the object; a missing key keeps its
// field's value and a key that names no field is ignored (strict reading reports both).
template <typename Record>
class RecordSchema {
 public:
  template <typename T, typename Owner, typename Codec = DefaultCodec<T>>
  requires std::is_base_of_v<Owner, Record> RecordSchema& Field(std::string name, T Owner::*member,
                                                                Codec codec = {}) {
    if (!names_.insert(name).second) return *this;
    fields_.push_back({std::move(name),
                       [member, codec](const Record& record) { return codec.Write(record.*member); },
                       [member, codec](Record& record, const ParsedJson& in, JsonReadContext& context) {
                         codec.Read(in, record.*member, context);
                       }});
    return *this;
  }

  RecordJson Write(const Record& record) const {
    RecordJson out = RecordJson::object();
    // The names are unique (Field keeps the first of a name), so each is appended as it comes,
    // without the map's search for an earlier key or its growth.
    auto& members = out.get_ref<RecordJson::object_t&>();
    members.reserve(fields_.size());
    for (const auto& field : fields_) members.emplace_back(field.name, field.write(record));
    return out;
  }

  void Read(Record& record, const ParsedJson& object, JsonReadContext& context) const {
    for (const auto& field : fields_) {
      const auto found = object.find(field.name);
      if (found == object.end()) {
        if (context.Strict()) context.Missing(field.name);
        continue;
      }
      context.Enter(field.name);
      field.read(record, *found, context);
      context.Leave();
    }
    if (context.Strict()) {
      for (const auto& [key, value] : object.items()) {
        if (!names_.contains(key)) context.Unknown(key);
      }
    }
  }

 private:
  struct Entry {
    std::string name;
    std::function<RecordJson(const Record&)> write;
    std::function<void(Record&, const ParsedJson&, JsonReadContext&)> read;
  };
  std::vector<Entry> fields_;
  std::unordered_set<std::string> names_;
};

}  // namespace kt
