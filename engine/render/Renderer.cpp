#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/render/FillMesh.h"
#include "engine/render/PolygonClipper.h"
#include "engine/scene/Scene.h"
#include "engine/ui/BackgroundMotion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"

namespace kt {
namespace {

constexpr std::uint64_t kSignatureSeed = 0xCBF29CE484222325ull;
constexpr int kFitSteps = 6;
constexpr float kFitShrink = 0.85f;
constexpr int kSmallestFit = 10;     // output pixels
constexpr float kEdgeMargin = 2;     // output pixels around what an image or label covers
constexpr size_t kMostAreas = 8;     // changed areas drawn one by one; more are drawn as one
constexpr int kWholeFrameShare = 2;  // changes over half of the frame: the whole frame is drawn

std::uint64_t Mixed(std::uint64_t hash, std::uint64_t value) {
  return (hash ^ value) * 0x100000001B3ull;
}

SDL_Rect PixelsOf(const SDL_FRect& area) {
  return {static_cast<int>(std::floor(area.x)), static_cast<int>(std::floor(area.y)),
          static_cast<int>(std::ceil(area.x + area.w) - std::floor(area.x)),
          static_cast<int>(std::ceil(area.y + area.h) - std::floor(area.y))};
}

SDL_Color ToSdl(const Color& c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround((v > 0 ? (v < 1 ? v : 1) : 0) * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

SDL_FPoint ToPoint(Vec2 p) {
  return {p.x, p.y};
}

TextAlignment AlignmentOf(TextAlign align) {
  switch (align) {
    case TextAlign::Center:
      return TextAlignment::Center;
    case TextAlign::Right:
      return TextAlignment::Right;
    case TextAlign::Left:
      break;
  }
  return TextAlignment::Left;
}

float TopFraction(TextVAlign valign) {
  switch (valign) {
    case TextVAlign::Middle:
      return 0.5f;
    case TextVAlign::Bottom:
      return 1;
    case TextVAlign::Top:
      break;
  }
  return 0;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, RenderSettings settings)
    : renderer_(renderer),
      settings_(std::move(settings)),
      fonts_(settings_.fontFolders),
      layouter_(fonts_),
      texts_(layouter_),
      atlas_(renderer),
      pictures_(renderer, FileSystem::Join(settings_.contentFolder, "art"), settings_.preparedFolder) {}

void Renderer::Measure(Scene& scene) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  GameObject& root = scene.Root();
  viewport_ = Viewport({static_cast<float>(width), static_cast<float>(height)}, root.Transform().Size());
  if (auto* canvas = root.GetComponent<Canvas>()) canvas->scaleFactor = viewport_.Scale();
  signature_ =
      Mixed(kSignatureSeed, static_cast<std::uint64_t>(width) << 32 | static_cast<std::uint32_t>(height));
  footprints_.clear();
  const Rect content = viewport_.Content();
  clip_ = {std::round(content.x), std::round(content.y), std::round(content.w), std::round(content.h)};
}

void Renderer::Probe(Scene& scene) {
  Measure(scene);
  probing_ = true;
  recording_ = true;
  if (!viewport_.Empty()) DrawTree(scene.Root(), 1);
  probing_ = false;
  recording_ = false;
}

bool Renderer::WouldChange(Scene& scene) {
  if (!renderer_) return false;
  Probe(scene);
  return signature_ != drawn_;
}

void Renderer::Mix(std::uint64_t value) {
  look_ = Mixed(look_, value);
}

void Renderer::MixPoint(Vec2 point) {
  auto pixel = [](float v) {
    return std::isfinite(v) ? static_cast<std::int64_t>(std::lround(v)) : 0x7FFFFFFF;
  };
  Mix(static_cast<std::uint64_t>(pixel(point.x)) << 32 ^ static_cast<std::uint64_t>(pixel(point.y)));
}

// What a tint adds to the pixels under it, to a level of each channel: a faint tint over the
// whole town (the light of the hour) may drift in colour for many frames that all look the same,
// and each of them would otherwise draw the whole window again.
void Renderer::MixTint(SDL_Color tint) {
  const auto shown = [&](Uint8 channel) {
    return static_cast<std::uint64_t>((channel * tint.a + 127) / 255);
  };
  Mix(shown(tint.r) << 24 | shown(tint.g) << 16 | shown(tint.b) << 8 | tint.a);
}

// Ends the look of an image or label, which covers at most the given output box; what it draws
// is also cut by the clip in force, which is part of its look.
void Renderer::EndFootprint(float left, float top, float right, float bottom) {
  MixPoint({clip_.x, clip_.y});
  MixPoint({clip_.x + clip_.w, clip_.y + clip_.h});
  signature_ = Mixed(signature_, look_);
  if (!recording_) return;
  Footprint footprint{look_, {}, background_};
  if (std::isfinite(left) && std::isfinite(top) && std::isfinite(right) && std::isfinite(bottom)) {
    // A pixel of margin: edges are smoothed, and text is snapped to whole pixels.
    const SDL_FRect covered{left - kEdgeMargin, top - kEdgeMargin, right - left + 2 * kEdgeMargin,
                            bottom - top + 2 * kEdgeMargin};
    SDL_FRect visible{};
    if (SDL_IntersectFRect(&covered, &clip_, &visible)) footprint.box = PixelsOf(visible);
  } else {
    footprint.box = PixelsOf(clip_);
  }
  footprints_.push_back(footprint);
}

void Renderer::Draw(Scene& scene) {
  if (!renderer_) return;
  Measure(scene);
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);

  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  const Rect content = viewport_.Content();
  const SDL_Rect clip{static_cast<int>(std::lround(content.x)), static_cast<int>(std::lround(content.y)),
                      static_cast<int>(std::lround(content.w)), static_cast<int>(std::lround(content.h))};
  if (viewport_.Empty() || clip.x > 0 || clip.y > 0 || clip.w < width || clip.h < height) {
    const SDL_Color bars = ToSdl(settings_.bars);
    SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
    SDL_RenderClear(renderer_);
  }
  if (!viewport_.Empty()) {
    recording_ = true;
    DrawArea(scene, clip);
    recording_ = false;
  }
  drawn_ = signature_;
  drawnSize_ = {width, height};
  drawnFootprints_.swap(footprints_);
  changed_.assign(1, SDL_Rect{0, 0, width, height});
  texts_.Sweep();
  atlas_.EndFrame();
}

bool Renderer::DrawChanges(Scene& scene, bool backgroundDue) {
  if (!renderer_) return false;
  Probe(scene);
  if (signature_ == drawn_) return false;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  if (width != drawnSize_.x || height != drawnSize_.y || viewport_.Empty()) {
    Draw(scene);
    return true;
  }
  if (!FindChanges() && !backgroundDue) return false;
  long long changedPixels = 0;
  for (const SDL_Rect& area : changed_) changedPixels += static_cast<long long>(area.w) * area.h;
  if (changedPixels * kWholeFrameShare > static_cast<long long>(width) * height) {
    Draw(scene);
    return true;
  }
  const std::uint64_t wanted = signature_;
  drawnFootprints_.swap(footprints_);
  for (const SDL_Rect& area : changed_) DrawArea(scene, area);
  drawn_ = wanted;
  texts_.Sweep();
  atlas_.EndFrame();
  return true;
}

// The boxes of what differs between the footprints of the last frame drawn and of the frame
// probed: around a run of additions or removals the two lists are matched from both ends.
// True when something other than background motion differs.
bool Renderer::FindChanges() {
  changed_.clear();
  const std::vector<Footprint>& before = drawnFootprints_;
  const std::vector<Footprint>& now = footprints_;
  const auto same = [](const Footprint& a, const Footprint& b) {
    return a.look == b.look && SDL_RectEquals(&a.box, &b.box);
  };
  size_t head = 0;
  const size_t shorter = std::min(before.size(), now.size());
  while (head < shorter && same(before[head], now[head])) ++head;
  size_t tail = 0;
  while (tail < shorter - head && same(before[before.size() - 1 - tail], now[now.size() - 1 - tail])) ++tail;
  const size_t beforeEnd = before.size() - tail, nowEnd = now.size() - tail;
  bool foreground = false;
  if (beforeEnd - head == nowEnd - head) {
    for (size_t i = head; i < nowEnd; ++i) {
      if (same(before[i], now[i])) continue;
      foreground = foreground || !before[i].background || !now[i].background;
      AddChange(before[i].box);
      AddChange(now[i].box);
    }
    return foreground;
  }
  for (size_t i = head; i < beforeEnd; ++i) {
    foreground = foreground || !before[i].background;
    AddChange(before[i].box);
  }
  for (size_t i = head; i < nowEnd; ++i) {
    foreground = foreground || !now[i].background;
    AddChange(now[i].box);
  }
  return foreground;
}

// Overlapping areas become one; past a handful, all of them become their common box.
void Renderer::AddChange(SDL_Rect area) {
  if (SDL_RectEmpty(&area)) return;
  for (size_t i = 0; i < changed_.size();) {
    if (SDL_HasIntersection(&changed_[i], &area)) {
      SDL_UnionRect(&changed_[i], &area, &area);
      changed_.erase(changed_.begin() + static_cast<std::ptrdiff_t>(i));
      i = 0;
    } else {
      ++i;
    }
  }
  changed_.push_back(area);
  if (changed_.size() <= kMostAreas) return;
  SDL_Rect all = changed_[0];
  for (const SDL_Rect& other : changed_) SDL_UnionRect(&all, &other, &all);
  changed_.assign(1, all);
}

void Renderer::DrawArea(Scene& scene, const SDL_Rect& area) {
  clip_ = {static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.w),
           static_cast<float>(area.h)};
  SDL_RenderSetClipRect(renderer_, &area);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  const SDL_Color background = ToSdl(settings_.background);
  SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
  SDL_RenderFillRect(renderer_, &area);
  DrawTree(scene.Root(), 1);
  FlushFill();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::DrawTree(const GameObject& object, float alpha) {
  if (!object.ActiveSelf()) return;
  const bool outerBackground = background_;
  if (const auto* motion = object.GetComponent<BackgroundMotion>(); motion && motion->Enabled()) {
    background_ = true;
    DrawSubtree(object, alpha);
    background_ = outerBackground;
    return;
  }
  DrawSubtree(object, alpha);
}

void Renderer::DrawSubtree(const GameObject& object, float alpha) {
  if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->Enabled())
    alpha *= group->alpha;
  if (!(alpha > 0)) return;  // nothing below can show
  for (const auto& component : object.Components()) {
    if (!component->Enabled()) continue;
    if (const auto* image = dynamic_cast<const Image*>(component.get())) {
      DrawImage(object, *image, alpha);
    } else if (const auto* label = dynamic_cast<const Label*>(component.get())) {
      DrawLabel(object, *label, alpha);
    }
  }
  const auto* mask = object.GetComponent<RectMask>();
  if (!mask || !mask->Enabled()) {
    for (size_t i = 0; i < object.ChildCount(); ++i) DrawTree(*object.Child(i), alpha);
    return;
  }
  // A mask narrows what its subtree may cover to its own (axis-aligned) box.
  const Rect box = object.Transform().WorldBounds();
  const Vec2 low = viewport_.CanvasToOutput({box.x, box.y});
  const Vec2 high = viewport_.CanvasToOutput({box.Right(), box.Bottom()});
  const SDL_FRect outer = clip_;
  const SDL_FRect wanted{low.x, low.y, high.x - low.x, high.y - low.y};
  SDL_FRect inner{};
  if (!SDL_IntersectFRect(&outer, &wanted, &inner)) return;
  FlushFill();
  clip_ = inner;
  if (!probing_) SetClip(clip_);
  for (size_t i = 0; i < object.ChildCount(); ++i) DrawTree(*object.Child(i), alpha);
  FlushFill();
  clip_ = outer;
  if (!probing_) SetClip(clip_);
}

void Renderer::SetClip(const SDL_FRect& area) {
  const SDL_Rect pixels = PixelsOf(area);
  SDL_RenderSetClipRect(renderer_, &pixels);
}

void Renderer::DrawImage(const GameObject& object, const Image& image, float alpha) {
  Color color = image.color;
  color.a *= alpha;
  if (!(color.a > 0)) return;
  const auto corners = object.Transform().WorldCorners();
  const Vec2 origin = viewport_.CanvasToOutput(corners[0]);
  const Vec2 across = viewport_.CanvasToOutput(corners[1]) - origin;
  const Vec2 down = viewport_.CanvasToOutput(corners[3]) - origin;

  PictureTexture picture{nullptr, {1, 1}, false, true};  // no picture: a plain colour
  Rect inner{0, 0, 1, 1};                                // the part of the rectangle the picture covers
  if (!image.picture.empty()) {
    picture = pictures_.Get(image.picture, {across.Length(), down.Length()});
    if (picture.placeholder) {
      color = {1, 1, 1, color.a};  // the checker must stay recognisable
    } else if (image.preserveAspect && across.Length() > 0 && down.Length() > 0) {
      const float pictureAspect = picture.size.x / picture.size.y;
      const float rectAspect = across.Length() / down.Length();
      if (rectAspect > pictureAspect) {
        inner.w = pictureAspect / rectAspect;
        inner.x = (1 - inner.w) / 2;
      } else {
        inner.h = rectAspect / pictureAspect;
        inner.y = (1 - inner.h) / 2;
      }
    }
  }

  const SDL_Color tint = ToSdl(color);
  look_ = kSignatureSeed;
  Mix(reinterpret_cast<std::uintptr_t>(picture.texture));
  MixTint(tint);
  MixPoint(origin);
  MixPoint(origin + across);
  MixPoint(origin + down);
  MixPoint(Vec2{inner.x, inner.y} * 1024);
  MixPoint(Vec2{inner.w, inner.h} * 1024);
  Mix(static_cast<std::uint64_t>(image.fillMethod) << 8 | static_cast<std::uint64_t>(image.fillClockwise));
  Mix(static_cast<std::uint64_t>(image.fillOrigin) << 1 | static_cast<std::uint64_t>(image.mirrored));
  // Fine enough that a dial's edge moves by less than a pixel between two signatures.
  MixPoint({std::isfinite(image.fillAmount) ? image.fillAmount * 512 : -1, 0});
  const Vec2 far = origin + across + down;
  EndFootprint(std::min({origin.x, origin.x + across.x, origin.x + down.x, far.x}),
               std::min({origin.y, origin.y + across.y, origin.y + down.y, far.y}),
               std::max({origin.x, origin.x + across.x, origin.x + down.x, far.x}),
               std::max({origin.y, origin.y + across.y, origin.y + down.y, far.y}));
  if (probing_) return;
  const std::vector<FillMesh::Polygon> mesh =
      FillMesh::Build(image.fillMethod, image.fillAmount, image.fillOrigin, image.fillClockwise);
  if (mesh.empty()) return;
  if (!picture.texture && image.fillMethod != FillMethod::Radial360 && across.y == 0 && down.x == 0) {
    // An upright plain rectangle: a fill, which every renderer does far faster than triangles.
    const Vec2 a = origin + across * mesh[0][0].x + down * mesh[0][0].y;
    const Vec2 b = origin + across * mesh[0][2].x + down * mesh[0][2].y;
    const SDL_FRect rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    SDL_FRect visible;
    const bool finite =
        std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.w) && std::isfinite(rect.h);
    if (finite && SDL_IntersectFRect(&rect, &clip_, &visible)) QueueFill(visible, color);
    return;
  }
  FlushFill();
  // Blending costs the software renderer dearly; what covers everything under it needs none.
  const SDL_BlendMode blend = tint.a == 255 && picture.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (picture.texture) {
    SDL_SetTextureBlendMode(picture.texture, blend);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, blend);
  }
  for (const FillMesh::Polygon& polygon : mesh) {
    piece_.clear();
    for (const Vec2 p : polygon) {
      const Vec2 at = origin + across * (inner.x + p.x * inner.w) + down * (inner.y + p.y * inner.h);
      piece_.push_back({ToPoint(at), tint, {image.mirrored ? 1 - p.x : p.x, p.y}});
    }
    Queue(piece_.data(), piece_.size(), picture.texture);
  }
  Submit(picture.texture);
}

