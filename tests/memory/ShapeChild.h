// A shape run in a child of the test: in a mount namespace of its own, on
// a tmpfs mounted at T of a drive of its own, the shape arranged in the
// real main window with memory ample, then `body` (the run, and what the
// test reads of it) with the window.
#pragma once

#include <cstddef>
#include <functional>

#include "tests/memory/RunShapes.h"
#include "tests/support/MountNamespace.h"
#include "tests/support/TempDrive.h"

namespace runshapes {

// `n` of the shape's largest kind of entry; every path below T `longer`
// characters longer. The child's code is `body`'s answer.
testsupport::MountChild InShapeChild(const testsupport::TempDrive& drive, const RunShape& shape, long n,
                                     const std::function<int(ShapeWindow&)>& body, std::size_t longer = 0);

}  // namespace runshapes
