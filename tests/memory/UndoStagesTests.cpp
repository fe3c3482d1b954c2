// An undo whose whole weight does not fit in what the machine gives goes
// in stages. The machine answers a fixed total less what the allocator
// holds now, the total set at the undo's check to three quarters of its
// weight (its fixed part and some of its records): an undo
// whose records all go ends, stage by stage, leaving nothing to undo; one
// whose records all stay stops with its box once the next part cannot fit,
// keeping the rest. Neither ever holds more than the total.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "pages/RunItems.h"
#include "pages/creation/Vol02Page.h"
#include "pages/RunMemory.h"
#include "tests/memory/RunShapes.h"
#include "tests/memory/ShapeChild.h"
#include "tests/support/HeldMemory.h"
#include "tests/support/MachineMemory.h"
#include "tests/support/MountNamespace.h"
#include "shell/TfrmMain.h"
#include "tests/support/TempDrive.h"

namespace {

struct StagedUndo {
    const char* shape;
    const char* made;  // the folder below the drive the run made its entries in
    bool stays;        // every record stays (the shape moved its folders away)
    long left = 0;     // the entries there after an undo that removed all it made
};

void PrintTo(const StagedUndo& c, std::ostream* out) { *out << c.shape; }

class UndoStages : public ::testing::TestWithParam<StagedUndo> {};

TEST_P(UndoStages, AnUndoLargerThanTheMachineGoesInStagesWithinIt) {
    const StagedUndo& c = GetParam();
    const auto& shapes = runshapes::Shapes();
    const auto shape = std::find_if(shapes.begin(), shapes.end(), [&](const auto& s) { return s.name == std::string(c.shape); });
    ASSERT_NE(shape, shapes.end());
    const testsupport::TempDrive drive('W');
    const std::string report = drive.nativePath("staged");
    const auto undo = [&](runshapes::ShapeWindow& window) {
        std::optional<std::int64_t> total;
        int asked = 0;
        ResetLastWeighed();
        const testsupport::MachineMemory machine([&]() -> std::optional<std::uint64_t> {
            if (LastWeighedMemory().bytes <= 0) return testsupport::kAmpleMemory;
            const std::int64_t held = testsupport::HeldNow();
            if (!total) {
                total = held + static_cast<std::int64_t>(LastWeighedMemory().bytes * 3 / 4);
                testsupport::ResetHeldPeak();
            }
            ++asked;
            return static_cast<std::uint64_t>(std::max<std::int64_t>(0, *total - held));
        });
        shape->run(window);
        long left = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(window.Native(c.made))) {
            (void)entry;
            ++left;
        }
        std::ofstream(report) << asked << ' ' << testsupport::HeldPeak() - total.value_or(0) << ' ' << left << ' '
                              << std::count(window.Boxes().begin(), window.Boxes().end(), "0458.");
        return 0;
    };
    const testsupport::MountChild child = runshapes::InShapeChild(drive, *shape, (1L << shape->power) + 1, undo);
    ASSERT_TRUE(child.mounted) << child.why;
    ASSERT_EQ(child.code, 0);
    int asked = 0, boxes = 0;
    double over = 0;
    long left = 0;
    std::ifstream(report) >> asked >> over >> left >> boxes;
    std::printf("%-14s asked %d times, peak %+.2f MB over the total, %ld entries left\n", c.shape, asked, over / 1e6,
                left);
    EXPECT_GT(asked, 2) << "the undo went in stages";
    EXPECT_LE(over, 0) << "it held more than the machine gave";
    EXPECT_EQ(boxes, c.stays ? 1 : 0) << "box 0458";
    if (!c.stays) {
        EXPECT_EQ(left, c.left) << "entries the undo left";
    }
}

// A run, and then its Undo, on one machine: it answers a fixed total less
// what the allocator holds, the total set at the run's check to what the
// allocator held then and the run's weight beyond its room (the least
// machine that lets the run run), or for a run that weighs nothing to the
// most the program held until its end. The Undo runs there, in stages where it
// must, holds no more than the total, and undoes all the run did.
struct RunThenUndo {
    const char* run;   // the shape of the run, or of the Undo of a run its arrange made
    const char* undo;  // its page's Undo button; none: the shape's arrange ran the run
    const char* made;  // the folder below the drive the run made its entries in
    long left;         // the entries there after the Undo
};

void PrintTo(const RunThenUndo& c, std::ostream* out) { *out << c.run; }

class UndoAfterItsRun : public ::testing::TestWithParam<RunThenUndo> {};

