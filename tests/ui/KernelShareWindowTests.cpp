// What each page that makes entries passes as the kernel's share of its run
// on a tmpfs, against what its run then left there: every new entry, each
// file's pages and each long name's block. A part of the share a page
// forgets (its main folders' names, a structure's files, the folders made
// on the way) is what the kernel then holds beyond the weight.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QAbstractButton>
#include <QDialog>
#include <QPlainTextEdit>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "pages/KeptCosts.h"
#include "pages/RunMemory.h"
#include "pages/creation/Vol02Page.h"
#include "pages/creation/Vol03Page.h"
#include "platform/Desktop.h"
#include "platform/FileSystem.h"
#include "platform/Memory.h"
#include "platform/RunWorkers.h"
#include "shell/TfrmMain.h"
#include "tests/ui/PageWindowFixture.h"

namespace {

namespace fs = std::filesystem;

// A tmpfs folder mapped as a drive for the length of a test.
class ShmDrive {
public:
    explicit ShmDrive(char letter) : letter_(letter) {
        char name[] = "/dev/shm/qm-kernel-share-XXXXXX";
        if (mkdtemp(name)) native_ = name, plat::MapDrive(letter_, native_);
    }
    ~ShmDrive() {
        if (native_.empty()) return;
        plat::UnmapDrive(letter_);
        std::error_code ec;
        fs::remove_all(native_, ec);
    }
    bool Made() const { return !native_.empty(); }
    const std::string& native() const { return native_; }
    std::string path(const std::string& rel) const { return std::string(1, letter_) + ":\\" + rel; }
    void MakeFolder(const std::string& rel) const {
        std::string p = rel;
        for (char& c : p) c = c == '\\' ? '/' : c;
        fs::create_directories(native_ + "/" + p);
    }

private:
    char letter_;
    std::string native_;
};

// What the kernel holds for each entry below `root`, by its path.
std::map<std::string, double> KernelHeld(const std::string& root) {
    std::map<std::string, double> held;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string name = e.path().filename().string();
        double bytes = kept::kInMemoryEntry + plat::InMemoryNameBytes(name.size());
        if (e.is_regular_file()) bytes += InMemoryFileBytes(e.file_size());
        held[e.path().string()] = bytes;
    }
    return held;
}

class KernelShareWindow;
struct SharingPage {
    const char* page;  // "Vol02"
    const char* run;   // its run's button
    std::function<void(KernelShareWindow&)> arrange;
};
void PrintTo(const SharingPage& p, std::ostream* out) { *out << p.page; }

class KernelShareWindow : public pagewindow::BrowsingPageFixture, public ::testing::WithParamInterface<SharingPage> {
public:
    KernelShareWindow() : BrowsingPageFixture('M'), shm('N') {}
    using PageWindowFixture::Click;
    using PageWindowFixture::SetText;
    using PageWindowFixture::drive;
    // A structure with long names (each past what an entry holds inline)
    // and files of one page and of two.
    void MakeStructure() {
        const std::string longer(70, 'n');
        drive.WriteFile("S\\Drawings " + longer + "\\Old\\plans.txt", std::string(5000, 'x'));
        drive.WriteFile("S\\Drawings " + longer + "\\notes " + longer + ".txt", "x");
        drive.MakeFolder("S\\Empty");
    }
    // Main folders on the tmpfs, their paths a line each.
    std::string ShmFolders(const std::string& name, int n) {
        std::string lines;
        for (int i = 0; i < n; ++i) {
            shm.MakeFolder(name + std::to_string(i));
            lines += shm.path(name + std::to_string(i)) + "\n";
        }
        return lines;
    }

    ShmDrive shm;
};

TEST_P(KernelShareWindow, ItsRunsShareIsWhatItLeavesOnTheTmpfs) {
    if (!shm.Made() || plat::FsKindAt(shm.path("")) != plat::FsKind::Memory) GTEST_SKIP() << "/dev/shm is no tmpfs here";
    const SharingPage& p = GetParam();
    p.arrange(*this);
    const std::map<std::string, double> before = KernelHeld(shm.native());
    ResetLastWeighed();
    const std::string page(p.page, 5);
    Click(("btn" + page + p.run).c_str());
    const double weighed = LastWeighedMemory().kernel;
    double left = 0;
    int entries = 0;
    for (const auto& [path, bytes] : KernelHeld(shm.native()))
        if (!before.count(path)) left += bytes, ++entries;
    ASSERT_GT(entries, 0) << ::testing::PrintToString(texts);
    std::printf("%s: %d new entries, the kernel holds %.0f B, weighed %.0f B\n", p.page, entries, left, weighed);
    // Page 10 also weighs, as made, each folder its sources hold, which it
    // copies no file into.
    EXPECT_GE(weighed, left);
    EXPECT_LE(weighed, 1.3 * left);
}

