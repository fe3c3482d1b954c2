#include "platform/Memory.h"

#include <malloc.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <mutex>
#include <set>
#include <sstream>
#include <vector>

namespace plat {

namespace {

std::optional<std::string> ReadWhole(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The number after `key` at the start of a line ("MemAvailable:  123 kB").
std::optional<std::uint64_t> Field(const std::string& text, const std::string& key) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        if (text.compare(at, key.size(), key) == 0) {
            const char* p = text.c_str() + at + key.size();
            char* stop = nullptr;
            const unsigned long long v = std::strtoull(p, &stop, 10);
            if (stop != p) return v;
        }
        at = end + 1;
    }
    return std::nullopt;
}

std::optional<std::uint64_t> Number(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const char* p = text->c_str();
    char* stop = nullptr;
    const unsigned long long v = std::strtoull(p, &stop, 10);
    if (stop == p) return std::nullopt;  // "max", or nothing
    return v;
}

// What a tmpfs file holds in the kernel while it exists: its inode and the
// folder entry that names it (752 B and 192 B objects on 6.x kernels; about
// 960 B a file measured with the slabs' slack). Neither can be given back.
constexpr std::uint64_t kTmpfsFile = 1024;
constexpr std::uint64_t kDentry = 192;
constexpr std::uint64_t kShmemInode = 752;

// A group's slab caches as v1's memory.kmem.slabinfo lists them ("name
// active_objs num_objs objsize ..."): the bytes of folder entries and inodes
// the kernel could drop, less the entries a tmpfs pins (one for each of its
// inodes, and these inodes not at all). None when the file lists no cache:
// kernels since 5.9 keep it but leave it empty.
std::optional<std::uint64_t> SlabReclaimable(const std::string& slabinfo) {
    std::uint64_t dropped = 0, tmpfs = 0, dentry = kDentry;
    bool listed = false;
    std::istringstream lines(slabinfo);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string name;
        std::uint64_t active = 0, all = 0, size = 0;
        if (!(fields >> name >> active >> all >> size) || name == "#") continue;
        listed = true;
        name.erase(std::min(name.find('('), name.size()));  // a group's copy: "dentry(5:box)"
        const auto endsWith = [&](const std::string& tail) {
            return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
        };
        if (name == "shmem_inode_cache") {
            tmpfs = active;
        } else if (name == "dentry") {
            dentry = size;
            dropped += active * size;
        } else if ((endsWith("_inode_cache") || endsWith("_inode")) && name != "sock_inode_cache") {
            // A file system's inodes (ext4_inode_cache, xfs_inode, ovl_inode):
            // dropped with their entries. Sockets' live as long as the socket.
            dropped += active * size;
        }
    }
    if (!listed) return std::nullopt;
    return dropped - std::min(dropped, tmpfs * dentry);
}

// v1's kernel memory the group could give back, when it does not list its
// caches: what it holds beyond what stays whatever happens: its tasks' page
// tables (a word for each page they hold, twice over for sparse mappings),
// the rest of its tasks' own (stacks, open files, sockets: kKernelRest) and
// the inodes and entries of the tmpfs files it made. What remains is its
// caches of a disk's folder entries and inodes, which the kernel drops once
// they are written back. (The machine's own share says nothing of what this
// group holds.) Which tmpfs files are its own the group does not say
// (GroupTmpfsFiles): `others`, the kernel memory of every other group, none
// where it cannot be read.
constexpr std::uint64_t kKernelRest = 8 * 1024 * 1024;
std::uint64_t KernelReclaimableGuess(std::uint64_t kernel, std::uint64_t taskPages, std::uint64_t tmpfsFiles,
                                     std::optional<std::uint64_t> others, GroupTmpfsFiles* followed) {
    const std::uint64_t stays = taskPages / 4096 * 2 * sizeof(std::uint64_t) + kKernelRest;
    const std::uint64_t rest = kernel > stays ? kernel - stays : 0;
    // First asked, the files in sight are its own as far as it could hold
    // them: a group whose kernel memory is its own tmpfs files, beside
    // another group holding the rest and a disk's entries, reads the same
    // figures as one holding the disk's entries beside another group's
    // tmpfs files (v1 tells neither's memory by kind).
    std::uint64_t held = std::min(tmpfsFiles * kTmpfsFile, rest);
    if (followed && others) {
        if (followed->seen) {
            // The files that appeared, and as many more as the others may
            // have removed meanwhile (each gave back an inode and an entry).
            const std::uint64_t was = followed->others;
            std::uint64_t made = tmpfsFiles > followed->files ? tmpfsFiles - followed->files : 0;
            if (was > *others) made += (was - *others) / (kShmemInode + kDentry);
            made = std::min(made, tmpfsFiles);
            const std::uint64_t theirs = *others > was ? (*others - was) / (kShmemInode + kDentry) : 0;
            held = std::min(held, followed->held + (made - std::min(made, theirs)) * kTmpfsFile);
        }
        *followed = {true, tmpfsFiles, *others, held};
    }
    return rest - held;
}

