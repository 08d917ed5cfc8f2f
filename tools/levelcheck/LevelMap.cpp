/*
 * Collects a level's shapes and paths as plain world positions while it is played, and turns them
 * into pixels only at the end. Begin must come first, since it classifies the boxes and opens the
 * tracks that Sample then extends; Write reads the result without changing it. What was copied at
 * the start stays on the map even if its object later disappears, while moving pieces and the car
 * are followed through references that may become empty. Painting has no blending, so the order of
 * drawing decides what stays visible.
 */
#include "tools/levelcheck/LevelMap.h"

#include <algorithm>
#include <cmath>

#include "game/levels/IdealCar.h"
#include "game/levels/LevelSolution.h"
#include "game/levels/ParkingPosition.h"
#include "game/levels/VehicleCollision.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/PngCodec.h"

namespace levelcheck {

using engine::Vec3;

namespace {

struct Rgb {
  uint8_t r, g, b;
};
constexpr Rgb kGround{58, 61, 66}, kWall{200, 198, 190}, kFatal{230, 57, 70}, kTrigger{120, 160, 200},
    kMoving{255, 150, 30}, kBay{245, 197, 24}, kCar{90, 110, 150}, kTrack{255, 230, 90}, kForward{80, 160, 255},
    kBackward{230, 80, 230}, kDriven{90, 220, 110}, kStar{255, 215, 0}, kProp{245, 245, 245};

// What the level's prop markers place, by template name.
constexpr std::string_view kPropNames[] = {"Cone",      "Bump",         "Ground Blocker",   "Wood",
                                           "Container", "Road Barrier", "Concrete Barrier", "Bus"};

class Canvas {
 public:
  Canvas(float minX, float minZ, float maxX, float maxZ, float scale)
      : minX_(minX), maxZ_(maxZ), scale_(scale) {
    // The extra pixel gives the far edge a place: 28 m at 6 pixels per metre spans 0 to 168, which
    // needs 169 pixels. The minimum of 1 keeps the image from being empty.
    image.width = std::max(1, static_cast<int>((maxX - minX) * scale) + 1);
    image.height = std::max(1, static_cast<int>((maxZ - minZ) * scale) + 1);
    image.pixels.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4, 255);
  }
  // World x grows to the right, world z upwards on the picture.
  float Px(Vec3 p) const { return (p.x - minX_) * scale_; }
  // Row 0 is the top of the image, so z is measured downwards from the largest z.
  float Py(Vec3 p) const { return (maxZ_ - p.z) * scale_; }

  // All drawing ends here, and pixels outside the image are dropped, so the shapes above it need
  // no clipping of their own.
  void Dot(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    uint8_t* px = &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
    px[0] = c.r, px[1] = c.g, px[2] = c.b, px[3] = 255;
  }
  void Fill(Rgb c) {
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) Dot(x, y, c);
  }
  // A convex quad, filled.
  void Quad(const Vec3* q, Rgb c) {
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (int i = 0; i < 4; ++i) {
      x0 = std::min(x0, Px(q[i])), x1 = std::max(x1, Px(q[i]));
      y0 = std::min(y0, Py(q[i])), y1 = std::max(y1, Py(q[i]));
    }
    for (int y = static_cast<int>(y0); y <= static_cast<int>(y1) + 1; ++y)
      for (int x = static_cast<int>(x0); x <= static_cast<int>(x1) + 1; ++x) {
        // A pixel is inside when its centre lies on the same side of all four edges, so corners
        // may run in either direction; a centre exactly on an edge favours neither side. For the
        // pixel square (0,0), (10,0), (10,10), (0,10), the centre (2.5, 3.5) gives 35, 75, 65 and
        // 25: inside. The centre (12.5, 3.5) gives 35, then -25: outside.
        int sign = 0;
        bool inside = true;
        for (int i = 0; i < 4 && inside; ++i) {
          const Vec3 &a = q[i], &b = q[(i + 1) % 4];
          float cross = (Px(b) - Px(a)) * (static_cast<float>(y) + 0.5f - Py(a)) -
                        (Py(b) - Py(a)) * (static_cast<float>(x) + 0.5f - Px(a));
          int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
          if (s != 0 && sign != 0 && s != sign) inside = false;
          if (s != 0) sign = s;
        }
        if (inside) Dot(x, y, c);
      }
  }
  void Line(Vec3 a, Vec3 b, Rgb c, int width) {
    float dx = Px(b) - Px(a), dy = Py(b) - Py(a);
    // One step per pixel along the longer axis leaves no gaps. The minimum of 1 avoids dividing by
    // zero when both ends coincide.
    int steps = std::max(1, static_cast<int>(std::max(std::fabs(dx), std::fabs(dy))));
    for (int i = 0; i <= steps; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(steps);
      int x = static_cast<int>(Px(a) + dx * t), y = static_cast<int>(Py(a) + dy * t);
      // Integer division makes width 1 a single pixel and width 3 a block of 3 by 3; an even width
      // such as 2 also covers three.
      for (int oy = -width / 2; oy <= width / 2; ++oy)
        for (int ox = -width / 2; ox <= width / 2; ++ox) Dot(x + ox, y + oy, c);
    }
  }
  void Outline(const Vec3* q, Rgb c) {
    for (int i = 0; i < 4; ++i) Line(q[i], q[(i + 1) % 4], c, 1);
  }
  void Disc(Vec3 at, float radiusPx, Rgb c) {
    int r = static_cast<int>(radiusPx);
    for (int y = -r; y <= r; ++y)
      for (int x = -r; x <= r; ++x)
        if (x * x + y * y <= r * r) Dot(static_cast<int>(Px(at)) + x, static_cast<int>(Py(at)) + y, c);
  }

