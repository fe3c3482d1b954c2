#include "core/RunDisk.h"

#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <utility>

using plat::FsResult;

namespace {

// The drive-form path of `rel` below the base.
std::string PathBelow(const plat::Beneath& base, const std::string& rel) {
    // Joins the base's folder and `rel`, turning only the slashes of `rel` into backslashes:
    // folder "T:\a" with "b/c" gives "T:\a\b\c", a root "T:\" gives "T:\b\c" without a doubled
    // backslash, and an empty `rel` gives the folder itself.
    const std::string& folder = base.Folder();
    if (rel.empty()) return folder;
    std::string path;
    path.reserve(folder.size() + 1 + rel.size());
    path = folder;
    if (path.empty() || path.back() != '\\') path += '\\';
    const std::size_t from = path.size();
    path += rel;
    std::replace(path.begin() + static_cast<std::ptrdiff_t>(from), path.end(), '/', '\\');
    return path;
}

// A key's folder ("T:\a" for "T:\a\b"; a drive root keeps its backslash)
// and its last name. False for a key without a folder.
bool SplitKey(std::string_view key, std::string_view& parent, std::string_view& name) {
    // memrchr finds the last backslash, so "T:\a\b" splits into "T:\a" and "b", and "T:\a", whose
    // backslash sits at index 2 after a colon, gets the root "T:\" as its parent; "T:\" itself,
    // ending in its backslash, gives false, as does a key with no backslash.
    const void* at = key.empty() ? nullptr : memrchr(key.data(), '\\', key.size());
    if (!at) return false;
    const std::size_t slash = static_cast<std::size_t>(static_cast<const char*>(at) - key.data());
    if (slash + 1 == key.size()) return false;
    parent = slash == 2 && key[1] == ':' ? key.substr(0, 3) : key.substr(0, slash);
    name = key.substr(slash + 1);
    return true;
}

// Empty when the key has no folder, which also ends the upward walk in Locate.
std::string_view ParentOf(std::string_view key) {
    std::string_view parent, name;
    return SplitKey(key, parent, name) ? parent : std::string_view();
}

std::string ParentKey(const std::string& key) { return std::string(ParentOf(key)); }

// A key that cannot be split counts as its own name.
std::string_view NameOf(std::string_view key) {
    std::string_view parent, name;
    return SplitKey(key, parent, name) ? name : key;
}

// True only for keys strictly inside `folder` on a name boundary: "T:\a\b" is below "T:\a" but
// "T:\ab" is not, and a folder that ends in a backslash, as a root does, needs no further
// separator.
bool IsBelow(std::string_view key, std::string_view folder) {
    return key.size() > folder.size() && key.compare(0, folder.size(), folder) == 0 &&
           (folder.back() == '\\' || key[folder.size()] == '\\');
}

// The info of an entry the dry run makes: owned by the running user, mode 0755 for a folder and
// 0644 otherwise, with the remaining fields left as EntryInfo's defaults.
plat::EntryInfo MadeInfo(plat::EntryKind kind, std::uint32_t uid, std::uint64_t size = 0) {
    plat::EntryInfo info;
    info.kind = kind;
    info.size = size;
    info.mode = kind == plat::EntryKind::Folder ? 0755 : 0644;
    info.uid = uid;
    return info;
}

// One counter numbers both dry disks and their arenas, so each one gets a serial that no other
// holds, and a thread-local cache keyed by a serial cannot take one disk's answers for another's,
// even when a new disk takes an old one's address.
std::atomic<std::uint64_t> g_dryDisks{0};

// The real disk's answers a worker met lately in one dry disk's run, by
// question, base and path: each in the slot its hash names, until a newer
// one takes it. No allocation once the slots hold their texts.
struct RealAnswer {
    // The full hash is kept so that a slot which merely shares the index fails on a number compare
    // before any path is compared.
    std::size_t hash = 0;
    char ask = 0;  // 0: no answer here
    plat::FileIdentity base;
    std::string path;
    FsResult result = FsResult::Failed;
    plat::EntryInfo info;
};
// Ties the slot's layout to the size DryDisk declares, so a change to either one shows up at
// compile time.
static_assert(sizeof(RealAnswer) == DryDisk::kRealAnswerBytes);
struct RealAnswers {
    std::uint64_t disk = 0;
    std::array<RealAnswer, DryDisk::kRealAnswers> slots;
};
// Made on a worker's first question to a real disk and kept for the thread's life; a change of dry
// disk empties the slots without freeing them.
thread_local std::unique_ptr<RealAnswers> t_answers;

// A worker's last few answers of one kind in one dry disk's run, the oldest
// giving way to a newer one.
template <class T>
struct Recent {
    // The serial of the disk whose answers `kept` holds; For clears them when another disk asks.
    std::uint64_t disk = 0;
    std::array<T, 4> kept;
    // The slot Next hands out, wrapping after the fourth, so the fifth answer replaces the first.
    std::size_t next = 0;

    // Another disk's answers are forgotten.
    void For(std::uint64_t serial) {
        if (disk != serial) *this = {serial, {}, 0};
    }
    template <class Holds>
    const T* Find(Holds&& holds) const {
        for (const T& t : kept)
            if (holds(t)) return &t;
        return nullptr;
    }
    T& Next() {
        // Hands back the slot with its old contents still in place; a caller that assigns it field
        // by field lets its strings reuse their room.
        T& t = kept[next];
        next = (next + 1) % kept.size();
        return t;
    }
};

}  // namespace

// ---- the real disk ----------------------------------------------------------------------

FsResult RealDisk::Look(plat::Beneath& base, const std::string& path, plat::EntryInfo& info) {
    // The real disk keeps nothing: each call here goes straight to the base.
    return base.Look(path, info);
}

bool RealDisk::List(plat::Beneath& base, const std::string& folder, std::vector<plat::DirEntry>& entries,
                    std::vector<plat::DirEntry>* unsayable) {
    return base.List(folder, entries, unsayable);
}

FsResult RealDisk::MakeFolder(plat::Beneath& base, const std::string& path, plat::FileIdentity* made) {
    return base.MakeFolder(path, made);
}

FsResult RealDisk::MakeFolderTree(plat::Beneath& base, const std::string& path, std::vector<plat::MadeFolder>& made) {
    return base.MakeFolderTree(path, &made);
}

FsResult RealDisk::CopyFile(plat::Beneath& from, const std::string& source, plat::Beneath& to,
                            const std::string& target, plat::FileStamp* stamp) {
    // The copy is asked of the target's base, which reads from the source base it is given.
    return to.CopyFileFrom(from, source, target, stamp);
}

FsResult RealDisk::CopyFileReplacing(plat::Beneath& from, const std::string& source, plat::Beneath& to,
                                     const std::string& target, plat::FileStamp* stamp) {
    return to.CopyFileReplacing(from, source, target, stamp);
}

FsResult RealDisk::RemoveFile(plat::Beneath& base, const std::string& path, const plat::FileStamp* expected) {
    return base.RemoveFile(path, expected);
}

FsResult RealDisk::RemoveFolder(plat::Beneath& base, const std::string& path, const plat::FileIdentity* expected) {
    return base.RemoveFolder(path, expected);
}

FsResult RealDisk::Rename(plat::Beneath& base, const std::string& from, const std::string& to) {
    return base.Rename(from, to);
}

