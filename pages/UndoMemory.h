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
