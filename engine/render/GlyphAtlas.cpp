/*
 * Finds a glyph's place in the page textures, uploading its image on the first request. Find looks
 * in the map, then has Place reserve a rectangle on the last page, with AddPage opening another
 * when needed. Map entries hold bare pointers to page textures, so EndFrame drops both together.
 */
#include "engine/render/GlyphAtlas.h"

#include <string>

#include "engine/platform/Log.h"

namespace kt {
namespace {

constexpr int kPadding = 1;  // keeps filtering from bleeding between neighbours

}  // namespace

AtlasGlyph GlyphAtlas::Find(const Font& font, uint32_t glyph) {
  // Keyed by the font's address, so a font must outlive its entries.
  const auto key = std::make_pair(&font, glyph);
  auto found = glyphs_.find(key);
  if (found != glyphs_.end()) return found->second;

  AtlasGlyph placed;
  const GlyphImage& image = font.Glyph(glyph);
  size_t page = 0;
  SDL_Rect rect{};
  if (image.width > 0 && Place(image.width, image.height, page, rect)) {
    std::vector<uint32_t> pixels(image.coverage.size());
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = (uint32_t{image.coverage[i]} << 24) | 0xFFFFFF;
    if (SDL_UpdateTexture(pages_[page].texture.get(), &rect, pixels.data(), image.width * 4) == 0) {
      constexpr float kSide = kPageSize;
      placed = {pages_[page].texture.get(), {rect.x / kSide, rect.y / kSide, rect.w / kSide, rect.h / kSide}};
      ++uploaded_;
    } else {
      Log::Warning(std::string("a glyph cannot be stored: ") + SDL_GetError());
    }
  }
  // Glyphs without ink and failed ones are stored too, with a null page, so they are not tried
  // again until EndFrame clears the map.
  glyphs_.emplace(key, placed);
  return placed;
}

void GlyphAtlas::EndFrame() {
  // Pages may exceed the limit during a frame, because textures already handed out must stay valid
  // until they are drawn.
  if (pages_.size() <= kMaxPages) return;
  glyphs_.clear();
  pages_.clear();
}

bool GlyphAtlas::Place(int width, int height, size_t& page, SDL_Rect& rect) {
  const int w = width + kPadding, h = height + kPadding;
  if (w > kPageSize || h > kPageSize) return false;
  if (pages_.empty() && !AddPage()) return false;
  Page* current = &pages_.back();
  // With x at 1000, a glyph 30 wide needs 31 and would end at 1031, past 1024, so it starts a new
  // shelf below the tallest glyph of this one.
  if (current->x + w > kPageSize) {  // next shelf
    current->shelfTop += current->shelfHeight;
    current->shelfHeight = 0;
    current->x = 0;
  }
  if (current->shelfTop + h > kPageSize) {
    if (!AddPage()) return false;
    // Fetched again because adding a page may move the vector's elements.
    current = &pages_.back();
  }
  rect = {current->x, current->shelfTop, width, height};
  current->x += w;
  current->shelfHeight = std::max(current->shelfHeight, h);
  page = pages_.size() - 1;
  return true;
}

bool GlyphAtlas::AddPage() {
  TexturePtr texture(
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize));
  if (!texture) {
    Log::Warning(std::string("no room for glyphs: ") + SDL_GetError());
    return false;
  }
  // Transparent white rather than black, so filtering at a glyph's edge does not darken it.
  const std::vector<uint32_t> clear(static_cast<size_t>(kPageSize) * kPageSize, 0x00FFFFFF);
  SDL_UpdateTexture(texture.get(), nullptr, clear.data(), kPageSize * 4);
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  pages_.push_back({std::move(texture)});
  return true;
}

}  // namespace kt
