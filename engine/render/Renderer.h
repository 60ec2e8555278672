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
  std::string contentFolder;        // pictures come from its art/ folder
  std::string preparedFolder = {};  // the art's prepared pictures (empty: every SVG is rasterised here)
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
  // Draws again only the areas in which the frame differs from the last one drawn, into an
  // output that must still hold that frame (the whole frame when its size changed or most of it
  // differs). False when nothing was drawn: nothing differs, or only background motion does
  // and backgroundDue is false.
  bool DrawChanges(Scene& scene, bool backgroundDue = true);
  // Whether a frame drawn now would differ from the last one drawn: in what is drawn, where (to
  // the output pixel), how full and in which colour. Nothing reaches the output; a window that
  // still shows the last frame may skip drawing and presenting when it would not.
  bool WouldChange(Scene& scene);

  // Of the last frame drawn.
  const Viewport& CurrentViewport() const { return viewport_; }
  const TextCache& Texts() const { return texts_; }
  const PictureCache& Pictures() const { return pictures_; }
  // The areas, in output pixels, that the last DrawChanges drew (the whole output after a
  // full frame).
  const std::vector<SDL_Rect>& ChangedAreas() const { return changed_; }

 private:
  // What one image or label left on the output: its look and where, and the box of output
  // pixels it may cover.
  struct Footprint {
    std::uint64_t look = 0;
    SDL_Rect box{};
    bool background = false;  // under a BackgroundMotion
  };

  void Measure(Scene& scene);
  void Probe(Scene& scene);
  void DrawArea(Scene& scene, const SDL_Rect& area);
  bool FindChanges();
  void AddChange(SDL_Rect area);
  void DrawTree(const GameObject& object, float alpha);
  void DrawSubtree(const GameObject& object, float alpha);
  void Mix(std::uint64_t value);
  void MixPoint(Vec2 point);
  void MixTint(SDL_Color tint);
  void EndFootprint(float left, float top, float right, float bottom);
  void DrawImage(const GameObject& object, const Image& image, float alpha);
  void DrawLabel(const GameObject& object, const Label& label, float alpha);
  // Clips a polygon and batches it, or draws its triangles at once when they cannot be batched.
  void Queue(const SDL_Vertex* polygon, size_t count, SDL_Texture* texture);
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
  std::vector<SDL_Vertex> loose_;     // the triangles of one clipped polygon
  struct PendingFill {
    SDL_FRect rect{};
    Color color;
    bool active = false;
  };
  PendingFill fill_;                        // a plain fill not drawn yet, which the next may join
  bool probing_ = false;                    // walking the tree for its signature only
  bool recording_ = false;                  // keeping the footprints of the walk
  bool background_ = false;                 // walking a BackgroundMotion's subtree
  std::uint64_t look_ = 0;                  // of the image or label being walked
  std::uint64_t signature_ = 0;             // of the frame being walked
  std::uint64_t drawn_ = 0;                 // of the last frame drawn
  SDL_Point drawnSize_{};                   // of the output the last frame went to
  std::vector<Footprint> footprints_;       // of the frame being walked, in drawing order
  std::vector<Footprint> drawnFootprints_;  // of the last frame drawn
  std::vector<SDL_Rect> changed_;
};

}  // namespace kt
