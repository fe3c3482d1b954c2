/*
 * Estimates how many bytes a run will add and compares that sum with what the machine reports free
 * plus what the run's own start releases. The free functions each price one part: outcome slots,
 * the kernel's share of files kept on memory file systems, list strings and undo bases. RunWeight
 * adds these parts into one RunMemoryNeed as a page chains its calls, and Need() finishes the sum.
 * MemoryForRun stores each need and room in two function-local statics before it queries the
 * platform, so the last check stays readable even when that query fails.
 */
#include "pages/RunMemory.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <map>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "core/FileNames.h"
#include "core/PathTools.h"
#include "pages/KeptCosts.h"
#include "pages/PageMessages.h"
#include "pages/RunItems.h"
#include "platform/Memory.h"

namespace {

// A count or a size as a whole number, however large the estimate.
std::uint64_t WholeNumber(double n) {
    // A double at or above 1.8e19 lies at or past the top of std::uint64_t, where the cast would
    // be undefined, so it is capped. A negative estimate becomes 0.
    return n >= 1.8e19 ? UINT64_MAX : static_cast<std::uint64_t>(std::max(0.0, n));
}

// Function-local statics, made on first use. MemoryForRun writes them and ResetLastWeighed clears
// them.
RunMemoryNeed& LastWeighed() {
    static RunMemoryNeed last;
    return last;
}

double& LastRoom() {
    static double last = 0;
    return last;
}

}  // namespace

double SlotsWeight(double items, double itemBytes, unsigned workers) {
    if (items <= 0) return 0;
    // A count of 1e18 or more is pinned to SIZE_MAX before the cast, and the min below then leaves
    // SlotWindow as the bound. With 3 items and a window of 8, 3 slots are priced: 3 * itemBytes.
    const std::size_t count = items >= 1e18 ? SIZE_MAX : static_cast<std::size_t>(items);
    return static_cast<double>(std::min(count, SlotWindow(workers, itemBytes))) * itemBytes;
}

double SlotsWeight(std::vector<double> itemBytes, unsigned workers) {
    if (itemBytes.empty()) return 0;
    // Sorting largest first sizes the window by the largest item. The sum below then takes the
    // largest `slots` items, which is an upper bound for any mix in flight.
    std::sort(itemBytes.begin(), itemBytes.end(), std::greater<>());
    const std::size_t slots = std::min(itemBytes.size(), SlotWindow(workers, itemBytes.front()));
    double bytes = 0;
    for (std::size_t i = 0; i < slots; ++i) bytes += itemBytes[i];
    return bytes;
}

double InMemoryFileBytes(std::uint64_t size) {
    // Whole pages round up: 300000 bytes is 73.2 pages, so 74. A size of 0 gives 0 pages and 0
    // bytes.
    const std::uint64_t pages = (size + 4095) / 4096;
    double bytes = static_cast<double>(pages) * kept::kPageBytes;
    // A file of more pages indexes them in a tree of 64 to a node.
    for (std::uint64_t level = pages; pages > 1 && level > 1;) {
        // Each pass counts the nodes one level up until a single node remains. For 74 pages that
        // is 2 nodes, then 1, so 3 index nodes are added; a one-page file gets no index.
        level = (level + 63) / 64;
        bytes += static_cast<double>(level) * kept::kPageIndexNode;
    }
    return bytes;
}

double InMemoryFileBytes(const MAP_FILE_NAME_SIZE& sizes) {
    double bytes = 0;
    for (const auto& entry : sizes) bytes += InMemoryFileBytes(entry.second);
    return bytes;
}

double InMemoryWeight(const StringList& folders, double entries, double fileBytes,
                      const std::vector<std::uint64_t>& devices) {
    // With no entries the kernel keeps nothing, whatever the folders are.
    if (entries <= 0) return 0;
    double named = 0, inMemory = 0;
    ReadBesideWindow([&] {
        // A folder named again in a row is read once, and so is a file system.
        std::string last;
        bool lastInMemory = false;
        std::map<std::uint64_t, bool> read;
        for (std::size_t i = 0; i < folders.size(); ++i) {
            std::string folder = TrimControlAndBlanks(folders[i]);
            if (folder.empty()) continue;
            named += 1;
            // A device of 0, or a folder past the end of `devices`, is not cached by device. It
            // can only reuse the answer for the same folder text just before it.
            const std::uint64_t device = i < devices.size() ? devices[i] : 0;
            if (const auto it = device ? read.find(device) : read.end(); it != read.end()) {
                lastInMemory = it->second;
            } else if (folder != last) {
                // This is the only place the platform is asked. A known device number keeps the
                // answer for later folders on the same file system.
                lastInMemory = plat::FsKindAt(folder) == plat::FsKind::Memory;
                if (device) read.emplace(device, lastInMemory);
            }
            last = std::move(folder);
            inMemory += lastInMemory ? 1 : 0;
        }
    });
    // Zero in-memory folders also covers a list of only blank names, so the division below never
    // runs with named == 0.
    if (inMemory <= 0) return 0;
    // The cost is spread equally over the named folders, and only the in-memory ones count: with 4
    // named folders and 1 in memory, a quarter of (entries * kInMemoryEntry + fileBytes) is
    // returned.
    return (entries * kept::kInMemoryEntry + fileBytes) * inMemory / named;
}

double TotalLength(const StringList& lines) {
    double total = 0;
    for (const std::string& line : lines) total += static_cast<double>(line.size());
    return total;
}

double MeanLength(const StringList& lines) {
    return lines.empty() ? 0 : TotalLength(lines) / static_cast<double>(lines.size());
}

