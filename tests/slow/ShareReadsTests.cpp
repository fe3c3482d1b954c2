// What a run asks of a share between its count and its pool: each request
// waits the share's answer, so nothing the count already read is asked again.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "pages/files/Vol10Engine.h"
#include "tests/support/SlowShare.h"
#include "tests/support/TempDrive.h"

namespace {

// Page 10's weight reads the file system of its destinations once for
// all of them (they were opened by its count), not once each.
TEST(ShareReads, PageTensWeightAsksEachFileSystemOnce) {
    const testsupport::TempDrive drive('S');
    drive.WriteFile("Src\\a.txt", "a");
    drive.MakeFolder("Work");
    Vol10Inputs in;
    in.Sources = {drive.path("Src")};
    in.Masks = {"*.*"};
    in.WorkingDir = drive.path("Work");
    constexpr int kDestinations = 40;
    for (int i = 0; i < kDestinations; ++i) {
        drive.MakeFolder("D" + std::to_string(i));
        in.IncludeFolders.push_back(drive.path("D" + std::to_string(i)));
    }
    Vol10State state;
    const testsupport::SlowShare share(std::chrono::microseconds(1));
    ASSERT_TRUE(Vol10PrepareTotals(state, in, true, true));
    const int before = testsupport::SlowShare::FileSystemReads();
    Vol10MemoryNeed(state, in, false);
    // The pool's rule of workers (its first destination) and their file system.
    EXPECT_LE(testsupport::SlowShare::FileSystemReads() - before, 2);
}

}  // namespace
