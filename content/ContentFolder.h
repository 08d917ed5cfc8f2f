#pragma once
// Where the game reads what a designer edits: scene files, the vehicle file,
// level files, sounds. CURBSTER_CONTENT names another folder (a designer's
// working copy); otherwise an installed game reads share/curbster/content
// beside its bin/ folder, and a game run from the build tree reads the
// folder the build was made from.

#include <filesystem>

namespace content {

std::filesystem::path ContentFolder();

}  // namespace content
