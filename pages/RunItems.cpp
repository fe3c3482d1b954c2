#include "pages/RunItems.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <array>
#include <atomic>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/PathTools.h"
#include "pages/KeptCosts.h"
#include "pages/RunBusy.h"
#include "pages/UndoMemory.h"
#include "platform/HandleTable.h"
#include "platform/Memory.h"
#include "results/ResultsList.h"

namespace {
std::atomic<unsigned> forcedWorkers{0};
thread_local RunPoolResult lastRun;
thread_local std::string runFailures;
thread_local std::size_t runFailuresNoted = 0;

std::string FailureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return "Not enough memory.";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "An unknown error.";
    }
}
}  // namespace

void NoteRunFailure(std::exception_ptr failure, const std::string& item) {
    if (!failure) return;
    try {
        std::rethrow_exception(failure);
    } catch (const RunFailureNoted&) {
        return;
    } catch (...) {
    }
    runFailures += item.empty() ? FailureText(failure) : item + " : " + FailureText(failure);
    runFailures += '\n';
    ++runFailuresNoted;
}

std::string TakeRunFailures() { return std::exchange(runFailures, std::string()); }

std::size_t RunFailuresNoted() { return runFailuresNoted; }


const char* ItemLog::Texts::Put(std::string_view text) {
    while (block_ < blocks_.size() && used_ + text.size() > blocks_[block_].second) {
        ++block_;
        used_ = 0;
    }
    if (block_ == blocks_.size()) {
        // Small at first: a window of short items keeps little.
        const std::size_t grown = blocks_.empty() ? kFirstBlock : std::min(kBlock, 2 * blocks_.back().second);
        const std::size_t size = std::max(grown, text.size());
        blocks_.emplace_back(std::make_unique<char[]>(size), size);
        used_ = 0;
    }
    char* at = blocks_[block_].first.get() + used_;
    std::copy(text.begin(), text.end(), at);
    used_ += text.size();
    return at;
}

void ItemLog::Send(RunLog& log, std::size_t upTo) {
    for (; sent_ < upTo; ++sent_) {
        const Entry& e = entries_[sent_];
        line_.assign(e.text, e.size);
        if (e.exportLine)
            log.AddExportLine(e.category, line_);
        else
            log.AddLine(e.category, line_);
    }
}

void ItemLog::ReplayInto(RunLog& log) {
    Send(log, entries_.Size());
    Clear();
}

unsigned PageRunWorkers(const std::string& folder, plat::RunWork work) {
    if (const unsigned forced = forcedWorkers.load()) return forced;
    unsigned workers = 1;
    ReadBesideWindow([&] { workers = plat::RunWorkerCount(folder, work); });
    return workers;
}

void ReadBesideWindow(const std::function<void()>& read) {
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return read();
    const RunBusy busy;  // a close that comes in meanwhile waits for the read, as for a run
    // Two workers and one item: the item goes to a thread of its own, and
    // the window thread answers while it waits (its first wait included).
    RunPoolOptions options = PageRunPoolOptions(2);
    options.WorkerStart = {};  // a single read closes what it opens
    RunPool pool(std::move(options));
    pool.Run(1, {}, [&read](std::size_t, RunItemContext&) { read(); }, [](std::size_t, RunApplyContext&) {});
}

std::size_t SlotWindow(unsigned workers, double itemBytes) {
    const std::size_t window = RunPool::DefaultWindow(workers);
    if (window <= 2 || itemBytes <= 0) return window;
    // Every worker keeps an item at hand, whatever it keeps.
    const std::size_t least = std::min<std::size_t>(window, std::max(2u, workers));
    return std::clamp<std::size_t>(static_cast<std::size_t>(kSlotsBytes / itemBytes), least, window);
}

RunPoolResult LastPageRun() { return lastRun; }
void NoteLastPageRun(const RunPoolResult& result) { lastRun = result; }

ForceRunWorkers::ForceRunWorkers(unsigned workers) : previous_(forcedWorkers.exchange(workers)) {}
ForceRunWorkers::~ForceRunWorkers() { forcedWorkers.store(previous_); }

namespace {
// Set before a run starts and cleared after it: workers only read it.
std::atomic<bool> failArmed{false};
std::string failName;
}  // namespace

