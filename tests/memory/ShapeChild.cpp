/*
 * Builds the child the memory tests run in: the tmpfs and window come first, then arrange, then
 * body, in that order.
 */
#include "tests/memory/ShapeChild.h"

#include <sys/mount.h>

#include "tests/support/MachineMemory.h"

namespace runshapes {

testsupport::MountChild InShapeChild(const testsupport::TempDrive& drive, const RunShape& shape, long n,
                                     const std::function<int(ShapeWindow&)>& body, std::size_t longer) {
    return testsupport::InOwnMountNamespace([&] {
        drive.MakeFolder("T");
        if (mount("tmpfs", drive.nativePath("T").c_str(), "tmpfs", 0, "size=2g") != 0)
            testsupport::CannotMount("a tmpfs for the run");
        ShapeWindow window(drive.native(), drive.letter());
        // Set before arrange, so every path arrange makes already carries the extra characters.
        window.Lengthen(longer);
        {
            // Scoped to arrange alone, so body starts with no machine answer but the one it sets
            // itself.
            const testsupport::MachineMemory ample(testsupport::kAmpleMemory);
            shape.arrange(window, n);
        }
        return body(window);
    });
}

}  // namespace runshapes
