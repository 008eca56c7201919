/*
 * Fills a sprite's RGBA pixels from an image file or from a shape computed with distance
 * functions. A file is decoded as soon as the asset loads, while a generated shape only settles
 * its size and sets _unpainted; Paint draws it when Texture or PixelAt first needs pixels. Paint
 * hands pictogram names to DrawPictogram, which samples an outline at each pixel centre, and draws
 * circle, rounded and square itself. Rows run bottom up in files, painting and reading alike.
 */
#include "engine/ui/Sprite.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Coverage of the pixel centred at (x, y) by a rounded square of side n and corner radius r.
float RoundedCoverage(float x, float y, float n, float r) {
  // dx and dy are how far the point lies beyond the straight part of each side, so both exceed
  // zero only near a corner. With n 10 and r 3, the point (9.5, 5) gives dx 4.5 - 2 = 2.5 and dy
  // 0, and 3 - 2.5 + 0.5 = 1 is full cover.
  float dx = std::max(std::abs(x - n * 0.5f) - (n * 0.5f - r), 0.0f);
  float dy = std::max(std::abs(y - n * 0.5f) - (n * 0.5f - r), 0.0f);
  return std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
}

// The accent is the shape again at this fraction of the size, centred.
constexpr float kAccentScale = 0.55f;

std::uint8_t Byte(float v) {
  // The clamp keeps values outside 0 to 1 from wrapping in the cast; 0.5 becomes 127.5 and rounds
  // to 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// [Section] Pictograms: outlines as signed distances in units of the sprite's side (negative
// inside), so one description serves every size.

float BoxDistance(float x, float y, float x0, float y0, float x1, float y1, float r = 0) {
  const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
  // The box is shrunk by r here and the distance reduced by r at the end, so rounding the corners
  // leaves the sides at x0, y0, x1 and y1.
  const float dx = std::abs(x - cx) - ((x1 - x0) * 0.5f - r);
  const float dy = std::abs(y - cy) - ((y1 - y0) * 0.5f - r);
  const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
  // Outside, the first term is the distance to the shrunk box and the second is 0. Inside it is
  // the other way round, and the nearest side gives the negative depth.
  return outside + std::min(std::max(dx, dy), 0.0f) - r;
}

float CircleDistance(float x, float y, float cx, float cy, float r) {
  return std::hypot(x - cx, y - cy) - r;
}

// The shape and its accent detail at (x, y), y up.
struct Pictogram {
  float Shape;
  // Accent only recolours. Coverage comes from Shape alone, so a detail outside Shape stays
  // invisible; the functions below join such details into both.
  float Accent;
};

Pictogram Key(float x, float y) {
  // The smaller of two distances joins shapes, and the larger of one and a negated other cuts the
  // other out: here a hole of radius 0.09 from a disc of 0.22.
  const float ring =
      std::max(CircleDistance(x, y, 0.28f, 0.5f, 0.22f), -CircleDistance(x, y, 0.28f, 0.5f, 0.09f));
  const float shaft = BoxDistance(x, y, 0.44f, 0.45f, 0.94f, 0.56f, 0.02f);
  const float teeth = std::min(BoxDistance(x, y, 0.70f, 0.30f, 0.78f, 0.47f),
                               BoxDistance(x, y, 0.84f, 0.34f, 0.92f, 0.47f));
  return {std::min({ring, shaft, teeth}), CircleDistance(x, y, 0.21f, 0.58f, 0.035f)};
}

Pictogram Chest(float x, float y) {
  const float body = BoxDistance(x, y, 0.06f, 0.14f, 0.94f, 0.62f, 0.04f);
  const float lid = BoxDistance(x, y, 0.06f, 0.56f, 0.94f, 0.86f, 0.12f);
  const float band = BoxDistance(x, y, 0.06f, 0.56f, 0.94f, 0.64f);
  const float lock = BoxDistance(x, y, 0.43f, 0.40f, 0.57f, 0.62f, 0.03f);
  return {std::min(body, lid), std::min(band, lock)};
}

Pictogram OpenChest(float x, float y) {
  const float body = BoxDistance(x, y, 0.06f, 0.14f, 0.94f, 0.62f, 0.04f);
  const float lid = BoxDistance(x, y, 0.10f, 0.70f, 0.90f, 0.96f, 0.1f);
  const float inside = BoxDistance(x, y, 0.12f, 0.52f, 0.88f, 0.70f, 0.03f);
  return {std::min({body, lid, inside}), inside};
}

Pictogram Gift(float x, float y) {
  const float box = BoxDistance(x, y, 0.12f, 0.08f, 0.88f, 0.62f, 0.03f);
  const float lid = BoxDistance(x, y, 0.06f, 0.60f, 0.94f, 0.74f, 0.03f);
  const float bow = std::min(CircleDistance(x, y, 0.38f, 0.82f, 0.10f),
                             CircleDistance(x, y, 0.62f, 0.82f, 0.10f));
  const float ribbon = std::min(BoxDistance(x, y, 0.44f, 0.08f, 0.56f, 0.74f),
                                BoxDistance(x, y, 0.06f, 0.64f, 0.94f, 0.70f));
  return {std::min({box, lid, bow}), std::min(ribbon, bow)};
}

// A five-pointed star pointing up, around (0.5, 0.5).
float StarDistance(float x, float y, float radius, float innerRatio) {
  const Vec2 k1(0.809017f, -0.587785f), k2(-k1.x, k1.y);
  Vec2 p(std::abs(x - 0.5f), y - 0.5f);
  // These folds mirror the point into the sector of the upper tip, so one edge is enough to
  // measure all ten.
  p -= 2.0f * std::max(glm::dot(k1, p), 0.0f) * k1;
  p -= 2.0f * std::max(glm::dot(k2, p), 0.0f) * k2;
  p.x = std::abs(p.x);
  p.y -= radius;
  const Vec2 ba = innerRatio * Vec2(-k1.y, k1.x) - Vec2(0, 1);
  const float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.0f, radius);
  // The sign of this cross product tells the side of the edge: negative is inside the star.
  const float side = p.y * ba.x - p.x * ba.y;
  return glm::length(p - ba * h) * (side < 0 ? -1.0f : 1.0f);
}

