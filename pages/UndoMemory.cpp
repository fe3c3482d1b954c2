/*
 * Weighs the memory an undo in parts will add and decides, before anything changes, whether it
 * runs all at once, in stages, or not at all. UndoPartsMemoryNeed turns the groups' path counts
 * and lengths into a whole weight plus a per-group split, with everything outside the parts kept
 * in stages.fixed. CheckUndoPartsFit compares that weight with free memory and sets stages.staged.
 * UndoInStages then drives the caller's stage callback, asking the machine again before each
 * stage. UndoStepFits checks an earlier step on its own, and each refusal shows box 0458 with the
 * same action text.
 */
#include "pages/UndoMemory.h"

#include <algorithm>
#include <cstdint>

#include "core/FileNames.h"
#include "pages/KeptCosts.h"
#include "pages/PageMessages.h"
#include "platform/Memory.h"
#include "platform/MessageBox.h"

namespace {

// Sums the path lengths of the `count` entries starting at `first`; a count of zero gives 0.
template <class List>
double Chars(const List& list, std::size_t first, std::size_t count) {
    double chars = 0;
    for (std::size_t i = first; i < first + count; ++i) chars += static_cast<double>(list.PathAt(i).size());
    return chars;
}

}  // namespace

UndoPartsWeight UndoPartsMemoryNeed(const std::vector<UndoGroup>& groups, const UndoLists& all,
                                    const VEC_UNDO_BASES& bases, unsigned workers, int failed) {
    using namespace kept;
    UndoPartsWeight weight;
    UndoStages& stages = weight.stages;
    stages.folderStays = kUndoneFolder + kLine;
    stages.fileStays = kUndoneFile;
    double folders = 0, folderChars = 0, files = 0, fileChars = 0, largest = 0, largestChars = 0, parts = 0;
    std::vector<double> slots;
    slots.reserve(groups.size());
    stages.parts.reserve(groups.size());
    for (const UndoGroup& g : groups) {
        double n = 0, chars = 0;
        // Indexes 0 to 2 of a group's first/count are its three folder lists and index 3 its
        // files, so counts {2, 1, 0} give n = 3, with chars summed from the three lists.
        for (const auto& [list, which] : {std::pair{&all.created, 0}, {&all.second, 1}, {&all.byRun, 2}}) {
            n += g.count[which];
            chars += Chars(*list, g.first[which], g.count[which]);
        }
        const double fileCount = g.count[3], fileText = Chars(all.files, g.first[3], g.count[3]);
        folders += n;
        folderChars += chars;
        files += fileCount;
        fileChars += fileText;
        // The largest part is the one with the most folders, and a tie keeps the earlier group;
        // its chars come from that same group.
        if (n > largest) largest = n, largestChars = chars;
        // A part's slot: what stays of it, before it joins the rest.
        slots.push_back(Weigh(n, chars, kUndoneFolder) + Weigh(fileCount, fileText, kUndoneFile));
        // A part's stage weight uses the staying weights, and for a folder these add kLine to
        // kUndoneFolder.
        stages.parts.push_back(Weigh(n, chars, stages.folderStays) + Weigh(fileCount, fileText, stages.fileStays));
        parts += stages.parts.back();
    }
    // Each worker: its opener's note of every base, and the largest part's
    // queue and marks, with a path of its own for each folder found gone.
    // Each base stays with the opener of the worker that opened it.
    const double n = static_cast<double>(bases.size());
    double baseChars = 0;
    for (const _tagUndoBase& base : bases) baseChars += static_cast<double>(base.Path.size());
    // Each worker is charged one note for every base plus one whole largest part.
    const double perWorker = Weigh(n, 0, kOpenerNote) + Weigh(largest, largestChars, kUndoQueued + kOwnPath);
    weight.whole = RunWeight(workers)
                       .Lists({failed})
                       .Entries(folders, folderChars, stages.folderStays)
                       .Entries(files, fileChars, stages.fileStays)
                       .Keeps(std::max(1u, workers) * perWorker)
                       .Keeps(n, baseChars, kOpenedBase)
                       .Slots(std::move(slots))
                       .MakesNoEntries()
                       .Need();
    // A stage holds all but the parts, whichever it takes.
    stages.fixed = weight.whole.bytes - parts;
    return weight;
}

