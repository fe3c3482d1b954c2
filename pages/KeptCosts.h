// What each kind of thing a run keeps costs, written once: each derived
// from the type it costs (its size, its container's nodes and growth, a
// literal's length) or, where the layout is the kernel's or the dry
// disk's own, a figure pinned by a test that makes that kind alone
// (tests/memory/KeptCostTests.cpp, tests/memory/KernelShareTests.cpp). A
// page's weight (RunWeight, pages/RunMemory.h) lists the kinds its run
// keeps; no page file holds a cost of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/FolderFileUndo.h"
#include "core/LineStore.h"
#include "core/RenameUndo.h"
#include "core/RunDisk.h"
#include "core/RunPool.h"
#include "core/RunRecord.h"
#include "core/StripedSet.h"
#include "core/Types.h"
#include "core/UndoToolkit.h"
#include "pages/RunItems.h"
#include "pages/RunMemory.h"
#include "pages/creation/FolderCreator.h"
#include "pages/files/FileRuns.h"
#include "pages/files/Vol10Engine.h"
#include "pages/files/Vol12Engine.h"
#include "pages/folders/Vol06Engine.h"
#include "pages/folders/Vol08Engine.h"
#include "platform/FileSystem.h"
#include "platform/RunWorkers.h"
#include "platform/StoreFence.h"