double ListBytes(const StringList& lines) {
    // A string keeps its characters beside it up to its own size, longer
    // ones on the heap.
    double bytes = static_cast<double>(lines.size() * sizeof(std::string));
    for (const std::string& line : lines) bytes += kept::HeapChars(line);
    return bytes;
}

double BasesBytes(const VEC_UNDO_BASES& bases) {
    // The array is priced by capacity, not by size, because the vector's unused end is allocated
    // too.
    double bytes = static_cast<double>(bases.capacity() * sizeof(_tagUndoBase));
    for (const _tagUndoBase& base : bases) bytes += kept::HeapChars(base.Path);
    return bytes;
}

RunMemoryNeed LastWeighedMemory() { return LastWeighed(); }
double LastWeighedRoom() { return LastRoom(); }
void ResetLastWeighed() {
    LastWeighed() = RunMemoryNeed{};
    LastRoom() = 0;
}

std::optional<double> MemoryForRun(const RunMemoryNeed& need, double room) {
    // The need and room are recorded before the platform is asked, so they stay readable even if
    // the query fails.
    LastWeighed() = need;
    LastRoom() = room;
    const std::optional<std::uint64_t> machine = plat::GetAvailableMemory();
    // When the platform gives no answer there is no figure, and CheckRunFitsMemory then lets the
    // run go ahead.
    if (!machine) return std::nullopt;
    // Room is what the run's own start frees, so it is added to what the machine reports.
    return static_cast<double>(*machine) + room;
}

void ShowRunDoesNotFit(const RunMemoryNeed& need, double free, const std::string& topic, const std::string& action) {
    plat::MessageBox("There is not enough memory for the operation.\nIt would list " +
                         UInt64ToStr(WholeNumber(need.entries)) + " entries, which need about " +
                         FormatByteSize(WholeNumber(need.bytes)) + " of memory.\nThe free memory is : " +
                         FormatByteSize(WholeNumber(free)) + "\n\nNothing was changed.\nAction : " + action,
                     MessageCaption(topic, "Warning", "0458"), pagekit::kWarn);
}

bool CheckRunFitsMemory(const RunMemoryNeed& need, double room, const std::string& topic,
                        const std::string& action) {
    const std::optional<double> free = MemoryForRun(need, room);
    // A need exactly equal to the free memory still counts as fitting.
    if (!free || need.bytes <= *free) return true;
    ShowRunDoesNotFit(need, *free, topic, action);
    return false;
}

// The threads' base goes into every weight here, so it is counted once and only once.
RunWeight::RunWeight(unsigned threads) : threads_(threads) { need_.bytes = kept::RunBase(threads); }

RunWeight& RunWeight::Lists(std::initializer_list<int> logged, std::initializer_list<int> exported) {
    // Lists, like Slots, may be stated once per weight; the assert catches a second call in debug
    // builds.
    assert(!lists_);
    lists_ = true;
    // Only the number of categories matters here: each list is priced as one unused end, whatever
    // its category.
    need_.bytes += static_cast<double>(logged.size() + exported.size()) * kept::kListUnused;
    return *this;
}

RunWeight& RunWeight::Entries(double count, double chars, Kept each) {
    // Only Entries feeds the entry count and the line characters. The warning box and a
    // simulation's mean line length both use these.
    need_.entries += count;
    need_.lines += chars;
    return Keeps(count, chars, each);
}

RunWeight& RunWeight::Keeps(double count, double chars, Kept each) { return Keeps(Weigh(count, chars, each)); }

RunWeight& RunWeight::Keeps(double bytes) {
    need_.bytes += bytes;
    return *this;
}

RunWeight& RunWeight::Slots(double items, double itemBytes) {
    assert(!slots_);
    slots_ = true;
    return Keeps(SlotsWeight(items, itemBytes, threads_));
}

RunWeight& RunWeight::Slots(std::vector<double> itemBytes) {
    assert(!slots_);
    slots_ = true;
    return Keeps(SlotsWeight(std::move(itemBytes), threads_));
}

RunWeight& RunWeight::Simulation() {
    // Simulation, Kernel and MakesNoEntries each assert that none of the three has been stated
    // yet.
    assert(!dry_ && !kernel_ && !none_);
    dry_ = true;
    return *this;
}

RunWeight& RunWeight::Simulation(double meanLine) {
    Simulation();
    dryLine_ = meanLine;
    return *this;
}

RunWeight& RunWeight::Kernel(const StringList& destinations, double entries, double fileBytes,
                             const std::vector<std::uint64_t>& devices) {
    assert(!dry_ && !kernel_ && !none_);
    kernel_ = true;
    // The kernel share is kept apart in need_.kernel and only added to bytes in Need(), so it
    // stays readable as its own share.
    need_.kernel = InMemoryWeight(destinations, entries, fileBytes, devices);
    return *this;
}

RunWeight& RunWeight::MakesNoEntries() {
    assert(!dry_ && !kernel_ && !none_);
    none_ = true;
    return *this;
}

RunMemoryNeed RunWeight::Need() const {
    if (!dry_ && !kernel_ && !none_)
        throw std::logic_error("a run's weight states neither its kernel share nor that it is a simulation");
    // Need works on a copy, so calling it twice does not add the dry base or the kernel share
    // twice.
    RunMemoryNeed need = need_;
    if (dry_) {
        // A stated mean line is used first; dryLine_ starts at -1, meaning none. Otherwise it is
        // the entries' characters over their count, so 1000 entries naming 50000 characters give
        // 50. With no entries it is 0.
        const double meanLine = dryLine_ >= 0 ? dryLine_ : need.entries > 0 ? need.lines / need.entries : 0;
        need.bytes += kept::DryBase(meanLine, threads_);
    }
    // The kernel share is 0 unless Kernel() ran, so simulations and runs that make no entries add
    // nothing here.
    need.bytes += need.kernel;
    return need;
}
