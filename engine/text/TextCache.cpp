/*
 * Serves layouts by owner, marking each entry it hands out so that Sweep can erase the unmarked
 * ones and clear the marks for the next round.
 */
#include "engine/text/TextCache.h"

namespace kt {

const TextLayout& TextCache::Get(const void* owner, std::string_view text, const TextStyle& style) {
  auto [it, added] = entries_.try_emplace(owner);
  Entry& entry = it->second;
  entry.used = true;
  if (added || entry.text != text || !(entry.style == style)) {
    entry.text.assign(text);
    entry.style = style;
    entry.layout = layouter_.Layout(text, style);
    ++layoutsMade_;
  }
  // The reference lasts until Sweep erases the entry, and a later Get for the same owner may
  // change what it shows.
  return entry.layout;
}

void TextCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.used) {
      it = entries_.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

}  // namespace kt