FsResult RealDisk::SetMode(plat::Beneath& base, const std::string& path, std::uint32_t mode, std::uint32_t* oldMode) {
    return base.SetMode(path, mode, oldMode);
}

// ---- the dry disk: what it pretended -------------------------------------------------------

DryDisk::DryDisk() : euid_(static_cast<std::uint32_t>(geteuid())), serial_(++g_dryDisks) {
    // euid_ is read once, both as the owner of the entries this disk makes and for its mode
    // checks; each stripe gets its own map of folders before any put can reach it.
    for (Stripe& stripe : stripes_) stripe.dirs = InArena<KeyMap<Entries>>();
}

std::string_view DryDisk::Keep(std::string_view text) {
    // Copies text into arena memory for a Node to point at; at least one byte is taken, so an
    // empty text still gets room of its own.
    char* at = static_cast<char*>(arena_.allocate(std::max<std::size_t>(text.size(), 1), 1));
    std::copy(text.begin(), text.end(), at);
    return {at, text.size()};
}

// Its own serial lets a worker's thread-local block tell this arena from an earlier one that had
// the same address.
DryDisk::Arena::Arena() : serial_(++g_dryDisks) {}

void* DryDisk::Arena::do_allocate(std::size_t bytes, std::size_t align) {
    constexpr std::size_t kBlock = kArenaBlock;
    struct Block {
        std::uint64_t arena = 0;
        std::uintptr_t at = 0, end = 0;
    };
    thread_local Block mine;
    // Rounds up to `align`, a power of two as a memory resource is given: 0x1003 with align 8
    // gives 0x1008.
    const auto aligned = [align](std::uintptr_t at) { return (at + align - 1) & ~(std::uintptr_t{align} - 1); };
    // The fast path: the worker's current block belongs to this arena and still has room, so the
    // bytes are taken with no lock.
    if (mine.arena == serial_ && aligned(mine.at) + bytes <= mine.end) {
        const std::uintptr_t at = aligned(mine.at);
        mine.at = at + bytes;
        return reinterpret_cast<void*>(at);
    }
    // A large piece (a big folder's buckets) gets a block of its own; the
    // worker's block stays.
    const bool large = bytes > kBlock / 4;
    // A large piece gets just enough bytes to be aligned; any other request opens a fresh kBlock
    // block that replaces the worker's, and the tail left in the old block goes unused.
    const std::size_t size = large ? bytes + align : kBlock;
    std::unique_ptr<std::byte[]> block(new std::byte[size]);
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(block.get());
    {
        // Only the list of blocks is shared between workers, so the lock covers just this push;
        // the list holds on to the blocks from then on.
        const std::lock_guard lock(m_);
        blocks_.push_back(std::move(block));
    }
    if (large) return reinterpret_cast<void*>(aligned(start));
    // The worker carries on in the new block, just past these bytes.
    mine = {serial_, aligned(start) + bytes, start + size};
    return reinterpret_cast<void*>(aligned(start));
}

FsResult DryDisk::Real(Ask ask, plat::Beneath& base, const std::string& path, plat::EntryInfo& info) const {
    // The plain question to the disk, used whenever no kept answer may serve.
    const auto askDisk = [&] {
        switch (ask) {
        case Ask::Look: return base.Look(path, info);
        case Ask::Read: return base.CanRead(path, &info.size);
        case Ask::Write: return base.CanWriteIn(path);
        }
        return FsResult::Failed;
    };
    // A base for which UsableHere is false is asked directly, and nothing is kept.
    if (!base.UsableHere()) return askDisk();
    if (!t_answers) t_answers = std::make_unique<RealAnswers>();
    RealAnswers& mine = *t_answers;
    // Answers from another dry disk's run are dropped by clearing `ask`, while the slots' strings
    // keep their room.
    if (mine.disk != serial_) {
        for (RealAnswer& slot : mine.slots) slot.ask = 0;
        mine.disk = serial_;
    }
    const plat::FileIdentity id = base.Identity();
    const std::size_t pathHash = std::hash<std::string_view>()(path);
    // question adds one to the Ask's value, so that 0 stays free to mark an empty slot.
    const auto question = [](Ask a) { return static_cast<char>(static_cast<int>(a) + 1); };  // 0: no answer
    const auto slotOf = [&](Ask a, std::size_t& hash) -> RealAnswer& {
        // Mixes the path hash with the base's identity and the question, so the same path asked as
        // Look and as Read, or beneath two bases, gets a different hash; the slot is the hash
        // modulo the slot count, and a newer answer simply overwrites it.
        hash = pathHash ^ (id.ino * 0x9E3779B97F4A7C15ull) ^ (id.dev << 7) ^ std::size_t(question(a));
        return mine.slots[hash % mine.slots.size()];
    };
    const auto holds = [&](const RealAnswer& s, Ask a, std::size_t hash) {
        // A hit needs the question, the base and the path to match as well as the hash, so two
        // questions that share a slot never answer for each other.
        return s.hash == hash && s.ask == question(a) && s.base == id && s.path == path;
    };
    std::size_t hash = 0;
    RealAnswer& slot = slotOf(ask, hash);
    if (holds(slot, ask, hash)) {
        // A Read or Write fills `info` only on success, so a kept failure leaves the caller's info
        // as it was; a Look hands back its info whatever the result.
        if (slot.result == FsResult::Ok || ask == Ask::Look) info = slot.info;
        return slot.result;
    }
    std::size_t lookHash = 0;
    const RealAnswer& look = slotOf(Ask::Look, lookHash);
    if (ask == Ask::Read && holds(look, Ask::Look, lookHash)) {
        // A look at it was answered: whether it opens is all there is to ask.
        const plat::EntryInfo seen = look.info;
        // seen and seenResult are copied before `slot` is written, since `look` and `slot` are one
        // object when both hashes fall on the same index.
        const FsResult seenResult = look.result;
        // A failed look fails the read the same way, anything that is not a file fails as Failed,
        // and a file that opens takes its size from the look.
        if (seenResult != FsResult::Ok)
            slot.result = seenResult;
        else if (seen.kind != plat::EntryKind::File)
            slot.result = FsResult::Failed;
        else if ((slot.result = base.CanOpenForReading(path)) == FsResult::Ok)
            info.size = seen.size;
    } else {
        // A miss asks the disk, whose answer fills `info` directly.
        slot.result = askDisk();
    }
    // The slot now holds this answer, displacing whatever shared its index; info is stored as it
    // stands, and a later hit on a failed Read returns only the result.
    slot.hash = hash;
    slot.ask = question(ask);
    slot.base = id;
    slot.path = path;
    slot.info = info;
    return slot.result;
}

