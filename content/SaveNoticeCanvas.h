#pragma once

namespace engine {
class Resources;
}

namespace content {

// The "save notice canvas" template: a hidden banner at the top of the
// screen, above every scene's UI, that SaveNotice fills and shows.
void RegisterSaveNoticeCanvas(engine::Resources& r);

}  // namespace content
