/*
 * Rasterises an SVG at a list of sizes and packs the results into the bytes of one prepared file.
 * Sides picks the longest edges, and Prepare draws, compresses and finally encodes them together
 * with the source.
 */
#include "engine/render/PicturePreparer.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/render/ArtPiece.h"
#include "engine/render/PictureCache.h"
#include "engine/render/WindowTarget.h"
#include "engine/ui/Canvas.h"

namespace kt {

std::vector<int> PicturePreparer::Sides(float longest) {
  const float window = longest * WindowTarget::kDefaultHeight / Canvas::kReferenceSize.y;
  std::set<int> sides;
  // Rounded just as the cache rounds its exact side, so its request finds a raster of that very
  // size.
  for (const float exact : {window, longest})
    sides.insert(static_cast<int>(std::ceil(std::min(exact, float(PictureCache::kMaxTextureSize)) - 1e-3f)));
  const int top = PictureCache::StepFor(longest);
  for (int step = 0, side = 0; side < top; ++step) {
    // Small steps round to the same side, 1 for the first three, and the set merges them. For 100
    // the loop ends at 108.
    side = PictureCache::StepFor(std::exp2(step / 4.0f));
    sides.insert(side);
  }
  return {sides.begin(), sides.end()};
}

std::optional<std::string> PicturePreparer::Prepare(const std::string& svgPath) {
  const std::optional<std::string> source = FileSystem::ReadAll(svgPath);
  if (!source) return std::nullopt;
  const std::unique_ptr<ArtPiece> piece = ArtPiece::Load(svgPath, svgPath);
  if (!piece || !piece->IsVector()) return std::nullopt;
  std::vector<PreparedPicture::Raster> rasters;
  for (const int side : Sides(std::max(piece->Size().x, piece->Size().y))) {
    const SDL_Point size = piece->RasterSize(side);
    const SurfacePtr pixels = piece->Rasterize(size.x, size.y);
    // One failed size abandons the whole file, so a partial set is not returned.
    if (!pixels) return std::nullopt;
    std::optional<PreparedPicture::Raster> raster =
        PreparedPicture::Compress(side, *pixels, PictureCache::IsOpaque(pixels.get()));
    if (!raster) return std::nullopt;
    rasters.push_back(std::move(*raster));
  }
  return PreparedPicture::Encode(*source, piece->Size(), rasters);
}

}  // namespace kt
