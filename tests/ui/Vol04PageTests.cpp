// Page 04 in the real main window: the Include and Exclude lists' rules,
// the prefix check, template lines, and the road from an empty page to a
// simulation, a run, its Visual Log, exports and its undo.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "core/SettingsStore.h"
#include "help/TfrmAltalanosHelp.h"
#include "pages/creation/Vol04Page.h"
#include "platform/MessageBox.h"
#include "results/ResultsList.h"
#include "results/TfrmStatistic04.h"
#include "results/TfrmVol04ZoomStatistics.h"
#include "shell/TfrmMain.h"
#include "tests/ui/PageWindowFixture.h"
#include "tests/ui/UndoLeftSupport.h"
#include "windows/ListTools.h"
#include "windows/TfrmFileExport.h"
#include "windows/TfrmFileImport.h"

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace {

using pagewindow::C;

Lines LogLines(const char* list) {
    const ResultsListModel* model = frmStatistic04->List(list);
    return model ? model->Lines() : Lines{"<none>"};
}

// Returns a Visual Log label's text as a string, so counts are compared as text such as "6".
std::string Label(const char* name) { return frmStatistic04->findChild<QLabel*>(name)->text().toStdString(); }

// Runs Page 04 on a test drive made with the letter 'P', which is why the import test's
// "P:/Work/..." lines land under W().
class Vol04PageTest : public pagewindow::PageWindowFixture {
protected:
    // Work is made when the fixture is built, so every W() path has an existing parent.
    Vol04PageTest() : PageWindowFixture('P') { drive.MakeFolder("Work"); }
    void SetUp() override {
        PageWindowFixture::SetUp();
        // Keeps the page so tests can call its methods directly, such as
        // Vol04AddFolderStructurePath.
        page = frmMain->Page04;
    }
    // Types into the add field and presses Add, the same route a user takes; any boxes it raises
    // are recorded in captions and texts.
    void Add(const std::string& text) {
        C<QLineEdit>("edtVol04AddToList")->setText(QString::fromStdString(text));
        C<QAbstractButton>("btnVol04AddToList")->click();
    }
    // Absolute path under Work on the test drive; the backslash form is what the page's lists
    // hold.
    std::string W(const std::string& rel) const { return drive.path("Work\\" + rel); }

    Vol04Page* page = nullptr;
};

}  // namespace