  engine::RgbaImage image;

 private:
  float minX_, maxZ_, scale_;
};

// Writes four corners to `out`, in order around the box, because Quad and Outline join each corner
// to the next. The object's transform is applied, so a turned box is drawn turned.
void Footprint(const engine::Transform& t, Vec3 centre, Vec3 size, Vec3* out) {
  const float sx[4] = {-1, 1, 1, -1}, sz[4] = {-1, -1, 1, 1};
  for (int i = 0; i < 4; ++i)
    out[i] = t.TransformPoint(centre + Vec3{sx[i] * size.x / 2, 0, sz[i] * size.z / 2});
}

}  // namespace

void LevelMap::AddBoxes(engine::GameObject& under, Kind kind) {
  std::vector<engine::BoxCollider*> boxes;
  under.GetComponentsInChildren(boxes);
  for (engine::BoxCollider* b : boxes) {
    engine::GameObject& o = b->gameObject();
    Shape s{kind, {}};
    Footprint(o.transform(), b->center(), b->size(), s.corners);
    shapes_.push_back(s);
  }
}

void LevelMap::Begin(engine::Engine& e, engine::GameObject& root, engine::GameObject* car) {
  // Without a car the reference stays empty and no driven path is recorded.
  if (car) car_ = engine::Ref<engine::GameObject>(*car);
  std::vector<engine::BoxCollider*> boxes;
  root.GetComponentsInChildren(boxes);
  for (engine::BoxCollider* b : boxes) {
    engine::GameObject& o = b->gameObject();
    Shape s{Kind::Moving, {}};
    // The first match wins: a trigger that is also fatal is drawn as a trigger. A wall must be a
    // direct child of the root, so a "Wall 3" nested deeper stays Moving.
    if (b->isTrigger()) s.kind = Kind::Trigger;
    else if (o.GetComponent<game::VehicleCollision>()) s.kind = Kind::Fatal;
    else if (o.name().rfind("Wall ", 0) == 0 && o.parent() == &root) s.kind = Kind::Wall;
    Footprint(o.transform(), b->center(), b->size(), s.corners);
    shapes_.push_back(s);
    // The first point is the starting position, from which Write measures whether the piece moved.
    if (s.kind == Kind::Moving || s.kind == Kind::Trigger) tracks_.push_back({engine::Ref<engine::GameObject>(o), {o.transform().position()}});
  }
  std::vector<engine::GameObject*> placed;
  e.ForEachActiveObject([&](engine::GameObject& o) {
    if (!o.parent()) placed.push_back(&o);
    return true;
  });
  for (engine::GameObject* o : placed) {
    if (o->GetComponent<game::IdealCar>()) AddBoxes(*o, Kind::Car);
    for (std::string_view n : kPropNames)
      if (o->name() == n) AddBoxes(*o, Kind::Prop);
  }
  // The bay is centred on the sensor's parent, not on the sensor. It goes to the front of the list
  // so that it is painted first and cannot cover a car or obstacle standing on it.
  if (auto* sensor = e.FindObjectOfType<game::ParkingPosition>(); sensor && sensor->gameObject().parent()) {
    Shape bay{Kind::Bay, {}};
    Footprint(sensor->gameObject().parent()->transform(), {}, {3.5f, 0, 6}, bay.corners);  // the painted bay, m
    shapes_.insert(shapes_.begin(), bay);
  }
  if (auto* solution = root.GetComponent<game::LevelSolution>())
    for (const auto& w : solution->path) {
      solution_.push_back(w.at);
      reverse_.push_back(w.reverse);
    }
  // The position is copied now, so the star is drawn even if it is gone by the end of the drive.
  if (engine::GameObject* star = root.FindChild("Star Holder/Star")) {
    star_ = star->transform().position();
    hasStar_ = true;
  }
  // Gives the car's path its first point before anything moves.
  Sample();
}

