/*
 * Lays out the driving scene's whole interface under one canvas object and hands back a struct of
 * pointers to the parts other code has to reach. Only the held controls are wired here: pressing
 * or releasing one runs a small function on the MobileInput found on the canvas object at that
 * moment. Click actions, meter values and the choice of steering set are left to the code that
 * receives the struct. Building comes first and wiring second, because the wiring dereferences the
 * finished pointers.
 */
#include "content/DrivingHud.h"

#include "content/UiStyle.h"
#include "game/ui/GamepadDriving.h"
#include "game/ui/MobileInput.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace content {

using engine::RectLayout;
using engine::UiBuilder;
using engine::Vec2;

namespace {

// Makes a hidden full-screen popup and returns its dim layer, not the panel. Build hangs the
// buttons on that layer, beside Panel and Title, so one SetActive on the returned object shows or
// hides everything. Offsets count from the centre with y growing downwards: the title at -180 sits
// in the upper part of the 600 high panel, which spans -300 to 300.
engine::GameObject& Popup(engine::GameObject& parent, const char* name, const char* title) {
  engine::Image& dim = UiBuilder::AddImage(parent, name, RectLayout::Stretch());
  dim.setColor(style::kDim);
  UiBuilder::AddImage(dim.gameObject(), "Panel", RectLayout::Centered({1000, 600})).setColor(style::kPanel);
  UiBuilder::AddText(dim.gameObject(), "Title", RectLayout::Centered({900, 120}, {0, -180}), title, 72)
      .setColor(style::kInk);
  dim.gameObject().SetActive(false);
  return dim.gameObject();
}

// Held controls act while a finger or the mouse is down on them. The HUD is
// built before the MobileInput it feeds joins the same object, so each
// handler finds it when it runs (a press, not a frame).
void OnHold(engine::Selectable& control, engine::GameObject& root, void (*down)(game::MobileInput&),
            void (*up)(game::MobileInput&)) {
  // The handlers run long after this call has returned, so they hold a handle that can be tested
  // instead of a bare reference. If the handle is empty, the object has no MobileInput, or the
  // control has no action for this event, the press does nothing.
  engine::Ref<engine::GameObject> hud(&root);
  auto call = [hud](void (*op)(game::MobileInput&)) {
    if (!op || !hud) return;
    if (auto* in = hud->GetComponent<game::MobileInput>()) op(*in);
  };
  // Both listeners take copies of the helper and of the function pointer, since the locals here
  // are gone by the time of a press.
  control.onPointerDown.AddListener([call, down] { call(down); });
  control.onPointerUp.AddListener([call, up] { call(up); });
}

// Needs every control it names to exist already, as the pointers are dereferenced unchecked.
// Handlers must not capture h: it is a local of Build, so they hold handles to the scene's objects
// instead.
void BindHoldControls(DrivingHud& h) {
  engine::GameObject& root = *h.root;
  // A press sends the full value and a release sends 0, with left as -1 and right as 1. The small
  // lambdas capture nothing, which is what lets them be passed as plain function pointers.
  OnHold(*h.steerLeft, root, [](game::MobileInput& in) { in.SetSteer(-1); }, [](game::MobileInput& in) { in.SetSteer(0); });
  OnHold(*h.steerRight, root, [](game::MobileInput& in) { in.SetSteer(1); }, [](game::MobileInput& in) { in.SetSteer(0); });
  OnHold(*h.brake, root, [](game::MobileInput& in) { in.SetBrakeOnly(1); },
         [](game::MobileInput& in) { in.SetBrakeOnly(0); });
  OnHold(*h.handbrake, root, [](game::MobileInput& in) { in.SetEbrake(1); },
         [](game::MobileInput& in) { in.SetEbrake(0); });
  OnHold(*h.boost, root, [](game::MobileInput& in) { in.SetBoost(true); },
         [](game::MobileInput& in) { in.SetBoost(false); });
  // The throttle slider is the pedal: where it is touched sets the throttle
  // (its value change), letting go springs it back to 0.
  OnHold(*h.throttle, root, nullptr, [](game::MobileInput& in) { in.NeutralGear(); });
  // The wheel springs back to centre when let go.
  engine::Ref<engine::Slider> wheel(h.steeringWheel);
  // Not done through OnHold, because it acts on the slider itself and not on MobileInput. 0 is the
  // middle of the -1 to 1 range the wheel is built with.
  h.steeringWheel->onPointerUp.AddListener([wheel] {
    if (wheel) wheel->SetValue(0);
  });
}

}  // namespace