TEST_F(Vol04PageTest, IncludeListTakesFullPathsEachOnce) {
    // The prefix field stays off while the Include list is empty and turns on with the first item.
    EXPECT_FALSE(Enabled("edtVol04Prefix"));
    EXPECT_TRUE(Enabled("edtVol04AddToList"));
    // Three refusals in turn: blanks only (40002), a path with no drive (40003) and a slash
    // (40004).
    Add("   ");
    Add("Work\\Alpha");
    Add(W("a/b"));
    EXPECT_EQ(captions, (Lines{"40002.", "40003.", "40004."}));
    EXPECT_EQ(texts[2], "Illegal characters in the text :  /");
    EXPECT_EQ(C<QLineEdit>("edtVol04AddToList")->text().toStdString(), W("a/b"));  // kept as typed

    // Several paths typed in one text are split at their drive letters.
    captions.clear();
    // Three paths in one text, split where each drive letter starts; the doubled backslash becomes
    // one in both the list and the edit field, while the spaces between paths stay.
    Add(W("Alpha") + " " + W("Beta\\\\Deep") + "  " + W("Gamma"));
    EXPECT_TRUE(captions.empty());
    EXPECT_EQ(Items("lstVol04IncludeFolderList"), (Lines{W("Alpha"), W("Beta\\Deep"), W("Gamma")}));
    EXPECT_EQ(C<QLineEdit>("edtVol04AddToList")->text().toStdString(),
              W("Alpha") + " " + W("Beta\\Deep") + "  " + W("Gamma"));
    EXPECT_EQ(C<QLabel>("lblVol04IncludeSum")->text(), "3");
    EXPECT_TRUE(Enabled("edtVol04Prefix"));

    // A refusal keeps what came before it; letter case makes another folder.
    Add(W("alpha") + W("Alpha") + W("Zeta"));
    EXPECT_EQ(captions, (Lines{"40004."}));
    EXPECT_EQ(texts.back(), "This item already exists in the Include list !");
    EXPECT_EQ(Items("lstVol04IncludeFolderList"), (Lines{W("Alpha"), W("Beta\\Deep"), W("Gamma"), W("alpha")}));
    // A path with ".." parts and a bare root are both refused; the root gives the "just root"
    // message.
    Add(W("up\\..\\..\\x"));
    Add(drive.path(""));
    EXPECT_EQ(texts.back(), "There is no Folder part (just root).");

    // Moves: ">" with one already excluded, then back.
    auto* include = C<QListWidget>("lstVol04IncludeFolderList");
    // Gamma is put straight into Exclude, so moving Alpha and Gamma with ">" adds only Alpha there
    // and still takes both out of Include.
    C<QListWidget>("lstVol04ExcludeFolderList")->addItem(QString::fromStdString(W("Gamma")));
    include->item(0)->setSelected(true);
    include->item(2)->setSelected(true);
    Click("btnVol04IncToExc");
    EXPECT_EQ(Items("lstVol04IncludeFolderList"), (Lines{W("Beta\\Deep"), W("alpha")}));
    EXPECT_EQ(Items("lstVol04ExcludeFolderList"), (Lines{W("Gamma"), W("Alpha")}));
    // A path already in Exclude is refused with its own text.
    Add(W("Gamma"));
    EXPECT_EQ(texts.back(), "This item already exists in the Exclude list !");
    // The exchange swaps the lists, so Include now holds Exclude's two items.
    Click("btnVol04ExchangeIncExc");
    EXPECT_EQ(Items("lstVol04IncludeFolderList"), (Lines{W("Gamma"), W("Alpha")}));
    EXPECT_EQ(C<QLabel>("lblVol04ExcludeSum")->text(), "2");
    // Moving everything out empties Include, which switches the prefix field and Create off again.
    Click("btnVol04AllfromInc");
    EXPECT_TRUE(Items("lstVol04IncludeFolderList").empty());
    EXPECT_FALSE(Enabled("edtVol04Prefix"));
    EXPECT_FALSE(Enabled("btnVol04CreateFolders"));
    Click("btnVol04AllfromExc");
    EXPECT_EQ(Items("lstVol04IncludeFolderList").size(), 4u);

    // Exclude deletes.
    captions.clear();
    // On an empty Exclude list each delete button gives one box: delete all 40019, delete selected
    // 40018.
    Click("btnVol04DeleteExcludeAll");
    Click("btnVol04DeleteFromExclude");
    EXPECT_EQ(captions, (Lines{"40019.", "40018."}));
    EXPECT_EQ(captions.size(), 2u);

    // Import: lines without a drive or with dot names are skipped silently.
    onModal = [](QDialog* dialog) {
        if (dialog == frmFileImport) {
            dialog->findChild<QListWidget*>("lstFileImportResults")
                ->addItems({"P:/Work/Imported", "relative\\x", "P:\\Work\\a\\..\\b", "P:\\Work\\Alpha"});
            return int(QDialog::Accepted);
        }
        return dialog->result();
    };
    captions.clear();
    // Of the four lines only the slash path is added, in backslash form; the relative line, the
    // ".." line and the Alpha already listed are passed over without a box, and one 40051 box
    // closes the import.
    Click("btnVol04SmartImport");
    EXPECT_EQ(captions, (Lines{"40051."}));
    EXPECT_EQ(Items("lstVol04IncludeFolderList").back(), W("Imported"));
    EXPECT_EQ(Items("lstVol04IncludeFolderList").size(), 5u);
}

