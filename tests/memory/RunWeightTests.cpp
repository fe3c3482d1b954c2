// What each weighed run really adds, against what its memory check weighed.
// Each shape (a page, a mode, a shape of input) runs in a child process of
// its own on a tmpfs of its own (as many workers as the pool takes), at a
// size just past a power of two. The allocator's blocks are counted from
// the check on, the same with the sanitizers and without: what the run
// adds after the check must stay within its weight less the room it counts,
// and that room within what its start really let go.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "pages/RunItems.h"
#include "pages/RunMemory.h"
#include "tests/memory/RunShapes.h"
#include "tests/memory/ShapeChild.h"
#include "tests/support/HeldMemory.h"
#include "tests/support/MachineMemory.h"
#include "tests/support/MountNamespace.h"
#include "tests/support/TempDrive.h"

namespace {

using runshapes::RunShape;

// What one run measured, written by the child for the parent.
struct Measured {
    int weighs = 0;
    double entries = 0, weight = 0, room = 0, added = 0, freed = 0;
    double Net() const { return weight - room; }
};

// The shape at 2^(power + more) + 1, every path below T `longer`
// characters longer; its run on `workers` workers (0: as the pool takes).
Measured Measure(const RunShape& shape, std::size_t longer = 0, int more = 0, unsigned workers = 0) {
    const testsupport::TempDrive drive('W');
    const std::string report = drive.nativePath("measured");
    const auto measure = [&](runshapes::ShapeWindow& window) {
        Measured m;
        std::int64_t atCheck = 0;
        const testsupport::MachineMemory machine([&]() -> std::optional<std::uint64_t> {
            // A count that asks the machine before the run weighs is not the check.
            if (LastWeighedMemory().bytes <= 0) return testsupport::kAmpleMemory;
            ++m.weighs;
            atCheck = testsupport::HeldNow();
            testsupport::ResetHeldPeak();
            return testsupport::kAmpleMemory;
        });
        std::optional<ForceRunWorkers> forced;
        if (workers > 0) forced.emplace(workers);
        ResetLastWeighed();
        shape.run(window);
        m.added = static_cast<double>(testsupport::HeldPeak() - atCheck);
        m.freed = static_cast<double>(atCheck - testsupport::HeldLow());
        const RunMemoryNeed need = LastWeighedMemory();
        // What the kernel keeps of the run's entries on the tmpfs is no allocator's.
        std::ofstream(report) << m.weighs << ' ' << need.entries << ' ' << need.bytes - need.kernel << ' '
                              << LastWeighedRoom() << ' ' << m.added << ' ' << m.freed;
        for (const std::string& box : window.Boxes())
            if (box == "0458.") return 1;
        return 0;
    };
    const testsupport::MountChild child =
        runshapes::InShapeChild(drive, shape, (1L << (shape.power + more)) + 1, measure, longer);
    EXPECT_TRUE(child.mounted) << child.why;
    EXPECT_EQ(child.code, 0) << "1: refused";
    Measured m;
    std::ifstream(report) >> m.weighs >> m.entries >> m.weight >> m.room >> m.added >> m.freed;
    EXPECT_EQ(m.weighs, 1) << "the run weighs once";
    EXPECT_GT(m.entries, 1 << shape.power) << "it lists what its shape makes";
    return m;
}

class RunWeight : public ::testing::TestWithParam<RunShape> {};

TEST_P(RunWeight, WhatTheRunAddsAfterItsCheckStaysWithinItsWeight) {
    const RunShape& shape = GetParam();
    Measured m = Measure(shape);
    if (HasFailure()) return;
    const double net = m.Net();
    // What the pool has in flight at the peak depends on timing (as in the
    // tests below, up to 256 KiB): a run that takes under half its weight
    // less that is measured once more, the larger kept.
    const double half = net / 2 - 256 * 1024;
    if (!shape.unknown && m.added < half) {
        const Measured again = Measure(shape);
        if (again.added > m.added) m = again;
    }
    std::printf("%-20s entries %9.0f weight %7.2f MB room %6.2f MB (freed %6.2f) added %7.2f MB added/net %.2f\n",
                shape.name, m.entries, m.weight / 1e6, m.room / 1e6, m.freed / 1e6, m.added / 1e6, m.added / net);
    EXPECT_LE(m.added, net) << "added " << m.added << " over a net weight of " << net;
    EXPECT_LE(m.room, m.freed) << "the room counted is more than the start let go";
    if (!shape.unknown) {
        EXPECT_GE(m.added, half) << "the run takes under half of what it weighs";
    }
}

// What the larger run (longer paths, or more entries) adds beyond `a`
// may pass its weight's growth only by what the pool leaves in flight at
// the peak, which depends on timing and only ever adds: a run past the
// bound is measured once more, and the smaller kept. A cost counted short
// passes it every time.
bool WithinGrowth(const Measured& a, const Measured& b) {
    return b.added - a.added <= (b.Net() - a.Net()) * 1.02 + 256 * 1024;
}
Measured Larger(const RunShape& shape, const Measured& a, std::size_t longer, int more, unsigned workers = 0) {
    Measured b = Measure(shape, longer, more, workers);
    if (!WithinGrowth(a, b)) {
        const Measured again = Measure(shape, longer, more, workers);
        if (again.added < b.added) b = again;
    }
    return b;
}

// Rows whose paths' characters are weighed short, and by how much.
const char* CharsLack(const std::string& name) {
    // At 208 characters more its paths pass what a rename may make.
    if (name == "v06undoSpread") return "its longer paths cannot be renamed";
    return nullptr;
}

// The slack of a run's fixed parts hides a path's characters counted too
// few times: the same run with every path longer must add no more than
// its weight grows by. A cost that is exact lands on 1, give or take what
// the pool's timing leaves in flight at the peak (up to 90 KB seen, more
// under load) and what a short path kept within a string of its own.
// Not fit for it: many pooled items of many long lines each (page 07 on
// 16 deep main folders). Each slot's last text block is weighed at its cap
// and ends fuller or emptier with the lines' length (23 KB unused a slot,
// 46 KB at 208 characters more): the growth passes by that alone (1.11),
// the run staying well within its weight.
TEST_P(RunWeight, EachCharacterOfItsPathsIsWeighed) {
    const RunShape& shape = GetParam();
    if (const char* lacks = CharsLack(shape.name)) GTEST_SKIP() << lacks;
    if (shape.power == 0) GTEST_SKIP() << "a run of two entries has too few characters to weigh";
    constexpr std::size_t kLonger = 208;  // whole blocks of the allocator
    const Measured a = Measure(shape), b = Larger(shape, a, kLonger, 0);
    if (HasFailure()) return;
    const double grows = b.Net() - a.Net(), adds = b.added - a.added;
    std::printf("%-20s %3zu characters longer: the weight grows %7.2f MB, the run adds %7.2f MB more (%.3f)\n",
                shape.name, kLonger, grows / 1e6, adds / 1e6, adds / grows);
    EXPECT_TRUE(WithinGrowth(a, b)) << adds << " added over a growth of " << grows;
}

// In the same way, the slack of the fixed parts hides an entry's cost
// counted short, which a larger run then passes: the same run at twice
// the size must add no more than its weight grows by.
TEST_P(RunWeight, EachEntryIsWeighed) {
    const RunShape& shape = GetParam();
    if (shape.power == 0) GTEST_SKIP() << "a run of two entries has too few entries to weigh";
    const Measured a = Measure(shape), b = Larger(shape, a, 0, 1);
    if (HasFailure()) return;
    const double grows = b.Net() - a.Net(), adds = b.added - a.added;
    std::printf("%-20s twice the entries: the weight grows %7.2f MB, the run adds %7.2f MB more (%.3f)\n", shape.name,
                grows / 1e6, adds / 1e6, adds / grows);
    EXPECT_TRUE(WithinGrowth(a, b)) << adds << " added over a growth of " << grows;
}

INSTANTIATE_TEST_SUITE_P(Shapes, RunWeight, ::testing::ValuesIn(runshapes::Shapes()),
                         [](const auto& info) { return std::string(info.param.name); });

class RunWeightOnWorkers : public ::testing::TestWithParam<RunShape> {};

// Each worker of an undo holds what it works with beside the others' (its
// opener's note of every base, its part): the shapes above run on at most
// two workers, where the fixed parts' slack hides what is counted once for
// all of them. The same undo on many workers must add no more beyond few
// than its weight grows by, give or take what the pool leaves in flight,
// and stay within its weight.
TEST_P(RunWeightOnWorkers, EachWorkerIsWeighed) {
    const RunShape& shape = GetParam();
    constexpr unsigned kFew = 2, kMany = 16;
    const Measured a = Measure(shape, 0, 0, kFew), b = Larger(shape, a, 0, 0, kMany);
    if (HasFailure()) return;
    const double grows = b.Net() - a.Net(), adds = b.added - a.added;
    std::printf("%-20s %u workers, not %u: the weight grows %7.2f MB, the run adds %7.2f MB more (%.3f)\n",
                shape.name, kMany, kFew, grows / 1e6, adds / 1e6, adds / grows);
    EXPECT_TRUE(WithinGrowth(a, b)) << adds << " added over a growth of " << grows;
    EXPECT_LE(b.added, b.Net()) << "added " << b.added << " on " << kMany << " workers over a net weight of "
                                << b.Net();
}

INSTANTIATE_TEST_SUITE_P(Workers, RunWeightOnWorkers, ::testing::ValuesIn(runshapes::WorkerShapes()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