bool DryDisk::RealListing(plat::Beneath& base, const std::string& folder, std::vector<plat::DirEntry>& entries,
                          std::vector<plat::DirEntry>* unsayable, bool kindsOnly) const {
    // kindsOnly picks ListKinds over List, and a kept listing of one kind never answers for the
    // other.
    const auto list = [&](std::vector<plat::DirEntry>& into, std::vector<plat::DirEntry>* skipped) {
        return kindsOnly ? base.ListKinds(folder, into, skipped) : base.List(folder, into, skipped);
    };
    // Without UsableHere the base is listed directly and nothing is kept.
    if (!base.UsableHere()) return list(entries, unsayable);
    // A run walks its sources again for every destination: a worker keeps
    // the last few listings (of folders not too large to copy).
    struct Listed {
        plat::FileIdentity base;
        std::string folder;
        bool kindsOnly = false, ok = false;
        std::vector<plat::DirEntry> entries;
        std::vector<plat::DirEntry> unsayable;
    };
    // Four listings per worker, forgotten when another dry disk asks.
    thread_local Recent<Listed> recent;
    recent.For(serial_);
    const plat::FileIdentity id = base.Identity();
    // A match needs the same base identity, the same kind of listing and the same folder; an
    // unused slot has an empty folder and so never matches.
    if (const Listed* l = recent.Find([&](const Listed& l) {
            return l.base == id && l.kindsOnly == kindsOnly && !l.folder.empty() && l.folder == folder;
        })) {
        // A kept listing is copied out with its result as it was, so a failed listing is replayed
        // as failed.
        entries = l->entries;
        if (unsayable) *unsayable = l->unsayable;
        return l->ok;
    }
    // Skipped entries are always gathered, even when the caller passes no vector, so that a kept
    // listing can later answer a caller that does ask for them.
    std::vector<plat::DirEntry> skipped;
    const bool ok = list(entries, &skipped);
    constexpr std::size_t kMostKept = 1024;
    // Only folders of at most 1024 entries are kept; a larger one is listed again on every ask.
    if (entries.size() <= kMostKept) recent.Next() = {id, folder, kindsOnly, ok, entries, skipped};
    if (unsayable) *unsayable = std::move(skipped);
    return ok;
}

bool DryDisk::KeyOf(const plat::Beneath& base, const std::string& path, std::string& key) const {
    // A run names one file several times in a row (its copy, its working
    // copy, its replacement): a worker keeps the last few keys it made.
    struct Made {
        const plat::Beneath* base = nullptr;
        plat::FileIdentity id;
        std::string folder, path, key;
    };
    thread_local Recent<Made> recent;
    recent.For(serial_);
    // A key is reused only for the same base object with the same identity and folder, and the
    // same path, so a base reopened elsewhere gets a new key.
    if (const Made* m = recent.Find([&](const Made& m) {
            return m.base == &base && m.id == base.Identity() && m.path == path && m.folder == base.Folder();
        })) {
        key = m->key;
        return true;
    }
    std::string rel;
    // A path the base cannot express relative to its folder has no key, and its callers fail.
    if (!base.Relative(path, rel)) return false;
    key = PathBelow(base, rel);
    Made& m = recent.Next();  // its texts keep their room
    m.base = &base;
    m.id = base.Identity();
    m.folder = base.Folder();
    m.path = path;
    m.key = key;
    return true;
}

bool DryDisk::Find(std::string_view key, Node& node) const {
    // entries_ is marked for each key a put stores, so a key never marked has nothing pretended
    // and is answered without a lock.
    if (!entries_.May(KeyHash()(key))) return false;
    std::string_view parent, name;
    if (!SplitKey(key, parent, name)) return false;
    // Entries live in their parent folder's map, in the stripe that the parent key's hash picks;
    // FindIn then looks up the last name.
    const std::size_t hash = KeyHash()(parent);
    const Stripe& stripe = StripeOf(hash);
    const std::lock_guard lock(stripe.m);
    const auto folder = stripe.dirs->find(parent);
    return folder != stripe.dirs->end() && FindIn(folder->second, name, node);
}

bool DryDisk::Marks(std::string_view key, std::size_t parentHash) {
    // known tells whether this key's hash was marked before; when it is false the name is new to
    // its folder, so LinkInParts need not search the parts for it.
    const bool known = entries_.Mark(KeyHash()(key));
    // changed_ marks the parent, so that Listing knows it has changes to merge.
    changed_.Mark(parentHash);
    // pretends_ is written only while it is still false; every later put only reads it.
    if (!Pretends()) pretends_.store(true, std::memory_order_release);
    return known;
}

void DryDisk::Put(const std::string& key, Node node) {
    std::string_view parent, name;
    if (!SplitKey(key, parent, name)) return;
    const std::size_t hash = KeyHash()(parent);
    const bool known = Marks(key, hash);
    // The node is built before any lock is taken, so the locks below cover only the insert.
    auto entry = Made(name, std::move(node));
    // The parts alone are held while the entry goes in: a folder's parts
    // never go, and a worker keeps those of the spread folder it wrote last
    // for as long as no folder moves.
    const auto intoPart = [&](Parts& parts) { LinkInParts(parts, std::move(entry), known); };
    struct Spread {
        std::uint64_t disk = 0, moves = 0;
        std::string folder;
        Parts* parts = nullptr;
    };
    thread_local Spread spread;
    const std::uint64_t moves = moves_.load(std::memory_order_acquire);
    // The same disk, no folder moved since, and the same parent as this worker's last spread put:
    // the entry goes straight into the remembered parts, with no stripe lock.
    if (spread.disk == serial_ && spread.moves == moves && spread.folder == parent) return intoPart(*spread.parts);
    Stripe& stripe = StripeOf(hash);
    {
        std::unique_lock lock(stripe.m);
        if (const auto folder = stripe.dirs->find(parent); folder != stripe.dirs->end()) {
            if (Parts* parts = folder->second.parts) {
                // The stripe lock is dropped once the parts are found, since each part carries its
                // own lock.
                lock.unlock();
                spread.disk = serial_;
                spread.moves = moves;
                spread.folder.assign(parent);
                spread.parts = parts;
                return intoPart(*parts);
            }
            // A folder with few entries is changed under the stripe lock, which Link needs if it
            // spreads the folder.
            Link(folder->second, std::move(entry), known);
            return;
        }
    }
    // A folder with no change yet: its key joins the ordered ones too.
    const std::lock_guard tree(tree_);
    // The stripe lock comes after tree_, the order Rename takes them in too; it was dropped above,
    // so LinkHeld looks the folder up again in case another worker made it meanwhile.
    const std::lock_guard lock(stripe.m);
    LinkHeld(parent, hash, std::move(entry), known);
}

void DryDisk::PutHeld(const std::string& key, Node node) {
    std::string_view parent, name;
    if (!SplitKey(key, parent, name)) return;
    const std::size_t hash = KeyHash()(parent);
    // Rename holds tree_ and the stripes of both parents when it calls this, so no lock is taken
    // here.
    LinkHeld(parent, hash, Made(name, std::move(node)), Marks(key, hash));
}

void DryDisk::LinkHeld(std::string_view parent, std::size_t hash, KeyMap<Node>::node_type entry, bool known) {
    auto& dirs = *StripeOf(hash).dirs;
    auto folder = dirs.find(parent);
    // A parent met for the first time gets an empty entry set and joins folders_, the ordered keys
    // that Rename walks to find the folders below the one it moves.
    if (folder == dirs.end()) {
        folder = dirs.emplace(std::piecewise_construct, std::forward_as_tuple(parent), std::forward_as_tuple()).first;
        folders_.emplace(parent);
    }
    Link(folder->second, std::move(entry), known);
}