TEST_F(Vol04PageTest, PrefixAndSuffixLoseForbiddenCharacters) {
    Add(W("a"));
    // A forbidden character cuts the text from that point on: "x?" keeps "x", "a/bc" keeps "a".
    C<QLineEdit>("edtVol04Prefix")->setText("x?");
    EXPECT_EQ(C<QLineEdit>("edtVol04Prefix")->text(), "x");
    EXPECT_EQ(texts.back(), "Illegal character in the Prefix :  ?");
    C<QLineEdit>("edtVol04Suffix")->setText("a/bc");
    EXPECT_EQ(C<QLineEdit>("edtVol04Suffix")->text(), "a");
    // One 40021 box for the prefix, and three 40022 boxes for the one suffix change.
    EXPECT_EQ(captions, (Lines{"40021.", "40022.", "40022.", "40022."}));
}

TEST_F(Vol04PageTest, SimulateCreateLookExportAndUndoInTheRealWindow) {
    drive.WriteFile("Tpl\\docs\\readme.txt", "read me");
    // The already-present P-Old-S makes Old's target count as existing rather than made.
    drive.MakeFolder("Work\\P-Old-S");
    // With prefix P, suffix S and the hyphen, Alpha becomes P-Alpha-S; the dotted Report.2024 is
    // taken as a file, so its parent Work is decorated and P-Work-S lands at the drive root.
    Add(W("Alpha") + W("Old") + drive.path("New\\Deep\\Beta") + W("Report.2024"));
    C<QLineEdit>("edtVol04Prefix")->setText("P");
    C<QLineEdit>("edtVol04Suffix")->setText("S");
    C<QCheckBox>("chkVol04Hyphen")->setChecked(true);
    Click("rdoVol04AttachMainFolderWithFiles");
    page->Vol04AddFolderStructurePath(drive.path("Tpl"));
    EXPECT_EQ(C<QLabel>("lblVol04FolderStructuresTemplatesSum")->text(), "1");
    ASSERT_TRUE(Enabled("btnVol04CreateFolders"));
    EXPECT_EQ(Label("lblStat04FoldersToCreate"), "6");  // New and New\\Deep are made on the way
    // Each of the four main folders, Old included, counts one copy of the template's file.
    EXPECT_EQ(Label("lblStat04FilesToCreate"), "4");

    bool otherTabsOff = false;
    // Records, at the end box of either the run (40048) or the simulation (40070), whether the
    // Copy tab is locked while this tab stays on.
    onBox = [&](const std::string& caption) {
        if (caption.find("40048") != std::string::npos || caption.find("40070") != std::string::npos)
            otherTabsOff = !C<QWidget>("tabFolderCopy")->isEnabled() &&
                           C<QWidget>("tabCreateFolderFolders")->isEnabled();
    };
    captions.clear();
    // The simulation shows 40067 and 40070, writes nothing to disk and leaves the Visual Log's
    // Normal box unchecked.
    Click("btnVol04CreateFoldersSimulation");
    EXPECT_EQ(captions, (Lines{"40067.", "40070."}));
    EXPECT_EQ(texts[texts.size() - 2], frmMain->CreateSimulationStartText);
    EXPECT_EQ(texts.back(), frmMain->CreateSimulationEndText);
    EXPECT_TRUE(otherTabsOff);
    EXPECT_FALSE(drive.Exists("Work\\P-Alpha-S"));
    EXPECT_FALSE(frmStatistic04->findChild<QCheckBox*>("chkStat04NormalSimulate")->isChecked());
    const Lines simulatedFolders = LogLines("lstStat04FoldersCreated");
    const Lines simulatedSub = LogLines("lstStat04SubFoldersCreated");
    const Lines simulatedFiles = LogLines("lstStat04FilesCreated");
    EXPECT_EQ(simulatedFolders, (Lines{W("P-Alpha-S"), drive.path("New"), drive.path("New\\Deep"),
                                       drive.path("New\\Deep\\P-Beta-S"), drive.path("P-Work-S")}));

    captions.clear();
    // The real run has to list exactly what the simulation foretold, plus P-Old-S under "exists".
    Click("btnVol04CreateFolders");
    EXPECT_EQ(captions, (Lines{"40043.", "40048."}));
    EXPECT_TRUE(frmStatistic04->findChild<QCheckBox*>("chkStat04NormalSimulate")->isChecked());
    EXPECT_EQ(LogLines("lstStat04FoldersCreated"), simulatedFolders);
    EXPECT_EQ(LogLines("lstStat04SubFoldersCreated"), simulatedSub);
    EXPECT_EQ(LogLines("lstStat04FilesCreated"), simulatedFiles);
    EXPECT_EQ(LogLines("lstStat04FoldersExists"), (Lines{W("P-Old-S")}));
    EXPECT_EQ(Label("lblStat04FoldersCreated"), "5");
    // 21 is three copies of the 7-byte "read me": one for each of P-Alpha-S, P-Beta-S and
    // P-Work-S, and none for the existing P-Old-S.
    EXPECT_EQ(Label("lblStat04FilesSizeCreated"), "21");
    EXPECT_EQ(drive.ReadFile("New\\Deep\\P-Beta-S\\Tpl\\docs\\readme.txt"), "read me");
    EXPECT_TRUE(Enabled("btnVol04CreateFolders"));
    EXPECT_TRUE(C<QWidget>("tabFolderCopy")->isEnabled());

    // The Visual Log exports what the run listed; the Include list its paths.
    frmStatistic04->findChild<QAbstractButton*>("btnStat04SmartExportFolders")->click();
    EXPECT_EQ(frmFileExport->ExportLines(),
              (StringList{W("P-Alpha-S"), drive.path("New"), drive.path("New\\Deep"), drive.path("New\\Deep\\P-Beta-S"),
                          drive.path("P-Work-S")}));
    // An item without a drive is left out of the Include export, which gives the four typed paths
    // tagged FOLDERS.
    C<QListWidget>("lstVol04IncludeFolderList")->addItem("no drive");
    Click("btnVol04SmartExport");
    EXPECT_EQ(frmFileExport->ExportLines(),
              (StringList{W("Alpha"), W("Old"), drive.path("New\\Deep\\Beta"), W("Report.2024")}));
    EXPECT_EQ(frmFileExport->ListKind(), "FOLDERS");

    // Undo leaves every parent that was there before the run.
    captions.clear();
    // Undo removes what the run made, including New and New\\Deep made on the way, but keeps
    // P-Old-S and the template, and clears the log.
    Click("btnVol04Undo");
    EXPECT_EQ(captions, (Lines{"40051.", "40053."}));
    EXPECT_FALSE(drive.Exists("Work\\P-Alpha-S"));
    EXPECT_FALSE(drive.Exists("New"));
    EXPECT_FALSE(drive.Exists("P-Work-S"));
    EXPECT_TRUE(drive.Exists("Work\\P-Old-S"));
    EXPECT_TRUE(drive.Exists("Tpl\\docs\\readme.txt"));
    EXPECT_TRUE(LogLines("lstStat04FoldersCreated").empty());
    EXPECT_EQ(Label("lblStat04FoldersCreated"), "0");
}

