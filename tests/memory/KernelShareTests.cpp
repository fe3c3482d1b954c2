// What the kernel keeps of a run's new entries on a tmpfs, as the weight
// costs it (InMemoryWeight), against what the kernel spends: a child makes
// N entries of one kind on a tmpfs of its own, in a memory group of its
// own, and reads the group's kernel memory and its tmpfs pages before and
// after. N is just past a power of two.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "pages/KeptCosts.h"
#include "pages/RunMemory.h"
#include "pages/files/Vol10Engine.h"
#include "platform/FileSystem.h"
#include "platform/Memory.h"
#include "tests/support/MountNamespace.h"
#include "tests/support/TempDrive.h"

namespace {

// This process's own v1 memory group, where the kernel keeps one (empty: none).
std::string OwnMemoryGroup() {
    std::ifstream in("/proc/self/cgroup");
    for (std::string line; std::getline(in, line);) {
        const std::size_t a = line.find(':'), b = line.find(':', a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        std::stringstream controllers(line.substr(a + 1, b - a - 1));
        for (std::string c; std::getline(controllers, c, ',');)
            if (c == "memory") {
                const std::string group = "/sys/fs/cgroup/memory" + line.substr(b + 1);
                return std::filesystem::is_regular_file(group + "/memory.kmem.usage_in_bytes") ? group : "";
            }
    }
    return "";
}

double Number(const std::string& file) {
    double n = -1;
    std::ifstream(file) >> n;
    return n;
}

// A field of a group's memory.stat.
double Stat(const std::string& group, const std::string& key) {
    std::ifstream in(group + "/memory.stat");
    std::string name;
    for (double n = 0; in >> name >> n;)
        if (name == key) return n;
    return -1;
}

enum class Kind { EmptyFile, Folder, File };

struct Spent {
    double kernel = 0, pages = 0;  // the group's kernel memory, and its tmpfs pages
    double weight = 0;             // InMemoryWeight of the entries
};

// What `n` entries of `kind` (files of `size` bytes) cost the kernel on a
// tmpfs, made by a child in a memory group of its own below `parent`.
Spent Spend(const std::string& parent, Kind kind, long n, std::size_t size, std::size_t nameLength = 0) {
    const testsupport::TempDrive drive('K');
    const std::string group = parent + "/kernel-share-" + std::to_string(getpid());
    const std::string report = drive.nativePath("spent");
    EXPECT_EQ(mkdir(group.c_str(), 0755), 0) << group;
    const testsupport::MountChild child = testsupport::InOwnMountNamespace([&] {
        drive.MakeFolder("T");
        if (mount("tmpfs", drive.nativePath("T").c_str(), "tmpfs", 0, "size=1g") != 0)
            testsupport::CannotMount("a tmpfs for the entries");
        // Beside it on the disk, nothing is the kernel's to keep: each
        // destination weighed by its own file system.
        if (InMemoryWeight({drive.path("")}, 1, 0) != 0 ||
            InMemoryWeight({drive.path("T"), drive.path("")}, 2, 2 * kept::kPageBytes) != kept::kInMemoryEntry + kept::kPageBytes)
            return 2;
        std::ofstream(group + "/cgroup.procs") << getpid() << std::flush;
        const std::string content(size, 'x');
        // Names an entry holds itself, or of `nameLength` (a number of six digits at their end).
        const std::string at =
            drive.nativePath("T") + "/" + (nameLength ? std::string(nameLength - 6, 'L') : "An entry of the kernel's share no ");
        const double kernel = Number(group + "/memory.kmem.usage_in_bytes"), pages = Stat(group, "shmem");
        for (long i = 0; i < n; ++i) {
            std::string number = std::to_string(i);
            if (nameLength) number.insert(0, 6 - number.size(), '0');
            const std::string path = at + number;
            if (kind == Kind::Folder)
                mkdir(path.c_str(), 0755);
            else
                std::ofstream(path) << content;
        }
        std::ofstream(report) << Number(group + "/memory.kmem.usage_in_bytes") - kernel << ' '
                              << Stat(group, "shmem") - pages << ' '
                              << InMemoryWeight({drive.path("T")}, static_cast<double>(n),
                                                static_cast<double>(n) * (InMemoryFileBytes(size) +
                                                                          plat::InMemoryNameBytes(nameLength)));
        return 0;
    });
    // The tmpfs went with the child's namespace: the group holds nothing.
    rmdir(group.c_str());
    EXPECT_TRUE(child.mounted) << child.why;
    EXPECT_EQ(child.code, 0) << "2: entries on the disk weighed";
    Spent spent;
    std::ifstream(report) >> spent.kernel >> spent.pages >> spent.weight;
    return spent;
}

// As any user: the kernel's share is weighed for entries made on a tmpfs,
// in each destination's share, and for none made on the disk.
TEST(KernelShare, OnlyATmpfsDestinationsEntriesAreWeighed) {
    char shm[] = "/dev/shm/qm-kernel-share-XXXXXX";
    if (!mkdtemp(shm)) GTEST_SKIP() << "no /dev/shm to make a folder in";
    const testsupport::TempDrive disk('K');
    plat::MapDrive('M', shm);
    const bool tmpfs = plat::FsKindAt("M:\\") == plat::FsKind::Memory;
    const double made = 10 * kept::kInMemoryEntry + kept::kPageBytes;
    const double onTmpfs = InMemoryWeight({"M:\\"}, 10, kept::kPageBytes),
                 onDisk = InMemoryWeight({disk.path("")}, 10, kept::kPageBytes),
                 both = InMemoryWeight({"M:\\", disk.path("")}, 10, kept::kPageBytes);
    plat::UnmapDrive('M');
    rmdir(shm);
    if (!tmpfs) GTEST_SKIP() << "/dev/shm is no tmpfs here";
    EXPECT_EQ(onTmpfs, made);
    EXPECT_EQ(onDisk, 0);
    EXPECT_EQ(both, made / 2);
}

// As any user: page 10 passes every part of its kernel share for a tmpfs
// destination: each entry, each file's pages, and each name too long for
// its entry, for every destination.
TEST(KernelShare, PageTenPassesEachPartOfItsShare) {
    char shm[] = "/dev/shm/qm-page10-share-XXXXXX";
    if (!mkdtemp(shm)) GTEST_SKIP() << "no /dev/shm to make a folder in";
    const testsupport::TempDrive disk('K');
    const std::string longName(60, 'n'), longerFolder(106, 'f');
    disk.WriteFile("Src\\" + longName + ".txt", std::string(5000, 'x'));
    disk.WriteFile("Src\\" + longerFolder + "\\b.txt", "");
    disk.MakeFolder("Work");
    plat::MapDrive('M', shm);
    for (const char* d : {"D0", "D1"}) mkdir((std::string(shm) + "/" + d).c_str(), 0755);
    const bool tmpfs = plat::FsKindAt("M:\\") == plat::FsKind::Memory;
    Vol10Inputs in;
    in.Sources = {disk.path("Src")};
    in.Masks = {"*.*"};
    in.WorkingDir = disk.path("Work");
    in.IncludeFolders = {"M:\\D0", "M:\\D1"};
    Vol10State state;
    const bool counted = Vol10PrepareTotals(state, in, true, true);
    const RunMemoryNeed need = Vol10MemoryNeed(state, in, false);
    plat::UnmapDrive('M');
    std::filesystem::remove_all(shm);
    if (!tmpfs) GTEST_SKIP() << "/dev/shm is no tmpfs here";
    ASSERT_TRUE(counted);
    // Below each destination: the entries it counted, two files' pages, and two long names.
    const double entries = state.Counters.SubFoldersToCopy + state.Counters.FilesToCopy,
                 names = plat::InMemoryNameBytes(longName.size() + 4) + plat::InMemoryNameBytes(longerFolder.size()),
                 pages = InMemoryFileBytes(5000) + InMemoryFileBytes(0);
    EXPECT_EQ(state.Counters.FilesToCopy, 4);
    EXPECT_GT(names, 0);
    EXPECT_EQ(need.kernel, entries * kept::kInMemoryEntry + 2 * (pages + names));
}

TEST(KernelShare, EachEntryAndPageOnATmpfsCostsWhatTheKernelSpends) {
    if (geteuid() != 0) GTEST_SKIP() << "a memory group of the test's own needs root";
    const std::string parent = OwnMemoryGroup();
    if (parent.empty()) GTEST_SKIP() << "no v1 memory group that counts kernel memory holds this process";
    struct Case {
        const char* name;
        Kind kind;
        long n;
        std::size_t size;
        std::size_t nameLength = 0;
    };
    const long n = (1L << 14) + 1;
    // Files of one page; of two, and a node indexing them; of 66, and three.
    for (const Case& c : {Case{"empty file", Kind::EmptyFile, n, 0}, Case{"folder", Kind::Folder, n, 0},
                          Case{"file of 1 byte", Kind::File, n, 1}, Case{"file of 5,000 bytes", Kind::File, n, 5000},
                          Case{"file of 66 pages", Kind::File, (1L << 10) + 1, 65 * 4096 + 1},
                          // Names longer than an entry holds: a block of the kernel's sizes each.
                          Case{"folder named in 60", Kind::Folder, n, 0, 60},
                          Case{"file named in 106", Kind::EmptyFile, n, 0, 106},
                          Case{"folder named in 200", Kind::Folder, n, 0, 200}}) {
        SCOPED_TRACE(c.name);
        const Spent spent = Spend(parent, c.kind, c.n, c.size, c.nameLength);
        const double each = static_cast<double>(c.n);
        // The pages are whole, one for each 4 KiB begun: the rest is the kernel's own.
        const double pages = each * static_cast<double>((c.size + 4095) / 4096) * kept::kPageBytes;
        const double kernel = spent.weight - pages;
        std::printf("%-20s n %6ld: kernel %6.0f B and pages %7.0f B each; weighed %6.0f B beside the pages: %.3f\n",
                    c.name, c.n, spent.kernel / each, spent.pages / each, kernel / each, spent.kernel / kernel);
        EXPECT_NEAR(spent.pages, pages, 0.01 * pages + 64 * 4096);
        EXPECT_LE(spent.kernel + spent.pages, spent.weight);
        EXPECT_LE(spent.kernel, kernel);
        EXPECT_GE(spent.kernel, 0.85 * kernel);
    }
}

// A child of the group's that takes `bytes` and touches each page, first in
// line to be killed: whether it lived.
bool TakesAndLives(std::uint64_t bytes) {
    const pid_t child = fork();
    if (child == 0) {
        std::ofstream("/proc/self/oom_score_adj") << 1000 << std::flush;
        void* taken = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (taken == MAP_FAILED) _exit(2);
        for (std::uint64_t at = 0; at < bytes; at += 4096) static_cast<char*>(taken)[at] = 1;
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What a bare program takes in the group before the kernel kills it.
std::uint64_t MostABareProgramTakes() {
    int report[2];
    if (pipe(report) != 0) return 0;
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        std::ofstream("/proc/self/oom_score_adj") << 1000 << std::flush;
        constexpr std::size_t kStep = 1 << 20;
        for (;;) {
            char* step = static_cast<char*>(mmap(nullptr, kStep, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
            if (step == MAP_FAILED) _exit(2);
            for (std::size_t at = 0; at < kStep; at += 4096) step[at] = 1;
            if (write(report[1], "+", 1) != 1) _exit(2);
        }
    }
    close(report[1]);
    std::uint64_t steps = 0;
    char got[4096];
    for (ssize_t n; (n = read(report[0], got, sizeof got)) > 0;) steps += static_cast<std::uint64_t>(n);
    close(report[0]);
    waitpid(child, nullptr, 0);
    return steps << 20;
}

// `n` empty files below `folder`, 1,000 to a subfolder.
void MakeEmptyFiles(const std::string& folder, long n) {
    mkdir(folder.c_str(), 0755);
    for (long i = 0; i < n; ++i) {
        const std::string sub = folder + "/" + std::to_string(i / 1000);
        if (i % 1000 == 0) mkdir(sub.c_str(), 0755);
        std::ofstream(sub + "/" + std::to_string(i));
    }
}

// A program of the group that starts (asks first) only when told: forked
// before anything is asked, so that nothing it follows came before. It
// writes its first answer and whether a process taking 95 % of it lived.
struct LateStart {
    pid_t pid = -1;
    int go = -1;
};
LateStart StartsLater(const std::string& report) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[1]);
        char got = 0;
        if (read(pipeEnds[0], &got, 1) != 1) _exit(0);
        const std::uint64_t answer = plat::MachineAvailableMemory().value_or(0);
        std::ofstream(report) << answer << ' ' << TakesAndLives(answer / 20 * 19) << std::endl;
        _exit(0);
    }
    close(pipeEnds[0]);
    return {pid, pipeEnds[1]};
}
void Start(const LateStart& late) {
    if (late.pid < 0) return;
    if (write(late.go, "+", 1) == 1) waitpid(late.pid, nullptr, 0);
    close(late.go);
}

// The answer of a 400 MB group (followed from its first asking) counts
// what the kernel gives back of its own kernel memory: after 200,000 files
// made on the disk, while another group holds 300,000 tmpfs files, it is
// at least half of what a bare program can take, and a process takes 95 %
// of it and lives; after 200,000 made on a tmpfs, too. A program that
// starts only then cannot tell its own tmpfs files from another group's
// (the kernel tells v1 groups' kernel memory whole): taking 95 % of its
// first answer, it lives after each, and where its own tmpfs files fill
// what the disk's entries held, beside another group's disk entries and
// the rest of the 300,000, which gives the same figures.
TEST(KernelShare, AGroupsAnswerCountsItsOwnKernelMemoryThatCanGoAndNotItsTmpfsFiles) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "under the sanitizers the group's children hold their shadow and quarantine too";
#endif
    if (geteuid() != 0) GTEST_SKIP() << "memory groups of the test's own need root";
    const std::string parent = OwnMemoryGroup();
    if (parent.empty()) GTEST_SKIP() << "no v1 memory group that counts kernel memory holds this process";
    char own[] = "/dev/shm/qm-own-files-XXXXXX", others[] = "/dev/shm/qm-others-files-XXXXXX";
    if (!mkdtemp(own) || !mkdtemp(others)) GTEST_SKIP() << "no /dev/shm to make folders in";
    const testsupport::TempDrive disk('K');
    const std::string group = parent + "/answer-" + std::to_string(getpid()),
                      other = parent + "/others-" + std::to_string(getpid()), report = disk.nativePath("report"),
                      lateDisk = disk.nativePath("late-disk"), lateTmpfs = disk.nativePath("late-tmpfs"),
                      lateMirror = disk.nativePath("late-mirror");
    ASSERT_EQ(mkdir(group.c_str(), 0755), 0) << group;
    ASSERT_EQ(mkdir(other.c_str(), 0755), 0) << other;
    std::ofstream(group + "/memory.limit_in_bytes") << 400 << "M" << std::flush;
    std::ofstream(group + "/memory.memsw.limit_in_bytes") << 400 << "M" << std::flush;
    const pid_t asker = fork();
    if (asker == 0) {
        std::ofstream(group + "/cgroup.procs") << getpid() << std::flush;
        std::ofstream out(report);
        const LateStart afterBoth = StartsLater(lateDisk), afterOwn = StartsLater(lateTmpfs),
                        mirrored = StartsLater(lateMirror);
        plat::MachineAvailableMemory();  // followed from here
        MakeEmptyFiles(disk.nativePath("D"), 200000);
        const pid_t maker = fork();
        if (maker == 0) {
            std::ofstream(other + "/cgroup.procs") << getpid() << std::flush;
            MakeEmptyFiles(others, 300000);
            _exit(0);
        }
        waitpid(maker, nullptr, 0);
        const std::uint64_t afterDisk = plat::MachineAvailableMemory().value_or(0);
        Start(afterBoth);  // before a probe makes the kernel give back what it could
        out << afterDisk << ' ' << TakesAndLives(afterDisk / 20 * 19) << ' ' << MostABareProgramTakes() << ' ';
        std::filesystem::remove_all(others);
        std::filesystem::remove_all(disk.nativePath("D"));
        MakeEmptyFiles(own, 200000);
        const std::uint64_t afterTmpfs = plat::MachineAvailableMemory().value_or(0);
        Start(afterOwn);
        out << afterTmpfs << ' ' << TakesAndLives(afterTmpfs / 20 * 19) << ' ';
        MakeEmptyFiles(std::string(own) + "/more", 80000);
        const pid_t mirror = fork();
        if (mirror == 0) {
            std::ofstream(other + "/cgroup.procs") << getpid() << std::flush;
            MakeEmptyFiles(others, 20000);
            MakeEmptyFiles(disk.nativePath("E"), 195000);
            _exit(0);
        }
        waitpid(mirror, nullptr, 0);
        Start(mirrored);
        out << MostABareProgramTakes() << std::endl;
        std::filesystem::remove_all(others);
        std::filesystem::remove_all(disk.nativePath("E"));
        std::filesystem::remove_all(own);
        _exit(0);
    }
    waitpid(asker, nullptr, 0);
    std::filesystem::remove_all(own);
    std::filesystem::remove_all(others);
    rmdir(group.c_str());
    rmdir(other.c_str());
    double afterDisk = 0, bare = 0, afterTmpfs = 0, bareMirrored = 0;
    bool livedDisk = false, livedTmpfs = false;
    double lateAfterDisk = 0, lateAfterTmpfs = 0, lateMirrored = 0;
    bool lateLivedDisk = false, lateLivedTmpfs = false, lateLivedMirrored = false;
    std::ifstream(report) >> afterDisk >> livedDisk >> bare >> afterTmpfs >> livedTmpfs >> bareMirrored;
    std::ifstream(lateDisk) >> lateAfterDisk >> lateLivedDisk;
    std::ifstream(lateTmpfs) >> lateAfterTmpfs >> lateLivedTmpfs;
    std::ifstream(lateMirror) >> lateMirrored >> lateLivedMirrored;
    std::printf("answer after disk files, beside another group's tmpfs files: %.1f MB (started then: %.1f MB), "
                "a bare program took %.1f MB; after its own tmpfs files: %.1f MB (started then: %.1f MB)\n",
                afterDisk / 1048576, lateAfterDisk / 1048576, bare / 1048576, afterTmpfs / 1048576,
                lateAfterTmpfs / 1048576);
    std::printf("started beside another group's disk entries: %.1f MB, where a bare program took %.1f MB\n",
                lateMirrored / 1048576, bareMirrored / 1048576);
    EXPECT_GE(afterDisk, bare / 2);
    EXPECT_TRUE(livedDisk) << "killed taking 95 % of the answer after disk files";
    EXPECT_GT(afterTmpfs, 0);
    EXPECT_TRUE(livedTmpfs) << "killed taking 95 % of the answer after its own tmpfs files";
    EXPECT_GT(lateAfterDisk, 0);
    EXPECT_TRUE(lateLivedDisk) << "started after the disk files and another group's tmpfs files, killed taking 95 %";
    EXPECT_GT(lateAfterTmpfs, 0);
    EXPECT_TRUE(lateLivedTmpfs) << "started after its own tmpfs files, killed taking 95 %";
    EXPECT_GT(lateMirrored, 0);
    EXPECT_TRUE(lateLivedMirrored) << "started beside another group's disk entries, killed taking 95 %";
}

}  // namespace
