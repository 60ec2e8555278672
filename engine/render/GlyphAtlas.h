#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/render/SdlHandles.h"
#include "engine/text/Font.h"

namespace kt {

// Where a glyph's coverage lives: a page texture (white, coverage as alpha) and its rectangle
// there in texture coordinates.
struct AtlasGlyph {
  SDL_Texture* page = nullptr;
  SDL_FRect uv{};
};

// Glyph images packed into shared textures, in shelves, a glyph uploaded the first time it is
// drawn. A new page opens when one is full.
class GlyphAtlas {
 public:
  static constexpr int kPageSize = 1024;

  explicit GlyphAtlas(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Null page for glyphs without ink, and for those that cannot be stored.
  AtlasGlyph Find(const Font& font, uint32_t glyph);
  size_t GlyphsUploaded() const { return uploaded_; }

 private:
  struct Page {
    TexturePtr texture;
    int shelfTop = 0;
    int shelfHeight = 0;
    int x = 0;
  };
  bool Place(int width, int height, size_t& page, SDL_Rect& rect);
  bool AddPage();

  SDL_Renderer* renderer_;
  std::vector<Page> pages_;
  std::map<std::pair<const Font*, uint32_t>, AtlasGlyph> glyphs_;
  size_t uploaded_ = 0;
};

}  // namespace kt