std::function<bool(double bytes)> UndoStepFits(const UndoLists& all, const std::string& topic) {
    RunMemoryNeed need;
    // Counts every record of the four lists for the box's text; only bytes is filled in on each
    // call.
    need.entries = static_cast<double>(all.created.size() + all.second.size() + all.byRun.size() + all.files.size());
    // The lambda is mutable because it writes need.bytes into its own copy. When the machine gives
    // no free figure, the step is let through.
    return [need, topic](double bytes) mutable {
        const std::optional<std::uint64_t> free = plat::GetAvailableMemory();
        if (!free || bytes <= static_cast<double>(*free)) return true;
        need.bytes = bytes;
        ShowRunDoesNotFit(need, static_cast<double>(*free), topic, kUndoMemoryAction);
        return false;
    };
}

std::optional<UndoStages> CheckUndoPartsFit(const UndoPartsWeight& weight, const std::string& topic,
                                            const RunLog* log) {
    RunMemoryNeed need = weight.whole;
    UndoStages stages = weight.stages;
    // A log already on screen has already taken its showing cost, so that cost comes off both the
    // whole and the fixed part, keeping fixed equal to whole minus parts.
    if (log && log->Shown()) need.bytes -= kept::kLogShowing, stages.fixed -= kept::kLogShowing;
    const std::optional<double> free = MemoryForRun(need, 0);
    // If free memory is unknown or the whole fits, the stages are returned unstaged, just as
    // copied from the weight.
    if (!free || need.bytes <= *free) return stages;
    // Only the first group is checked, because later stages are weighed again by UndoInStages.
    // With free 500 and fixed 300, a first part of 150 runs staged, while a first part of 250 is
    // refused.
    if (!stages.parts.empty() && stages.fixed + stages.parts.front() <= *free) {
        stages.staged = true;
        return stages;
    }
    ShowRunDoesNotFit(need, *free, topic, kUndoMemoryAction);
    return std::nullopt;
}

bool ShowUndoStopped(const UndoStop& stop, const std::string& topic) {
    if (!stop.stopped) return false;
    // Clamps a negative weight to zero before the unsigned conversion and drops the fraction, so
    // 1234.7 shows as 1234 and -5 shows as 0.
    const auto whole = [](double n) { return static_cast<std::uint64_t>(std::max(0.0, n)); };
    plat::MessageBox("There is not enough memory to go on with the Undo.\nIt did not reach " +
                         UInt64ToStr(whole(stop.entries)) + " entries, which need about " +
                         FormatByteSize(whole(stop.need)) + " of memory: they are kept for the next Undo.\n" +
                         "The free memory is : " + FormatByteSize(whole(stop.free)) + "\n\nAction : " + kUndoMemoryAction,
                     MessageCaption(topic, "Warning", "0458"), pagekit::kWarn);
    return true;
}

UndoStagesEnd UndoInStages(const UndoStages& stages, std::size_t items, const std::function<double()>& stayed,
                           const std::function<bool(std::size_t, std::size_t)>& stage) {
    UndoStagesEnd end;
    if (!stages.staged) {
        // When not staged, the stage's return is ignored and next becomes items as if all were
        // done.
        if (items > 0) stage(0, items);
        end.next = items;
        return end;
    }
    bool first = true;
    while (end.next < items) {
        const std::optional<std::uint64_t> machine = plat::GetAvailableMemory();
        std::size_t last = items;
        // After the first stage, the fixed part shrinks by stages.held.
        const double fixed = first ? stages.fixed : stages.fixed - stages.held;
        // With no figure from the machine, last stays at items, so the stage takes everything
        // left.
        if (machine) {
            end.stop.free = static_cast<double>(*machine);
            // Takes parts greedily in order, and item i weighs stages.parts[i]. For example, free
            // 1000, fixed 300 and stayed 100 give a room of 600, so parts {250, 200, 400} take the
            // first two and the stage is [0, 2).
            double room = end.stop.free - fixed - stayed();
            for (last = end.next; last < items && stages.parts[last] <= room;) room -= stages.parts[last++];
        }
        // Here not even the next item fits. Stop.free is set at this point, since an unknown
        // figure would have taken every item, and the need counts fixed, stayed and every
        // remaining part.
        if (last == end.next) {
            end.stop.stopped = true;
            end.stop.need = fixed + stayed();
            for (std::size_t i = end.next; i < items; ++i) end.stop.need += stages.parts[i];
            return end;
        }
        first = false;
        const bool went = stage(end.next, last);
        end.next = last;
        // A stage that stopped itself ends the undo without marking a stop, and next already
        // points past the range it was given.
        if (!went) return end;
    }
    return end;
}