float SegmentDistance(float x, float y, Vec2 a, Vec2 b, float halfWidth) {
  const Vec2 p(x, y), ab = b - a;
  // Clamping t to the ends of the segment gives the stroke round caps. The points a and b must
  // differ, because their squared distance is the divisor.
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + t * ab)) - halfWidth;
}

// The part of a ring around `centre` to the right of `fromX`.
float RightArcDistance(float x, float y, Vec2 centre, float radius, float halfWidth, float fromX) {
  const float ring = std::abs(CircleDistance(x, y, centre.x, centre.y, radius)) - halfWidth;
  // The larger value keeps only what is in the ring and also right of fromX.
  return std::max(ring, fromX - x);
}

Pictogram Star(float x, float y) {
  return {StarDistance(x, y, 0.48f, 0.45f), StarDistance(x, y, 0.26f, 0.45f)};
}

float SpeakerBody(float x, float y) {
  const float box = BoxDistance(x, y, 0.10f, 0.37f, 0.30f, 0.63f, 0.02f);
  // t runs from 0 at x 0.26 to 1 at x 0.52, so the cone's half height grows from 0.13 to 0.36.
  const float t = std::clamp((x - 0.26f) / 0.26f, 0.0f, 1.0f);
  const float cone = std::max({0.26f - x, x - 0.52f, std::abs(y - 0.5f) - (0.13f + 0.23f * t)});
  return std::min(box, cone);
}

