#pragma once
// The colour type moved to the core so materials and lights share it; this
// header keeps the UI's includes working.

#include "platform/core/Color.h"