FailRunItemsNamed::FailRunItemsNamed(std::string name) {
    failName = std::move(name);
    failArmed = true;
}
FailRunItemsNamed::~FailRunItemsNamed() {
    failArmed = false;
    failName.clear();
}

void FailIfNamed(const std::function<std::string(std::size_t)>& name, std::size_t item) {
    if (failArmed.load(std::memory_order_acquire) && name && name(item) == failName)
        throw std::runtime_error("a failure made by a test");
}

RunPoolOptions PageRunPoolOptions(unsigned workers) {
    RunPoolOptions options;
    options.Workers = workers < 1 ? 1 : workers;
    // The window answers a few times a tenth of a second; the Visual Log's
    // lists are shown at their own pace, which keeps showing a long list at
    // about a twentieth of the run's time.
    options.Pump = [] { results::PaceNow(); };
    options.PumpInterval = std::chrono::milliseconds(results::kAnswerMs);
    // Workers open and close handles by the thousand: each on a table of its
    // own, so that they do not queue on the process's (copy folders on tmpfs
    // took twice the time on one table).
    options.WorkerStart = plat::OwnHandleTable;
    return options;
}

namespace {

// The length of the top-most folder below its base that `path` lies in:
// the base's text and the path's first name below it; the whole path when
// it is not below.
std::size_t SubtreeLength(const VEC_UNDO_BASES& bases, std::string_view path, std::uint32_t base) {
    if (base < bases.size()) {
        std::string_view b = bases[base].Path;
        while (!b.empty() && (b.back() == '\\' || b.back() == '/')) b.remove_suffix(1);
        if (path.size() > b.size() + 1 && (path[b.size()] == '\\' || path[b.size()] == '/') &&
            SameTextIgnoreCase(path.substr(0, b.size()), b))
            return std::min(path.find_first_of("\\/", b.size() + 1), path.size());
    }
    return path.size();
}

// A run names a subtree's entries one after another: an entry below the
// last top looked up (in the very same letters) is in its group, and only
// the others are looked up. Both of the split's passes walk the lists so.
class SubtreeWalk {
public:
    explicit SubtreeWalk(const VEC_UNDO_BASES& bases) : bases_(bases) {}
    // The top of `path` where it must be looked up; none: the last one's.
    std::optional<std::string_view> TopToFind(std::string_view path, std::uint32_t base) {
        if (known_ && base == base_ && path.starts_with(top_) &&
            (path.size() == top_.size() || path[top_.size()] == '\\' || path[top_.size()] == '/'))
            return std::nullopt;
        top_ = path.substr(0, SubtreeLength(bases_, path, base));
        base_ = base;
        known_ = top_.size() < path.size();
        return top_;
    }

private:
    const VEC_UNDO_BASES& bases_;
    std::string_view top_;
    std::uint32_t base_ = 0;
    bool known_ = false;
};

// The groups by their tops, whatever the case of their letters: group
// numbers in a table made whole at once for `most` tops, never more than
// half full.
class TopIndex {
public:
    static std::size_t Slots(std::size_t most) { return std::bit_ceil(std::max<std::size_t>(2, most * 2)); }
    explicit TopIndex(std::size_t most) : slots_(Slots(most), kFree) {}

