/*
 * Finds the graphic under a point and presses the control it belongs to. Active graphics are
 * collected bottom first, searched from the top, and the hit is climbed to the nearest Selectable.
 * Press starts from a known object and first proves through Reach that a pointer at its centre
 * would arrive there, while PressAt starts from the point; both end in Activate. Each refusal
 * carries an outcome and a text naming the object by its path.
 */
#include "platform/ui/UiHitTester.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiPath.h"

namespace engine {

std::string_view PressOutcomeName(PressOutcome o) {
  switch (o) {
    case PressOutcome::Pressed: return "pressed";
    case PressOutcome::Inactive: return "inactive";
    case PressOutcome::NotAControl: return "not a control";
    case PressOutcome::NotInteractable: return "not interactable";
    case PressOutcome::Covered: return "covered";
    case PressOutcome::NothingHit: return "nothing hit";
    case PressOutcome::Refused: return "refused";
  }
  // Reached only by a value outside the enumerators. With no default case, compilers can warn when
  // a new outcome lacks a name.
  return "?";
}

// The service is looked up once, here: later changes to the provided screen are seen through the
// pointer, but a screen provided after construction is not. With none, the default size in
// `fixed_` is used.
UiHitTester::UiHitTester(Engine& engine) : engine_(engine), provided_(engine.services().Get<UiScreen>()) {}
UiHitTester::UiHitTester(Engine& engine, UiScreen screen) : engine_(engine), fixed_(screen) {}

// A disabled canvas above counts as well, so a canvas nested in it does not become a root and get
// drawn on its own.
static bool HasCanvasAbove(const GameObject& o) {
  for (const GameObject* p = o.parent(); p; p = p->parent())
    if (p->GetComponent<Canvas>()) return true;
  return false;
}

// Checking activeSelf is enough, since the walk starts at an active canvas and never enters an
// inactive object. A nested canvas is drawn at its place in the hierarchy; its sortingOrder is not
// consulted.
static void CollectDrawn(const GameObject& o, std::vector<Graphic*>& out) {
  if (!o.activeSelf()) return;
  if (const Canvas* c = o.GetComponent<Canvas>(); c && !c->isActiveAndEnabled()) return;
  for (const auto& comp : o.components())
    if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->isActiveAndEnabled()) out.push_back(g);
  for (size_t i = 0; i < o.childCount(); ++i) CollectDrawn(*o.child(i), out);
}

std::vector<Graphic*> UiHitTester::GraphicsInDrawOrder() const {
  std::vector<Canvas*> roots;
  engine_.ForEachObject([&](GameObject& o) {
    if (Canvas* c = o.GetComponent<Canvas>(); c && c->isActiveAndEnabled() && !HasCanvasAbove(o))
      roots.push_back(c);
    return true;
  });
  // Stable, so equal orders keep the hierarchy order ForEachObject gave.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  std::vector<Graphic*> out;
  for (const Canvas* c : roots) CollectDrawn(c->gameObject(), out);
  return out;
}

Graphic* UiHitTester::Raycast(Vec2 point) const {
  // Rects reach past the screen edges; the pointer cannot.
  const UiScreen sc = screen();
  if (!Canvas::ScreenRect(sc).Contains(point)) return nullptr;
  std::vector<Graphic*> drawn = GraphicsInDrawOrder();
  // Walks from the top down, so the first match is the one seen. Graphics without raycastTarget
  // are looked through.
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
    if ((*it)->raycastTarget() && (*it)->ScreenRect(sc).Contains(point)) return *it;
  return nullptr;
}

Selectable* UiHitTester::SelectableAt(Vec2 point) const {
  Graphic* hit = Raycast(point);
  return hit ? hit->gameObject().GetComponentInParent<Selectable>() : nullptr;
}

static std::string Quoted(const GameObject& o) { return "'" + UiPathOf(o) + "'"; }

static std::string PointText(Vec2 p) {
  char buf[64];
  // %g drops trailing zeros, so a centre prints as (640, 360).
  std::snprintf(buf, sizeof buf, "(%g, %g)", static_cast<double>(p.x), static_cast<double>(p.y));
  return buf;
}

static std::string ControlText(const Selectable& s) {
  return "the " + std::string(s.typeName()) + " on " + Quoted(s.gameObject());
}