Pictogram Speaker(float x, float y) {
  const float waves = std::min(RightArcDistance(x, y, {0.44f, 0.5f}, 0.2f, 0.035f, 0.58f),
                               RightArcDistance(x, y, {0.44f, 0.5f}, 0.34f, 0.035f, 0.66f));
  return {std::min(SpeakerBody(x, y), waves), waves};
}

Pictogram SpeakerOff(float x, float y) {
  const float cross = std::min(SegmentDistance(x, y, {0.62f, 0.36f}, {0.88f, 0.64f}, 0.045f),
                               SegmentDistance(x, y, {0.62f, 0.64f}, {0.88f, 0.36f}, 0.045f));
  return {std::min(SpeakerBody(x, y), cross), cross};
}

// A phone with its screen cut out.
float PhoneBody(float x, float y) {
  const float body = BoxDistance(x, y, 0.33f, 0.12f, 0.67f, 0.88f, 0.07f);
  return std::max(body, -BoxDistance(x, y, 0.39f, 0.24f, 0.61f, 0.78f, 0.02f));
}

Pictogram Phone(float x, float y) {
  const float buzz = std::min({BoxDistance(x, y, 0.19f, 0.34f, 0.24f, 0.66f, 0.025f),
                               BoxDistance(x, y, 0.76f, 0.34f, 0.81f, 0.66f, 0.025f),
                               BoxDistance(x, y, 0.07f, 0.41f, 0.12f, 0.59f, 0.025f),
                               BoxDistance(x, y, 0.88f, 0.41f, 0.93f, 0.59f, 0.025f)});
  return {std::min(PhoneBody(x, y), buzz), buzz};
}

Pictogram PhoneOff(float x, float y) {
  const float slash = SegmentDistance(x, y, {0.16f, 0.12f}, {0.84f, 0.88f}, 0.05f);
  return {std::min(PhoneBody(x, y), slash), slash};
}

Pictogram Gear(float x, float y) {
  float teeth = 1;
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 0.785398f;
    const float c = std::cos(a), s = std::sin(a);
    // Turning the sample point back by a, in steps of an eighth of a turn, lets one unrotated box
    // on the right stand for all eight teeth.
    const float rx = (x - 0.5f) * c + (y - 0.5f) * s, ry = -(x - 0.5f) * s + (y - 0.5f) * c;
    teeth = std::min(teeth, BoxDistance(rx, ry, 0.24f, -0.07f, 0.46f, 0.07f, 0.02f));
  }
  const float wheel = std::min(CircleDistance(x, y, 0.5f, 0.5f, 0.32f), teeth);
  const float hole = CircleDistance(x, y, 0.5f, 0.5f, 0.13f);
  // An accent distance of 1 is far outside everywhere, so the accent colour never shows on this
  // shape.
  return {std::max(wheel, -hole), 1};
}

// Twelve wedges from the middle, each a little narrower than the gap beside it.
Pictogram Rays(float x, float y) {
  constexpr int kRays = 12;
  const float dx = x - 0.5f, dy = y - 0.5f, r = std::hypot(dx, dy);
  const float sector = 2 * math::Pi / kRays;
  // This is the angle to the middle of the nearest wedge. Twelve sectors are 30 degrees each, and
  // 0.21 of that makes a wedge 12.6 degrees wide beside a gap of 17.4.
  const float from = std::remainder(std::atan2(dy, dx), sector);
  // Multiplying by r turns the angle into a length, so the softened edge stays about one pixel
  // wide at any distance from the middle.
  const float wedge = r * (std::abs(from) - 0.21f * sector);
  return {std::max(wedge, r - 0.5f), 1};
}