    // The group of `top`, which becomes group `next` where none has it.
    std::uint32_t Find(std::string_view top, const std::vector<UndoGroup>& groups, std::uint32_t next) {
        std::uint64_t hash = 14695981039346656037ull;
        for (std::size_t i = 0; i < top.size(); ++i)
            hash = (hash ^ static_cast<unsigned char>(LowerByteAt(top, i))) * 1099511628211ull;
        for (std::size_t at = hash & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
            if (slots_[at] == kFree) return slots_[at] = next;
            if (SameTextIgnoreCase(groups[slots_[at]].top, top)) return slots_[at];
        }
    }

private:
    static constexpr std::uint32_t kFree = ~std::uint32_t{0};
    std::vector<std::uint32_t> slots_;
};

// What putting `list`'s entries of each group side by side takes while it
// does: the new order, each group's next place, and the list once more.
template <class List>
double ReorderBytes(const List& list, std::size_t groups) {
    const double n = static_cast<double>(list.size());
    // A record's line and its facts, in arrays made whole at once; the
    // stores it names from, at most one run of them per entry, in an array
    // that doubles.
    return kept::Whole(n, sizeof(std::uint32_t)) + kept::Whole(static_cast<double>(groups), sizeof(std::uint32_t)) +
           kept::Whole(n, sizeof(std::uint32_t)) +
           kept::Whole(n, sizeof(std::remove_cvref_t<decltype(list.FactsAt(0))>)) +
           kept::Doubling(n, sizeof(std::size_t) + sizeof(std::shared_ptr<const LineStore>));
}

// Puts each group's entries of `list` side by side, in the order they had
// (a run makes a subtree's entries one after another, so mostly they are
// already), and notes each group's range of them. False, nothing changed,
// where the reordering does not fit.
template <class List>
bool RangeList(List& list, const std::vector<std::uint32_t>& groupOf, std::vector<UndoGroup>& groups,
               std::size_t which, const std::function<bool(double)>& fits) {
    bool together = true;
    for (std::size_t i = 0; i < groupOf.size(); ++i) {
        UndoGroup& g = groups[groupOf[i]];
        if (g.count[which] == 0)
            g.first[which] = static_cast<std::uint32_t>(i);
        else if (g.first[which] + g.count[which] != i)
            together = false;
        ++g.count[which];
    }
    if (together) return true;
    if (!fits(ReorderBytes(list, groups.size()))) return false;
    std::uint32_t next = 0;
    for (UndoGroup& g : groups) {
        g.first[which] = next;
        next += g.count[which];
    }
    std::vector<std::uint32_t> order(groupOf.size());
    std::vector<std::uint32_t> at(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) at[g] = groups[g].first[which];
    for (std::size_t i = 0; i < groupOf.size(); ++i) order[at[groupOf[i]]++] = static_cast<std::uint32_t>(i);
    List sorted;
    sorted.reserve(order.size());
    for (const std::uint32_t i : order) sorted.AppendEntryOf(list, i);
    list = std::move(sorted);
    return true;
}

}  // namespace

std::vector<UndoGroup> SplitUndo(const VEC_UNDO_BASES& bases, UndoLists& all) {
    return *SplitUndo(bases, all, [](double) { return true; });
}

std::optional<std::vector<UndoGroup>> SplitUndo(const VEC_UNDO_BASES& bases, UndoLists& all,
                                                const std::function<bool(double bytes)>& fits) {
    const auto lists = std::make_tuple(&all.created, &all.second, &all.byRun, &all.files);
    // First the tops to look up, which bound the groups: nothing is made.
    std::size_t most = 0;
    double entries = 0;
    {
        SubtreeWalk walk(bases);
        std::apply([&](const auto*... list) {
            const auto count = [&](const auto& l) {
                entries += static_cast<double>(l.size());
                for (std::size_t i = 0; i < l.size(); ++i) most += walk.TopToFind(l.PathAt(i), l.FactsAt(i).Base) ? 1 : 0;
            };
            (count(*list), ...);
        }, lists);
    }
    // Each entry's group, the groups and their index; what weighs them
    // (UndoPartsMemoryNeed) keeps two numbers of each.
    if (!fits(4 * kept::Block(0) + kept::Whole(entries, sizeof(std::uint32_t)) +
              kept::Whole(static_cast<double>(most), sizeof(UndoGroup)) +
              kept::Whole(static_cast<double>(TopIndex::Slots(most)), sizeof(std::uint32_t)) +
              2 * kept::Whole(static_cast<double>(most), sizeof(double))))
        return std::nullopt;
    std::vector<UndoGroup> groups;
    groups.reserve(most);
    std::array<std::vector<std::uint32_t>, 4> of;
    {
        TopIndex index(most);
        SubtreeWalk walk(bases);
        std::uint32_t last = 0;
        std::size_t which = 0;
        std::apply([&](const auto*... list) {
            const auto split = [&](const auto& l) {
                std::vector<std::uint32_t>& groupOf = of[which++];
                groupOf.resize(l.size());
                for (std::size_t i = 0; i < l.size(); ++i) {
                    const std::string_view path = l.PathAt(i);
                    if (const std::optional<std::string_view> top = walk.TopToFind(path, l.FactsAt(i).Base)) {
                        const auto next = static_cast<std::uint32_t>(groups.size());
                        last = index.Find(*top, groups, next);
                        if (last == next) {
                            UndoGroup g;
                            g.depth = static_cast<std::size_t>(std::count_if(
                                top->begin(), top->end(), [](char c) { return c == '\\' || c == '/'; }));
                            g.top = *top;
                            groups.push_back(g);
                        }
                    }
                    groupOf[i] = last;
                }
            };
            (split(*list), ...);
        }, lists);
    }
    // In this order: the groups come in the order the lists first name them.
    // A list reordered keeps its paths where they were, so the tops stay.
    if (!RangeList(all.created, of[0], groups, 0, fits) || !RangeList(all.second, of[1], groups, 1, fits) ||
        !RangeList(all.byRun, of[2], groups, 2, fits) || !RangeList(all.files, of[3], groups, 3, fits))
        return std::nullopt;
    // Deepest first: a subtree below another one's top goes before it. The
    // sort keeps half the groups aside; groups of one depth need none.
    const auto deeper = [](const UndoGroup& a, const UndoGroup& b) { return a.depth > b.depth; };
    if (!std::is_sorted(groups.begin(), groups.end(), deeper)) {
        if (!fits(kept::Whole(static_cast<double>(groups.size() / 2 + 1), sizeof(UndoGroup)))) return std::nullopt;
        std::stable_sort(groups.begin(), groups.end(), deeper);
    }
    return groups;
}