// A group's limit; none where it sets none.
std::optional<std::uint64_t> GroupLimit(const ControlFileReader& read, const std::string& dir, bool v2) {
    const std::optional<std::uint64_t> limit = Number(read(dir + (v2 ? "memory.max" : "memory.limit_in_bytes")));
    // v1 writes "no limit" as a huge multiple of the page size.
    if (!limit || *limit >= (std::uint64_t{1} << 60)) return std::nullopt;
    return limit;
}

// What a group may still take: its limit less what it holds, less what it
// could give back: its clean file pages that no program maps (tmpfs's pages
// are no file pages; dirty ones wait for the disk) and the folder entries
// and inodes it holds of files no tmpfs keeps. As the kernel's MemAvailable
// holds back a share of each, half of it up to the low watermark of a
// machine the group's size (the machine's `low` in the proportion of the
// group's limit to `total`, its memory): a slab page is freed only once all
// its objects are dropped. None when it sets no limit.
std::optional<std::uint64_t> GroupRoom(const ControlFileReader& read, const std::string& dir, bool v2,
                                       const std::function<std::uint64_t()>& tmpfsFiles, std::uint64_t low,
                                       std::uint64_t total, TmpfsFilesFollowed* followed) {
    const std::optional<std::uint64_t> limit = GroupLimit(read, dir, v2);
    if (!limit) return std::nullopt;
    if (total > *limit && low != UINT64_MAX)
        low = static_cast<std::uint64_t>(static_cast<double>(low) * static_cast<double>(*limit) / static_cast<double>(total));
    std::uint64_t used = Number(read(dir + (v2 ? "memory.current" : "memory.usage_in_bytes"))).value_or(0);
    std::uint64_t file = 0, kernel = 0;
    const std::optional<std::string> stat = read(dir + "memory.stat");
    if (stat) {
        const auto value = [&](const char* v2Key, const char* v1Key) {
            return Field(*stat, std::string(v2 ? v2Key : v1Key) + " ").value_or(0);
        };
        // Not those mapped by the group's programs (their code and fonts: the
        // program's own among them), which they would read again at once.
        file = value("inactive_file", "total_inactive_file") + value("active_file", "total_active_file");
        file -= std::min(file, value("file_dirty", "total_dirty") + value("file_writeback", "total_writeback") +
                                   value("file_mapped", "total_mapped_file"));
        if (v2) {
            // v2 tells reclaimable slab apart but not the entries a tmpfs
            // pins in it; each comes with an inode in the unreclaimable part,
            // so that part bounds them.
            const std::uint64_t reclaimable = Field(*stat, "slab_reclaimable ").value_or(0),
                                pinned = Field(*stat, "slab_unreclaimable ").value_or(0) / kShmemInode * kDentry;
            kernel = reclaimable - std::min(reclaimable, pinned);
        }
    }
    if (!v2) {
        // v1 tells its kernel memory whole: its slab caches say what part of
        // it could go. Newer kernels list none: the part beyond what stays
        // is guessed. None counts where the list is missing.
        if (const std::optional<std::string> slabinfo = read(dir + "memory.kmem.slabinfo")) {
            const std::uint64_t held = Number(read(dir + "memory.kmem.usage_in_bytes")).value_or(0);
            const std::optional<std::uint64_t> listed = SlabReclaimable(*slabinfo);
            const std::uint64_t taskPages = stat ? Field(*stat, "total_rss ").value_or(0) : 0;
            // The hierarchy's root counts every group's kernel memory.
            std::optional<std::uint64_t> others = Number(read("/memory/memory.kmem.usage_in_bytes"));
            if (others) others = *others >= held ? std::optional(*others - held) : std::nullopt;
            kernel = std::min(held, listed ? *listed
                                           : KernelReclaimableGuess(held, taskPages, tmpfsFiles(), others,
                                                                    followed ? &(*followed)[dir] : nullptr));
        }
    }
    const auto given = [low](std::uint64_t reclaimable) { return reclaimable - std::min(reclaimable / 2, low); };
    used -= std::min(used, given(file) + given(kernel));
    return *limit > used ? *limit - used : 0;
}

