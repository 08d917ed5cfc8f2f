#pragma once
// The road networks of content/roads/*.json, registered by name
// ("roads/city.json") for the traffic spawners of the scene files. Each is
// read the first time a scene asks for it; its mistakes go to the log as
// FILE:LINE lines and a file with any gives no network.

namespace engine {
class Engine;
}

namespace content {

void RegisterRoadFiles(engine::Engine& e);

}  // namespace content