DryDisk::KeyMap<DryDisk::Node>::node_type DryDisk::Made(std::string_view name, Node node) {
    struct Mine {
        std::uint64_t disk = 0;
        KeyMap<Node>* making = nullptr;
    };
    thread_local Mine mine;
    // Each worker keeps one scratch map per disk; a node is emplaced there and extracted at once,
    // leaving a handle that moves into a folder's map without a second allocation.
    if (mine.disk != serial_) mine = {serial_, InArena<KeyMap<Node>>()};
    KeyMap<Node>& making = *mine.making;
    return making.extract(
        making.emplace(std::piecewise_construct, std::forward_as_tuple(name), std::forward_as_tuple(node)).first);
}

std::size_t DryDisk::MyPart() const {
    struct Mine {
        std::uint64_t disk = 0;
        std::size_t part = 0;
    };
    thread_local Mine mine;
    // A worker's part is fixed on its first put into this disk, dealt out in turn, so the worker
    // after the kParts-th starts again at part 0.
    if (mine.disk != serial_) mine = {serial_, workers_.fetch_add(1, std::memory_order_relaxed) % kParts};
    return mine.part;
}

void DryDisk::Link(Entries& folder, KeyMap<Node>::node_type entry, bool known) {
    if (folder.parts) return LinkInParts(*folder.parts, std::move(entry), known);
    auto linked = folder.few.insert(std::move(entry));
    // A name already in the folder keeps its place and takes the new node; the handle that insert
    // refused still holds that node.
    if (!linked.inserted) linked.position->second = std::move(linked.node.mapped());
    // Below kFew entries the folder stays one map.
    if (folder.few.size() < kFew) return;
    // Many: spread over parts, which workers fill side by side from now on.
    Parts* parts = new (arena_.allocate(sizeof(Parts), alignof(Parts))) Parts();
    for (auto& part : parts->part) part.changes = InArena<KeyMap<Node>>();
    // The folder's entries are dealt out in turn, the first to part 0 and the second to part 1,
    // wrapping at kParts.
    for (std::size_t next = 0; !folder.few.empty(); next = (next + 1) % kParts)
        parts->part[next].changes->insert(folder.few.extract(folder.few.begin()));
    folder.parts = parts;
}

void DryDisk::LinkInParts(Parts& parts, KeyMap<Node>::node_type entry, bool known) const {
    // A name sits in one part only, so a name marked before must be changed where it stands, not
    // added again in this worker's part.
    if (known) {
        // It may stand in any part: it changes where it stands.
        for (auto& part : parts.part) {
            const std::lock_guard lock(part.m);
            if (const auto there = part.changes->find(entry.key()); there != part.changes->end()) {
                there->second = std::move(entry.mapped());
                return;
            }
        }
    }
    // A new name goes into the worker's own part, so workers filling one folder seldom wait on
    // each other's lock.
    Parts::Part& mine = parts.part[MyPart()];
    const std::lock_guard lock(mine.m);
    mine.changes->insert(std::move(entry));
}

bool DryDisk::FindIn(const Entries& folder, std::string_view name, Node& node) {
    const auto copy = [&](const KeyMap<Node>& changes) {
        const auto entry = changes.find(name);
        if (entry == changes.end()) return false;
        node = entry->second;
        return true;
    };
    // A small folder is read under the caller's stripe lock, a spread one part by part, each under
    // its own lock.
    if (!folder.parts) return copy(folder.few);
    for (const auto& part : folder.parts->part) {
        const std::lock_guard lock(part.m);
        if (copy(*part.changes)) return true;
    }
    return false;
}

DryDisk::Kind DryDisk::Locate(const plat::Beneath& base, const std::string& key, plat::EntryInfo* info,
                              std::string& real) const {
    real.clear();
    // A base that is not open answers nothing, and while nothing is pretended yet every key is
    // read from the disk as it stands.
    if (!base.IsOpen()) return Kind::Failed;
    if (!Pretends()) return Kind::Real;
    Node node;
    if (Find(key, node)) {
        switch (node.state) {
        case Node::Removed: return Kind::None;
        // A renamed entry is read at its real source, and `real` receives the path where it still
        // stands on the disk.
        case Node::Renamed: real = node.source; return Kind::Real;
        default:
            if (info) *info = node.info;
            return Kind::Entry;
        }
    }
    // Below a pretended folder there is nothing yet; below a pretended file
    // or a removed folder nothing either; below a renamed one, what stands
    // below its real source.
    const std::string& top = base.Folder();
    const std::string_view whole(key);
    // Walks up from the key's parent while still inside the base's folder; the first ancestor that
    // has a pretended node decides.
    for (std::string_view up = ParentOf(whole); up.size() > top.size() && IsBelow(up, top); up = ParentOf(up)) {
        if (!Find(up, node)) continue;
        switch (node.state) {
        case Node::Folder:
        case Node::Removed: return Kind::None;
        case Node::File: return Kind::Blocked;
        // With "T:\a" renamed to "T:\b", asking for "T:\b\x\y" finds "T:\b", and the rest of the
        // key after it is appended to the source, giving "T:\a\x\y".
        case Node::Renamed: real.assign(node.source).append(key, up.size()); return Kind::Real;
        }
    }
    // Nothing pretended on the way: the key names the real disk, and `real` stays empty to say so.
    return Kind::Real;
}

DryDisk::Kind DryDisk::Look(plat::Beneath& base, const std::string& key, plat::EntryInfo* info, std::string* real,
                            bool kindOnly) {
    std::string renamed;
    const Kind kind = Locate(base, key, info, renamed);
    // An empty `renamed` means the key is its own real path.
    const std::string& path = renamed.empty() ? key : renamed;
    // `real` is filled only for real answers; a pretended entry gives an empty one, which Writable
    // takes as pretended.
    if (real) *real = kind == Kind::Real ? path : std::string();
    if (kind != Kind::Real) return kind;
    // The base's own folder, asked only for its kind, needs no look.
    if (kindOnly && path == base.Folder()) {
        // The held base is a folder wherever it is of use.
        if (!base.UsableHere()) return Kind::Failed;
        if (info) info->kind = plat::EntryKind::Folder;
        return Kind::Entry;
    }
    plat::EntryInfo found;
    // The disk's answer goes through the per-thread answers that Real keeps.
    switch (Real(Ask::Look, base, path, found)) {
    case FsResult::Ok:
        if (info) *info = found;
        return Kind::Entry;
    case FsResult::NotFound: return Kind::None;
    case FsResult::Blocked: return Kind::Blocked;
    default: return Kind::Failed;
    }
}

FsResult DryDisk::CanWriteIn(plat::Beneath& base, const std::string& folderKey) {
    // A mode pretended for this folder decides before any look is made.
    if (const FsResult pretended = ModeSays(folderKey); pretended != FsResult::NotFound) return pretended;
    std::string real;
    plat::EntryInfo info;
    switch (Look(base, folderKey, &info, &real, true)) {
    case Kind::None: return FsResult::NotFound;
    case Kind::Blocked: return FsResult::Blocked;
    case Kind::Entry: break;
    default: return FsResult::Failed;
    }
    // A file or link standing where a folder is needed blocks the write.
    if (info.kind != plat::EntryKind::Folder) return FsResult::Blocked;
    return Writable(base, folderKey, real);
}

