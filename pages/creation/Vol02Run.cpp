// CREATE on page 02: the checks, the Visual Log, the folders, the end.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "core/PathTools.h"
#include "core/ShellServices.h"
#include "pages/PageCommon.h"
#include "pages/creation/Vol02Engine.h"
#include "pages/creation/Vol02Internal.h"
#include "pages/creation/Vol02Page.h"
#include "pages/VisualLog.h"
#include "platform/Desktop.h"
#include "platform/MessageBox.h"
#include "results/TfrmStatistic02.h"
#include "ui_Vol02Page.h"

using namespace pagekit;

RunFrame Vol02Frame(Vol02State& state, const Vol02Inputs& in, RunLog& log, const RunHooks& hooks, bool simulation,
                    const std::string& noStructureCaption) {
    // CreationFrame gets a disk-space check, a mean path length and a name-bytes estimate. The
    // mean path length is the destination, prefix and suffix plus 3, plus the mean Include string
    // length. For example, "C:\Out" (6), prefix "A", suffix "B" and strings averaging 4 give
    // 6+1+1+3+4 = 15. The lambdas hold state and in by reference, so the frame must run before
    // either goes out of scope.
    RunFrame frame = CreationFrame(
        state, in, simulation, [&state, &in] { return Vol02CheckDiskSpace(state, in, in.WithFiles()); },
        noStructureCaption, hooks, kVol02Topic,
        static_cast<double>(in.DestFolder.size() + in.Prefix.size() + in.Suffix.size() + 3) +
            MeanLength(in.IncludeStrings),
        MainNameBytes(in.IncludeStrings, in.Prefix.size() + in.Suffix.size() + 2, false),
        TrimControlAndBlanks(in.DestFolder));
    frame.MemoryAction = "Narrow the lists or the structure.";
    // An empty Include list is only flagged here; Vol02RunCreateFolders supplies the message that
    // goes with it.
    frame.IncludeEmpty = in.IncludeStrings.empty();
    frame.Work = [&state, &in, &log](RunDisk& disk) {
        // Only a run on a real disk records LastDestination, so a dry run leaves the previous one.
        // A backslash is added once: "C:\Out" becomes "C:\Out\", "C:\Out\" stays as it is, and an
        // empty destination becomes "\".
        if (!disk.IsDry()) {
            const std::string destination = TrimControlAndBlanks(in.DestFolder);
            state.LastDestination =
                destination.empty() || destination.back() != '\\' ? destination + "\\" : destination;
        }
        // The creator writes to whichever disk the frame hands it, dry or real, so the same Work
        // serves both.
        Vol02Creator(in, state, log, disk).CreateAll();
    };
    frame.View = in.ViewDestFolder;
    // Trimmed the same way as the destination, so the folder opened afterwards is the one created
    // into.
    frame.ViewFolder = TrimControlAndBlanks(in.DestFolder);
    return frame;
}

void Vol02RunCreateFolders(Vol02State& state, const Vol02Inputs& in, RunLog& log, const RunHooks& hooks) {
    // Caption 20047 goes to Vol02Frame for the no-structure warning; the question, empty-list and
    // end captions are set here instead.
    RunFrame frame = Vol02Frame(state, in, log, hooks, false, MessageCaption(kVol02Topic, "Warning", 20047));
    frame.Questions = {{"Do you want to create folders ?\n",
                        MessageCaption("Creating Folder(s).-From  a String List.", "Information", 20048)}};
    frame.IncludeEmptyMessage = {"The Include list is empty !!!\nYou must enter at least one item to create folders.",
                                 MessageCaption(kVol02Topic, "Warning", 20054)};
    frame.End = {"End of Creating Folders/Files !!!", MessageCaption(kVol02Topic, "Information", 20053)};
    frame.ViewTopic = kVol02Topic;
    // The combo's history is tidied after the run; this hook is set only on the create path, not
    // in Vol02Frame.
    frame.Finish = hooks.TidyDestinationHistory;
    RunOnFrame(frame, log, hooks);
}

// ---- the page's side ------------------------------------------------------------------------

Vol02Inputs Vol02Page::Vol02ReadInputs() const {
    // Takes a snapshot of the widgets so the run works from fixed values, not from live controls.
    Vol02Inputs in;
    in.DestFolder = S(ui->cboVol02DestFolders->currentText());
    in.Prefix = S(ui->edtVol02Prefix->text());
    in.Suffix = S(ui->edtVol02Suffix->text());
    in.Hyphen = ui->chkVol02Hyphen->isChecked();
    in.IncludeStrings = ListItems(ui->lstVol02IncludeStrings);
    in.FolderStructures = ListItems(ui->lstVol02AddFolderStructure);
    in.AttachNothing = ui->rdoVol02AttachNothing->isChecked();
    // IsEnabledAndChecked makes a disabled import button count as unchecked even if it still shows
    // checked.
    in.FullPaths = IsEnabledAndChecked(ui->rdoVol02StructureImportFullPaths);
    in.RelativePaths = IsEnabledAndChecked(ui->rdoVol02StructureImportRelativePaths);
    in.MainFolderWithFiles = ui->rdoVol02AttachMainFolderWithFiles->isChecked();
    in.MainFolderWithoutFiles = ui->rdoVol02AttachMainFolderWithoutFiles->isChecked();
    in.SubFoldersOnlyWithFiles = ui->rdoVol02AttachSubFoldersOnlyWithFiles->isChecked();
    in.SubFoldersOnlyWithoutFiles = ui->rdoVol02AttachSubFoldersOnlyWithoutFiles->isChecked();
    in.ViewDetailedResults = ui->chkVol02ViewDetailedResults->isChecked();
    in.ViewDestFolder = ui->chkVol02ViewDestFolder->isChecked();
    return in;
}

_tagVol0XParts Vol02Page::Vol02GetNameParts() const { return GetNameParts(Vol02ReadInputs()); }

void Vol02Page::Vol02ShowCounters() { Vol02VisualLog().ShowCounters(Labels()); }

void Vol02Page::Vol02ClearLogLists() { Vol02VisualLog().ClearLogLists(); }

RunHooks Vol02Page::Vol02Hooks() {
    RunHooks hooks = PageRunHooks(this, Shared);
    hooks.EnableRunButtons = [this](bool enabled) { Vol02EnableRunButtons(enabled); };
    hooks.FocusAddFolderStructure = [this] { ui->btnVol02AddFolderStructure->setFocus(); };
    // The current destination leads the history; blanks and repeats go.
    hooks.TidyDestinationHistory = [this] { TidyDestinationHistory(ui->cboVol02DestFolders); };
    return hooks;
}

void Vol02Page::btnVol02CreateFoldersClick() {
    VisualLog log = Vol02VisualLog();
    // The page itself is the Vol02State the run writes to. The temporary inputs live until
    // Vol02RunCreateFolders returns, which covers the whole frame run.
    Vol02RunCreateFolders(*this, Vol02ReadInputs(), log, Vol02Hooks());
}

void Vol02Page::btnVol02StatisticClick() {
    Vol02ShowCounters();
    // The counters are refreshed first so the statistics form, when it exists, shows current
    // totals.
    if (frmStatistic02) frmStatistic02->ShowLog();
}