// The group of the process and every group above it, each as a folder
// below the cgroup mount ("/a/b/" , "/a/", "/"); v1's memory controller
// is mounted in a folder of its own.
std::vector<std::pair<std::string, bool>> Groups(const std::string& cgroups) {
    std::vector<std::pair<std::string, bool>> groups;  // folder, v2
    std::istringstream lines(cgroups);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t a = line.find(':'), b = line.find(':', a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        const std::string controllers = line.substr(a + 1, b - a - 1);
        const bool v2 = line.compare(0, a, "0") == 0 && controllers.empty();
        std::istringstream names(controllers);
        bool memory = false;
        for (std::string name; std::getline(names, name, ',');) memory |= name == "memory";
        if (!v2 && !memory) continue;
        std::string path = line.substr(b + 1);
        const std::string mount = v2 ? "" : "/memory";
        for (;;) {
            while (!path.empty() && path.back() == '/') path.pop_back();
            groups.emplace_back(mount + path + "/", v2);
            if (path.empty()) break;
            path.erase(path.rfind('/') == std::string::npos ? 0 : path.rfind('/'));
        }
    }
    return groups;
}

// The files and folders held by the tmpfs file systems the process sees
// (each counted once, however often it is mounted or hidden below another
// mounted on its place); one that sets no limit on its files does not say.
std::uint64_t TmpfsFiles() {
    std::ifstream in("/proc/self/mountinfo");
    std::set<std::string> seen;
    std::uint64_t files = 0;
    for (std::string line; std::getline(in, line);) {
        // "id parent major:minor root mountpoint options ... - type source ..."
        std::istringstream fields(line);
        std::string id, parent, device, root, where;
        fields >> id >> parent >> device >> root >> where;
        const std::size_t dash = line.find(" - ");
        if (dash == std::string::npos || line.compare(dash + 3, 6, "tmpfs ") != 0) continue;
        if (!seen.insert(device).second) continue;
        std::string path;  // the kernel writes a space as \040
        for (std::size_t i = 0; i < where.size(); ++i) {
            if (where[i] == '\\' && i + 3 < where.size() && where.find_first_not_of("01234567", i + 1) >= i + 4) {
                path += static_cast<char>(std::strtol(where.substr(i + 1, 3).c_str(), nullptr, 8));
                i += 3;
            } else {
                path += where[i];
            }
        }
        struct stat at {};
        struct statvfs fs {};
        if (stat(path.c_str(), &at) != 0 || !seen.insert("=" + std::to_string(at.st_dev)).second) continue;
        if (statvfs(path.c_str(), &fs) == 0 && fs.f_files >= fs.f_ffree) files += fs.f_files - fs.f_ffree;
    }
    return files;
}

AvailableMemoryHandler& Answer() {
    static AvailableMemoryHandler handler;
    return handler;
}

}  // namespace