// Rays fade out towards their tips, so turning them reads as light, not as a wheel.
void FadeTowardsRim(std::vector<std::uint8_t>& pixels, int n) {
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // r is 0 in the middle and 1 halfway along a side. Alpha is kept up to r 0.15 and falls to
      // 0.15 of its value at r 1.
      const float r = std::hypot((x + 0.5f) / n - 0.5f, (y + 0.5f) / n - 0.5f) * 2;
      std::uint8_t& a = pixels[(static_cast<std::size_t>(y) * n + x) * 4 + 3];
      a = Byte(a / 255.0f * std::clamp(1.15f - r, 0.0f, 1.0f));
    }
}

using PictogramFn = Pictogram (*)(float, float);

// RGBA rows bottom up of an n-pixel pictogram.
std::vector<std::uint8_t> DrawPictogram(PictogramFn pictogram, int n, const Color& color,
                                        const Color& accentColor) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(n) * n * 4, 0);
  const float pixel = 1.0f / static_cast<float>(n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const Pictogram p = pictogram((x + 0.5f) * pixel, (y + 0.5f) * pixel);
      // Distances are in sprite sides, so dividing by the pixel size gives pixels. A centre on the
      // outline is half covered, and one a quarter of a pixel inside gets 0.75.
      const float cover = std::clamp(0.5f - p.Shape / pixel, 0.0f, 1.0f);
      const float accent = accentColor.a > 0 ? std::clamp(0.5f - p.Accent / pixel, 0.0f, 1.0f) : 0;
      // The accent borrows the fill's alpha, so mixing changes only the colour; its own alpha sets
      // how strong the mix is.
      const Color c = Color::Lerp(color, {accentColor.r, accentColor.g, accentColor.b, color.a},
                                  accent * accentColor.a);
      std::uint8_t* out = &pixels[(static_cast<std::size_t>(y) * n + x) * 4];
      out[0] = Byte(c.r);
      out[1] = Byte(c.g);
      out[2] = Byte(c.b);
      out[3] = Byte(cover * c.a);
    }
  return pixels;
}

// Null means the name is no pictogram. PrepareShape and Paint both ask here, so they agree on
// which way a shape is drawn.
PictogramFn FindPictogram(const std::string& shape) {
  if (shape == "key") return Key;
  if (shape == "chest") return Chest;
  if (shape == "chest_open") return OpenChest;
  if (shape == "gift") return Gift;
  if (shape == "star") return Star;
  if (shape == "speaker") return Speaker;
  if (shape == "speaker_off") return SpeakerOff;
  if (shape == "phone") return Phone;
  if (shape == "phone_off") return PhoneOff;
  if (shape == "gear") return Gear;
  if (shape == "rays") return Rays;
  return nullptr;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Generated(const std::string& shape, int size, float radius) {
  auto sprite = std::make_shared<Sprite>();
  sprite->_shape = shape;
  sprite->_size = size;
  sprite->_radius = radius;
  sprite->PrepareShape();
  return sprite;
}

void Sprite::OnLoaded() {
  // A file wins when both a file and a shape are given.
  if (!_file.empty())
    ReadFile();
  else if (!_shape.empty())
    PrepareShape();
  else {
    Log::Error("Sprite " + Key() + ": needs \"file\" or \"shape\"; drawing plain white");
    _failed = true;
  }
}

void Sprite::ReadFile() {
  std::filesystem::path path(_file);
  if (path.is_relative()) path = AssetDatabase::PathOf(_file);
  int w = 0, h = 0, channels = 0;
  // Image files are decoded top row first; flipping gives the bottom-up order PixelAt counts in.
  // The setting is global to stb_image, so it is made before each load.
  stbi_set_flip_vertically_on_load(1);
  // The final 4 asks for RGBA whatever the file holds, which the copy below relies on for its
  // length.
  stbi_uc* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    Log::Error("Sprite " + Key() + ": cannot read image " + path.string() + " (" +
               stbi_failure_reason() + "); drawing plain white");
    _failed = true;
    return;
  }
  _pixels.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(pixels);
  _pixelSize = Vec2(w, h);
}