FsResult DryDisk::Writable(plat::Beneath& base, const std::string& folderKey, const std::string& real) {
    // Checked again here because CopyInto calls this without CanWriteIn; a pretended folder, with
    // an empty `real`, is writable, and a real one is asked of the disk.
    if (const FsResult pretended = ModeSays(folderKey); pretended != FsResult::NotFound) return pretended;
    plat::EntryInfo unused;
    return real.empty() ? FsResult::Ok : Real(Ask::Write, base, real, unused);
}

FsResult DryDisk::ModeSays(const std::string& folderKey) {
    // Two cheap checks keep a question off tree_: no mode pretended at all, or none whose key
    // hashes like this one.
    if (!anyModes_.load(std::memory_order_acquire) || !moded_.May(KeyHash()(folderKey))) return FsResult::NotFound;
    const std::lock_guard lock(tree_);
    const auto it = modes_.find(folderKey);
    if (it == modes_.end()) return FsResult::NotFound;
    // Root may always write; anyone else needs both the owner's write and search bits, so 0700
    // gives Ok while 0500 gives Failed, since 0500 & 0300 is 0100.
    return euid_ == 0 || (it->second & 0300) == 0300 ? FsResult::Ok : FsResult::Failed;
}

FsResult DryDisk::CanMakeIn(plat::Beneath& base, const std::string& parentKey, std::string_view name) {
    const FsResult writable = CanWriteIn(base, parentKey);
    if (writable != FsResult::Ok) return writable;
    // A name longer than the base allows fails even in a writable folder: with NameMax at 255, a
    // 256-character name gives Failed.
    return name.size() > base.NameMax() ? FsResult::Failed : FsResult::Ok;
}

bool DryDisk::Refused(plat::Beneath& base, const std::string& key, bool entry) const {
    // Only a fenced base refuses anything, and only real paths are put to it, a renamed entry by
    // its source; a pretended entry is never refused.
    if (!base.StoreFenced()) return false;
    std::string real;
    return Locate(base, key, nullptr, real) == Kind::Real && base.StoreRefuses(real.empty() ? key : real, entry);
}

// ---- the dry disk: the questions -----------------------------------------------------------

FsResult DryDisk::Look(plat::Beneath& base, const std::string& path, plat::EntryInfo& info) {
    std::string key;
    // Turns the path into a key and the kind found into the result a real disk would give.
    if (!KeyOf(base, path, key)) return FsResult::Failed;
    switch (Look(base, key, &info, nullptr)) {
    case Kind::Entry: return FsResult::Ok;
    case Kind::None: return FsResult::NotFound;
    case Kind::Blocked: return FsResult::Blocked;
    default: return FsResult::Failed;
    }
}

bool DryDisk::List(plat::Beneath& base, const std::string& folder, std::vector<plat::DirEntry>& entries,
                   std::vector<plat::DirEntry>* unsayable) {
    return Listing(base, folder, entries, unsayable, false);
}

bool DryDisk::ListKinds(plat::Beneath& base, const std::string& folder, std::vector<plat::DirEntry>& entries,
                        std::vector<plat::DirEntry>* unsayable) {
    return Listing(base, folder, entries, unsayable, true);
}

bool DryDisk::Listing(plat::Beneath& base, const std::string& folder, std::vector<plat::DirEntry>& entries,
                      std::vector<plat::DirEntry>* unsayable, bool kindsOnly) {
    // Outputs are cleared first, so a failure found before any listing returns them empty.
    entries.clear();
    if (unsayable) unsayable->clear();
    std::string key, real;
    plat::EntryInfo info;
    if (!KeyOf(base, folder, key)) return false;
    switch (Locate(base, key, &info, real)) {
    case Kind::Entry:
        // A pretended folder starts empty, and its entries come from the changes merged below.
        if (info.kind != plat::EntryKind::Folder) return false;
        break;
    case Kind::Real:  // a listing fails where no folder stands
        // A renamed folder is listed at its real source.
        if (!RealListing(base, real.empty() ? key : real, entries, unsayable, kindsOnly)) return false;
        break;
    default: return false;
    }
    std::vector<std::pair<std::string, Node>> changed;
    const std::size_t hash = KeyHash()(key);
    // A folder whose key was never marked in changed_ has nothing to merge.
    if (!changed_.May(hash)) return true;
    {
        Stripe& stripe = StripeOf(hash);
        const std::lock_guard lock(stripe.m);
        const auto it = stripe.dirs->find(key);
        if (it == stripe.dirs->end()) return true;
        // The changes are copied out under the stripe lock, so the merge below runs without it.
        ForEach(it->second,
                [&](std::string_view name, const Node& node) { changed.emplace_back(std::string(name), node); });
    }
    // One pass over the listing, however many entries changed.
    std::unordered_set<std::string> gone;
    for (const auto& [name, node] : changed) gone.insert(name);
    // Every changed name leaves the real listing, whether it was removed, replaced or new, and the
    // ones not removed come back from their nodes: a real a, b, c with b removed and d made gives
    // a, c, d.
    std::erase_if(entries, [&](const plat::DirEntry& e) { return gone.count(e.name) != 0; });
    bool added = false;
    for (const auto& [name, node] : changed) {
        if (node.state == Node::Removed) continue;
        plat::DirEntry e;
        e.name = name;
        e.kind = node.info.kind;
        e.size = node.info.size;
        e.mtimeNs = node.info.mtimeNs;
        e.dev = node.info.id.dev;
        e.ino = node.info.id.ino;
        e.mode = node.info.mode;
        entries.push_back(std::move(e));
        added = true;
    }
    // The listing is sorted again only when entries were appended at its end.
    if (added) plat::SortListing(entries);
    return true;
}

// ---- the dry disk: making ---------------------------------------------------------------

FsResult DryDisk::MakeFolder(plat::Beneath& base, const std::string& path, plat::FileIdentity*) {
    std::string key;
    // The base's own folder cannot be made, nor can a path the store refuses; the identity pointer
    // is left untouched.
    if (!KeyOf(base, path, key) || key == base.Folder() || Refused(base, key)) return FsResult::Failed;
    plat::EntryInfo info;
    switch (Look(base, key, &info, nullptr, true)) {
    // An existing folder answers AlreadyExists; anything else in the way answers Failed.
    case Kind::Entry: return info.kind == plat::EntryKind::Folder ? FsResult::AlreadyExists : FsResult::Failed;
    case Kind::Blocked: return FsResult::Blocked;
    case Kind::None: break;
    default: return FsResult::Failed;
    }
    // Needs write access in the parent and a name within NameMax.
    const FsResult r = CanMakeIn(base, ParentKey(key), NameOf(key));
    if (r == FsResult::Ok) Put(key, {Node::Folder, {}, MadeInfo(plat::EntryKind::Folder, euid_)});
    return r;
}