// A weight must say what the kernel keeps of its run: a simulation that
// forgot its dry disk, or a run its share, is refused where it is weighed.
TEST(KernelShareStated, AWeightThatStatesNeitherItsShareNorASimulationIsRefused) {
    EXPECT_THROW(RunWeight(2).Lists({0}).Entries(10, 100, kept::kLine).Need(), std::logic_error);
    EXPECT_GT(RunWeight(2).Entries(10, 100, kept::kLine).Simulation().Need().bytes, 0);
    EXPECT_EQ(RunWeight(2).Entries(10, 100, kept::kLine).MakesNoEntries().Need().kernel, 0);
    EXPECT_EQ(RunWeight(2).Kernel({}, 0, 0).Need().kernel, 0);
}

const SharingPage kSharing[] = {
    {"Vol02", "CreateFolders",
     [](KernelShareWindow& t) {
         t.MakeStructure();
         t.shm.MakeFolder("Dest");
         frmMain->Page02->Vol02SetDestinationFolder(t.shm.path("Dest"));
         for (const char* name : {"Alpha", "Beta", "Gamma with a name longer than an entry holds inline"}) {
             t.SetText("edtVol02AddToList", name);
             t.Click("btnVol02AddToList");
         }
         t.Click("rdoVol02AttachMainFolderWithFiles");
         t.Browse("btnVol02AddFolderStructure", "S");
     }},
    {"Vol03", "CreateFolders",
     [](KernelShareWindow& t) {
         t.MakeStructure();
         t.shm.MakeFolder("Dest");
         frmMain->Page03->Vol03SetDestFolder(t.shm.path("Dest"));
         t.Click("rdoVol03AttachMainFolderWithFiles");
         t.Browse("btnVol03AddFolderStructure", "S");
         t.SetText("edtVol03EndNumber", "12");
         frmMain->Page03->edtVol03EndNumberExit();
     }},
    {"Vol04", "CreateFolders",
     [](KernelShareWindow& t) {
         t.MakeStructure();
         t.shm.MakeFolder("A");
         for (const char* name : {"A\\Job", "A\\Other job", "A\\Job with a name longer than an entry holds inline"}) {
             t.SetText("edtVol04AddToList", t.shm.path(name));
             t.Click("btnVol04AddToList");
         }
         t.Click("rdoVol04AttachMainFolderWithFiles");
         t.Browse("btnVol04AddFolderStructure", "S");
     }},
    {"Vol08", "CopyFolders",
     [](KernelShareWindow& t) {
         t.MakeStructure();
         t.Edit("Vol08", t.ShmFolders("M\\Main ", 3));
         t.Click("rdoVol08AttachMainFolderWithFiles");
         t.Browse("btnVol08AddFolderStructure", "S");
     }},
    {"Vol10", "CopyFiles",
     [](KernelShareWindow& t) {
         t.MakeStructure();
         t.Edit("Vol10", t.ShmFolders("M\\Destination ", 3));
         t.Browse("btnVol10AddFolderStructures", "S");
     }},
    // Each file in a folder of its type: more folders made than the sources hold.
    {"Vol10ByType", "CopyFiles",
     [](KernelShareWindow& t) {
         for (const char* file : {"S\\a.txt", "S\\b.doc", "S\\c.pdf", "S\\d", "S\\Sub\\e.dwg"}) t.drive.WriteFile(file, "x");
         t.Edit("Vol10", t.ShmFolders("M\\Destination ", 3));
         t.Browse("btnVol10AddFolderStructures", "S");
         t.Click("rdoVol10CopyToMainFoldersExtensions");
     }},
};

INSTANTIATE_TEST_SUITE_P(Pages, KernelShareWindow, ::testing::ValuesIn(kSharing),
                         [](const auto& info) { return std::string(info.param.page); });

}  // namespace