// Checks the shape and settles size and border now, so layout knows them; the pixels wait for
// the first draw or read, which a headless run never makes.
void Sprite::PrepareShape() {
  _unpainted = true;
  if (FindPictogram(_shape)) {
    // The limits differ by kind: a size of 4 becomes 8 for a pictogram but stays 4 for the plain
    // shapes below.
    const int side = std::clamp(_size, 8, 1024);
    _pixelSize = Vec2(side, side);
    return;
  }
  const int n = std::clamp(_size, 2, 1024);
  if (_shape != "circle" && _shape != "rounded" && _shape != "square") {
    Log::Error("Sprite " + Key() + ": unknown shape \"" + _shape +
               "\" (expected rounded, circle, square, key, chest, chest_open, gift or rays); "
               "making a square");
    // Storing the replacement name lets Paint take the square path without a check of its own.
    _shape = "square";
  }
  // The radius is held to half the side, as in Paint, so the border matches the drawn corners:
  // size 64 and radius 40 give a border of 32.
  if (_shape == "rounded" && !HasBorder()) _border = Vec4(std::clamp(_radius, 0.0f, n * 0.5f));
  _pixelSize = Vec2(n, n);
}

// Relies on PrepareShape having settled _pixelSize and _shape, and reads the colours as they are
// at this moment.
void Sprite::Paint() {
  _unpainted = false;
  if (PictogramFn pictogram = FindPictogram(_shape)) {
    const int side = static_cast<int>(_pixelSize.x);
    _pixels = DrawPictogram(pictogram, side, _color, _accent);
    if (pictogram == Rays) FadeTowardsRim(_pixels, side);
    return;
  }
  const int n = static_cast<int>(_pixelSize.x);
  float half = n * 0.5f;
  float r = 0;
  if (_shape == "circle")
    r = half;
  else if (_shape == "rounded")
    r = std::clamp(_radius, 0.0f, half);
  _pixels.assign(static_cast<std::size_t>(n) * n * 4, 255);
  // Squares get half a pixel of rounding so their edges stay crisp but anti-aliased.
  const float outer = std::max(r, 0.5f);
  // With n 64 the accent copy is 35.2 wide and starts at 14.4. Subtracting that offset from the
  // sample point fits it to RoundedCoverage, which expects a square starting at 0.
  const float inner = n * kAccentScale, offset = (n - inner) * 0.5f;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      const float cover = RoundedCoverage(px, py, static_cast<float>(n), outer);
      Color c = _color;
      if (_accent.a > 0) {
        const float a =
            RoundedCoverage(px - offset, py - offset, inner, std::max(outer * kAccentScale, 0.5f));
        c = Color::Lerp(_color, {_accent.r, _accent.g, _accent.b, _color.a}, a * _accent.a);
      }
      std::uint8_t* out = &_pixels[(static_cast<std::size_t>(y) * n + x) * 4];
      out[0] = Byte(c.r);
      out[1] = Byte(c.g);
      out[2] = Byte(c.b);
      out[3] = Byte(cover * c.a);
    }
}

Color Sprite::PixelAt(int x, int y) {
  // Painting comes first so a read works before any draw. Positions outside the image, and images
  // that failed to load, read as transparent black.
  if (_unpainted) Paint();
  const int w = static_cast<int>(_pixelSize.x), h = static_cast<int>(_pixelSize.y);
  if (x < 0 || y < 0 || x >= w || y >= h || _pixels.empty()) return {0, 0, 0, 0};
  const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * w + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

TextureId Sprite::Texture() {
  // When the texture is not current it is created again from the kept pixels, without repainting
  // or rereading the file.
  if (_texture.Current()) return _texture.Id();
  if (_unpainted) Paint();
  if (_failed || _pixels.empty()) return 0;
  return _texture.Create(static_cast<int>(_pixelSize.x), static_cast<int>(_pixelSize.y),
                         _pixels.data());
}

}  // namespace engine
