#pragma once
// The obstacle and prop templates a designer places in scene and level
// files: each is the shape, colliders and behaviour of one obstacle with
// working settings, tuned further through its behaviour's fields.
//
//   "Barrier Gate"   an arm that lifts while the car is in front of it
//   "Launch Pad"     a plate that rises and throws what is on it upward
//   "Sliding Wall"   a wall that slides to and fro on a timer
//   "Falling Box"    a hanging box that drops 3 s after a touch
//   "Pole"           a heavy pole that falls when knocked and goes
//   "Brick Wall"     a wall of 12 bricks that collapses when the car touches it
//   "Ramp"           a 0.4 m hump across a 4 m lane, driven over along its z
//   "Fan", "Hammer", "Spinner", "Spring Box", "Standing Figure" (its
//   "Ragdoll" falls in its place)

namespace engine {
class Resources;
}

namespace content {

void RegisterPropTemplates(engine::Resources& r);

}  // namespace content