TEST_F(Vol04PageTest, TemplateLinesImportedExportedAndCreated) {
    Add(W("Job"));
    // Relative-path mode turns on the import button, turns off adding a folder structure, and
    // keeps Create off until a template exists.
    Click("rdoVol04StructureImportRelativePaths");
    EXPECT_TRUE(Enabled("btnVol04ImportFolderStructuresTemplates"));
    EXPECT_FALSE(Enabled("btnVol04AddFolderStructure"));
    EXPECT_FALSE(Enabled("btnVol04CreateFolders"));
    // The import's slash is stored as a backslash.
    onModal = [](QDialog* dialog) {
        if (dialog == frmFileImport) {
            dialog->findChild<QListWidget*>("lstFileImportResults")->addItems({"\\Docs/Plans", "\\Notes"});
            return int(QDialog::Accepted);
        }
        return dialog->result();
    };
    captions.clear();
    Click("btnVol04ImportFolderStructuresTemplates");
    EXPECT_EQ(captions, (Lines{"40052."}));
    EXPECT_EQ(Items("lstVol04AddFolderStructure"), (Lines{"\\Docs\\Plans", "\\Notes"}));
    EXPECT_TRUE(Enabled("btnVol04CreateFolders"));
    EXPECT_EQ(Label("lblStat04SubFoldersToCreate"), "3");  // Docs on the way to Docs\\Plans
    onModal = nullptr;
    Click("btnVol04ExportFolderStructuresTemplates");
    EXPECT_EQ(frmFileExport->ExportLines(), (StringList{"\\Docs\\Plans", "\\Notes"}));
    // Template lines export as plain strings rather than folders.
    EXPECT_EQ(frmFileExport->ListKind(), "STRINGS");

    Click("btnVol04CreateFolders");
    EXPECT_EQ(LogLines("lstStat04SubFoldersCreated"), (Lines{W("Job\\Docs"), W("Job\\Docs\\Plans"), W("Job\\Notes")}));
    EXPECT_TRUE(drive.Exists("Work\\Job\\Docs\\Plans"));
    // Undo takes Job away but keeps Work, which was there before the run.
    Click("btnVol04Undo");
    EXPECT_FALSE(drive.Exists("Work\\Job"));
    EXPECT_TRUE(drive.Exists("Work"));

    captions.clear();
    // Delete all gives 40039 while templates exist and 40038 on an empty list, and Create turns
    // off.
    Click("btnVol04DeleteAllFolderStructuresTemplates");
    EXPECT_TRUE(Items("lstVol04AddFolderStructure").empty());
    Click("btnVol04DeleteAllFolderStructuresTemplates");
    EXPECT_EQ(captions, (Lines{"40039.", "40038."}));
    EXPECT_FALSE(Enabled("btnVol04CreateFolders"));
}

