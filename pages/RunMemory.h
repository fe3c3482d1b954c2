// Whether a run's lines, lists and records fit in what the machine can
// still give. No run can be stopped once it is confirmed, so one that
// cannot fit is refused before it clears, makes or changes anything.
//
// The weight is what the run will add beyond what the process holds when
// the machine is asked (what its count read is held already, and counted
// there): for each kind of thing the run keeps of an entry, in the mode it
// runs in, what that thing costs as the allocator lays it out, with the
// characters of the path it names. Each kind's cost is written once, in
// pages/KeptCosts.h; a page states its weight as the list of what its run
// keeps (RunWeight).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "core/Types.h"
#include "core/UndoToolkit.h"
#include "platform/RunWorkers.h"

struct RunMemoryNeed {
    double entries = 0;  // lines the run would list
    double bytes = 0;    // what it would add: lines, records, lists, slots
    double lines = 0;    // the characters of those lines
    double kernel = 0;   // of `bytes`, what the kernel keeps for it (InMemoryWeight)
};

// What one thing a run keeps costs: bytes of its own, and how many copies
// of the characters of the path it names.
struct Kept {
    double bytes = 0;
    double copies = 0;
};
constexpr Kept operator+(Kept a, Kept b) { return {a.bytes + b.bytes, a.copies + b.copies}; }
constexpr Kept operator*(double n, Kept k) { return {n * k.bytes, n * k.copies}; }
// The dearer of two things one entry may become (made, or there already).
constexpr Kept Dearer(Kept a, Kept b) {
    return {a.bytes > b.bytes ? a.bytes : b.bytes, a.copies > b.copies ? a.copies : b.copies};
}
// `count` things of cost `each` that name `chars` characters in all.
constexpr double Weigh(double count, double chars, Kept each) { return count * each.bytes + chars * each.copies; }

// What a file of `size` bytes holds beyond its entry.
double InMemoryFileBytes(std::uint64_t size);
// The same for each file of a count's sizes.
double InMemoryFileBytes(const MAP_FILE_NAME_SIZE& sizes);
// The kernel's share of a run that makes `entries` entries, whose files
// hold `fileBytes` (InMemoryFileBytes), in equal shares below each of
// `folders`: the share of those on a file system that keeps them in
// memory. (On a disk the kernel writes them back and can give them back.)
// Each folder's file system is read beside the window; `devices`, where a
// count opened the folders (each one's device, 0 where it did not), has
// each file system read once.
double InMemoryWeight(const StringList& folders, double entries, double fileBytes,
                      const std::vector<std::uint64_t>& devices = {});

// The threads a pooled run of `items` items on `workers` workers has: no
// more than its items.
constexpr unsigned PoolThreads(unsigned workers, double items) {
    return items < 1 ? 1 : items < workers ? static_cast<unsigned>(items) : workers;
}

// What a pooled run's outcome slots may hold at once: its window
// (SlotWindow) keeps no more items in flight than fit in this, and at least
// one for each worker (and two: one works while the one before is
// applied), so that main folders with large structures attached keep a
// bounded part of their lines in flight.
inline constexpr double kSlotsBytes = 16.0 * 1024 * 1024;
// What a pooled run's outcome slots hold at most: each slot keeps what the
// largest item it held kept (`itemBytes`), as many slots as the run can
// have at once on `workers` (SlotWindow; the most any run has, when the
// weight does not know).
double SlotsWeight(double items, double itemBytes, unsigned workers = plat::kMostRunWorkers);
// The same for items that keep different amounts: the slots hold the
// largest of them.
double SlotsWeight(std::vector<double> itemBytes, unsigned workers = plat::kMostRunWorkers);

// The characters of a list's lines, and their mean length (0 for none).
double TotalLength(const StringList& lines);
double MeanLength(const StringList& lines);
// What a list of the page's holds: its strings and their characters.
double ListBytes(const StringList& lines);
// What a run's undo bases hold: their array and their folders' characters.
double BasesBytes(const VEC_UNDO_BASES& bases);