TEST_P(UndoAfterItsRun, RunsOnTheMachineItsRunRanOn) {
    const RunThenUndo& c = GetParam();
    const auto& shapes = runshapes::Shapes();
    const auto shape = std::find_if(shapes.begin(), shapes.end(), [&](const auto& s) { return s.name == std::string(c.run); });
    ASSERT_NE(shape, shapes.end());
    const testsupport::TempDrive drive('W');
    const std::string report = drive.nativePath("after");
    const auto runThenUndo = [&](runshapes::ShapeWindow& window) {
        std::optional<std::int64_t> total;
        std::int64_t kernel = 0;
        ResetLastWeighed();
        const testsupport::MachineMemory machine([&]() -> std::optional<std::uint64_t> {
            const RunMemoryNeed w = LastWeighedMemory();
            if (w.bytes <= 0) return testsupport::kAmpleMemory;
            const std::int64_t held = testsupport::HeldNow();
            if (!total) {
                total = held + static_cast<std::int64_t>(std::ceil(w.bytes - LastWeighedRoom()));
                kernel = static_cast<std::int64_t>(w.kernel);
                testsupport::ResetHeldPeak();
                return static_cast<std::uint64_t>(*total - held);
            }
            // What the kernel keeps of the run's entries on the tmpfs is
            // the machine's no more, and no allocator's.
            return static_cast<std::uint64_t>(std::max<std::int64_t>(0, *total - held - kernel));
        });
        std::size_t ranBoxes = 0;
        if (c.undo) {
            shape->run(window);
            ranBoxes = std::count(window.Boxes().begin(), window.Boxes().end(), "0458.");
        } else {
            // A run that weighs nothing ran on the least machine it fits in.
            total = testsupport::HeldPeak();
            testsupport::ResetHeldPeak();
        }
        c.undo ? window.Click(c.undo) : shape->run(window);
        long left = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(window.Native(c.made))) {
            (void)entry;
            ++left;
        }
        std::ofstream(report) << testsupport::HeldPeak() + kernel - total.value_or(0) << ' ' << left << ' ' << ranBoxes << ' '
                              << std::count(window.Boxes().begin(), window.Boxes().end(), "0458.");
        return 0;
    };
    const testsupport::MountChild child = runshapes::InShapeChild(drive, *shape, (1L << shape->power) + 1, runThenUndo);
    ASSERT_TRUE(child.mounted) << child.why;
    ASSERT_EQ(child.code, 0);
    double over = 0;
    long left = 0;
    int ranBoxes = 0, boxes = 0;
    std::ifstream(report) >> over >> left >> ranBoxes >> boxes;
    std::printf("%-14s peak %+.2f MB over the total, %ld entries left\n", c.run, over / 1e6, left);
    ASSERT_EQ(ranBoxes, 0) << "the run fits";
    EXPECT_EQ(boxes, 0) << "box 0458";
    EXPECT_LE(over, 0) << "it held more than the machine gave";
    EXPECT_EQ(left, c.left) << "entries the undo left";
}

// Renames go back: the folders and files stay, under their old names.
INSTANTIATE_TEST_SUITE_P(Shapes, UndoAfterItsRun,
                         ::testing::Values(RunThenUndo{"v06run", "btnVol06Undo", "T\\R", (1L << 14) + 1},
                                           RunThenUndo{"v06runSpread", "btnVol06Undo", "T\\R", 2 * ((1L << 12) + 1)},
                                           RunThenUndo{"v10copy", "btnVol10Undo", "T\\M", (1L << 8) + 1},
                                           RunThenUndo{"v12undo", nullptr, "T\\N", (1L << 14) + 1 + 16}),
                         [](const auto& info) { return std::string(info.param.run); });

// A stop comes when the machine has no room for the next part: the records
// it did not reach are kept as they lie, their paths not copied.
TEST(UndoStop, KeepsTheRecordsItDidNotReachWithoutCopyingTheirPaths) {
    const VEC_UNDO_BASES bases = {{"T:\\Dest", {}}};
    UndoLists all;
    double chars = 0;
    for (int i = 0; i < 20000; ++i) {
        all.created.push_back({"T:\\Dest\\" + std::string(200, 'f') + std::to_string(i), {}, 0});
        chars += static_cast<double>(all.created.PathAt(static_cast<std::size_t>(i)).size());
    }
    const std::vector<UndoGroup> groups = SplitUndo(bases, all);
    ::UndoStages stages;
    stages.staged = true;
    stages.parts.assign(groups.size(), 1);
    const testsupport::MachineMemory machine([]() -> std::optional<std::uint64_t> { return 0; });
    testsupport::ResetHeldPeak();
    const std::int64_t before = testsupport::HeldNow();
    const UndoPartsResult left = UndoInParts(groups, all, bases, 1, [](FolderFileUndo&, UndoLists&) {}, stages);
    ASSERT_TRUE(left.stop.stopped);
    ASSERT_EQ(left.failedFolders.size(), all.created.size());
    EXPECT_LT(static_cast<double>(testsupport::HeldPeak() - before), chars / 2);
}

