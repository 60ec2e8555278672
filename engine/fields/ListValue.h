#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/fields/FieldValues.h"

namespace kt {

// [a, b, ...], each entry read by the item's codec. A bad entry is warned about (as key[i]) and
// left out, so the rest of the list still counts.
template <typename T, typename Codec>
struct ListValue {
  Codec item{};

  bool Read(const FieldJson& in, std::vector<T>& out, FieldContext& context, const std::string& key) const {
    if (!in.is_array()) {
      context.Warn("\"" + key + "\" must be a list");
      return false;
    }
    std::vector<T> list;
    for (size_t i = 0; i < in.size(); ++i) {
      T value{};
      if (item.Read(in[i], value, context, key + "[" + std::to_string(i) + "]"))
        list.push_back(std::move(value));
    }
    out = std::move(list);
    return true;
  }
  FieldDump Write(const std::vector<T>& list) const {
    FieldDump out = FieldDump::array();
    for (const T& value : list) out.push_back(item.Write(value));
    return out;
  }
};

}  // namespace kt