// True when `need` fits in what the machine can give and `room`, what the
// run's own start frees (the page's last lines, lists and records);
// otherwise false, after a warning box with the page's topic that says
// what it needs, what is free and what to do about it (`action`). A
// machine that does not say what it can give is not held against the run.
bool CheckRunFitsMemory(const RunMemoryNeed& need, double room, const std::string& topic, const std::string& action);
// What an undo's memory box asks of the user: only the machine can give more.
inline constexpr const char* kUndoMemoryAction = "Close other programs and try the Undo again.";
// The same in two steps: what the machine can give beside `room` (none: it
// does not say), `need` and `room` noted as the last weighed; and the
// warning box of a run that does not fit in `free`.
std::optional<double> MemoryForRun(const RunMemoryNeed& need, double room);
void ShowRunDoesNotFit(const RunMemoryNeed& need, double free, const std::string& topic, const std::string& action);

// What the last check weighed (benchmarks set it beside what a run took),
// and the room it counted; both are set before the machine is asked.
// Reset sets both to nothing, so a test knows whether a run weighed.
RunMemoryNeed LastWeighedMemory();
double LastWeighedRoom();
void ResetLastWeighed();

// An undo too large for what the machine gives at once, done in stages:
// before each, the machine is asked again (what the stages before removed
// gave back what the kernel kept of it), and the stage takes as many of the
// next groups as fit beside `fixed` and what the groups undone so far left.
struct UndoStages {
    bool staged = false;        // false: all at once, the machine not asked again
    double fixed = 0;           // what a stage holds whatever its groups
    // Of `fixed`, what the undo sets up before its first stage and holds
    // through the last: a later stage finds it held already.
    double held = 0;
    // Each group's (item's) weight, every record staying, with what it
    // holds only while its stage runs.
    std::vector<double> parts;
    // What a folder's or a file's record that stayed adds by the undo's end.
    Kept folderStays, fileStays;
};

// Where an undo in stages stopped: the entries it did not reach, kept for
// the next Undo, what they need, and what the machine could give.
struct UndoStop {
    bool stopped = false;
    double entries = 0, need = 0, free = 0;
};

// A run's weight, stated as the list of what it keeps: what every run
// holds on its threads, the lists it writes, each kind of thing it keeps
// of its entries and beside them, its outcome slots, a simulation's dry
// disk and the kernel's share of a real run's new entries. Each fixed part
// comes once: the threads' with the weight, the others each stated once.
class RunWeight {
public:
    // A run on `threads` threads (PoolThreads).
    explicit RunWeight(unsigned threads);

    // The lists the run writes, named by their categories: each category's
    // list of the Visual Log (its zoom list shares its lines) and, apart,
    // each category's export list. Each keeps an unused end.
    RunWeight& Lists(std::initializer_list<int> logged, std::initializer_list<int> exported = {});
    // `count` entries the run lists, each keeping `each`, naming `chars`
    // characters in all.
    RunWeight& Entries(double count, double chars, Kept each);
    // What the run keeps beside its entries.
    RunWeight& Keeps(double count, double chars, Kept each);
    RunWeight& Keeps(double bytes);
    // Its outcome slots: `items` items keeping up to `itemBytes` each, or
    // each keeping its own.
    RunWeight& Slots(double items, double itemBytes);
    RunWeight& Slots(std::vector<double> itemBytes);
    // A simulation: its dry disk, answering paths of the entries' mean
    // length or of `meanLine`.
    RunWeight& Simulation();
    RunWeight& Simulation(double meanLine);
    // A real run's `entries` new entries, whose files hold `fileBytes`
    // (InMemoryFileBytes), in equal shares below each of `destinations`:
    // what the kernel keeps of them (InMemoryWeight).
    RunWeight& Kernel(const StringList& destinations, double entries, double fileBytes,
                      const std::vector<std::uint64_t>& devices = {});
    // A real run that makes no entries (it renames, deletes or moves back):
    // the kernel keeps nothing new of it.
    RunWeight& MakesNoEntries();

    // Every weight says which of the three it is: Need() throws
    // std::logic_error otherwise, so that a simulation that forgot its dry
    // disk, or a run its kernel share, is caught where it is weighed.

    unsigned Threads() const { return threads_; }
    RunMemoryNeed Need() const;

private:
    unsigned threads_;
    RunMemoryNeed need_;
    double dryLine_ = -1;  // a simulation's answers' path length, where stated
    bool lists_ = false, slots_ = false, dry_ = false, kernel_ = false, none_ = false;
};
