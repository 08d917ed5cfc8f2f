#pragma once
// The parts of the content folder beside the parking levels that
// curbster-levelcheck proves too: the vehicle file, and each ring course
// driven through its rings by the autopilot. Each prints one line per file
// (and one per problem) and returns how many files have problems.

namespace levelcheck {

int CheckVehicles();
int CheckRingCourses();

}  // namespace levelcheck