namespace {

// One undo done in parts: each group an item of the pool. A group whose
// undo failed, or that never came to its turn, keeps all its entries for
// the next Undo (which judges each again).
class UndoParts {
public:
    UndoParts(const std::vector<UndoGroup>& groups, const UndoLists& all, const VEC_UNDO_BASES& bases,
              unsigned workers, const std::function<void(FolderFileUndo&, UndoLists&)>& prepare)
        : groups_(groups), all_(all), bases_(bases), prepare_(prepare) {
        openers_.reserve(std::max(1u, workers));
    }

    UndoPartsResult Run(unsigned workers, const UndoStages& stages) {
        const UndoStagesEnd end =
            UndoInStages(stages, groups_.size(), [&] { return Stayed(stages); },
                         [&](std::size_t first, std::size_t last) { return !RunStage(workers, first, last).Stopped; });
        // What no stage reached, or what came after a stage that stopped, stays.
        result_.stop = end.stop;
        for (std::size_t g = end.next; g < groups_.size(); ++g) {
            if (end.stop.stopped)
                for (const std::uint32_t n : groups_[g].count) result_.stop.entries += n;
            Keep(g);
        }
        // The folders that stayed are listed; those gone below them follow.
        result_.listedFolders = result_.failedFolders.size();
        AddWhole([&] { Join(result_.failedFolders, gone_); });
        return std::move(result_);
    }

private:
    RunPoolResult RunStage(unsigned workers, std::size_t first, std::size_t end) {
        // One opener per worker: every part checking its own copy of the
        // bases grew with parts times bases. A stage's own: the handles it
        // holds are its workers'.
        for (unsigned w = 0; w < std::max(1u, workers); ++w) openers_.emplace_back(&bases_);
        PooledRun<UndoPartsResult> run;
        run.Items = end - first;
        run.Workers = workers;
        run.Scope = [this, first](std::size_t i, RunScope& scope) { scope.Write(groups_[first + i].top); };
        run.Work = [this, first](std::size_t i, UndoPartsResult& out, RunItemContext& ctx) {
            Undo(first + i, out, ctx.Worker());
        };
        run.Apply = [this, first](std::size_t i, UndoPartsResult& out, RunApplyContext& ctx) {
            if (ctx.Failure())
                Keep(first + i);
            else
                Add(out);
            out = UndoPartsResult();
        };
        run.Skipped = [this, first](std::size_t i) { Keep(first + i); };
        run.Name = [this, first](std::size_t i) { return std::string(groups_[first + i].top); };
        const RunPoolResult done = RunPageItems(run);
        openers_.clear();
        return done;
    }

    // What the records that stayed so far add by the undo's end. (They are
    // held already in part: counted again, the stages stay on the safe side.)
    // The lists only grow: each stage adds the characters of its own records.
    double Stayed(const UndoStages& stages) {
        for (; stayed_.folders < result_.failedFolders.size(); ++stayed_.folders)
            stayed_.folderChars += static_cast<double>(result_.failedFolders.PathAt(stayed_.folders).size());
        for (; stayed_.files < result_.failedFiles.size(); ++stayed_.files)
            stayed_.fileChars += static_cast<double>(result_.failedFiles.PathAt(stayed_.files).size());
        for (; stayed_.gone < gone_.size(); ++stayed_.gone)
            stayed_.folderChars += static_cast<double>(gone_.PathAt(stayed_.gone).size());
        return Weigh(static_cast<double>(stayed_.folders + stayed_.gone), stayed_.folderChars, stages.folderStays) +
               Weigh(static_cast<double>(stayed_.files), stayed_.fileChars, stages.fileStays);
    }