// Checks shared by both kinds of press, after the control has been found.
static bool Usable(const Selectable& s, PressResult& why) {
  // `why` is written only on refusal, and being disabled is reported ahead of not being
  // interactable.
  if (!s.isActiveAndEnabled()) {
    why = {PressOutcome::Inactive, ControlText(s) + " is disabled"};
    return false;
  }
  if (!s.interactable()) {
    why = {PressOutcome::NotInteractable, ControlText(s) + " is not interactable"};
    return false;
  }
  return true;
}

static PressResult Activate(Selectable& s, Vec2 point, const UiScreen& screen) {
  // Both texts are built before the press, because its listeners may destroy the control and `s`
  // must not be read afterwards.
  PressResult refused{PressOutcome::Refused, ControlText(s) + " is already handling a press"};
  PressResult done{PressOutcome::Pressed, "pressed " + ControlText(s)};
  if (auto* b = dynamic_cast<Button*>(&s)) return b->Click() ? done : refused;
  if (auto* t = dynamic_cast<Toggle*>(&s)) return t->Flip() ? done : refused;
  if (auto* sl = dynamic_cast<Slider*>(&s)) {
    // Asked beforehand because, unlike Click and Flip, the slider call below gives no result that
    // is used here.
    if (sl->onValueChanged.firing()) return refused;
    // Pressing where the handle already is counts as a press too.
    sl->SetFromPoint(point, RectTransform::ScreenRectOf(sl->gameObject(), screen));
    return done;
  }
  return {PressOutcome::NotAControl, ControlText(s) + " has nothing to press"};
}

PressResult UiHitTester::Press(GameObject& control) const {
  if (!control.activeInHierarchy()) return {PressOutcome::Inactive, Quoted(control) + " is inactive in the hierarchy"};
  // A Button wins over a Toggle on the same object. A Slider alone is answered with NotAControl;
  // PressAt handles sliders.
  Selectable* s = control.GetComponent<Button>();
  if (!s) s = control.GetComponent<Toggle>();
  if (!s) return {PressOutcome::NotAControl, Quoted(control) + " has no Button or Toggle to press"};
  Vec2 centre;
  PressResult reach = Reach(*s, centre);
  if (!reach.pressed()) return reach;
  return Activate(*s, centre, screen());
}

// Presses nothing: Pressed here means only that a pointer would arrive. `centre` is set on success
// alone.
PressResult UiHitTester::Reach(const Selectable& s, Vec2& centre) const {
  const GameObject& control = s.gameObject();
  if (!control.activeInHierarchy()) return {PressOutcome::Inactive, Quoted(control) + " is inactive in the hierarchy"};
  PressResult why;
  if (!Usable(s, why)) return why;
  Vec2 at = RectTransform::ScreenRectOf(control, screen()).center();
  Graphic* hit = Raycast(at);
  if (!hit)
    return {PressOutcome::NothingHit, "nothing takes the pointer at " + PointText(at) + ", the centre of " + Quoted(control)};
  // A hit on the control's own label or icon still reaches the control.
  Selectable* receiver = hit->gameObject().GetComponentInParent<Selectable>();
  // Compares objects, not components, so another Selectable on the same object still counts. A
  // smaller control nested over the centre counts as cover.
  if (!receiver || &receiver->gameObject() != &control)
    return {PressOutcome::Covered, Quoted(control) + " is covered at " + PointText(at) + " by " + Quoted(hit->gameObject())};
  centre = at;
  return {PressOutcome::Pressed, ControlText(s) + " is within reach"};
}

PressResult UiHitTester::PressAt(Vec2 point) const {
  Graphic* hit = Raycast(point);
  if (!hit) return {PressOutcome::NothingHit, "nothing takes the pointer at " + PointText(point)};
  Selectable* s = hit->gameObject().GetComponentInParent<Selectable>();
  if (!s)
    return {PressOutcome::NotAControl, Quoted(hit->gameObject()) + " at " + PointText(point) + " is not in a control"};
  PressResult why;
  // An unusable control still takes the pointer: the press is refused, not passed to what lies
  // beneath.
  if (!Usable(*s, why)) return why;
  return Activate(*s, point, screen());
}

}  // namespace engine
