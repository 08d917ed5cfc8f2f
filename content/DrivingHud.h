#pragma once
// The driving scene's interface on the object tagged "Canves": the driving
// display, the three steering control sets, the gear selector, the pedals and
// buttons, the start layer, crash indicators and the popup slots.

#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Scene;
class Slider;
class Text;
}  // namespace engine

namespace content {

struct DrivingHud {
  engine::GameObject* root = nullptr;  // "Canves"
  // Display.
  engine::Text* speedText = nullptr;
  engine::Text* gearText = nullptr;
  engine::Image* rpmMeter = nullptr;
  engine::Image* boostMeter = nullptr;
  engine::GameObject* needle = nullptr;
  engine::Text* camLabel = nullptr;
  engine::Text* propertySetterText = nullptr;
  engine::Text* stuntText = nullptr;
  engine::Text* scoreText = nullptr;
  engine::Image* waitTime = nullptr;
  // Controls.
  engine::GameObject* wheelSet = nullptr;
  engine::GameObject* buttonSet = nullptr;
  engine::GameObject* tiltSet = nullptr;
  engine::Button* tiltMode = nullptr;
  engine::Button* buttonMode = nullptr;
  engine::Button* wheelMode = nullptr;
  engine::Slider* gearSelector = nullptr;
  engine::GameObject* gearSelectorObject = nullptr;
  std::vector<engine::Text*> gearLabels;
  engine::Slider* throttle = nullptr;
  engine::Slider* steeringWheel = nullptr;
  engine::Button* steerLeft = nullptr;
  engine::Button* steerRight = nullptr;
  engine::Button* brake = nullptr;
  engine::Button* handbrake = nullptr;
  engine::Button* boost = nullptr;
  engine::Button* repair = nullptr;
  engine::Button* pause = nullptr;
  engine::Button* camera = nullptr;
  engine::Button* soundOn = nullptr;
  engine::Button* soundOff = nullptr;
  engine::GameObject* parkButton = nullptr;
  engine::GameObject* startLayer = nullptr;
  engine::Button* startButton = nullptr;
  std::vector<engine::GameObject*> crashIndicators;
  // Popups.
  engine::GameObject* levelComplete = nullptr;
  std::vector<engine::GameObject*> completeStars;
  engine::Button* completeRestart = nullptr;
  engine::Button* completeHome = nullptr;
  engine::Button* completeNext = nullptr;
  engine::GameObject* levelFail = nullptr;
  engine::Button* failRestart = nullptr;
  engine::Button* failHome = nullptr;
  engine::Button* failSkip = nullptr;
  engine::GameObject* skipPanel = nullptr;
  engine::Button* skipWithStars = nullptr;
  engine::Button* skipWithVideo = nullptr;
  engine::GameObject* pausePanel = nullptr;  // its behaviour comes with the pause work

  static DrivingHud Build(engine::Scene& s);
};

}  // namespace content
