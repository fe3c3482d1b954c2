// A run that fitted, repeated unchanged, fits. The machine answers a fixed
// total less what the allocator holds now, the total set so that the first
// run just passes its check (and 1 MiB beyond, which a first run leaves
// held once: the window's caches, the workers' first buffers): what the
// first run leaves held must come back as room for the second (the page's
// records and lists, the log's lines), whatever the second then finds
// there already. Only what a run keeps for an Undo that no later run lets
// go (page 10's overwrites, each run's added to the last's) is the
// second's to find beside it: the machine gives that much more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "pages/RunMemory.h"
#include "pages/files/Vol10Page.h"
#include "shell/AppWindows.h"
#include "shell/TfrmMain.h"
#include "tests/memory/RunShapes.h"
#include "tests/memory/ShapeChild.h"
#include "tests/support/HeldMemory.h"
#include "tests/support/MachineMemory.h"
#include "tests/support/MountNamespace.h"
#include "tests/support/TempDrive.h"

namespace {

using runshapes::RunShape;

constexpr std::int64_t kOnce = 1 << 20;

// Shapes whose repeat does not fit yet, and what it lacks.
const char* RepeatLacks(const std::string& name) {
    // Its first Undo lists what stays in the room of the run's records and
    // lists, which it lets go; the second, of what the first left, has none
    // to let go (2.4 MB more net here).
    if (name == "v10undoLeft") return "a second Undo of what the first left has no run's lists to let go";
    // Each undo that leaves its records adds their lines to the zoom, which
    // only the next run clears: 6.6 MB here (0.6 MB for page 06's).
    if (name == "v02undoLeft" || name == "v02undoWideLeft") return "what stays of each undo is added to the zoom again, which only a run clears";
    return nullptr;
}

// What page 10 keeps for its Undo that no run lets go: every run's
// overwrites and the working-copy names they hold, as copies of them take.
std::int64_t KeptForUndoByEveryRun() {
    const std::int64_t before = testsupport::HeldNow();
    const DEQ_WORKING_COPIES records = frmMain->Page10->Vol10OverwriteRecords;
    const WorkingCopies names = frmMain->Page10->Vol10WorkingNames;
    return testsupport::HeldNow() - before;
}

class RunRepeat : public ::testing::TestWithParam<RunShape> {};

// Each check as the child saw it: its net weight (what it weighed less its
// room) and the allocator's bytes held when the machine was asked.
struct Check {
    double net = 0, held = 0;
};

TEST_P(RunRepeat, ARunThatFittedFitsAgainUnchanged) {
    const RunShape& shape = GetParam();
    if (const char* lacks = RepeatLacks(shape.name)) GTEST_SKIP() << lacks;
    const testsupport::TempDrive drive('W');
    const std::string report = drive.nativePath("checks");
    const auto repeat = [&](runshapes::ShapeWindow& window) {
        std::ofstream out(report);
        std::optional<std::int64_t> total;
        int run = 1;
        // The weight and room are set before the machine is asked; a count
        // that asks before the run weighs finds the machine as it stands.
        // Each run's last check is its run's (its count's comes before).
        const testsupport::MachineMemory machine([&]() -> std::optional<std::uint64_t> {
            const std::int64_t held = testsupport::HeldNow();
            const double net = LastWeighedMemory().bytes - LastWeighedRoom();
            if (!total && LastWeighedMemory().bytes <= 0) return testsupport::kAmpleMemory;
            if (!total) total = held + static_cast<std::int64_t>(std::ceil(std::max(0.0, net))) + kOnce;
            if (LastWeighedMemory().bytes > 0) out << run << ' ' << net << ' ' << held << '\n' << std::flush;
            return static_cast<std::uint64_t>(std::max<std::int64_t>(0, *total - held));
        });
        for (; run <= 2; ++run) {
            ResetLastWeighed();
            shape.run(window);
            if (std::count(window.Boxes().begin(), window.Boxes().end(), "0458.") > 0) return run;
            if (run == 1 && total) {
                const std::int64_t kept = KeptForUndoByEveryRun();
                *total += kept;
                out << "0 " << kept << " 0\n" << std::flush;
            }
        }
        return 0;
    };
    const testsupport::MountChild child = runshapes::InShapeChild(drive, shape, (1L << shape.power) + 1, repeat);
    ASSERT_TRUE(child.mounted) << child.why;
    std::ifstream in(report);
    Check checks[3];  // [0]: what the first run kept for the Undo, in `net`
    int run = 0;
    for (Check c; in >> run >> c.net >> c.held;)
        if (run >= 0 && run <= 2) checks[run] = c;
    const Check &first = checks[1], &second = checks[2];
    const double kept = checks[0].net;
    if (second.held > 0)
        std::printf("%-20s first net %7.2f MB, then held %+7.2f MB (kept for the Undo %.2f MB), second net %7.2f MB\n",
                    shape.name, first.net / 1e6, (second.held - first.held) / 1e6, kept / 1e6, second.net / 1e6);
    else
        std::printf("%-20s first net %7.2f MB, the second did not weigh\n", shape.name, first.net / 1e6);
    ASSERT_NE(child.code, 1) << "the first run, at its edge, was refused";
    EXPECT_EQ(child.code, 0) << "the same run again was refused: it needed " << second.net << " beyond its room with "
                             << first.net + kept - (second.held - first.held) << " left";
}

// A run that fitted, undone exactly, fits again: what its records, lines and
// their showing took came back with its Undo, or is room for the run (the
// zoom's lines). The undo itself runs on an ample machine; the runs on the
// same fixed total as above, with 200,000 lines (a view that kept the
// layout of its cleared rows held 3.3 MB of them).
TEST(RunRepeatAfterUndo, ACreationThatFittedFitsAgainAfterItsExactUndo) {
    const auto& shapes = runshapes::Shapes();
    const auto shape = std::find_if(shapes.begin(), shapes.end(), [](const auto& s) { return s.name == std::string("v02runFiles"); });
    ASSERT_NE(shape, shapes.end());
    const testsupport::TempDrive drive('W');
    const std::string report = drive.nativePath("checks");
    const auto repeat = [&](runshapes::ShapeWindow& window) {
        std::ofstream out(report);
        std::optional<std::int64_t> total;
        bool undoing = false;
        ResetLastWeighed();
        const testsupport::MachineMemory machine([&]() -> std::optional<std::uint64_t> {
            if (undoing) return testsupport::kAmpleMemory;
            const std::int64_t held = testsupport::HeldNow();
            const double net = LastWeighedMemory().bytes - LastWeighedRoom();
            if (!total && LastWeighedMemory().bytes <= 0) return testsupport::kAmpleMemory;
            if (!total) total = held + static_cast<std::int64_t>(std::ceil(std::max(0.0, net))) + kOnce;
            out << net << ' ' << held << '\n' << std::flush;
            return static_cast<std::uint64_t>(std::max<std::int64_t>(0, *total - held));
        });
        for (int run = 1; run <= 2; ++run) {
            shape->run(window);
            if (std::count(window.Boxes().begin(), window.Boxes().end(), "0458.") > 0) return run;
            if (run == 2) break;
            undoing = true;
            window.Click("btnVol02Undo");
            undoing = false;
            if (!std::filesystem::is_empty(window.Native("T\\Dest"))) return 3;
        }
        return 0;
    };
    const testsupport::MountChild child = runshapes::InShapeChild(drive, *shape, (1L << 13) + 1, repeat);
    ASSERT_TRUE(child.mounted) << child.why;
    std::ifstream in(report);
    Check first, second;
    in >> first.net >> first.held >> second.net >> second.held;
    std::printf("first net %7.2f MB, after its undo held %+7.2f MB, second net %7.2f MB\n", first.net / 1e6,
                (second.held - first.held) / 1e6, second.net / 1e6);
    ASSERT_NE(child.code, 1) << "the first run, at its edge, was refused";
    ASSERT_NE(child.code, 3) << "the undo left entries";
    EXPECT_EQ(child.code, 0) << "the same run after its undo was refused: it needed " << second.net << " with "
                             << first.net - (second.held - first.held) << " left";
}

INSTANTIATE_TEST_SUITE_P(Shapes, RunRepeat, ::testing::ValuesIn(runshapes::Shapes()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