namespace {

// The tmpfs files are counted only where a group needs them (each mount is
// asked of the disk).
std::optional<std::uint64_t> AvailableFrom(const std::string& meminfo, const std::string& cgroups,
                                           const ControlFileReader& read,
                                           const std::function<std::uint64_t()>& tmpfsFiles,
                                           std::uint64_t lowWatermark, TmpfsFilesFollowed* followed) {
    const std::optional<std::uint64_t> available = Field(meminfo, "MemAvailable:");
    if (!available) return std::nullopt;
    std::uint64_t room = (*available + Field(meminfo, "SwapFree:").value_or(0)) * 1024;
    const std::uint64_t total = Field(meminfo, "MemTotal:").value_or(0) * 1024;
    // A group's folder that is not there (a namespace shows its own group
    // as the mount's root) sets nothing.
    for (const auto& [dir, v2] : Groups(cgroups)) {
        const std::optional<std::uint64_t> group = GroupRoom(read, dir, v2, tmpfsFiles, lowWatermark, total, followed);
        if (group) room = std::min(room, *group);
    }
    return room;
}

}  // namespace

std::optional<std::uint64_t> AvailableMemoryFrom(const std::string& meminfo, const std::string& cgroups,
                                                  const ControlFileReader& read, std::uint64_t tmpfsFiles,
                                                  std::uint64_t lowWatermark, TmpfsFilesFollowed* followed) {
    return AvailableFrom(meminfo, cgroups, read, [tmpfsFiles] { return tmpfsFiles; }, lowWatermark, followed);
}

AvailableMemoryHandler SetAvailableMemoryHandler(AvailableMemoryHandler handler) {
    AvailableMemoryHandler previous = std::move(Answer());
    Answer() = std::move(handler);
    return previous;
}

std::optional<std::uint64_t> GetAvailableMemory() {
    if (const AvailableMemoryHandler& answer = Answer()) return answer();
    const std::optional<std::uint64_t> machine = MachineAvailableMemory();
    if (!machine) return std::nullopt;
    return LessKeptForWindow(*machine);
}

std::optional<std::uint64_t> MachineAvailableMemory() {
    // What the program freed but the allocator kept (a run's lines and
    // lists once let go) is the program's to use again: handed back first,
    // so that the kernel's figures count it as free.
    malloc_trim(0);
    const std::optional<std::string> meminfo = ReadWhole("/proc/meminfo");
    if (!meminfo) return std::nullopt;
    std::optional<std::uint64_t> tmpfsFiles;
    static std::mutex asking;
    static TmpfsFilesFollowed followed;
    const std::lock_guard lock(asking);
    return AvailableFrom(*meminfo, ReadWhole("/proc/self/cgroup").value_or(""),
                         [](const std::string& path) { return ReadWhole("/sys/fs/cgroup" + path); },
                         [&tmpfsFiles] {
                             if (!tmpfsFiles) tmpfsFiles = TmpfsFiles();
                             return *tmpfsFiles;
                         },
                         LowWatermarkFrom(ReadWhole("/proc/zoneinfo").value_or("")), &followed);
}

double InMemoryNameBytes(std::size_t length) {
    // A folder entry holds up to 39 bytes of name; a longer one is a block of
    // the kernel's general sizes, 8 to 64 by powers of two, 96 and 192 beside.
    constexpr std::size_t kInline = 39, kBlockHead = sizeof(std::uint64_t) * 2, kGroupNote = sizeof(void*);
    if (length <= kInline) return 0;
    const std::size_t need = length + 1 + kBlockHead + kGroupNote;
    std::size_t size = 64;
    while (size < need) size = size == 64 ? 96 : size == 96 ? 128 : size == 128 ? 192 : size == 192 ? 256 : size * 2;
    return static_cast<double>(size);
}

void CapAllocatorArenas() { mallopt(M_ARENA_MAX, kAllocatorArenas); }

std::uint64_t LowWatermarkFrom(const std::string& zoneinfo) {
    // Each zone's "low" line, in pages; none read: no bound of its own.
    std::istringstream lines(zoneinfo);
    std::uint64_t pages = 0;
    bool any = false;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string key;
        std::uint64_t n = 0;
        if (words >> key >> n && key == "low") {
            pages += n;
            any = true;
        }
    }
    return any ? pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)) : UINT64_MAX;
}

}  // namespace plat