FsResult DryDisk::MakeFolderTree(plat::Beneath& base, const std::string& path, std::vector<plat::MadeFolder>& made) {
    std::string rel;
    if (!base.Relative(path, rel)) return FsResult::Failed;
    // An empty relative path is the base itself, which exists when it is open.
    if (rel.empty()) return base.IsOpen() ? FsResult::AlreadyExists : FsResult::Failed;
    // levels counts the names, so "a/b/c", with two slashes, has three levels, handled as "a",
    // "a/b" and "a/b/c".
    const std::size_t levels = static_cast<std::size_t>(std::count(rel.begin(), rel.end(), '/')) + 1;
    std::size_t at = 0;
    bool madeAny = false;
    plat::EntryInfo info;
    for (std::size_t level = 0; level < levels; ++level) {
        const std::size_t slash = rel.find('/', at);
        const bool last = slash == std::string::npos;
        const std::string key = PathBelow(base, rel.substr(0, slash));
        at = slash + 1;
        switch (Look(base, key, &info, nullptr, true)) {
        case Kind::Entry:
            // A non-folder in the way is the target itself on the last level (Failed) and blocks
            // the path on an earlier one (Blocked).
            if (info.kind != plat::EntryKind::Folder) return last ? FsResult::Failed : FsResult::Blocked;
            // The whole tree already stood: Ok if this call made any level, else AlreadyExists.
            if (last) return madeAny ? FsResult::Ok : FsResult::AlreadyExists;
            continue;
        case Kind::Blocked: return FsResult::Blocked;
        case Kind::None: break;
        default: return FsResult::Failed;
        }
        if (Refused(base, key)) return FsResult::Failed;
        const FsResult r = CanMakeIn(base, ParentKey(key), NameOf(key));
        if (r != FsResult::Ok) return r;
        Put(key, {Node::Folder, {}, MadeInfo(plat::EntryKind::Folder, euid_)});
        // Each level made is reported by its leading part of the caller's path, with an empty
        // identity, since nothing exists on disk.
        made.push_back({plat::LeadingPath(path, levels, level), plat::FileIdentity{}});
        madeAny = true;
    }
    return FsResult::Ok;
}

FsResult DryDisk::CopyInto(plat::Beneath& from, const std::string& source, plat::Beneath& to,
                           const std::string& target, bool replace) {
    // The source as the run finds it: pretended files are readable; a real
    // one that opens for reading says all a look would.
    std::string sourceKey, sourceReal;
    plat::EntryInfo sourceInfo;
    if (!KeyOf(from, source, sourceKey)) return FsResult::Failed;
    std::uint64_t size = 0;
    // The source comes first, as the copy opens it: a pretended file gives its own size, and a
    // real one is asked whether it reads, which also yields its size.
    switch (Locate(from, sourceKey, &sourceInfo, sourceReal)) {
    case Kind::None: return FsResult::NotFound;
    case Kind::Blocked: return FsResult::Blocked;
    case Kind::Entry:
        if (sourceInfo.kind != plat::EntryKind::File) return FsResult::Failed;
        size = sourceInfo.size;
        break;
    case Kind::Real:
        if (const FsResult readable = Real(Ask::Read, from, sourceReal.empty() ? sourceKey : sourceReal, sourceInfo);
            readable != FsResult::Ok)
            return readable;
        size = sourceInfo.size;
        break;
    default: return FsResult::Failed;
    }
    std::string key;
    // The target cannot be the base folder itself, nor a path the store refuses.
    if (!KeyOf(to, target, key) || key == to.Folder() || Refused(to, key)) return FsResult::Failed;
    // In the order the real copy meets them: the folder, a look (a large
    // file, or one to replace), the temporary file (needs write access),
    // the final link or rename.
    const std::string parentKey = ParentKey(key);
    std::string parentReal;
    plat::EntryInfo info;
    switch (Look(to, parentKey, &info, &parentReal, true)) {
    case Kind::None: return FsResult::NotFound;
    case Kind::Blocked: return FsResult::Blocked;
    case Kind::Entry:
        if (info.kind != plat::EntryKind::Folder) return FsResult::Blocked;
        break;
    default: return FsResult::Failed;
    }
    const Kind kind = Look(to, key, &info, nullptr);
    const bool exists = kind == Kind::Entry;
    if (replace) {
        if (exists && info.kind != plat::EntryKind::File) return FsResult::Failed;
    } else if (exists && size > plat::kLookBeforeCopyBytes) {
        return FsResult::AlreadyExists;
    }
    // Write access in the parent, which the temporary file needs.
    if (Writable(to, parentKey, parentReal) != FsResult::Ok) return FsResult::Failed;
    // A small copy learns that the target exists only at its final step.
    if (exists && !replace) return FsResult::AlreadyExists;
    // Something blocked or unreadable at the target fails the copy, as does a name over NameMax.
    if ((kind != Kind::None && !exists) || NameOf(key).size() > to.NameMax()) return FsResult::Failed;
    // The copy is pretended as a new file of the source's size, owned by the running user,
    // replacing any pretended entry at the key.
    Put(key, {Node::File, {}, MadeInfo(plat::EntryKind::File, euid_, size)});
    return FsResult::Ok;
}

FsResult DryDisk::CopyFile(plat::Beneath& from, const std::string& source, plat::Beneath& to,
                           const std::string& target, plat::FileStamp*) {
    return CopyInto(from, source, to, target, false);
}

FsResult DryDisk::CopyFileReplacing(plat::Beneath& from, const std::string& source, plat::Beneath& to,
                                    const std::string& target, plat::FileStamp*) {
    return CopyInto(from, source, to, target, true);
}

// ---- the dry disk: changing and removing --------------------------------------------------

FsResult DryDisk::RemoveFile(plat::Beneath& base, const std::string& path, const plat::FileStamp* expected) {
    std::string key, real;
    plat::EntryInfo info;
    if (!KeyOf(base, path, key) || key == base.Folder() || Refused(base, key)) return FsResult::Failed;
    switch (Look(base, key, &info, &real)) {
    case Kind::None: return FsResult::NotFound;
    case Kind::Blocked: return FsResult::Blocked;
    case Kind::Entry: break;
    default: return FsResult::Failed;
    }
    if (expected) {
        // An expected stamp must match a real entry, so a pretended one, which has no stamp on
        // disk, gives Changed.
        if (real.empty() || !plat::IsUnchanged(info, *expected)) return FsResult::Changed;
    } else if (info.kind == plat::EntryKind::Folder) {
        return FsResult::Failed;
    }
    if (CanWriteIn(base, ParentKey(key)) != FsResult::Ok) return FsResult::Failed;
    // From here on, a Removed node hides the entry from looks and listings.
    Put(key, {Node::Removed, {}, {}});
    return FsResult::Ok;
}

FsResult DryDisk::RemoveFolder(plat::Beneath& base, const std::string& path, const plat::FileIdentity* expected) {
    std::string key, real;
    plat::EntryInfo info;
    if (!KeyOf(base, path, key) || key == base.Folder() || Refused(base, key)) return FsResult::Failed;
    switch (Look(base, key, &info, &real)) {
    case Kind::None: return FsResult::NotFound;
    case Kind::Blocked: return FsResult::Blocked;
    case Kind::Entry: break;
    default: return FsResult::Failed;
    }
    // A non-folder, or a folder other than the expected one, reports Changed; a pretended folder
    // cannot match an expected identity.
    if (info.kind != plat::EntryKind::Folder || (expected && (real.empty() || info.id != *expected)))
        return FsResult::Changed;
    // The kernel asks for write access before it looks inside.
    if (CanWriteIn(base, ParentKey(key)) != FsResult::Ok) return FsResult::Failed;
    std::vector<plat::DirEntry> entries;
    std::vector<plat::DirEntry> unsayable;
    // The listing includes pretended changes, so a folder emptied during this run can go while one
    // filled during it cannot.
    if (List(base, path, entries, &unsayable) && (!entries.empty() || !unsayable.empty()))
        return FsResult::NotEmpty;
    Put(key, {Node::Removed, {}, {}});
    return FsResult::Ok;
}

