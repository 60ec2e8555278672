/*
 * Draws small scenes off screen and reads pixels back, to check what the renderer shows, what it
 * reuses between frames and how little it draws again. All but two of the tests share a fixture:
 * they build objects under the scene's root, call Start, draw, and then sample points given in
 * canvas units, which the viewport turns into output pixels. WouldChange and DrawChanges compare
 * the scene with the frame last drawn, so the tests of them begin with a full Draw and depend on
 * the order of their steps.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/BackgroundMotion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SourceTree.h"
#include "tests/support/TempFolder.h"

namespace kt {
namespace {

// Colours are 0xRRGGBB. No image here is given kPaper, so a pixel near it means that nothing was
// drawn there.
constexpr unsigned kPaper = 0xFFF8EC, kCoral = 0xFF7A6B, kSea = 0x3FA7A3, kPlum = 0x8E6CCF;
constexpr unsigned kSky = 0x8FD3FF, kGrass = 0x7CCB5B, kSand = 0xF6D98B;

::testing::AssertionResult Near(SDL_Color pixel, unsigned rgb, int tolerance = 3) {
  // Compares channel by channel and ignores alpha: with a tolerance of 3, every channel may be off
  // by 3, but a single one off by 4 fails.
  const int want[3] = {int(rgb >> 16) & 0xFF, int(rgb >> 8) & 0xFF, int(rgb) & 0xFF};
  const int got[3] = {pixel.r, pixel.g, pixel.b};
  for (int i = 0; i < 3; ++i) {
    if (std::abs(want[i] - got[i]) > tolerance) {
      char text[64];
      std::snprintf(text, sizeof text, "pixel #%02X%02X%02X, expected #%06X", pixel.r, pixel.g, pixel.b, rgb);
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}

// The rectangle is in canvas units from the parent's top-left corner. Tests that name a picture
// and look for its own colours pass white as rgb. Children are drawn in the order they are added,
// so the order of these calls decides what covers what.
GameObject& AddImage(GameObject& parent, const std::string& name, Rect rect, unsigned rgb,
                     const std::string& picture = "") {
  GameObject& object = parent.AddChild(name);
  object.Transform().Place({0, 0}, {rect.x, rect.y}, {rect.w, rect.h});
  Image& image = object.AddComponent<Image>(picture);
  image.color = Color::Hex(rgb);
  return object;
}

// A 960 x 540 output: the 1920 x 1080 canvas at half size, so canvas point p is output p / 2.
class RenderSmokeTest : public ::testing::Test {
 protected:
  RenderSmokeTest() : target_(960, 540), renderer_(target_.Sdl(), {test::SourcePath("content")}) {
    scene_.Root().AddComponent<Canvas>();
  }

  // The output position is cut to whole pixels: in this fixture canvas point {450, 250} reads
  // pixel (225, 125).
  SDL_Color At(Vec2 canvasPoint) {
    const Vec2 out = renderer_.CurrentViewport().CanvasToOutput(canvasPoint);
    return target_.PixelAt(static_cast<int>(out.x), static_cast<int>(out.y));
  }

  // Output columns and rows of an area that hold pixels far from the background.
  Rect InkIn(Rect canvasArea) {
    // The area comes in as canvas units but the result is in output pixels, which is why callers
    // halve the edges of their boxes before comparing.
    const Viewport& viewport = renderer_.CurrentViewport();
    const Vec2 from = viewport.CanvasToOutput({canvasArea.x, canvasArea.y});
    const Vec2 to = viewport.CanvasToOutput({canvasArea.Right(), canvasArea.Bottom()});
    // Impossible starting values let the first dark pixel set all four edges. Right and bottom lie
    // one past the ink, so a single dark pixel at column 10 gives left 10, right 11 and width 1.
    int left = INT32_MAX, right = -1, top = INT32_MAX, bottom = -1;
    for (int y = int(from.y); y < int(to.y); ++y) {
      for (int x = int(from.x); x < int(to.x); ++x) {
        const SDL_Color p = target_.PixelAt(x, y);
        // A pixel counts as ink when its channels sum to less than 480. The paper sums to 739, so
        // dark text passes and faint edges of letters do not.
        if (p.r + p.g + p.b < 3 * 160) {
          left = std::min(left, x), right = std::max(right, x + 1);
          top = std::min(top, y), bottom = std::max(bottom, y + 1);
        }
      }
    }
    // Without ink the result is an empty rectangle; callers assert a size above 0 before they
    // trust its edges.
    if (right < 0) return {};
    return {float(left), float(top), float(right - left), float(bottom - top)};
  }

  // Members are built in this order and destroyed in reverse. The renderer is given the target's
  // SDL renderer, so target_ has to stay declared before renderer_.
  OffscreenTarget target_;
  Renderer renderer_;
  Scene scene_;
};

TEST_F(RenderSmokeTest, ColouredImageRadialQuarterAndRightAlignedArabic) {
  ASSERT_TRUE(target_.Valid());
  AddImage(scene_.Root(), "Block", {100, 100, 400, 200}, kCoral);
  Image& dial = *AddImage(scene_.Root(), "Dial", {800, 100, 400, 400}, kSea).GetComponent<Image>();
  dial.fillMethod = FillMethod::Radial360;
  // The dial's square is centred on {1000, 300}. A quarter clockwise from the top therefore fills
  // x 1000 to 1200 and y 100 to 300.
  dial.fillAmount = 0.25f;
  dial.fillOrigin = 0;  // top, clockwise
  GameObject& caption = scene_.Root().AddChild("Caption");
  const Rect captionRect{100, 650, 1600, 200};
  caption.Transform().Place({0, 0}, {captionRect.x, captionRect.y}, {captionRect.w, captionRect.h});
  Label& label = caption.AddComponent<Label>("لقد اشتريت شوكولاتة مقابل 10 جنية");
  label.SetFont("arabic");
  label.SetFontSize(64);
  label.SetAlign(TextAlign::Right);
  label.SetRightToLeft(true);
  scene_.Start();
  renderer_.Draw(scene_);

  EXPECT_FLOAT_EQ(scene_.Root().GetComponent<Canvas>()->scaleFactor, 0.5f);
  // The block covers x 100 to 500 and y 100 to 300; two samples lie inside it and two lie 20 units
  // past its right and bottom edges.
  EXPECT_TRUE(Near(At({300, 200}), kCoral));
  EXPECT_TRUE(Near(At({110, 110}), kCoral));
  EXPECT_TRUE(Near(At({520, 200}), kPaper));
  EXPECT_TRUE(Near(At({300, 320}), kPaper));

  EXPECT_TRUE(Near(At({1100, 200}), kSea)) << "the filled quarter";
  EXPECT_TRUE(Near(At({1010, 120}), kSea));
  EXPECT_TRUE(Near(At({1190, 290}), kSea));
  // The other three quarters stay empty. {990, 120} and {1190, 310} sit just across the straight
  // edges from the filled samples {1010, 120} and {1190, 290}, so a fill a little too wide is
  // caught.
  for (Vec2 rest : {Vec2{900, 200}, Vec2{900, 400}, Vec2{1100, 400}, Vec2{990, 120}, Vec2{1190, 310}}) {
    EXPECT_TRUE(Near(At(rest), kPaper)) << rest.x << "," << rest.y;
  }

  const Rect ink = InkIn(captionRect);
  ASSERT_GT(ink.w, 0) << "the label drew nothing";
  // In output pixels the box runs from 50 to 850. The ink must end after 844 and no later than
  // 851, and must start after 150, which left-aligned or centred text of this length would not
  // manage together.
  const float outputRight = captionRect.Right() / 2, outputLeft = captionRect.x / 2;
  EXPECT_GT(ink.Right(), outputRight - 6) << "ink ends at " << ink.Right();
  EXPECT_LE(ink.Right(), outputRight + 1);
  EXPECT_GT(ink.x, outputLeft + 100) << "the text should leave the left of its box free";
  EXPECT_GT(ink.h, 10);
  // Middle alignment: the ink's centre is near the box's.
  EXPECT_NEAR(ink.y + ink.h / 2, (captionRect.y + captionRect.h / 2) / 2, 12);
}

// A radial fill is cut into pieces of up to six corners; each must reach the screen whole, so
// the covered share of the square follows the amount at every eighth, whichever way it turns.
TEST_F(RenderSmokeTest, RadialFillCoversItsShareAtEveryEighth) {
  Image& dial = *AddImage(scene_.Root(), "Dial", {760, 340, 400, 400}, kSea).GetComponent<Image>();
  dial.fillMethod = FillMethod::Radial360;
  scene_.Start();
  // Four origins, two directions and eight amounts make 64 drawings of the same dial, changed in
  // place between them.
  for (int origin = 0; origin < 4; ++origin) {
    for (bool clockwise : {true, false}) {
      for (int eighths = 1; eighths <= 8; ++eighths) {
        dial.fillAmount = eighths / 8.0f;
        dial.fillOrigin = origin;
        dial.fillClockwise = clockwise;
        renderer_.Draw(scene_);
        int covered = 0, total = 0;
        // Samples start 2 units inside the square and are 4 apart, which gives 100 rows of 100
        // points. The outer edge is left out, so blending there cannot sway the share.
        for (float y = 342; y < 740; y += 4) {
          for (float x = 762; x < 1160; x += 4) {
            ++total;
            covered += Near(At({x, y}), kSea, 8) ? 1 : 0;
          }
        }
        // One eighth should cover 1,250 of the 10,000 samples. The allowance of 0.02 is 200
        // samples, for points that fall on the slanted edge of the fill.
        EXPECT_NEAR(float(covered) / total, eighths / 8.0f, 0.02f)
            << eighths << "/8 from origin " << origin << (clockwise ? " clockwise" : " backwards");
      }
    }
  }
}

TEST_F(RenderSmokeTest, PicturesFollowRotationScaleAndAspect) {
  // The swatch's quarters: sky top-left, grass top-right, sand bottom-right, coral bottom-left.
  GameObject& turned = AddImage(scene_.Root(), "Turned", {200, 200, 400, 200}, 0xFFFFFF, "test/swatch");
  // With the pivot at the centre, anchoredPosition has to name the centre too. The box {200, 200,
  // 400, 200} becomes {400, 300}, or the picture would move up and left by half its size.
  turned.Transform().pivot = {0.5f, 0.5f};
  turned.Transform().anchoredPosition = {400, 300};
  turned.Transform().localRotation = 90;  // clockwise: the top-left quarter goes to the top-right
  GameObject& framed = AddImage(scene_.Root(), "Framed", {1000, 100, 800, 200}, 0xFFFFFF, "test/swatch");
  framed.GetComponent<Image>()->preserveAspect = true;  // 2:1 picture in a 4:1 box: bars left and right
  GameObject& doubled = AddImage(scene_.Root(), "Doubled", {1000, 600, 200, 100}, 0xFFFFFF, "test/swatch");
  doubled.Transform().localScale = {2, 2};  // about the top-left pivot
  GameObject& mirrored = AddImage(scene_.Root(), "Mirrored", {200, 600, 400, 200}, 0xFFFFFF, "test/swatch");
  mirrored.Transform().pivot = {0.5f, 0.5f};
  // Same move of the pivot as for the turned picture, so a scale of -1 mirrors about the centre
  // and the picture still covers x 200 to 600.
  mirrored.Transform().anchoredPosition = {400, 700};
  mirrored.Transform().localScale = {-1, 1};
  GameObject& upsideDown =
      AddImage(scene_.Root(), "UpsideDown", {200, 850, 400, 200}, 0xFFFFFF, "test/swatch");
  upsideDown.Transform().pivot = {0.5f, 0.5f};
  upsideDown.Transform().anchoredPosition = {400, 950};
  upsideDown.Transform().localRotation = 180;
  GameObject& flipped = AddImage(scene_.Root(), "Flipped", {1300, 850, 400, 200}, 0xFFFFFF, "test/swatch");
  flipped.GetComponent<Image>()->mirrored = true;  // the picture alone, in its own place
  scene_.Start();
  renderer_.Draw(scene_);

  // After a quarter turn the 400 x 200 picture covers x 300 to 500 and y 100 to 500. Each sample
  // lies in one quarter of that, and {250, 300}, which the unturned box would cover, is paper
  // again.
  EXPECT_TRUE(Near(At({450, 250}), kSky));
  EXPECT_TRUE(Near(At({450, 350}), kGrass));
  EXPECT_TRUE(Near(At({350, 350}), kSand));
  EXPECT_TRUE(Near(At({350, 250}), kCoral));
  EXPECT_TRUE(Near(At({250, 300}), kPaper)) << "outside the turned picture";

  // Keeping 2:1 inside 800 x 200 gives a 400 x 200 picture in the middle, from x 1200 to 1600. The
  // outer samples fall in the bars and the inner ones 50 units inside the picture.
  EXPECT_TRUE(Near(At({1150, 200}), kPaper));
  EXPECT_TRUE(Near(At({1250, 150}), kSky));
  EXPECT_TRUE(Near(At({1550, 250}), kSand));
  EXPECT_TRUE(Near(At({1650, 200}), kPaper));

  // Twice the size from the top-left corner covers x 1000 to 1400 and y 600 to 800. Growing about
  // the centre would start at 900, and {1350, 650} would be paper.
  EXPECT_TRUE(Near(At({1350, 650}), kGrass));
  EXPECT_TRUE(Near(At({1350, 750}), kSand));
  EXPECT_TRUE(Near(At({1050, 750}), kCoral));
  EXPECT_TRUE(Near(At({1450, 750}), kPaper));

  // Mirroring swaps left and right alone, so grass is now top-left. The half turn below swaps top
  // and bottom as well, which brings sand to the top-left.
  EXPECT_TRUE(Near(At({250, 650}), kGrass));
  EXPECT_TRUE(Near(At({550, 650}), kSky));
  EXPECT_TRUE(Near(At({550, 750}), kCoral));
  EXPECT_TRUE(Near(At({250, 900}), kSand));
  EXPECT_TRUE(Near(At({550, 900}), kCoral));
  EXPECT_TRUE(Near(At({550, 1000}), kSky));

  // The colours change sides as with the scale of -1, but the object's transform is untouched and
  // the box still covers x 1300 to 1700.
  EXPECT_TRUE(Near(At({1350, 900}), kGrass));
  EXPECT_TRUE(Near(At({1650, 900}), kSky));
  EXPECT_TRUE(Near(At({1350, 1000}), kSand));
  EXPECT_TRUE(Near(At({1650, 1000}), kCoral));
}

// What lies under an opaque full-screen picture never reaches the frame, however a
// see-through picture larger than the screen turns over it (a sparkle over the welcome's
// backdrop, the town's map below).
TEST(RenderTurning, NothingUnderAnOpaqueBackdropShowsThroughATurningPicture) {
  // An output as large as the canvas gives one pixel per canvas unit, so a thin gap is not
  // averaged away by halving.
  OffscreenTarget target(1920, 1080);
  Renderer renderer(target.Sdl(), {test::SourcePath("content")});
  ASSERT_TRUE(target.Valid());
  Scene scene;
  scene.Root().AddComponent<Canvas>();
  GameObject& map = AddImage(scene.Root(), "Map", {0, 0, 1920, 1080}, 0xFFFFFF, "town/map");
  AddImage(scene.Root(), "Backdrop", {0, 0, 1920, 1080}, 0xFFFFFF, "character/ui/backdrop");
  GameObject& rays = AddImage(scene.Root(), "Rays", {0, 0, 1400, 1400}, 0xFFFFFF, "welcome/sparkle");
  // Turning about {960, 430}, the 1400-unit square reaches above and below the 1080-unit screen,
  // so parts of it are cut off at every angle.
  rays.Transform().pivot = {0.5f, 0.5f};
  rays.Transform().anchoredPosition = {960, 430};
  scene.Start();
  for (float angle = 0; angle < 90; angle += 2.5f) {
    rays.Transform().localRotation = angle;
    // Indexed by withMap: frames[0] is drawn without the map and frames[1] with it. The map lies
    // under the backdrop, so a difference between the two is the map showing through.
    std::vector<SDL_Color> frames[2];
    for (bool withMap : {false, true}) {
      map.SetActive(withMap);
      renderer.Draw(scene);
      // Every second pixel both ways still gives 518,400 samples a frame, at each of 36 angles.
      for (int y = 0; y < 1080; y += 2) {
        for (int x = 0; x < 1920; x += 2) frames[withMap].push_back(target.PixelAt(x, y));
      }
    }
    int differing = 0;
    for (size_t i = 0; i < frames[0].size(); ++i) {
      const SDL_Color a = frames[0][i], b = frames[1][i];
      // The comparison is exact. Both frames hold the same visible layers at the same angle, so
      // there is no rounding to allow for.
      differing += (a.r != b.r || a.g != b.g || a.b != b.b) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << "at " << angle << " degrees";
  }
}

TEST_F(RenderSmokeTest, HugeAndBrokenTransformsDrawOnlyWhatShows) {
  // Scaled a thousand times about its centre, which sits at the canvas centre: the
  // renderer must hand SDL only the visible part, or the software renderer stalls on it.
  GameObject& zoom = AddImage(scene_.Root(), "Zoom", {0, 0, 200, 100}, 0xFFFFFF, "test/swatch");
  // The picture becomes 200,000 x 100,000 units with its quarters meeting at the canvas centre, so
  // each quarter of the screen shows one colour.
  zoom.Transform().pivot = {0.5f, 0.5f};
  zoom.Transform().anchoredPosition = {960, 540};
  zoom.Transform().localScale = {1000, 1000};
  GameObject& wide = AddImage(scene_.Root(), "Wide", {0, 0, 1e9f, 50}, kPlum);
  // The bar runs from -5e8 to 5e8 across and from 1000 to 1050 down, so the screen sees a sliver
  // of it. At that size a float can no longer tell neighbouring units apart.
  wide.Transform().anchoredPosition = {-5e8f, 1000};
  wide.AddChild("Caption").AddComponent<Label>("اليوم 3").SetFontSize(1e9f);
  // Puts a value that is not finite into position, fill amount, rotation and font size in turn.
  // NaN compares false with every number, so a range check may let it through where infinity is
  // stopped.
  for (float broken : {NAN, INFINITY}) {
    AddImage(scene_.Root(), "Lost", {broken, 10, 100, 100}, kPlum, "test/swatch");
    AddImage(scene_.Root(), "Lost", {10, 10, 100, 100}, kPlum).GetComponent<Image>()->fillAmount = broken;
    GameObject& spun = AddImage(scene_.Root(), "Spun", {10, 10, 100, 100}, kPlum);
    spun.Transform().localRotation = broken;
    spun.AddChild("Caption").AddComponent<Label>("Day 3").SetFontSize(broken);
  }
  scene_.Start();
  renderer_.Draw(scene_);

  // The samples keep well away from the broken boxes near {10, 10}; what they require is that the
  // rest of the frame is drawn as if those objects were absent.
  EXPECT_TRUE(Near(At({400, 200}), kSky));
  EXPECT_TRUE(Near(At({1500, 200}), kGrass));
  EXPECT_TRUE(Near(At({1500, 900}), kSand));
  EXPECT_TRUE(Near(At({400, 900}), kCoral));
  EXPECT_TRUE(Near(At({960, 1020}), kPlum));
}

TEST_F(RenderSmokeTest, GroupAlphaMultipliesDownAndHiddenThingsAreNotDrawn) {
  GameObject& panel = scene_.Root().AddChild("Panel");
  panel.Transform().Stretch();
  // Alphas multiply down the tree: Half hangs under one group and shows at 0.5, Quarter under two
  // and shows at 0.5 * 0.5 = 0.25.
  panel.AddComponent<CanvasGroup>().alpha = 0.5f;
  GameObject& inner = panel.AddChild("Inner");
  inner.Transform().Stretch();
  inner.AddComponent<CanvasGroup>().alpha = 0.5f;
  AddImage(inner, "Quarter", {100, 100, 200, 200}, 0x000000);  // shows at a quarter
  AddImage(panel, "Half", {400, 100, 200, 200}, 0x000000);     // shows at a half
  // Three ways to be hidden are tried in this test: an inactive object here, a disabled image
  // component next, and an alpha of zero on the image's own colour further down.
  AddImage(panel, "Hidden", {700, 100, 200, 200}, kPlum).SetActive(false);
  AddImage(panel, "Off", {1000, 100, 200, 200}, kPlum).GetComponent<Image>()->SetEnabled(false);
  GameObject& muted = AddImage(scene_.Root(), "Muted", {1300, 100, 200, 200}, kPlum);
  muted.AddComponent<CanvasGroup>().SetEnabled(false);  // a disabled group does not count
  muted.GetComponent<CanvasGroup>()->alpha = 0;
  AddImage(inner, "Clear", {1600, 100, 200, 200}, kPlum).GetComponent<Image>()->color.a = 0;
  scene_.Start();
  renderer_.Draw(scene_);

  // Black adds nothing to the blend, so what remains is the paper's share. At 0.25 the paper's
  // red, 255, becomes 191.25 and rounds to 191.
  auto mix = [](float alpha) {
    unsigned rgb = 0;
    for (int shift : {16, 8, 0})
      rgb |= unsigned(std::lround(((kPaper >> shift) & 0xFF) * (1 - alpha))) << shift;
    return rgb;
  };
  EXPECT_TRUE(Near(At({200, 200}), mix(0.25f), 4));
  EXPECT_TRUE(Near(At({500, 200}), mix(0.5f), 4));
  EXPECT_TRUE(Near(At({800, 200}), kPaper));
  EXPECT_TRUE(Near(At({1100, 200}), kPaper));
  EXPECT_TRUE(Near(At({1400, 200}), kPlum));
  EXPECT_TRUE(Near(At({1700, 200}), kPaper));
}

// Layers of tint over the whole canvas are drawn as one fill; what shows must be what the layers
// drawn one by one would show, and whatever lies between two layers keeps its place among them.
TEST_F(RenderSmokeTest, StackedTintsShowAsEachLayerOverTheOneBelow) {
  // The order of adding is the order of drawing: block, day, night, dial, dusk. Block and paper
  // lie under three tints, the dial under dusk alone.
  AddImage(scene_.Root(), "Block", {100, 100, 400, 400}, kCoral);
  GameObject& day = AddImage(scene_.Root(), "Day", {0, 0, 1920, 1080}, 0xFFF2D0);
  day.GetComponent<Image>()->color.a = 0.4f;
  GameObject& night = AddImage(scene_.Root(), "Night", {0, 0, 1920, 1080}, 0x1D2B5C);
  night.GetComponent<Image>()->color.a = 0.5f;
  Image& dial = *AddImage(scene_.Root(), "Dial", {1200, 100, 400, 400}, kSea).GetComponent<Image>();
  // The dial splits the run of tints. If dusk were joined with day and night into one fill, it
  // would land wholly below or wholly above the dial, and either way the dial's colour would be
  // wrong.
  dial.fillMethod = FillMethod::Radial360;
  dial.fillAmount = 0.99f;
  GameObject& dusk = AddImage(scene_.Root(), "Dusk", {0, 0, 1920, 1080}, 0x000000);
  dusk.GetComponent<Image>()->color.a = 0.25f;
  scene_.Start();
  renderer_.Draw(scene_);

  // Blends one channel at a time as top * alpha + under * (1 - alpha). Day over the coral block
  // gives a green of 242 * 0.4 + 122 * 0.6 = 170.
  auto over = [](unsigned top, float alpha, unsigned under) {
    unsigned rgb = 0;
    for (int shift : {16, 8, 0}) {
      const float t = (top >> shift) & 0xFF, u = (under >> shift) & 0xFF;
      rgb |= unsigned(std::lround(t * alpha + u * (1 - alpha))) << shift;
    }
    return rgb;
  };
  // Read from the inside out, as the innermost call is the lowest layer. Rounding at every layer
  // can drift by a level or so, hence the tolerance of 4.
  const unsigned tinted = over(0x000000, 0.25f, over(0x1D2B5C, 0.5f, over(0xFFF2D0, 0.4f, kCoral)));
  EXPECT_TRUE(Near(At({300, 300}), tinted, 4));
  const unsigned paper = over(0x000000, 0.25f, over(0x1D2B5C, 0.5f, over(0xFFF2D0, 0.4f, kPaper)));
  EXPECT_TRUE(Near(At({800, 800}), paper, 4));
  EXPECT_TRUE(Near(At({1400, 400}), over(0x000000, 0.25f, kSea), 4)) << "the dial lies above day and night";
}

TEST_F(RenderSmokeTest, AMaskKeepsItsSubtreeInsideItsRectangle) {
  GameObject& viewport = AddImage(scene_.Root(), "Viewport", {400, 200, 600, 400}, kSea);
  viewport.AddComponent<RectMask>();
  // The position is relative to the viewport at {400, 200}, so the list covers x 200 to 1600 and y
  // 300 to 500. The mask lets through x 400 to 1000, which leaves an end to cut on both sides.
  GameObject& list = AddImage(viewport, "List", {-200, 100, 1400, 200}, kCoral);  // wider than its mask
  AddImage(list, "Far", {1200, 0, 200, 200}, kPlum);                              // wholly outside
  AddImage(scene_.Root(), "After", {1500, 700, 200, 200}, kPlum);  // the mask ends with its subtree
  scene_.Start();
  renderer_.Draw(scene_);

  EXPECT_TRUE(Near(At({700, 400}), kCoral));   // inside the mask
  EXPECT_TRUE(Near(At({300, 400}), kPaper));   // the list's left end is cut off
  EXPECT_TRUE(Near(At({1100, 400}), kPaper));  // and its right end
  EXPECT_TRUE(Near(At({1700, 400}), kPaper));  // the far child is not drawn at all
  EXPECT_TRUE(Near(At({700, 250}), kSea));     // the mask's own picture still shows
  EXPECT_TRUE(Near(At({1600, 800}), kPlum));
}

TEST_F(RenderSmokeTest, MissingPictureDrawsTheCheckerAndWarnsOnce) {
  test::LogCapture log;
  AddImage(scene_.Root(), "Lost", {200, 200, 320, 320}, kSea, "test/never_drawn");
  scene_.Start();
  // Several frames ask for the same missing picture; a single warning at the end shows that the
  // failure is remembered and not reported for every frame.
  for (int frame = 0; frame < 4; ++frame) renderer_.Draw(scene_);

  // The pattern's exact layout is left open: it is enough that each colour turns up somewhere
  // among samples 4 units apart. They must be pure although the image's colour is kSea, so the
  // placeholder is not tinted.
  bool magenta = false, white = false, outline = false;
  for (float y = 200; y < 520; y += 4) {
    for (float x = 200; x < 520; x += 4) {
      const SDL_Color p = At({x, y});
      magenta |= Near(p, 0xFF00FF, 2);
      white |= Near(p, 0xFFFFFF, 2);
      outline |= Near(p, 0x3B2F2F, 2);
    }
  }
  EXPECT_TRUE(magenta && white && outline);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "test/never_drawn"));
}

TEST_F(RenderSmokeTest, AnUnchangedFrameLaysOutAndRasterisesNothing) {
  AddImage(scene_.Root(), "Coin", {100, 100, 128, 128}, 0xFFFFFF, "ui/coin");
  GameObject& caption = scene_.Root().AddChild("Caption");
  caption.Transform().Place({0, 0}, {100, 400}, {800, 100});
  Label& label = caption.AddComponent<Label>("Day 3");
  GameObject& other = scene_.Root().AddChild("Other");
  other.Transform().Place({0, 0}, {100, 600}, {800, 100});
  other.AddComponent<Label>("اليوم 3");
  scene_.Start();
  renderer_.Draw(scene_);
  // The counts after the first frame are the baseline. Two labels need two layouts, and the
  // textures are made while that frame is drawn.
  const size_t layouts = renderer_.Texts().LayoutsMade();
  const size_t textures = renderer_.Pictures().TexturesMade();
  EXPECT_EQ(layouts, 2u);
  for (int frame = 0; frame < 3; ++frame) renderer_.Draw(scene_);
  EXPECT_EQ(renderer_.Texts().LayoutsMade(), layouts);
  EXPECT_EQ(renderer_.Pictures().TexturesMade(), textures);

  // New text and a move happen together, then two frames follow. One added layout in total means
  // that the text cost one, and the move and the second frame cost nothing.
  label.SetText("Day 4");
  caption.Transform().anchoredPosition = {300, 420};  // moving needs no new layout
  renderer_.Draw(scene_);
  renderer_.Draw(scene_);
  EXPECT_EQ(renderer_.Texts().LayoutsMade(), layouts + 1);
}

// A window that still shows the last frame need not draw it again; every change a player could
// see must be noticed, and changes below a pixel need not be.
TEST_F(RenderSmokeTest, AFrameLikeTheLastOneDrawnIsKnownBeforeDrawingIt) {
  GameObject& coin = AddImage(scene_.Root(), "Coin", {100, 100, 128, 128}, 0xFFFFFF, "ui/coin");
  Image& dial = *AddImage(scene_.Root(), "Dial", {800, 100, 400, 400}, kSea).GetComponent<Image>();
  dial.fillMethod = FillMethod::Radial360;
  dial.fillAmount = 0.3f;
  GameObject& caption = scene_.Root().AddChild("Caption");
  caption.Transform().Place({0, 0}, {100, 400}, {800, 100});
  Label& label = caption.AddComponent<Label>("Day 3");
  GameObject& tint = AddImage(scene_.Root(), "Tint", {0, 0, 1920, 1080}, 0x1D2B5C);
  tint.GetComponent<Image>()->color.a = 0.25f;
  // A reference into the image itself, so that the changes below reach the scene.
  Color& haze = AddImage(scene_.Root(), "Haze", {0, 0, 1920, 1080}, 0xFFF1CC).GetComponent<Image>()->color;
  haze.a = 3 / 255.0f;
  scene_.Start();
  // Before the first Draw there is no frame to compare with, so the answer has to be yes.
  EXPECT_TRUE(renderer_.WouldChange(scene_)) << "nothing was drawn yet";
  renderer_.Draw(scene_);
  EXPECT_FALSE(renderer_.WouldChange(scene_));

  struct Case {
    const char* what;
    std::function<void()> change;
    bool seen;
  };
  // Sizes are in canvas units, so 0.2 is a tenth of an output pixel and 8 is four. A thousandth of
  // a turn moves the dial's edge by about 0.6 pixels at 100 pixels from its centre, a hundredth by
  // about 6.
  const Case cases[] = {
      {"a move of a tenth of a pixel", [&] { coin.Transform().anchoredPosition.x += 0.2f; }, false},
      {"a move of four pixels", [&] { coin.Transform().anchoredPosition.x += 8; }, true},
      {"a dial a thousandth fuller", [&] { dial.fillAmount += 0.001f; }, false},
      {"a dial a hundredth fuller", [&] { dial.fillAmount += 0.01f; }, true},
      {"a tint a little darker", [&] { tint.GetComponent<Image>()->color.a += 0.01f; }, true},
      {"a faint tint's colour drifting by less than a level",
       [&] {
         // At an alpha of 3/255 a colour change hardly arrives: 0.02 of blue is about 5 levels,
         // and 5 * 3/255 is 0.06 of a level on screen.
         haze = {haze.r, haze.g + 0.01f, haze.b + 0.02f, haze.a};
       },
       false},
      {"a faint tint deepening", [&] { haze.a = 6 / 255.0f; }, true},
      {"new text", [&] { label.SetText("Day 4"); }, true},
      {"a hidden object", [&] { coin.SetActive(false); }, true},
      {"a turned caption", [&] { caption.Transform().localRotation = 10; }, true},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(renderer_.WouldChange(scene_), c.seen) << c.what;
    // Drawing after every case, even an unseen one, makes the next case start from its own frame.
    // Otherwise small changes would add up and one case could answer for another.
    renderer_.Draw(scene_);
    EXPECT_FALSE(renderer_.WouldChange(scene_)) << "after drawing " << c.what;
  }
}

// A window keeps its last frame and draws again only where it changed: the result must be the
// frame a full drawing gives, and a small change must stay small.
TEST_F(RenderSmokeTest, DrawingOnlyTheChangesGivesTheWholeFrame) {
  GameObject& car = AddImage(scene_.Root(), "Car", {100, 700, 160, 96}, 0xFFFFFF, "ui/coin");
  Image& dial = *AddImage(scene_.Root(), "Dial", {800, 100, 300, 300}, kSea).GetComponent<Image>();
  dial.fillMethod = FillMethod::Radial360;
  dial.fillAmount = 0.3f;
  GameObject& window = AddImage(scene_.Root(), "Window", {1300, 100, 400, 300}, kSand);
  window.AddComponent<RectMask>();
  GameObject& inside = AddImage(window, "Inside", {300, 200, 300, 300}, kPlum);
  GameObject& caption = scene_.Root().AddChild("Caption");
  caption.Transform().Place({0, 0}, {100, 400}, {800, 100});
  Label& label = caption.AddComponent<Label>("Day 3");
  GameObject& tint = AddImage(scene_.Root(), "Tint", {0, 0, 1920, 1080}, 0x1D2B5C);
  tint.GetComponent<Image>()->color.a = 0.25f;
  scene_.Start();
  // A second renderer with its own target draws the same scene in full and serves as the
  // reference. Sharing a target would overwrite the kept frame under test.
  OffscreenTarget wholeTarget(960, 540);
  Renderer whole(wholeTarget.Sdl(), {test::SourcePath("content")});
  renderer_.Draw(scene_);
  // The full Draw just before set the frame to compare with; DrawChanges returns whether it drew
  // anything.
  EXPECT_FALSE(renderer_.DrawChanges(scene_)) << "nothing changed";

  struct Case {
    const char* what;
    std::function<void()> change;
    long long mostPixels;  // drawn again, of 518,400
  };
  // The limits leave room around the parts. The car is 80 x 48 output pixels and moves 6, so its
  // old and new places together take 86 x 48 = 4,128 of the 10,000 allowed. The light covers the
  // canvas and may cost the whole frame.
  const Case cases[] = {
      {"a car drives on", [&] { car.Transform().anchoredPosition.x += 12; }, 10'000},
      {"a dial fills", [&] { dial.fillAmount = 0.55f; }, 40'000},
      {"text changes", [&] { label.SetText("Day 4, a longer day"); }, 60'000},
      {"a masked part moves", [&] { inside.Transform().anchoredPosition.x -= 150; }, 40'000},
      {"a part appears",
       [&] {
         // This object joins the scene after Start and must still be noticed and drawn.
         AddImage(scene_.Root(), "New", {500, 900, 100, 100}, kCoral);
       },
       5'000},
      {"a part goes", [&] { car.SetActive(false); }, 10'000},
      {"the light changes", [&] { tint.GetComponent<Image>()->color.a = 0.4f; }, 518'400},
  };
  for (const Case& c : cases) {
    c.change();
    ASSERT_TRUE(renderer_.DrawChanges(scene_)) << c.what;
    // Adds up the areas as they are reported, so pixels in two overlapping areas count twice and
    // the sum is not below what was really covered.
    long long drawn = 0;
    for (const SDL_Rect& area : renderer_.ChangedAreas()) drawn += static_cast<long long>(area.w) * area.h;
    EXPECT_LE(drawn, c.mostPixels) << c.what;
    whole.Draw(scene_);
    int differing = 0;
    for (int y = 0; y < 540; ++y) {
      for (int x = 0; x < 960; ++x) {
        const SDL_Color a = target_.PixelAt(x, y), b = wholeTarget.PixelAt(x, y);
        // Two levels of difference are allowed in each channel; what this looks for is a stale or
        // missing patch, not rounding.
        if (std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2) ++differing;
      }
    }
    EXPECT_EQ(differing, 0) << c.what;
    // With no change since, a second call must find nothing. This shows that drawing the changes
    // also updates the remembered frame.
    EXPECT_FALSE(renderer_.DrawChanges(scene_)) << "after " << c.what;
  }
}

// Street life may wait for its slower rate; anything else that changes is drawn at once, and the
// street with it.
TEST_F(RenderSmokeTest, BackgroundMotionAloneWaitsForItsTurn) {
  GameObject& street = scene_.Root().AddChild("Street");
  street.Transform().Stretch();
  // The component sits on the street, and the car below it counts as background too. The child
  // hangs from the root and does not.
  street.AddComponent<BackgroundMotion>();
  GameObject& car = AddImage(street, "Car", {100, 700, 160, 96}, kCoral);
  GameObject& child = AddImage(scene_.Root(), "Child", {900, 700, 96, 96}, kPlum);
  scene_.Start();
  renderer_.Draw(scene_);

  // The car covered x 100 to 260 and now belongs at 140 to 300. {110, 750} is inside the old place
  // and outside the new one, so it tells whether the move has been drawn.
  car.Transform().anchoredPosition.x += 40;
  // With false, background motion alone is not due: nothing is drawn and the old picture stays.
  // The same change must then still be found by the call with true.
  EXPECT_FALSE(renderer_.DrawChanges(scene_, false)) << "the car waits";
  EXPECT_TRUE(Near(At({110, 750}), kCoral)) << "still where it was";
  EXPECT_TRUE(renderer_.DrawChanges(scene_, true)) << "its turn";
  EXPECT_TRUE(Near(At({110, 750}), kPaper));

  // The car moves on to x 180 to 340. {150, 750} was covered until now, so paper there shows that
  // the child's change brought the car along.
  car.Transform().anchoredPosition.x += 40;
  child.Transform().anchoredPosition.x += 40;
  EXPECT_TRUE(renderer_.DrawChanges(scene_, false)) << "the child moves at every frame";
  EXPECT_TRUE(Near(At({150, 750}), kPaper)) << "and the car with it";
  EXPECT_TRUE(Near(At({290, 750}), kCoral));
  // Being hidden is a change of the street as well, so by itself it waits like a move.
  car.SetActive(false);
  EXPECT_FALSE(renderer_.DrawChanges(scene_, false)) << "a car leaving the street waits too";
}

// A journal line longer than its bubble wraps; set to fit, it is drawn smaller and stays inside,
// and being fitted costs no layout in later frames.
TEST_F(RenderSmokeTest, AWrappedTextSetToFitStaysInsideItsBox) {
  const std::string line = "You Bought An Enormous Chocolate Cake For The Whole Family with 45LE.";
  // Two boxes of one size hold the same line. The first is left as it is and shows that the text
  // really overflows, without which the fitted one would prove nothing.
  const Rect boxes[] = {{100, 100, 700, 90}, {1000, 100, 700, 90}};
  Label* labels[2];
  for (int i = 0; i < 2; ++i) {
    GameObject& holder = scene_.Root().AddChild("Line" + std::to_string(i));
    holder.Transform().Place({0, 0}, {boxes[i].x, boxes[i].y}, {boxes[i].w, boxes[i].h});
    labels[i] = &holder.AddComponent<Label>(line);
    labels[i]->SetFontSize(40);
  }
  labels[1]->shrinkToFit = true;
  scene_.Start();
  renderer_.Draw(scene_);
  // Looks from 90 units above the box to 210 below it, so lines that spill out are measured and
  // not cut off by the search itself.
  const auto tall = [&](const Rect& box) { return InkIn({box.x, box.y - 90, box.w, box.h + 300}); };
  const Rect loose = tall(boxes[0]), fitted = tall(boxes[1]);
  ASSERT_GT(fitted.h, 0);
  // The box is 45 output pixels high: the loose text must exceed 47, while the fitted text may
  // take 46 at most.
  EXPECT_GT(loose.h, boxes[0].h / 2 + 2) << "the line overflows its box unless fitted";
  EXPECT_LE(fitted.h, boxes[1].h / 2 + 1);
  EXPECT_GE(fitted.y, boxes[1].y / 2 - 1);
  // Whatever layouts the fitting needed are in this count. The next frame must add none, or the
  // fitting would be done again every time.
  const size_t layouts = renderer_.Texts().LayoutsMade();
  renderer_.Draw(scene_);
  EXPECT_EQ(renderer_.Texts().LayoutsMade(), layouts);
}

// With wrap off, shrinking is the one way left to fit the width; with it on, breaking between
// words is tried as well.
struct FitCase {
  const char* what;
  const char* text;
  const char* font;
  bool wrap;
  Rect box;  // canvas
};

// A name set to fit keeps inside its box across as well as down, in both scripts: wrapped at
// words first, drawn smaller when the words still do not fit, never split inside a word.
TEST_F(RenderSmokeTest, ANameSetToFitStaysInsideItsBoxAcrossAndDown) {
  // The boxes stand far enough apart that the 100 units searched around each one do not reach a
  // neighbour's box.
  const FitCase cases[] = {
      {"Arabic, three words", "لعبة إلكترونية صغيرة", "arabic", true, {100, 100, 268, 92}},
      {"English, five words", "Tic Tac Toe Game Board", "sans", true, {500, 100, 268, 92}},
      {"Arabic, one long word", "الإلكترونيات", "arabic", true, {900, 100, 120, 92}},
      {"English, one long word", "Supercalifragilistic", "sans", true, {1200, 100, 160, 92}},
      {"English, unwrapped", "Musical Instruments", "sans", false, {100, 500, 200, 92}},
      {"Arabic, unwrapped", "الآلات الموسيقية", "arabic", false, {500, 500, 160, 92}},
  };
  for (const FitCase& c : cases) {
    GameObject& holder = scene_.Root().AddChild(c.what);
    holder.Transform().Place({0, 0}, {c.box.x, c.box.y}, {c.box.w, c.box.h});
    Label& label = holder.AddComponent<Label>(c.text);
    label.SetFont(c.font);
    label.SetFontSize(48);
    label.SetAlign(TextAlign::Center);
    label.SetWrap(c.wrap);
    // Shared by every case: whether a line wraps or not, nothing but this flag lets the size drop
    // below 48.
    label.shrinkToFit = true;
  }
  scene_.Start();
  renderer_.Draw(scene_);
  for (const FitCase& c : cases) {
    // Searching beyond the box on all four sides is what makes an overflow visible; looking only
    // inside it could not fail.
    const Rect ink = InkIn({c.box.x - 100, c.box.y - 100, c.box.w + 200, c.box.h + 200});
    ASSERT_GT(ink.w, 0) << c.what;
    // Edges are compared in output pixels with one pixel to spare. For the first box, x 100 to
    // 368, the ink must lie between 49 and 185.
    EXPECT_GE(ink.x, c.box.x / 2 - 1) << c.what;
    EXPECT_LE(ink.Right(), c.box.Right() / 2 + 1) << c.what;
    EXPECT_GE(ink.y, c.box.y / 2 - 1) << c.what;
    EXPECT_LE(ink.Bottom(), c.box.Bottom() / 2 + 1) << c.what;
  }
}

// A single Arabic line whose letters fit a snug box keeps its size, as English does there,
// though the Arabic font spaces its lines for marks taller than the box.
TEST_F(RenderSmokeTest, AnArabicLineThatFitsItsBoxIsNotShrunk) {
  const Rect boxes[] = {{100, 100, 560, 70}, {1000, 100, 560, 70}};
  for (int i = 0; i < 2; ++i) {
    GameObject& holder = scene_.Root().AddChild("Name" + std::to_string(i));
    holder.Transform().Place({0, 0}, {boxes[i].x, boxes[i].y}, {boxes[i].w, boxes[i].h});
    Label& label = holder.AddComponent<Label>("سارة");
    label.SetFont("arabic");
    label.SetFontSize(50);
    label.SetAlign(TextAlign::Center);
    // The second label alone may shrink, so the first gives the natural size to compare with.
    label.shrinkToFit = i == 1;
  }
  scene_.Start();
  renderer_.Draw(scene_);
  // The margin of 60 units above and below catches letters that leave the 70-unit box.
  const auto around = [&](const Rect& box) { return InkIn({box.x, box.y - 60, box.w, box.h + 120}); };
  const Rect loose = around(boxes[0]), fitted = around(boxes[1]);
  ASSERT_GT(loose.h, 0);
  // Height and width equal to within a pixel mean that fitting left the font size alone. The
  // checks after these make sure that the unshrunk line does lie inside its box.
  EXPECT_NEAR(fitted.h, loose.h, 1);
  EXPECT_NEAR(fitted.w, loose.w, 1);
  EXPECT_GE(fitted.y, boxes[1].y / 2 - 1);
  EXPECT_LE(fitted.Bottom(), boxes[1].Bottom() / 2 + 1);
}

TEST_F(RenderSmokeTest, ScreenshotIsAReadablePngOfTheFrame) {
  // Covers the left half of the canvas, which is output columns 0 to 479. Column 10 is then coral
  // and column 900 paper.
  AddImage(scene_.Root(), "Block", {0, 0, 960, 1080}, kCoral);
  scene_.Start();
  renderer_.Draw(scene_);
  test::TempFolder folder;
  ASSERT_TRUE(target_.SavePng(folder.File("shot.png")));
  SurfacePtr read(IMG_Load(folder.File("shot.png").c_str()));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->w, 960);
  EXPECT_EQ(read->h, 540);
  // The loaded surface may have another pixel layout. After conversion each pixel reads as
  // 0xAARRGGBB, and the mask drops alpha before the comparison with the constants.
  SurfacePtr pixels(SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  const auto* row = static_cast<const uint32_t*>(pixels->pixels);
  // Both columns are read from the top row, so no pitch is needed. The match is exact, as PNG
  // loses nothing.
  EXPECT_EQ(row[10] & 0xFFFFFF, kCoral);
  EXPECT_EQ(row[900] & 0xFFFFFF, kPaper);

  // A path through a folder that does not exist must fail with a false result and an error naming
  // the picture, not pass unnoticed.
  test::LogCapture log;
  EXPECT_FALSE(target_.SavePng(folder.File("no/such/folder/shot.png")));
  EXPECT_TRUE(log.Has(LogLevel::Error, "shot.png"));
}

TEST(RenderLetterbox, BarsFillWhatTheCanvasDoesNotCover) {
  OffscreenTarget target(400, 400);
  Renderer renderer(target.Sdl(), {test::SourcePath("content")});
  Scene scene;
  GameObject& full = scene.Root().AddChild("Full");
  full.Transform().Stretch();
  full.AddComponent<Image>().color = Color::Hex(kSea);
  // It starts 300 units above the canvas and ends at 100, so unclipped it would run about 62
  // pixels up into the bar.
  GameObject& beyond = scene.Root().AddChild("Beyond");  // reaches past the canvas; clipped
  beyond.Transform().Place({0, 0}, {-500, -300}, {3000, 400});
  beyond.AddComponent<Image>().color = Color::Hex(kPlum);
  scene.Start();
  renderer.Draw(scene);
  const Rect content = renderer.CurrentViewport().Content();
  // The 1920 x 1080 canvas fits a 400-pixel width at 400 * 1080 / 1920 = 225 rows, which leaves
  // 175 rows for the bars.
  EXPECT_NEAR(content.h, 225, 0.01);
  EXPECT_TRUE(Near(target.PixelAt(200, 10), 0x000000));
  EXPECT_TRUE(Near(target.PixelAt(200, 390), 0x000000));
  EXPECT_TRUE(Near(target.PixelAt(200, 200), kSea));
  // Five pixels below the content's top the plum strip must show, and two above it the bar must be
  // black; together they place the cut at the content's edge.
  EXPECT_TRUE(Near(target.PixelAt(200, int(content.y) + 5), kPlum));
  EXPECT_TRUE(Near(target.PixelAt(200, int(content.y) - 2), 0x000000));
}

}  // namespace
}  // namespace kt
