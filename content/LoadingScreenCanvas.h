#pragma once

namespace engine {
class Resources;
}

namespace content {

// The "loading screen canvas" template: a full-screen card with a progress
// bar, drawn above every other canvas.
void RegisterLoadingScreenCanvas(engine::Resources& r);

}  // namespace content
