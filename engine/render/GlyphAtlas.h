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
// drawn. A new page opens when one is full; past kMaxPages (text drawn at many sizes, as while
// a window is resized) the atlas starts afresh at the end of the frame.
class GlyphAtlas {
 public:
  static constexpr int kPageSize = 1024;
  static constexpr size_t kMaxPages = 8;

  explicit GlyphAtlas(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Null page for glyphs without ink, and for those that cannot be stored.
  AtlasGlyph Find(const Font& font, uint32_t glyph);
  // Call between frames, when no glyph found this frame is still waiting to be drawn.
  void EndFrame();
  size_t GlyphsUploaded() const { return uploaded_; }
  size_t PageCount() const { return pages_.size(); }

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
