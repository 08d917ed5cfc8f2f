#pragma once
// Scene 2, where every parking level, taxi ride and free drive is played.

namespace engine {
class Scene;
}

namespace content {

struct DrivingScene {
  static void Build(engine::Scene& s);
};

}  // namespace content
