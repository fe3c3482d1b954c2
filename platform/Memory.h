// How much memory the machine can still give this program: the kernel's
// available memory and free swap, and no more than a control group's limit
// less what the group already holds and could not give back at once, where
// one is set (a container).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace plat {

// Bytes the program may still take; none when the machine does not say.
// What it keeps back for itself (kKeptForWindow) is not among them.
std::optional<std::uint64_t> GetAvailableMemory();
// What the program needs to answer and paint while a run works, which no
// run's weight counts: a box's and its windows' buffers as they paint, the
// glyphs they draw, a list's rows laid out anew. Kept back from what the
// machine gives (`machine`) before any run weighs against it.
inline constexpr std::uint64_t kKeptForWindow = std::uint64_t{8} << 20;
constexpr std::uint64_t LessKeptForWindow(std::uint64_t machine) {
    return machine > kKeptForWindow ? machine - kKeptForWindow : 0;
}
// The machine's own answer, whatever handler stands in front of it.
std::optional<std::uint64_t> MachineAvailableMemory();

// Tests stand in for the machine's answer (none: the machine answers). Set
// it while no run asks.
using AvailableMemoryHandler = std::function<std::optional<std::uint64_t>()>;
AvailableMemoryHandler SetAvailableMemoryHandler(AvailableMemoryHandler handler);

// The pieces the answer is read from, for tests: the kernel's meminfo text,
// the process's cgroup list, a reader of a control group file (the path
// below the cgroup mount; none when it cannot be read) and the files the
// tmpfs file systems in sight hold (their entries and inodes cannot be given
// back; v1 groups on newer kernels do not say which caches they hold), and
// the machine's low watermark in bytes (in proportion to a group's limit,
// the most of its reclaimable memory held back; by default half of it).
using ControlFileReader = std::function<std::optional<std::string>(const std::string& path)>;
// A v1 group on a newer kernel tells its kernel memory whole, not which of
// the tmpfs files in sight it made. Followed from one answer to the next
// (the machine's answers keep one per group), they are at first as many as
// its kernel memory could hold; then the files that appear are its own but
// for as many as the other groups' kernel memory grew to hold.
struct GroupTmpfsFiles {
    bool seen = false;
    std::uint64_t files = 0;   // the tmpfs files in sight, last asked
    std::uint64_t others = 0;  // every other group's kernel memory
    std::uint64_t held = 0;    // of the group's kernel memory, the bytes of tmpfs files taken as its own
};
using TmpfsFilesFollowed = std::map<std::string, GroupTmpfsFiles>;  // by the group's folder
std::optional<std::uint64_t> AvailableMemoryFrom(const std::string& meminfo, const std::string& cgroups,
                                                  const ControlFileReader& read, std::uint64_t tmpfsFiles = 0,
                                                  std::uint64_t lowWatermark = UINT64_MAX,
                                                  TmpfsFilesFollowed* followed = nullptr);

// Caps the allocator's arenas for the whole process; call it first in
// main. Each arena keeps, resident, the holes its threads' freed blocks
// leave, so a run on many workers would otherwise hold the sum of every
// worker's passing needs beside what its weight counts.
inline constexpr int kAllocatorArenas = 4;
void CapAllocatorArenas();

// What a file system that keeps its entries in memory (tmpfs) spends on an
// entry's name of `length` bytes beside the entry itself: none for a name
// the entry holds itself, else a block of its own (the name, its end, its
// count and the memory group's note of the block), in the kernel's sizes.
double InMemoryNameBytes(std::size_t length);

// The machine's low watermark from the text of /proc/zoneinfo, in bytes.
std::uint64_t LowWatermarkFrom(const std::string& zoneinfo);

}  // namespace plat