FsResult DryDisk::Rename(plat::Beneath& base, const std::string& from, const std::string& to) {
    std::string fromKey, toKey, fromReal;
    plat::EntryInfo info, other;
    // Both ends need keys and neither may be the base folder; the source is put to the store with
    // `entry` set, the target without it.
    if (!KeyOf(base, from, fromKey) || !KeyOf(base, to, toKey) || fromKey == base.Folder() ||
        toKey == base.Folder() || Refused(base, fromKey, true) || Refused(base, toKey))
        return FsResult::Failed;
    switch (Look(base, fromKey, &info, &fromReal)) {
    case Kind::None: return FsResult::NotFound;
    case Kind::Blocked: return FsResult::Blocked;
    case Kind::Entry: break;
    default: return FsResult::Failed;
    }
    // The target's parent must be a folder.
    switch (Look(base, ParentKey(toKey), &other, nullptr, true)) {
    case Kind::None: return FsResult::NotFound;
    case Kind::Blocked: return FsResult::Blocked;
    case Kind::Entry:
        if (other.kind != plat::EntryKind::Folder) return FsResult::Blocked;
        break;
    default: return FsResult::Failed;
    }
    // Anything at the target refuses the move, and a blocked or failed look fails it.
    switch (Look(base, toKey, &other, nullptr)) {
    case Kind::Entry: return FsResult::AlreadyExists;
    case Kind::None: break;
    default: return FsResult::Failed;
    }
    // A folder cannot move onto itself or below itself: "T:\a" to "T:\a\b" fails.
    if (fromKey == toKey || IsBelow(toKey, fromKey)) return FsResult::Failed;  // into itself
    if (CanWriteIn(base, ParentKey(fromKey)) != FsResult::Ok || CanWriteIn(base, ParentKey(toKey)) != FsResult::Ok ||
        NameOf(toKey).size() > base.NameMax())
        return FsResult::Failed;
    Node moved;
    // A real entry, or one below a renamed folder, becomes a Renamed node pointing at its real
    // path, kept in arena memory; a pretended node moves as it is, so a renamed one keeps its
    // first source.
    if (!Find(fromKey, moved) || moved.state == Node::Removed) moved = {Node::Renamed, Keep(fromReal), info};
    // else: pretended entries move as they are
    if (info.kind != plat::EntryKind::Folder && !anyModes_.load(std::memory_order_acquire)) {
        // Nothing lies below a file, and no mode moves with it: the two
        // entries alone change (a run renaming many files takes no lock
        // that every rename takes).
        Put(fromKey, {Node::Removed, {}, {}});
        Put(toKey, moved);
        return FsResult::Ok;
    }
    // tree_ holds folders_ and modes_ still while folders move, and it is taken before any stripe,
    // as in Put.
    const std::lock_guard tree(tree_);
    // Every pretended change below `from` moves below `to`: the folders
    // that hold them, with the stripes they leave and join.
    std::vector<std::pair<std::string, std::string>> below;  // a folder's key now, and moved
    // folders_ is ordered, so the walk starts at fromKey and goes on while the keys are fromKey or
    // below it: moving "T:\a" to "T:\z" pairs "T:\a" with "T:\z" and "T:\a\b" with "T:\z\b".
    for (auto it = folders_.lower_bound(fromKey); it != folders_.end() && (*it == fromKey || IsBelow(*it, fromKey));
         ++it)
        below.emplace_back(*it, toKey + it->substr(fromKey.size()));
    // The stripes of both parents, for the two final puts, and the stripe of each folder's old and
    // new key.
    std::vector<std::size_t> stripes{KeyHash()(ParentKey(fromKey)) % kStripes, KeyHash()(ParentKey(toKey)) % kStripes};
    for (const auto& [key, movedKey] : below) {
        stripes.push_back(KeyHash()(key) % kStripes);
        stripes.push_back(KeyHash()(movedKey) % kStripes);
    }
    // Locked in ascending order, each once, so two renames never each hold a stripe the other
    // waits for, and a stripe shared by two keys is not locked twice.
    std::sort(stripes.begin(), stripes.end());
    stripes.erase(std::unique(stripes.begin(), stripes.end()), stripes.end());
    std::vector<std::unique_lock<BriefMutex>> locks;
    for (const std::size_t s : stripes) locks.emplace_back(stripes_[s].m);
    for (const auto& [key, movedKey] : below) {
        auto& from = *StripeOf(KeyHash()(key)).dirs;
        // The folder's whole map moves as one node and is rekeyed, with its entries unchanged.
        auto node = from.extract(from.find(key));
        folders_.erase(key);
        const std::size_t hash = KeyHash()(movedKey);
        // The new folder key and each entry's new key are marked, so that Find and Listing do not
        // pass over them.
        changed_.Mark(hash);
        ForEach(node.mapped(), [&](std::string_view name, const Node&) {
            entries_.Mark(KeyHash()(movedKey + '\\' + std::string(name)));
        });
        node.key().assign(movedKey);
        StripeOf(hash).dirs->insert(std::move(node));
        folders_.insert(movedKey);
    }
    if (!below.empty()) moves_.fetch_add(1, std::memory_order_release);  // folders kept by a worker may have moved
    std::vector<std::pair<std::string, std::uint32_t>> modes;
    // Pretended modes at or below the source move to the same place below the target, and are
    // marked in moded_ there.
    for (auto it = modes_.begin(); it != modes_.end();) {
        if (it->first == fromKey || IsBelow(it->first, fromKey)) {
            modes.emplace_back(toKey + it->first.substr(fromKey.size()), it->second);
            it = modes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [key, mode] : modes) {
        moded_.Mark(KeyHash()(key));
        modes_[key] = mode;
    }
    // Last, the source is hidden and the moved node stands at the target, under the locks already
    // held.
    PutHeld(fromKey, {Node::Removed, {}, {}});
    PutHeld(toKey, std::move(moved));
    return FsResult::Ok;
}

FsResult DryDisk::SetMode(plat::Beneath& base, const std::string& path, std::uint32_t mode, std::uint32_t* oldMode) {
    std::string key;
    plat::EntryInfo info;
    // Refused as an entry, with `entry` set, like a rename's source.
    if (!KeyOf(base, path, key) || Refused(base, key, true)) return FsResult::Failed;
    switch (Look(base, key, &info, nullptr)) {
    case Kind::None: return FsResult::NotFound;
    case Kind::Blocked: return FsResult::Blocked;
    case Kind::Entry: break;
    default: return FsResult::Failed;
    }
    // Only files and folders take modes; any other kind fails.
    if (info.kind != plat::EntryKind::File && info.kind != plat::EntryKind::Folder) return FsResult::Failed;
    // Only the owner (or root) may change the bits.
    if (euid_ != 0 && info.uid != euid_) return FsResult::Failed;
    const std::lock_guard lock(tree_);
    moded_.Mark(KeyHash()(key));
    // Once set, the flag stays set, and ModeSays checks it before taking tree_.
    if (!anyModes_.load(std::memory_order_relaxed)) anyModes_.store(true, std::memory_order_release);
    const auto known = modes_.find(key);
    // The old mode is the one pretended before, or else the entry's own mode.
    if (oldMode) *oldMode = known != modes_.end() ? known->second : info.mode;
    // Only the permission and special bits are kept: 0100755 is stored as 0755.
    modes_[key] = mode & 07777;
    return FsResult::Ok;
}

// ---- the listings of a count, for its run -----------------------------------------------------

void ListingRecord::Answer(RunDisk& run) {
    // From now on the recording answers the run, and disk_ becomes the run's disk, asked about
    // folders the recording cannot answer.
    const std::unique_lock lock(m_);
    disk_ = &run;
    answering_ = true;
}

namespace {
// A block of `bytes` as the allocator lays it out: its header, rounded up to 16 bytes.
double LaidOut(std::size_t bytes) {
    // Adds an 8-byte header and rounds up to 16, with 32 at least: 20 bytes lay out as 32, and 40
    // as 48.
    const std::size_t laid = (bytes + 8 + 15) / 16 * 16;
    return static_cast<double>(laid < 32 ? 32 : laid);
}
// A string's characters in a block of their own, where they do not lie within it.
double OwnBlock(const std::string& text) {
    // A string whose capacity is beyond an empty string's keeps its characters in a block of their
    // own, one byte more for the terminator: capacity 40 counts as LaidOut(41), which is 64 bytes.
    return text.capacity() > std::string().capacity() ? LaidOut(text.capacity() + 1) : 0;
}
// What the recording gathers before it reports it: a few thousand entries at most.
constexpr double kReportBytes = 16 * 1024;
// Either threshold sends a report: 16 KiB of estimated bytes, or 1024 entries pending.
constexpr std::uint64_t kReportEntries = 1024;
}  // namespace

double ListingRecord::ListingBytes(const std::string& folder, const Listing& listing) {
    // Its node in the map (the link, the hash and the pair), its share of
    // the buckets (doubling: up to three pointers), the folder's text.
    double bytes = LaidOut(sizeof(void*) + sizeof(std::size_t) + sizeof(std::pair<const std::string, Listing>)) +
                   3 * sizeof(void*) + OwnBlock(folder);
    // Each vector's buffer counts at its capacity, and each name counts its own block if it has
    // one.
    for (const std::vector<plat::DirEntry>* list : {&listing.entries, &listing.unsayable}) {
        if (list->capacity() > 0) bytes += LaidOut(list->capacity() * sizeof(plat::DirEntry));
        for (const plat::DirEntry& e : *list) bytes += OwnBlock(e.name);
    }
    return bytes;
}

double ListingRecord::HeldBytes() const {
    const std::shared_lock lock(m_);
    double bytes = 0;
    for (const auto& [folder, listing] : listings_) bytes += ListingBytes(folder, listing);
    return bytes;
}

std::optional<std::pair<double, std::uint64_t>> ListingRecord::Gathered(double bytes, std::uint64_t entries) {
    // Without a callback nothing is counted; the callers hold m_.
    if (!held_) return std::nullopt;
    heldPending_ += bytes;
    entriesPending_ += entries;
    // Pending amounts build up until either threshold is reached: 1000 entries pending plus a
    // listing of 30 make 1030, which is returned, and both counts start again at zero.
    if (heldPending_ < kReportBytes && entriesPending_ < kReportEntries) return std::nullopt;
    return std::pair{std::exchange(heldPending_, 0.0), std::exchange(entriesPending_, std::uint64_t{0})};
}

void ListingRecord::Report(std::optional<std::pair<double, std::uint64_t>> gathered) {
    // Called after m_ is released; a callback that answers false stops the recording, so later
    // asks answer empty or Gone.
    if (gathered && !held_(gathered->first, gathered->second)) stopped_ = true;
}

ListingRecord::Largest ListingRecord::LargestListing() const {
    const std::shared_lock lock(m_);
    const Listing* most = nullptr;
    std::size_t entries = 0;
    for (const auto& [folder, listing] : listings_) {
        const std::size_t n = listing.entries.size() + listing.unsayable.size();
        // Entries and unsayable are counted together, and on a tie the first folder met stays.
        if (!most || n > entries) most = &listing, entries = n;
    }
    Largest largest{entries, 0};
    // nameChars adds HeapChars of each name in that one listing.
    if (most)
        for (const std::vector<plat::DirEntry>* list : {&most->entries, &most->unsayable})
            for (const plat::DirEntry& e : *list) largest.nameChars += HeapChars(e.name);
    return largest;
}

bool ListingRecord::ListKinds(plat::Beneath& base, const std::string& folder, std::vector<plat::DirEntry>& entries,
                              std::vector<plat::DirEntry>* unsayable) {
    {
        const std::shared_lock lock(m_);
        if (answering_) {
            const auto found = listings_.find(folder);
            // A folder never recorded goes to the run's disk.
            if (found == listings_.end()) return disk_->ListKinds(base, folder, entries, unsayable);
            entries = found->second.entries;
            if (unsayable) *unsayable = found->second.unsayable;
            return found->second.listed;
        }
    }
    // A stopped recording lists nothing more: callers get empty vectors and false.
    if (stopped_.load()) {
        entries.clear();
        if (unsayable) unsayable->clear();
        return false;
    }
    // Recorded whole, whatever the caller asks for: the run may ask for more.
    Listing listing;
    // The disk is asked outside the lock, and only the insert below holds m_ exclusively.
    listing.listed = disk_->ListKinds(base, folder, listing.entries, &listing.unsayable);
    entries = listing.entries;
    if (unsayable) *unsayable = listing.unsayable;
    const bool listed = listing.listed;
    // The size is estimated outside the lock, and only when a callback will take it.
    const double bytes = held_ ? ListingBytes(folder, listing) : 0;
    const std::uint64_t count = listing.entries.size() + listing.unsayable.size();
    std::optional<std::pair<double, std::uint64_t>> gathered;
    {
        const std::unique_lock lock(m_);
        // A folder listed again replaces its earlier record.
        listings_.insert_or_assign(folder, std::move(listing));
        gathered = Gathered(bytes, count);
    }
    Report(gathered);
    return listed;
}

plat::NotListed ListingRecord::WhyNotListed(plat::Beneath& base, const std::string& folder) {
    {
        const std::shared_lock lock(m_);
        if (answering_) {
            const auto found = listings_.find(folder);
            // A recorded folder answers only if this question was asked during recording;
            // otherwise the disk is asked.
            if (found == listings_.end() || !found->second.asked) return disk_->WhyNotListed(base, folder);
            return found->second.why;
        }
    }
    // A recording stopped reads nothing more: the count ends.
    if (stopped_.load()) return plat::NotListed::Gone;
    const plat::NotListed why = disk_->WhyNotListed(base, folder);
    std::optional<std::pair<double, std::uint64_t>> gathered;
    {
        const std::unique_lock lock(m_);
        // try_emplace keeps a listing already recorded for the folder and only adds the reason;
        // bytes are counted just for a new record, which holds no entries.
        const auto [at, added] = listings_.try_emplace(folder);
        at->second.asked = true;
        at->second.why = why;
        if (added && held_) gathered = Gathered(ListingBytes(folder, at->second), 0);
    }
    Report(gathered);
    return why;
}