namespace kept {

// ---- how the allocator and the containers lay things out ----------------------------------

// The header the allocator puts before each block.
inline constexpr std::size_t kBlockHeader = 8;
// A block of `bytes` as the allocator lays it out: its header, rounded up
// to 16 bytes.
constexpr double Block(std::size_t bytes) {
    const std::size_t laid = (bytes + kBlockHeader + 15) / 16 * 16;
    return static_cast<double>(laid < 32 ? 32 : laid);
}
// An array that doubles as it grows holds up to three times its elements
// while it grows (the old array and the new).
constexpr double Grown(double bytes) { return 3 * bytes; }
// What a string's characters on the heap take beside their count, at most:
// the null, the block's header and its rounding.
inline constexpr double kCharsBlock = 1 + kBlockHeader + 15;
// An element of a std::deque: its share of the node it lies in (as many as
// fit in 512 bytes, or one alone) and of the node's place in the deque's
// map, which doubles as it grows.
constexpr double DequeShare(std::size_t bytes) {
    const std::size_t perNode = bytes < 512 ? 512 / bytes : 1;
    return (Block(perNode * bytes) + Grown(sizeof(void*))) / static_cast<double>(perNode);
}
// A whole std::deque filled at its back with `count` elements: its nodes
// (the next one taken as the last fills) and its map (at least eight places).
constexpr double DequeWhole(std::size_t count, std::size_t bytes) {
    const std::size_t perNode = bytes < 512 ? 512 / bytes : 1;
    const std::size_t nodes = count / perNode + 1;
    const std::size_t places = nodes + 2 > 8 ? nodes + 2 : 8;
    return static_cast<double>(nodes) * Block(perNode * bytes) + Block(places * sizeof(void*));
}
// A node of a std::unordered_map or set holding `valueBytes`: its link, the
// value, and the hash where the table keeps it (it does for a string, not
// for a number).
constexpr double HashNode(std::size_t valueBytes, bool keepsHash = true) {
    return Block(sizeof(void*) + valueBytes + (keepsHash ? sizeof(std::size_t) : 0));
}
// An entry's share of its hash table's buckets: a pointer each, which double
// as they grow.
inline constexpr double kBuckets = Grown(sizeof(void*));

// ---- lines and lists -----------------------------------------------------------------------

// A line kept in a list's store: an export list's, a record's own path.
inline constexpr Kept kStoredLine{8, 1};
// The row a list's view lays out for a line it shows (the view's layout,
// Qt's own: a figure pinned by a test).
inline constexpr Kept kShownRow{21, 0};
// A line of a Visual Log's list, shown in its view (its zoom list shows
// the same lines).
inline constexpr Kept kLine = kStoredLine + kShownRow;
// Each list a run writes keeps up to this much unused.
inline constexpr double kListUnused = LineStore::kMaxUnused;
// A path in a page's list of strings (a deque): the string, its characters
// on the heap when they are more than it holds itself (kInPlaceChars).
inline constexpr std::size_t kInPlaceChars = 15;
inline constexpr Kept kListPath{DequeShare(sizeof(std::string)) + kCharsBlock, 1};
// What a string holds now beside itself: its characters in a block, where
// they are more than it holds itself.
inline double HeapChars(const std::string& s) {
    return s.capacity() > kInPlaceChars ? Block(s.capacity() + 1) : 0;
}
// An entry there already: its line, and the page's list of them.
inline constexpr Kept kListedLine = kLine + kListPath;
// A path named in a Visual Log line and in its export line, with
// `textChars` characters of the lines' own around it.
constexpr Kept LineAndExport(double textChars) { return {kLine.bytes + kStoredLine.bytes + textChars, 2}; }
// A line naming two paths with `texts` characters around them, and its
// export line, which puts a comma between them.
constexpr Kept PairLines(std::size_t texts) { return LineAndExport(static_cast<double>(texts) + 1); }
// A path copied into a string of its own: the string, and its characters
// in a block.
inline constexpr Kept kOwnPath{sizeof(std::string) + kCharsBlock, 1};

// ---- undo records --------------------------------------------------------------------------

// An undo record of a folder or a file whose path is its log line.
inline constexpr Kept kFolderRecord{Grown(4 + sizeof(runrecord::FolderFacts)), 0};
inline constexpr Kept kFileRecord{Grown(4 + sizeof(runrecord::FileFacts)), 0};
// One that keeps its path itself.
inline constexpr Kept kOwnFolderRecord = kFolderRecord + kStoredLine;
inline constexpr Kept kOwnFileRecord = kFileRecord + kStoredLine;
// A folder a run's records name as worked beneath (one per item where each
// works beneath a folder of its own): the base with its path, and its node
// in the run's index of them by path (the path once more), with up to two
// buckets.
inline constexpr Kept kUndoBase{Grown(sizeof(_tagUndoBase)) + kCharsBlock +
                                    HashNode(sizeof(std::pair<const std::string, std::uint32_t>)) + kCharsBlock +
                                    2 * sizeof(void*),
                                2};
// A rename's record in the run's deque of them: its two paths, the old one
// taken from the run's queue.
inline constexpr Kept kRenameRecord{DequeShare(sizeof(_tagRenameRecord)) + kCharsBlock, 1};
// The same kept for the next Undo, both its paths its own.
inline constexpr Kept kKeptRenameRecord{DequeShare(sizeof(_tagRenameRecord)) + 2 * kCharsBlock, 1};

// ---- the dry disk --------------------------------------------------------------------------

// An entry the dry disk pretends to make, remove or rename: its node in
// its folder's map (its name, the node, its share of the buckets); a
// folder also the map of what it holds, under its whole path, and that
// path in the ordered set of changed folders.
// (Laid out in the dry disk's own blocks, so no type gives their size: a
// test that pretends each alone pins them.)
inline constexpr Kept kDryEntry{156, 1.12};
// A folder's map of what is pretended in it, under its whole path.
inline constexpr Kept kDryFolderMap{340, 2};
inline constexpr Kept kDryFolder = kDryEntry + kDryFolderMap;
inline constexpr Kept kDryFile = kDryEntry;
// A rename the dry disk pretends notes two entries in its parent's map
// (kDryEntry, by their names: the new one, the old one gone) and, with the
// new name, the real path it stands for: that path's characters once.
inline constexpr Kept kDryRealPath{0, 1};

// ---- what a run holds while it works --------------------------------------------------------

// What every run adds whatever its size: the Visual Log's first showing
// (its window's paint and fonts, held while it is on the screen: what the
// process's resident memory grows by), and each of the workers it has: its
// listing buffer, and its thread and handles. Figures, each pinned by a
// test.
inline constexpr double kWorkerBytes = Block(plat::kListingBuffer) + 8.0 * 1024;
inline constexpr double kLogShowing = 3.5 * 1024 * 1024;
constexpr double RunBase(unsigned workers) { return kLogShowing + workers * kWorkerBytes; }
// What a simulation adds to it: the dry disk's sets of bits, and each
// worker's (and the window thread's) answers of the real disk, each naming
// a path about `meanLine` long, and the block it takes what it pretends from.
constexpr double DryBase(double meanLine, unsigned workers = plat::kMostRunWorkers) {
    return DryDisk::kBitSets * Block(DryDisk::kBitWords * sizeof(std::uint64_t)) +
           (workers + 1) * (DryDisk::kRealAnswers * (Block(DryDisk::kRealAnswerBytes) + kCharsBlock + meanLine) +
                            DryDisk::kArenaBlock);
}
// An item's scope, looked up on the pool, in an array made whole at once.
inline constexpr Kept kItemScope{sizeof(RunScope), 0};
// An item's range of the run's queue, in an array that doubles.
inline constexpr Kept kItemRange{Grown(sizeof(std::pair<std::size_t, std::size_t>)), 0};
// A record an item's outcome keeps until it is applied, in an array that
// doubles (up to twice its records), with `paths` paths in blocks of
// their own.
constexpr Kept SlotRecord(std::size_t recordBytes, int paths = 1) {
    return {2.0 * static_cast<double>(recordBytes) + paths * kCharsBlock, static_cast<double>(paths)};
}
// A list an item's outcome has begun: a record list's store's first block
// at most (a list of paths begins smaller).
inline constexpr double kBegunList = Block(LineStore::kFirstBlock);
// A main folder's verdict as the store's fence keeps it: its node in the
// fence's map of what it judged, by identity, and its share of the buckets.
inline constexpr Kept kMainVerdict{HashNode(sizeof(std::pair<const plat::FileIdentity, bool>), false) + kBuckets, 0};
// A folder the renames queue: its path once more with its level, in an
// array made whole at once beside the one it is sorted from.
inline constexpr Kept kRenameQueued{2 * (sizeof(std::string) + sizeof(unsigned long)) + kCharsBlock, 1};
// A source's entry as a run reads the sources once: in its folder's
// listing the run keeps (an array that doubles: up to twice its entries),
// in the copy of that listing the read takes, and in the array of files
// the read splits that copy into (growing), its name in a block of its own
// in the listing and in the copy.
inline constexpr Kept kSourceEntry{2 * sizeof(plat::DirEntry) + sizeof(plat::DirEntry) + Grown(sizeof(plat::DirEntry)) +
                                       2 * kCharsBlock,
                                   2};

// An entry of the folder a worker walks, as it lists it: in an array that
// doubles (or, as the listing is sorted, that array and its sorted copy),
// its name in a block of its own; while it sorts, the name folded once
// more, its offset there and its key (the offset's size and a number), with
// a byte for its share of those arrays' blocks. The dry disk answers with
// the real listing and a copy of it with what it pretends.
inline constexpr Kept kListedEntry{
    Grown(sizeof(plat::DirEntry)) + 2 * sizeof(std::size_t) + sizeof(std::uint64_t) + 1 + kCharsBlock, 2};
inline constexpr Kept kDryListedEntry = 2 * kListedEntry;

// ---- a count after the questions ------------------------------------------------------------

// A main folder such a count holds while it walks beside its text (its
// listings weigh themselves as they are recorded: ListingRecord): its
// identity, a byte for each of its verdicts and its place on the pool, and
// `figures` bytes of what it counted.
constexpr double CountedMain(double figures) {
    return static_cast<double>(sizeof(std::optional<plat::FileIdentity>) + 3) + figures;
}
// A folder's identity among those a run or its count looks for twice
// (RepeatedFolders): its node in an ordered set, and its mark.
inline constexpr double kIdentitySeen = Block(4 * sizeof(void*) + sizeof(std::pair<std::uint64_t, std::uint64_t>)) + 1;
// A line while the top-most main folders of a list are chosen
// (MainFoldersAsRead): its text as a key, trimmed, as chosen (in lists of
// strings) and in the set of those kept, and its place in their order.
inline constexpr Kept kChoosingLine =
    3 * kListPath + kOwnPath + Kept{HashNode(sizeof(std::string)) - sizeof(std::string) + kBuckets + 2 * sizeof(std::size_t), 0};
// A text in a hash set of them: its node and its share of the buckets
// (its characters, where they lie outside it, as in a list: ListBytes).
inline constexpr Kept kHashedText{HashNode(sizeof(std::string)) - sizeof(std::string) + kBuckets, 0};

// ---- the kernel's share of a real run's new entries -------------------------------------

// What a real run's new entries hold of the memory where the file system
// keeps them there (tmpfs), which nothing gives back while they exist:
// each entry's inode and name, and a file's pages, one for each 4 KiB it
// has begun (none for an empty file), with the nodes that index them
// (none for a file of one page). The kernel's figures, pinned by a test.
inline constexpr double kInMemoryEntry = 1024;
inline constexpr double kPageBytes = 4096;
inline constexpr double kPageIndexNode = 640;  // of 64 pages

// ---- an Undo's weight ---------------------------------------------------------------------
// What an Undo adds beyond the records it reads, from those records: the
// lists it builds of them, its slots and workers, and what stays when
// every record stays (kept for the next Undo, listed in the Visual Log and
// the report): it cannot know before which will stay.

// An index of a record, in an array that doubles as it grows.
inline constexpr Kept kUndoIndex{Grown(sizeof(std::uint32_t)), 0};
// A record named by its place in a list, in an array of std::size_t that
// doubles as it grows (the steps of an undo's item, those that failed).
inline constexpr Kept kRecordPlace{Grown(sizeof(std::size_t)), 0};
// A line of the report of what stays: its path with the longest reason
// and its line end, in a text that doubles as it grows, and the report
// made of that text once more, in its box (kBoxLine beside).
inline constexpr double kReasonChars = std::char_traits<char>::length(kChangedSinceRun) + 1;
// What a report's box keeps for each line of its text beyond the text,
// once its details list them: where the line starts, in an array that
// doubles (twice its lines once grown), and, while the box finds its
// widest line, the line's length with its row.
inline constexpr Kept kBoxLine{2 * sizeof(std::size_t) + sizeof(std::pair<std::size_t, int>), 0};
inline constexpr Kept kReportLine = Kept{Grown(kReasonChars) + kReasonChars, Grown(1) + 1} + kBoxLine;
// A record's place in an array that doubles as it grows, sorted with half
// as much beside, with its path copied into a block of its own.
constexpr Kept SortedPlace(std::size_t placeBytes) {
    return {Grown(static_cast<double>(placeBytes)) + static_cast<double>(placeBytes) / 2 + kCharsBlock, 1};
}
// A folder in a part's removal: its place in the queue, and, met in a
// climb, where its text lies, in arrays that double as they grow; its mark
// (a hash and a record, and a byte beside) in a table kept at most three
// quarters full that doubles as it grows.
inline constexpr Kept kUndoQueued{Grown(4) + Grown(16) + Grown((8 + 1) * 4.0 / 3), 0};
// A folder a removal left, its place among those it failed, in an array
// that doubles as it grows.
inline constexpr Kept kFailedPlace{Grown(sizeof(FolderFileUndo::FailedPlace)), 0};
// A base an undo's worker opened: its node in the opener's map (kept once
// closed, as a caller may hold it), and the folder it names, as written
// and as the kernel names it.
inline constexpr Kept kOpenedBase{HashNode(sizeof(std::pair<const std::uint32_t, plat::Beneath>), false) + kBuckets, 2};
// A line an undo's item notes for its report, in a note of `noteBytes`:
// the note in the undo's list of them with its text in a block of its own
// (the path with the longest reason), that text moved into the report's
// list of its kind (a deque of strings), and its line of the report.
constexpr Kept UndoNote(std::size_t noteBytes) {
    return SortedPlace(noteBytes) + Kept{kReasonChars + DequeShare(sizeof(std::string)), 0} + kReportLine;
}
// A file an undo's item put back, known by its path with the stamp it
// left: its node in a hash map, the path's characters in a block of their
// own, and its share of the buckets.
inline constexpr Kept kPutBackPath{
    HashNode(sizeof(std::pair<const std::string, plat::FileStamp>)) + kCharsBlock + kBuckets, 1};
// A file an undo's item put back from its copy, the copy's identity under
// the identity it replaced: its node in an ordered map (the tree's links).
inline constexpr Kept kPutBackCopy{
    Block(4 * sizeof(void*) + sizeof(std::pair<const std::pair<std::uint64_t, std::uint64_t>, plat::FileIdentity>)), 0};
// A folder or a file an undo's part takes back, staying: its record with
// its path, and its line in the report.
inline constexpr Kept kUndoneFolder = kOwnFolderRecord + kReportLine;
inline constexpr Kept kUndoneFile = kOwnFileRecord + kReportLine;
// A record an undo marks as its own, a byte each.
inline constexpr Kept kUndoMark{1, 0};
// What an undo's worker's opener notes of each of the run's bases, a byte each.
inline constexpr Kept kOpenerNote{1, 0};
// What an undo's item keeps in its slot until it is applied: its outcome
// of `outcomeBytes`, and its `notes` notes of `noteBytes` with their
// places, in arrays that double.
constexpr double UndoSlot(std::size_t outcomeBytes, std::size_t noteBytes, double notes) {
    return Block(outcomeBytes) + notes * (Grown(static_cast<double>(noteBytes)) + kRecordPlace.bytes);
}
// `count` things of `bytes` in an array that doubles as it grows.
constexpr double Doubling(double count, std::size_t bytes) { return count * Grown(static_cast<double>(bytes)); }
// An array of `count` things of `bytes` made whole at once.
constexpr double Whole(double count, std::size_t bytes) {
    return count > 0 ? Block(static_cast<std::size_t>(count) * bytes) : 0;
}

// ---- a pooled run's outcome slots ---------------------------------------------------------

// A line a worker keeps of its item until the item is applied: its entry,
// in chunks that double, and its characters, in blocks that never move.
// (A block ends with less than a line unused: 8 bytes a line pay for it.)
inline constexpr Kept kSlotLine{2 * ItemLog::kLineBytes + 8, 1};
// What a slot keeps beside its lines: the outcome of `outcomeBytes`, the
// first chunk of its entries of `entryBytes`, and what the blocks of its
// lines' `chars` characters leave unused: they double from the first up
// to the largest, so their last is never more than all before it and the
// first, nor more than the largest.
constexpr double SlotFixed(std::size_t outcomeBytes, double chars, std::size_t entryBytes = ItemLog::kLineBytes) {
    const double first = static_cast<double>(ItemLog::kFirstTextBlock), most = static_cast<double>(ItemLog::kTextBlock);
    const double last = chars + first;  // the last block: at most as large as all before it, and the first
    return Block(outcomeBytes) + Block(kFirstItemEntries * entryBytes) + (last > most ? most : last);
}

// ---- pages 02 to 04: creation -------------------------------------------------------------

// An entry of a main folder's outcome until it is applied: in chunks that
// double, its text in a string the slot reuses from item to item (a longer
// text grows it to twice what it held).
inline constexpr Kept kCreationSlotEntry{2 * sizeof(CreationOutcome::Entry) + kCharsBlock, 2};
// A creation slot beside its entries: the outcome, and its entries' first
// chunk (an array that keeps its count).
inline constexpr double kCreationSlotFixed =
    Block(sizeof(CreationOutcome)) + Block(kFirstItemEntries * sizeof(CreationOutcome::Entry) + sizeof(std::size_t));

// ---- page 06: renames ---------------------------------------------------------------------

// A rename a worker keeps until its item is applied: its line, and its
// record in the outcome with the new path.
inline constexpr Kept kSlotRename = kSlotLine + SlotRecord(sizeof(Vol06Renamed));
// The base an item's renames work beneath, in its outcome, with its folder.
inline constexpr Kept kSlotBase = Kept{Block(sizeof(Vol06Base)), 0} + kStoredLine;

// An undo's item of renames moved back, in its slot: its outcome for each
// of up to `renames` records (of `outcomeBytes`), in an array that doubles.
constexpr double UndoRenamesSlot(std::size_t outcomeBytes, std::size_t renames) {
    return Block(static_cast<std::size_t>(Grown(static_cast<double>(outcomeBytes * renames))));
}

// ---- page 07: deleted folders -------------------------------------------------------------

// A main folder the run works on, beyond its lines: its text as listed
// and as the run opens it (in lists of strings), as the run uses it and as
// the kernel names it (strings of their own), and once more while the run
// chooses the top-most of its list; its scope on the pool with
// the folder it writes (a print, and a hash of each of the folder's
// `names` in an array that doubles); a byte for each of its five marks;
// and, while the run looks for folders listed twice, its identity and its
// node in the ordered set of them.
constexpr Kept DeletedMain(double names) {
    return 2 * kListPath + 3 * kOwnPath + kItemScope +
           Kept{Block(2 * sizeof(std::uint32_t) + 1) + Grown(names * sizeof(std::uint64_t)) + 5 +
                    sizeof(std::optional<plat::FileIdentity>) + kIdentitySeen,
                0};
}

// ---- page 08: copied structures -----------------------------------------------------------

// A main folder as the first look on the pool found it, in an array made
// whole at once, with the path the kernel names it by.
inline constexpr Kept kLookedMain{sizeof(Vol08Copier::Look) + kCharsBlock, 1};
// An entry copied below a main folder, in its slot until it is applied:
// its line, and its record with the path its own.
inline constexpr Kept kSlotCopiedEntry = kSlotLine + kOwnFolderRecord;

// ---- page 10: copied files ----------------------------------------------------------------

// A file's lines, each naming its source and its target: copied, skipped,
// written over, copied onto an increased name.
inline constexpr Kept kCopiedLines = PairLines(vol10line::kCopyHead.size() + vol10line::kCopyMid.size());
inline constexpr Kept kSkippedLines =
    PairLines(vol10line::kSkipHead.size() + vol10line::kSkipMid.size() + vol10line::kSkipTail.size());
inline constexpr Kept kOverwrittenLines = PairLines(vol10line::kOverHead.size() + vol10line::kOverMid.size());
inline constexpr Kept kIncreasedLines =
    PairLines(vol10line::kIncreaseHead.size() + vol10line::kIncreaseMid.size());
// A working copy's record in a deque, with its two paths (the target's and
// the copy's) in blocks of their own; `chars` are both paths'.
inline constexpr Kept kKeptWorkingCopy{DequeShare(sizeof(_tagWorkingCopy)) + 2 * kCharsBlock, 1};
// A text in a StripedSet: its slot (its hash and where its characters lie)
// in a table at most half full that doubles, up to four slots a text, and
// its characters in the set's blocks.
inline constexpr Kept kSetText{4 * (sizeof(std::size_t) + sizeof(std::string_view)), 1};
// A target a run saves before it writes over it (`chars`: one path's): its
// record with both paths, the run's index of it by its target (a hash
// map's node, the key's characters, the buckets), and its target among
// the run's saved targets.
inline constexpr Kept kWorkingCopy =
    Kept{kKeptWorkingCopy.bytes, 2} +
    Kept{HashNode(sizeof(std::pair<const std::string, std::size_t>)) + kCharsBlock + kBuckets, 1} + kSetText;
// A file copied onto a free name, in its destination's slot: its record
// with the target's path.
inline constexpr Kept kSlotCopiedFile = SlotRecord(sizeof(_tagCreatedFile));
// A target saved before it is written over, in its destination's slot: its
// record with both paths.
inline constexpr Kept kSlotSavedTarget = SlotRecord(sizeof(_tagWorkingCopy), 2);

// ---- page 12: renamed files ---------------------------------------------------------------

// A step kept for the next Undo, in a deque, with both its paths (`chars`:
// both paths').
inline constexpr Kept kKeptRenameStep{DequeShare(sizeof(_tagRenameStep)) + 2 * kCharsBlock, 1};

}  // namespace kept