void LevelMap::Sample() {
  // Pieces may remove themselves (a knocked pole): a track ends with its object.
  for (Track& t : tracks_)
    if (engine::GameObject* o = t.object.get()) t.points.push_back(o->transform().position());
  if (engine::GameObject* car = car_.get()) carPath_.push_back(car->transform().position());
}

bool LevelMap::Write(const std::filesystem::path& file, std::string& error) const {
  // The bounds start inside out, so the first point sets all four. If they are still inverted
  // afterwards, there was no shape and no solution point. Tracks and the car's path do not widen
  // them; whatever runs past the margin is cut off.
  float minX = 1e9f, minZ = 1e9f, maxX = -1e9f, maxZ = -1e9f;
  auto grow = [&](Vec3 p) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
  };
  for (const Shape& s : shapes_)
    for (const Vec3& c : s.corners) grow(c);
  for (Vec3 p : solution_) grow(p);
  if (minX > maxX) {
    error = "the level has nothing to draw";
    return false;
  }
  constexpr float kMargin = 4;  // metres around the course
  Canvas c(minX - kMargin, minZ - kMargin, maxX + kMargin, maxZ + kMargin, kPixelsPerMetre);
  c.Fill(kGround);
  for (const Shape& s : shapes_) {
    switch (s.kind) {
      case Kind::Bay: c.Quad(s.corners, kBay); break;
      case Kind::Wall: c.Quad(s.corners, kWall); break;
      case Kind::Fatal: c.Quad(s.corners, kFatal); break;
      case Kind::Car: c.Quad(s.corners, kCar); break;
      case Kind::Prop: c.Quad(s.corners, kProp); break;
      case Kind::Moving: c.Quad(s.corners, kMoving); break;
      case Kind::Trigger: c.Outline(s.corners, kTrigger); break;
    }
  }
  for (const Track& t : tracks_) {
    bool moved = false;
    // Any point more than 0.3 m from the start counts, so a piece that swings out and returns to
    // its place still gets its line, while small jitter does not.
    for (Vec3 p : t.points) moved = moved || engine::Distance(p, t.points.front()) > 0.3f;
    if (!moved) continue;
    for (size_t i = 1; i < t.points.size(); ++i) c.Line(t.points[i - 1], t.points[i], kTrack, 1);
  }
  // The driven path is three pixels wide and goes under the one-pixel solution, so both show where
  // they coincide.
  for (size_t i = 1; i < carPath_.size(); ++i) c.Line(carPath_[i - 1], carPath_[i], kDriven, 3);
  // The flag at i colours the stretch that ends at point i.
  for (size_t i = 1; i < solution_.size(); ++i) c.Line(solution_[i - 1], solution_[i], reverse_[i] ? kBackward : kForward, 1);
  // Radii are cut to whole pixels: 0.8 m becomes 4.8 and is drawn as 4. The later disc marks the
  // start of the solution.
  if (hasStar_) c.Disc(star_, 0.8f * kPixelsPerMetre, kStar);
  if (!solution_.empty()) c.Disc(solution_.front(), 0.5f * kPixelsPerMetre, kDriven);
  return engine::WritePng(c.image, file, error);
}

}  // namespace levelcheck