TEST_F(Vol04PageTest, ClearAllHelpExamplesAndARestore) {
    Add(W("a"));
    Add(W("b"));
    C<QCheckBox>("chkVol04Hyphen")->setChecked(false);
    // Answering No to Clear All keeps both items.
    answer = plat::IDNO;
    Click("btnVol04ClearAll");
    EXPECT_EQ(Items("lstVol04IncludeFolderList").size(), 2u);
    answer = plat::IDYES;
    captions.clear();
    // Yes empties the lists and restores the defaults: hyphen on, full-path import and attach
    // without files.
    Click("btnVol04ClearAll");
    EXPECT_EQ(captions, (Lines{"40040", "40041."}));
    EXPECT_TRUE(Items("lstVol04IncludeFolderList").empty());
    EXPECT_TRUE(C<QCheckBox>("chkVol04Hyphen")->isChecked());
    EXPECT_TRUE(C<QRadioButton>("rdoVol04StructureImportFullPaths")->isChecked());
    EXPECT_TRUE(C<QRadioButton>("rdoVol04AttachMainFolderWithoutFiles")->isChecked());
    EXPECT_FALSE(Enabled("edtVol04Prefix"));
    EXPECT_TRUE(Enabled("edtVol04AddToList"));

    modals.clear();
    Click("btnVol04Help");
    Click("btnVol04Examples");
    EXPECT_EQ(modals, (Lines{"TfrmAltalanosHelp", "TfrmExamplesCreateFolders"}));
    // The help window opens on topic 6.
    EXPECT_EQ(frmAltalanosHelp->GetTopic(), 6u);

    // A profile's lists come back with the page refreshed.
    SetVol04IncludeFolderList({W("x"), W("y")});
    SetVol04ExcludeFolderList({W("z")});
    SetVol04AttachNothing(1);
    SetVol04StructureImportFullPaths(0);
    frmMain->RestorePageListsFromSettings();
    frmMain->RefreshAllPagesAfterRestore();
    frmMain->ReapplyAttachOptions();
    EXPECT_EQ(C<QLabel>("lblVol04IncludeSum")->text(), "2");
    EXPECT_EQ(C<QLabel>("lblVol04ExcludeSum")->text(), "1");
    EXPECT_TRUE(Enabled("edtVol04Prefix"));
    EXPECT_TRUE(Enabled("btnVol04CreateFolders"));
    EXPECT_EQ(Label("lblStat04FoldersToCreate"), "2");
}