void Renderer::DrawLabel(const GameObject& object, const Label& label, float alpha) {
  Color color = label.color;
  color.a *= alpha;
  if (label.Text().empty() || !(color.a > 0)) return;
  const float scale = viewport_.Scale();
  const RectTransform& transform = object.Transform();
  const Rect local = transform.LocalRect();

  // Laid out in output pixels, at the size the text is seen, so glyphs are rasterised sharp.
  TextStyle style;
  style.family = label.Font();
  const float pixelSize = label.FontSize() * scale;
  style.pixelSize =
      std::isfinite(pixelSize) ? static_cast<int>(std::lround(std::clamp(pixelSize, 0.0f, 1e6f))) : 0;
  style.align = AlignmentOf(label.Align());
  style.direction = label.RightToLeft() ? TextDirection::RightToLeft : TextDirection::Auto;
  style.wrap = label.Wrap();
  style.boxWidth = local.w * scale;
  const TextLayout* fitted = &texts_.Get(&label, label.Text(), style);
  if (label.shrinkToFit) {
    // Each smaller size is cached under its own key inside the label, so a fitted label lays
    // nothing out again in later frames.
    const char* key = reinterpret_cast<const char*>(&label);
    const float fraction = TopFraction(label.VAlign()), height = local.h * scale;
    for (int step = 1; step <= kFitSteps && !fitted->Fits(style.boxWidth, height, fraction) &&
                       style.pixelSize > kSmallestFit;
         ++step) {
      style.pixelSize =
          std::max(kSmallestFit, static_cast<int>(static_cast<float>(style.pixelSize) * kFitShrink));
      fitted = &texts_.Get(key + step, label.Text(), style);
    }
  }
  const TextLayout& layout = *fitted;
  if (layout.Empty()) return;

  const float top = layout.TopFor(TopFraction(label.VAlign()), local.h * scale);
  const Affine toOutput = viewport_.CanvasToOutputMap() * transform.LocalToWorld() *
                          Affine{1 / scale, 0, 0, 1 / scale, local.x, local.y} * Affine{1, 0, 0, 1, 0, top};
  look_ = kSignatureSeed;
  Mix(reinterpret_cast<std::uintptr_t>(&layout));
  Mix(std::hash<std::string>{}(label.Text()));
  MixPoint(toOutput.Apply({0, 0}));
  MixPoint(Vec2{toOutput.a, toOutput.b} * 1024);
  MixPoint(Vec2{toOutput.c, toOutput.d} * 1024);
  // Upright and unscaled text lands on whole pixels, which keeps it crisp.
  const bool snap = toOutput.b == 0 && toOutput.c == 0 && std::abs(toOutput.a - 1) < 1e-3f &&
                    std::abs(toOutput.d - 1) < 1e-3f;
  const SDL_Color tint = ToSdl(color);
  MixTint(tint);
  const Rect& ink = layout.ink;
  const Vec2 inkCorners[4] = {toOutput.Apply({ink.x, ink.y}), toOutput.Apply({ink.Right(), ink.y}),
                              toOutput.Apply({ink.x, ink.Bottom()}),
                              toOutput.Apply({ink.Right(), ink.Bottom()})};
  Vec2 low = inkCorners[0], high = low;
  for (const Vec2 corner : inkCorners) {
    low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
    high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
  }
  EndFootprint(low.x, low.y, high.x, high.y);
  if (probing_) return;
  FlushFill();
  SDL_Texture* page = nullptr;
  for (const PlacedGlyph& glyph : layout.glyphs) {
    const AtlasGlyph placed = atlas_.Find(*glyph.font, glyph.glyph);
    if (!placed.page) continue;
    if (placed.page != page) {
      Submit(page);
      page = placed.page;
    }
    const GlyphImage& image = glyph.font->Glyph(glyph.glyph);
    const Vec2 topLeft{glyph.pen.x + image.left, glyph.pen.y - image.top};
    Vec2 corner = toOutput.Apply(topLeft);
    if (snap) corner = {std::round(corner.x), std::round(corner.y)};
    const Vec2 across = toOutput.ApplyVector({static_cast<float>(image.width), 0});
    const Vec2 down = toOutput.ApplyVector({0, static_cast<float>(image.height)});
    const SDL_FRect& uv = placed.uv;
    const SDL_Vertex quad[4] = {{ToPoint(corner), tint, {uv.x, uv.y}},
                                {ToPoint(corner + across), tint, {uv.x + uv.w, uv.y}},
                                {ToPoint(corner + across + down), tint, {uv.x + uv.w, uv.y + uv.h}},
                                {ToPoint(corner + down), tint, {uv.x, uv.y + uv.h}}};
    Queue(quad, 4, page);
  }
  Submit(page);
}

