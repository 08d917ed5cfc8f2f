#pragma once
// The scene-file half of the level validator: builds every scene of the
// game from the content folder, as the game does, and reports each problem
// its files have as "FILE:LINE: message".

namespace levelcheck {

// Prints one line per problem and a summary; returns how many problems.
int CheckScenes();

}  // namespace levelcheck
