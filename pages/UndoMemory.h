// What an undo done in parts (UndoInParts) adds beyond the records it
// reads, weighed from them before it changes anything.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pages/RunItems.h"
#include "pages/RunMemory.h"

// The undo of `groups` of `all` beneath `bases` bases on `workers`: each
// worker's removal of the largest part, the parts' slots, and, every
// record staying, each kept for the next Undo with its path, a folder
// listed in the Visual Log (its category `failed`), each in the report;
// whole, and group by group for an undo done in stages.
struct UndoPartsWeight {
    RunMemoryNeed whole;
    UndoStages stages;  // not staged: set by CheckUndoPartsFit
};
UndoPartsWeight UndoPartsMemoryNeed(const std::vector<UndoGroup>& groups, const UndoLists& all,
                                    const VEC_UNDO_BASES& bases, unsigned workers, int failed);

// What a step an undo takes before it is weighed (its split into parts)
// asks of the machine: true where `bytes` fit in what it gives now; else
// false, after box 0458 for the undo of `all`'s records, nothing changed.
std::function<bool(double bytes)> UndoStepFits(const UndoLists& all, const std::string& topic);

// Whether the undo may start, and how: all at once where its whole weight
// fits in what the machine can give; in stages where only a part does (each
// group it removes from a file system that keeps its entries in memory
// gives that memory back for the next stage), its first group fitting;
// none where not even that fits: box 0458, every record kept for a later
// try. Its `log` on the screen already keeps what its first showing took.
std::optional<UndoStages> CheckUndoPartsFit(const UndoPartsWeight& weight, const std::string& topic,
                                            const RunLog* log);

// The box of an undo its stages stopped, what it did not reach kept for the
// next Undo; false, and no box, when none stopped it.
bool ShowUndoStopped(const UndoStop& stop, const std::string& topic);

// Where an undo done in stages ended: the first item it did not do (all
// done: their count), and its stop where no stage could take that item.
struct UndoStagesEnd {
    std::size_t next = 0;
    UndoStop stop;
};
// Undoes `items` items, in order, as `stages` says: not staged, in one
// stage of all. Staged, before each stage the machine is asked again, and
// the stage takes as many of the next items (`stages.parts`) as fit in
// what it gives beside the stage's fixed part and what the records that
// stayed so far add by the undo's end (`stayed`). `stage(first, end)`
// undoes items [first, end) (keeping those it did not reach) and says
// whether it went to its end: a stage that stopped ends the undo. The
// items from `next` on no stage took: they are the caller's to keep (and,
// on a stop, to count into `stop.entries`).
UndoStagesEnd UndoInStages(const UndoStages& stages, std::size_t items, const std::function<double()>& stayed,
                           const std::function<bool(std::size_t first, std::size_t end)>& stage);
