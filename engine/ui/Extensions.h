#pragma once
#include <cstddef>
#include <iterator>
#include <random>
#include <ranges>
#include <utility>

namespace kt {

class RectTransform;

// Small helpers shared by the screens and the mini-games.
class Extensions {
 public:
  // Whether the axis-aligned boxes spanned by the two rectangles' bottom-left and top-right world
  // corners overlap. Touching edges do not overlap.
  static bool Intersect(const RectTransform& rect1, const RectTransform& rect2);

  // In place: for each index i from 0 to count - 2, swaps element i with element j drawn
  // uniformly from i to count - 1 (every order equally likely).
  template <std::ranges::random_access_range List, typename Random>
  static void Shuffle(List& list, Random& random) {
    const auto count = static_cast<size_t>(std::ranges::size(list));
    auto begin = std::ranges::begin(list);
    for (size_t i = 0; i + 1 < count; ++i) {
      std::uniform_int_distribution<size_t> pick(i, count - 1);
      using std::swap;
      swap(begin[i], begin[pick(random)]);
    }
  }
};

}  // namespace kt
