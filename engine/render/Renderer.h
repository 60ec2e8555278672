#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/PictureCache.h"
#include "engine/render/Viewport.h"
#include "engine/scene/Color.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextCache.h"

namespace kt {

class GameObject;
class Image;
class Label;
class Scene;

struct RenderSettings {
  std::string contentFolder;  // pictures come from its art/ folder
  std::vector<std::string> fontFolders = FontLibrary::DefaultFolders();
  Color background = Color::Hex(0xFFF8EC);  // under everything, inside the canvas
  Color bars = Color::Hex(0x000000);        // the letterbox
};

// Draws a scene's tree with an SDL renderer, in tree order: every image and label of the active
// objects, their colours multiplied by the alpha of the canvas groups above them. The canvas
// is scaled to fit the renderer's output and centred. Layouts and rasters are cached, so a
// frame in which nothing changed lays out and rasterises nothing.
class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, RenderSettings settings);

  // Clears and draws a frame; the caller presents it. Keeps the Canvas on the scene root (if
  // any) informed of the scale in use.
  void Draw(Scene& scene);
  // Whether a frame drawn now would differ from the last one drawn: in what is drawn, where (to
  // the output pixel), how full and in which colour. Nothing reaches the output; a window that
  // still shows the last frame may skip drawing and presenting when it would not.
  bool WouldChange(Scene& scene);

  // Of the last frame drawn.
  const Viewport& CurrentViewport() const { return viewport_; }
  const TextCache& Texts() const { return texts_; }
  const PictureCache& Pictures() const { return pictures_; }

 private:
  void Measure(Scene& scene);
  void DrawTree(const GameObject& object, float alpha);
  void Mix(std::uint64_t value);
  void MixPoint(Vec2 point);
  void DrawImage(const GameObject& object, const Image& image, float alpha);
  void DrawLabel(const GameObject& object, const Label& label, float alpha);
  void Submit(SDL_Texture* texture);
  void QueueFill(const SDL_FRect& rect, Color color);
  void FlushFill();
  void SetClip(const SDL_FRect& area);

  SDL_Renderer* renderer_;
  RenderSettings settings_;
  FontLibrary fonts_;
  TextLayouter layouter_;
  TextCache texts_;
  GlyphAtlas atlas_;
  PictureCache pictures_;
  Viewport viewport_;
  SDL_FRect clip_{};                  // the canvas in output pixels; nothing is drawn outside it
  std::vector<SDL_Vertex> vertices_;  // a batch being built; reused between draws
  std::vector<SDL_Vertex> piece_;     // one polygon of a fill, whatever its number of corners
  struct PendingFill {
    SDL_FRect rect{};
    Color color;
    bool active = false;
  };
  PendingFill fill_;             // a plain fill not drawn yet, which the next may join
  bool probing_ = false;         // walking the tree for its signature only
  std::uint64_t signature_ = 0;  // of the frame being walked
  std::uint64_t drawn_ = 0;      // of the last frame drawn
};

}  // namespace kt