    // The group's lists as views of the run's: nothing is copied.
    UndoLists ListsOf(const UndoGroup& g) const {
        using Folders = DEQ_CREATED_FOLDERS;
        return {Folders::ViewOf(all_.created, g.first[0], g.count[0]),
                Folders::ViewOf(all_.second, g.first[1], g.count[1]),
                Folders::ViewOf(all_.byRun, g.first[2], g.count[2]),
                DEQ_CREATED_FILES::ViewOf(all_.files, g.first[3], g.count[3]),
                all_.secondSet,
                all_.byRunSet};
    }

    // The outcome is whole once set: it is built aside and moved in.
    void Undo(std::size_t g, UndoPartsResult& out, unsigned worker) {
        UndoLists lists = ListsOf(groups_[g]);
        FolderFileUndo undo;
        undo.ShareBases(openers_[worker]);
        prepare_(undo, lists);
        undo.DeleteCreatedFiles();
        undo.RemoveCreatedFolders();
        undo.BuildReport();
        UndoPartsResult done{undo.GetFailedFolderRecords(), undo.GetFailedFileRecords(), undo.GetFailureLines(), {},
                             undo.GetGoneFolderRecords()};
        out = std::move(done);
    }

    // Whole or not at all: a part added half would be kept twice (its
    // Apply failing, it is kept whole).
    template <class Append>
    void AddWhole(const Append& append) {
        const std::size_t folders = result_.failedFolders.size(), files = result_.failedFiles.size(),
                          gone = gone_.size();
        try {
            append();
        } catch (...) {
            result_.failedFolders.Truncate(folders);
            result_.failedFiles.Truncate(files);
            gone_.Truncate(gone);
            throw;
        }
    }

    // A part's records are copied: each part's store, kept, would hold a
    // block of its own however few it names.
    void Add(const UndoPartsResult& out) {
        AddWhole([&] {
            result_.failedFolders.insert(result_.failedFolders.end(), out.failedFolders.begin(),
                                         out.failedFolders.end());
            result_.failedFiles.insert(result_.failedFiles.end(), out.failedFiles.begin(), out.failedFiles.end());
            gone_.insert(gone_.end(), out.goneFolders.begin(), out.goneFolders.end());
            result_.failureLines += out.failureLines;
        });
    }

    // Records no part reached keep their paths where the run's lists keep
    // them: a copy would take their memory twice, and a stop comes just
    // when the machine has none to spare.
    template <class List>
    static void Join(List& into, const List& from) {
        for (std::size_t i = 0; i < from.size(); ++i) into.AppendEntryOf(from, i);
    }

    void Keep(std::size_t g) {
        const UndoLists lists = ListsOf(groups_[g]);
        AddWhole([&] {
            for (const DEQ_CREATED_FOLDERS* list : {&lists.created, &lists.second, &lists.byRun})
                Join(result_.failedFolders, *list);
            Join(result_.failedFiles, lists.files);
        });
    }

    const std::vector<UndoGroup>& groups_;
    const UndoLists& all_;
    const VEC_UNDO_BASES& bases_;
    const std::function<void(FolderFileUndo&, UndoLists&)>& prepare_;
    std::vector<UndoBaseOpener> openers_;
    UndoPartsResult result_;
    DEQ_CREATED_FOLDERS gone_;  // the parts' gone folders, until the end
    struct {
        std::size_t folders = 0, files = 0, gone = 0;  // the records counted so far
        double folderChars = 0, fileChars = 0;
    } stayed_;
};

}  // namespace

UndoPartsResult UndoInParts(const std::vector<UndoGroup>& groups, const UndoLists& all, const VEC_UNDO_BASES& bases,
                            unsigned workers, const std::function<void(FolderFileUndo&, UndoLists&)>& prepare,
                            const UndoStages& stages) {
    return UndoParts(groups, all, bases, workers, prepare).Run(workers, stages);
}