// Page 02's main folders with nothing attached: an undo of as many parts as
// names, each part split off before the undo can be weighed.
const runshapes::RunShape kNothingAttached{
    "v02undoNothing", 14,
    [](runshapes::ShapeWindow& t, long n) {
        t.MakeFolder("T\\Dest");
        frmMain->Page02->Vol02SetDestinationFolder(t.Path("T\\Dest"));
        std::string lines;
        for (long i = 0; i < n; ++i) lines += "Name " + std::to_string(i) + "\n";
        t.Edit("btnVol02EditIncludeList", "btnVol02EditOk", lines);
        t.Click("rdoVol02AttachNothing");
        t.Click("btnVol02CreateFolders");
    },
    [](runshapes::ShapeWindow& t) { t.Click("btnVol02Undo"); }};

// From the Undo's Yes on, the machine gives `room` beyond what the program
// holds then: the undo never holds more. With little room it is refused
// with box 0458 before it changes anything; with room for a part of it at
// a time it goes in stages and ends, nothing left.
TEST(UndoSplit, AnUndoOfManyPartsTakesNoMoreThanTheMachineGaveFromItsYes) {
    const testsupport::TempDrive drive('W');
    const std::string report = drive.nativePath("split");
    const auto undo = [&](runshapes::ShapeWindow& window) {
        std::ofstream out(report);
        for (const std::int64_t room : {std::int64_t{1} << 20, std::int64_t{6} << 20}) {
            const std::int64_t total = testsupport::HeldNow() + room;
            int asked = 0;
            const testsupport::MachineMemory machine([&]() -> std::optional<std::uint64_t> {
                ++asked;
                return static_cast<std::uint64_t>(std::max<std::int64_t>(0, total - testsupport::HeldNow()));
            });
            const std::size_t boxes = window.Boxes().size();
            testsupport::ResetHeldPeak();
            kNothingAttached.run(window);
            long left = 0;
            for (const auto& entry : std::filesystem::directory_iterator(window.Native("T\\Dest"))) {
                (void)entry;
                ++left;
            }
            out << asked << ' ' << testsupport::HeldPeak() - total << ' ' << left << ' '
                << std::count(window.Boxes().begin() + static_cast<std::ptrdiff_t>(boxes), window.Boxes().end(), "0458.")
                << '\n';
        }
        return 0;
    };
    const long names = (1L << kNothingAttached.power) + 1;
    const testsupport::MountChild child = runshapes::InShapeChild(drive, kNothingAttached, names, undo);
    ASSERT_TRUE(child.mounted) << child.why;
    ASSERT_EQ(child.code, 0);
    std::ifstream in(report);
    for (const char* room : {"1 MiB", "6 MiB"}) {
        int asked = 0, boxes = 0;
        double over = 0;
        long left = 0;
        in >> asked >> over >> left >> boxes;
        std::printf("%s: asked %d times, peak %+.2f MB over the total, %ld main folders left\n", room, asked,
                    over / 1e6, left);
        EXPECT_LE(over, 0) << room << ": it held more than the machine gave";
        if (room[0] == '1') {
            EXPECT_EQ(boxes, 1) << "box 0458";
            EXPECT_EQ(left, names) << "nothing removed";
        } else {
            EXPECT_GT(asked, 2) << "the undo went in stages";
            EXPECT_EQ(boxes, 0);
            EXPECT_EQ(left, 0) << "every main folder removed";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, UndoStages,
                         ::testing::Values(StagedUndo{"v02undo", "T\\Dest", false},
                                           StagedUndo{"v02undoLeft", "T\\Dest2", true},
                                           StagedUndo{"v02undoWideLeft", "T\\Dest2", true},
                                           StagedUndo{"v08undo", "T\\M", false, (1L << 13) + 1},
                                           StagedUndo{"v08undoLeft", "T\\M2", true},
                                           // Renames go back: the folders and files stay, under their old names.
                                           StagedUndo{"v06undo", "T\\R", false, (1L << 13) + 1},
                                           StagedUndo{"v06undoLeft", "T\\R2", true},
                                           StagedUndo{"v10undo", "T\\M", false, (1L << 8) + 1},
                                           StagedUndo{"v10undoLeft", "T\\M2", true},
                                           StagedUndo{"v12undo", "T\\N", false, (1L << 14) + 1 + 16},
                                           StagedUndo{"v12undoLeft", "T\\N2", true}),
                         [](const auto& info) { return std::string(info.param.shape); });

}  // namespace