// Tints over the whole town come in layers (the day's light, the night): blending each over
// the full window costs the software renderer most of a frame, so plain fills of one rectangle
// that follow each other are blended together first and drawn once.
void Renderer::QueueFill(const SDL_FRect& rect, Color color) {
  color = {std::clamp(color.r, 0.0f, 1.0f), std::clamp(color.g, 0.0f, 1.0f), std::clamp(color.b, 0.0f, 1.0f),
           std::clamp(color.a, 0.0f, 1.0f)};
  const auto same = [](float a, float b) { return std::abs(a - b) < 0.01f; };
  if (fill_.active && same(fill_.rect.x, rect.x) && same(fill_.rect.y, rect.y) &&
      same(fill_.rect.w, rect.w) && same(fill_.rect.h, rect.h)) {
    const Color under = fill_.color;
    const float alpha = color.a + under.a * (1 - color.a);
    if (alpha > 0) {
      const auto over = [&](float top, float below) {
        return (top * color.a + below * under.a * (1 - color.a)) / alpha;
      };
      fill_.color = {over(color.r, under.r), over(color.g, under.g), over(color.b, under.b), alpha};
    }
    return;
  }
  FlushFill();
  fill_ = {rect, color, true};
}

void Renderer::FlushFill() {
  if (!fill_.active) return;
  fill_.active = false;
  const SDL_Color tint = ToSdl(fill_.color);
  SDL_SetRenderDrawBlendMode(renderer_, tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, tint.r, tint.g, tint.b, tint.a);
  SDL_RenderFillRectF(renderer_, &fill_.rect);
}

void Renderer::Queue(const SDL_Vertex* polygon, size_t count, SDL_Texture* texture) {
  // The software renderer multiplies a corner's texel coordinates by the triangle's area in its
  // fixed point (eight times the area in pixels) within an int; past that it reads outside the
  // picture, or crashes. Half that area leaves room for its rounding.
  float largest = std::numeric_limits<float>::infinity();
  int width = 0, height = 0;
  if (texture && SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) == 0)
    largest = static_cast<float>(INT32_MAX) / 8 / static_cast<float>(std::max(width, height) + 1) / 2;
  loose_.clear();
  if (PolygonClipper::Append(polygon, count, clip_, loose_, largest)) {
    vertices_.insert(vertices_.end(), loose_.begin(), loose_.end());
    return;
  }
  if (loose_.empty()) return;
  Submit(texture);  // what was batched comes first
  for (size_t i = 0; i + 2 < loose_.size(); i += 3)
    SDL_RenderGeometry(renderer_, texture, &loose_[i], 3, nullptr, 0);
}

void Renderer::Submit(SDL_Texture* texture) {
  if (vertices_.empty()) return;
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
  vertices_.clear();
}

}  // namespace kt