// Returns the struct by value. It holds plain pointers to objects that belong to the scene and
// frees nothing, so a copy is cheap but must not be used after those objects are gone.
DrivingHud DrivingHud::Build(engine::Scene& s) {
  DrivingHud h;
  engine::GameObject& root = UiBuilder::CreateCanvas(s, "Canves", 0);
  // The name and the tag are set separately and share this spelling, so a lookup by either one
  // depends on it staying as it is.
  root.setTag("Canves");
  h.root = &root;

  // Display, top of the screen.
  engine::GameObject& display = UiBuilder::CreateChild(root, "Display", RectLayout::Stretch());
  h.speedText = &UiBuilder::AddText(display, "Speed", RectLayout::Pinned({0.5f, 1}, {300, 120}, {0, -40}), "0", 96);
  h.gearText = &UiBuilder::AddText(display, "Gear", RectLayout::Pinned({0.5f, 1}, {400, 60}, {0, -160}), "Gear: N", 40);
  h.rpmMeter = &UiBuilder::AddImage(display, "RPM", RectLayout::Pinned({0.5f, 1}, {500, 24}, {0, -230}));
  h.rpmMeter->setFillMethod(engine::FillMethod::Horizontal);
  h.rpmMeter->setColor(style::kAccent);
  h.boostMeter = &UiBuilder::AddImage(display, "Boost Meter", RectLayout::Pinned({0.5f, 1}, {500, 16}, {0, -262}));
  h.boostMeter->setFillMethod(engine::FillMethod::Horizontal);
  h.needle = &UiBuilder::AddImage(display, "Needle", RectLayout::Pinned({0.5f, 1}, {12, 140}, {-260, -80})).gameObject();
  h.camLabel = &UiBuilder::AddText(display, "Camera Label", RectLayout::Pinned({1, 0}, {300, 60}, {-20, 140}), "CLASSIC", 32);
  h.propertySetterText =
      &UiBuilder::AddText(display, "Steering", RectLayout::Pinned({0, 0}, {400, 60}, {20, 140}), "Normal Steering", 32);
  h.stuntText = &UiBuilder::AddText(display, "Stunt", RectLayout::Centered({900, 100}, {0, -200}), "", 64);
  h.scoreText = &UiBuilder::AddText(display, "Score", RectLayout::Pinned({1, 0}, {400, 60}, {-20, 200}), "", 32);
  h.waitTime = &UiBuilder::AddImage(display, "Wait Time", RectLayout::Centered({400, 30}, {0, -300}));
  h.waitTime->setFillMethod(engine::FillMethod::Horizontal);
  // Emptied as well as hidden, so that the bar starts from nothing when it is first turned on.
  h.waitTime->setFillAmount(0);
  h.waitTime->gameObject().SetActive(false);
  for (int i = 0; i < 3; ++i) {
    auto& ind = UiBuilder::AddImage(display, "Crash " + std::to_string(i + 1),
                                    RectLayout::Pinned({0, 0}, {60, 60}, {20 + 70.f * static_cast<float>(i), 20}));
    ind.setColor({0.9f, 0.15f, 0.1f, 1});
    ind.gameObject().SetActive(false);
    // The list follows the numbers in the names: index 0 is Crash 1.
    h.crashIndicators.push_back(&ind.gameObject());
  }

  // Steering: three control sets, one shown at a time.
  engine::GameObject& controls = UiBuilder::CreateChild(root, "Controls", RectLayout::Stretch());
  // The three sets are pinned to the same corner with the same offset and so overlap. All are left
  // active here, and the code that uses the struct has to pick the one to show.
  h.wheelSet = &UiBuilder::CreateChild(controls, "Wheel", RectLayout::Pinned({0, 1}, {420, 420}, {40, -40}));
  h.steeringWheel = &UiBuilder::AddSlider(*h.wheelSet, "Steering Wheel", RectLayout::Stretch(), -1, 1, 0);
  // Relies on AddSlider putting an Image on the slider's own object, as the result is used without
  // a null check. The throttle and the gear selector below depend on the same thing.
  h.steeringWheel->gameObject().GetComponent<engine::Image>()->setColor(style::kControl);
  h.buttonSet = &UiBuilder::CreateChild(controls, "Buttons", RectLayout::Pinned({0, 1}, {460, 220}, {40, -40}));
  h.steerLeft = &UiBuilder::AddButton(*h.buttonSet, "Left", RectLayout::Pinned({0, 0.5f}, {200, 200}), "<");
  h.steerRight = &UiBuilder::AddButton(*h.buttonSet, "Right", RectLayout::Pinned({1, 0.5f}, {200, 200}), ">");
  h.tiltSet = &UiBuilder::CreateChild(controls, "Tilt", RectLayout::Pinned({0, 1}, {420, 120}, {40, -40}));
  UiBuilder::AddText(*h.tiltSet, "Hint", RectLayout::Stretch(), "Tilt to steer", 36);
  engine::GameObject& modes = UiBuilder::CreateChild(root, "Mode Buttons", RectLayout::Pinned({0, 0}, {560, 100}, {20, 220}));
  h.tiltMode = &UiBuilder::AddButton(modes, "Tilt", RectLayout::Pinned({0, 0}, {170, 90}), "Tilt");
  h.buttonMode = &UiBuilder::AddButton(modes, "Button", RectLayout::Pinned({0.5f, 0}, {170, 90}), "Buttons");
  h.wheelMode = &UiBuilder::AddButton(modes, "Wheel", RectLayout::Pinned({1, 0}, {170, 90}), "Wheel");

  // Gear selector (drive, park, reverse) and the throttle slider.
  h.gearSelectorObject = &UiBuilder::CreateChild(root, "Gear Selector", RectLayout::Pinned({1, 1}, {140, 420}, {-420, -40}));
  // The value is the gear: 0 is D, 1 is P and 2 is R, so the car starts in park. Whole numbers
  // keep the handle from resting between two gears.
  h.gearSelector = &UiBuilder::AddSlider(*h.gearSelectorObject, "Selector", RectLayout::Stretch(), 0, 2, 1);
  h.gearSelector->setWholeNumbers(true);
  h.gearSelector->setDirection(engine::SliderDirection::TopToBottom);  // D at the top, R at the bottom
  // The order must match the slider values, since gearLabels is indexed the same way. The labels
  // start at 40, 180 and 320, steps of 140 or a third of the selector's 420 height, so each 60
  // high label is centred on its third: 40 + 30 = 70, half of 140.
  const char* names[] = {"D", "P", "R"};
  for (int i = 0; i < 3; ++i)
    h.gearLabels.push_back(&UiBuilder::AddText(*h.gearSelectorObject, names[i],
                                               RectLayout::Pinned({0, 0}, {60, 60}, {-70, 40 + 140.f * static_cast<float>(i)}),
                                               names[i], 40));
  h.throttle = &UiBuilder::AddSlider(root, "Throttle", RectLayout::Pinned({1, 1}, {160, 420}, {-40, -40}), 0, 1, 0);
  h.throttle->setDirection(engine::SliderDirection::BottomToTop);
  h.throttle->gameObject().GetComponent<engine::Image>()->setColor(style::kAccent);
  h.gearSelector->gameObject().GetComponent<engine::Image>()->setColor(style::kControl);
  h.brake = &UiBuilder::AddButton(root, "Brake", RectLayout::Pinned({1, 1}, {180, 180}, {-230, -40}), "Brake");
  h.handbrake = &UiBuilder::AddButton(root, "Handbrake", RectLayout::Pinned({1, 1}, {180, 120}, {-230, -240}), "Handbrake");
  h.boost = &UiBuilder::AddButton(root, "Boost", RectLayout::Pinned({1, 1}, {180, 120}, {-580, -40}), "Boost");

  // Buttons along the top.
  h.pause = &UiBuilder::AddButton(root, "Pause", RectLayout::Pinned({0, 0}, {120, 120}, {20, 20}), "II");
  // The row runs leftwards from the right edge with gaps of 20: each offset is the one before it
  // less that button's width and 20. Repair at -20 and 160 wide puts Camera at -200, Camera puts
  // Sound On at -380, and Sound On, 120 wide, puts Sound Off at -520.
  h.repair = &UiBuilder::AddButton(root, "Repair", RectLayout::Pinned({1, 0}, {160, 100}, {-20, 20}), "Repair");
  h.camera = &UiBuilder::AddButton(root, "Camera", RectLayout::Pinned({1, 0}, {160, 100}, {-200, 20}), "Camera");
  h.soundOn = &UiBuilder::AddButton(root, "Sound On", RectLayout::Pinned({1, 0}, {120, 100}, {-380, 20}), "On");
  h.soundOff = &UiBuilder::AddButton(root, "Sound Off", RectLayout::Pinned({1, 0}, {120, 100}, {-520, 20}), "Off");

  engine::Button& park = UiBuilder::AddButton(root, "Park Button", RectLayout::Centered({400, 140}, {0, 250}), "PARK");
  // Only the object is kept, so code that wants the click has to get the Button from it.
  h.parkButton = &park.gameObject();
  h.parkButton->SetActive(false);

  // Made after the controls it covers and before the start button and the popups, which have to
  // stay usable above it.
  engine::Image& layer = UiBuilder::AddImage(root, "Start Layer", RectLayout::Stretch());
  layer.setColor({0, 0, 0, 0.5f});  // keeps the controls from being used before the engine runs
  h.startLayer = &layer.gameObject();
  h.startButton = &UiBuilder::AddButton(root, "Start Button", RectLayout::Centered({420, 180}, {0, 150}), "START");

  h.levelComplete = &Popup(root, "LevelComplete PopUp", "Parked!");
  for (int i = 0; i < 3; ++i) {
    // The stars stand at x -180, 0 and 180, so index 0 is the left one. They have their own hidden
    // state, so opening the popup shows none until they are turned on.
    auto& star = UiBuilder::AddImage(*h.levelComplete, "Star " + std::to_string(i + 1),
                                     RectLayout::Centered({140, 140}, {-180 + 180.f * static_cast<float>(i), -20}), "star");
    star.setColor(style::kAccent);
    star.gameObject().SetActive(false);
    h.completeStars.push_back(&star.gameObject());
  }
  // Three 260 wide buttons at steps of 300 leave gaps of 40 and reach from -430 to 430, inside the
  // 1000 wide panel. The fail popup uses the same row.
  h.completeRestart = &UiBuilder::AddButton(*h.levelComplete, "Restart", RectLayout::Centered({260, 110}, {-300, 200}), "Restart");
  h.completeHome = &UiBuilder::AddButton(*h.levelComplete, "Home", RectLayout::Centered({260, 110}, {0, 200}), "Home");
  h.completeNext = &UiBuilder::AddButton(*h.levelComplete, "Next", RectLayout::Centered({260, 110}, {300, 200}), "Next");

  h.levelFail = &Popup(root, "LevelFail PopUp", "Level failed");
  h.failRestart = &UiBuilder::AddButton(*h.levelFail, "Restart", RectLayout::Centered({260, 110}, {-300, 200}), "Restart");
  h.failHome = &UiBuilder::AddButton(*h.levelFail, "Home", RectLayout::Centered({260, 110}, {0, 200}), "Home");
  h.failSkip = &UiBuilder::AddButton(*h.levelFail, "Skip", RectLayout::Centered({260, 110}, {300, 200}), "Skip");
  h.skipPanel = &UiBuilder::AddImage(*h.levelFail, "Skip Panel", RectLayout::Centered({800, 300}, {0, 20})).gameObject();
  h.skipWithStars = &UiBuilder::AddButton(*h.skipPanel, "Use Stars", RectLayout::Centered({320, 110}, {-180, 60}), "10 Stars");
  h.skipWithVideo = &UiBuilder::AddButton(*h.skipPanel, "Watch Video", RectLayout::Centered({320, 110}, {180, 60}), "Watch Video");
  // Hidden separately from the popup around it, so showing the failure does not yet offer the ways
  // to skip.
  h.skipPanel->SetActive(false);
  h.pausePanel = &Popup(root, "Pause Panel", "Paused");

  BindHoldControls(h);
  // Beside the keyboard driving of the scene: a game controller drives the
  // same controls.
  root.AddComponent<game::GamepadDriving>();
  return h;
}

}  // namespace content