// An Undo that the user's changes stop in part (a file put into a parent
// the run made on the way, a file it made edited, a folder it made renamed
// away) lists each folder it leaves in the Visual Log, its zoom and its
// export, and keeps it: once the user takes the causes away, the next Undo
// leaves the tree as it was before the run.
TEST_F(Vol04PageTest, UndoListsWhatStaysAndRetriesItOnceTheCauseIsGone) {
    drive.WriteFile("Tpl\\docs\\readme.txt", "read me");
    // New\\Deep\\Beta makes New and New\\Deep on the way.
    for (const std::string& folder : {W("Alpha"), W("Gamma"), drive.path("New\\Deep\\Beta")}) Add(folder);
    Click("rdoVol04AttachMainFolderWithFiles");
    page->Vol04AddFolderStructurePath(drive.path("Tpl"));
    const Lines before = Tree();
    Click("btnVol04CreateFolders");
    // What the run made, worked out from the tree before and after.
    const Lines made = undoleft::Made(before, Tree());
    ASSERT_TRUE(drive.Exists("New\\Deep\\Beta\\Tpl\\docs\\readme.txt"));

    // Three blockers: an extra file in a parent the run made, an edited file with its old size and
    // time, and a made folder renamed away.
    drive.WriteFile("New\\own.txt", "own");
    drive.RewriteKeepingSizeAndTime("Work\\Alpha\\Tpl\\docs\\readme.txt", "READ ME");
    fs::rename(drive.nativePath("Work\\Gamma\\Tpl"), drive.nativePath("Work\\Gamma\\moved"));
    captions.clear();
    Click("btnVol04Undo");
    // 40052 between the start and end boxes reports the folders left.
    EXPECT_EQ(captions, (Lines{"40051.", "40052.", "40053."}));
    EXPECT_TRUE(drive.Exists("Work\\Gamma\\moved\\docs\\readme.txt"));
    // New\\Deep holds none of the blockers and goes; New stays because of own.txt.
    EXPECT_FALSE(drive.Exists("New\\Deep"));
    // The folders left must show alike in the Failed UNDO list, its zoom list and its export.
    undoleft::ExpectListsName(undoleft::FoldersLeft(drive, made), frmStatistic04->List("lstStat04FoldersFailedUndo"),
                              frmVol04ZoomStatistics->List("FoldersFailedUndo"),
                              frmStatistic04->findChild<QAbstractButton*>("btnStat04SmartExportFoldersFailedUndo"));

    // With the causes gone, the next Undo restores the first tree and empties the Failed UNDO
    // list.
    fs::remove(drive.nativePath("New\\own.txt"));
    fs::remove(drive.nativePath("Work\\Alpha\\Tpl\\docs\\readme.txt"));
    fs::rename(drive.nativePath("Work\\Gamma\\moved"), drive.nativePath("Work\\Gamma\\Tpl"));
    captions.clear();
    Click("btnVol04Undo");
    EXPECT_EQ(captions, (Lines{"40051.", "40053."}));
    EXPECT_EQ(Tree(), before);
    EXPECT_TRUE(LogLines("lstStat04FoldersFailedUndo").empty());
}
