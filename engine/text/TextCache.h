#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/text/TextLayouter.h"

namespace kt {

// Keeps one layout per owner (a label) and lays it out again only when its text or style
// changed. Layouts not asked for since the previous Sweep are dropped by the next one.
class TextCache {
 public:
  explicit TextCache(TextLayouter& layouter) : layouter_(layouter) {}

  const TextLayout& Get(const void* owner, std::string_view text, const TextStyle& style);
  void Sweep();
  // How many layouts were made since the cache was created.
  size_t LayoutsMade() const { return layoutsMade_; }

 private:
  struct Entry {
    std::string text;
    TextStyle style;
    TextLayout layout;
    bool used = true;
  };

  TextLayouter& layouter_;
  std::unordered_map<const void*, Entry> entries_;
  size_t layoutsMade_ = 0;
};

}  // namespace kt
