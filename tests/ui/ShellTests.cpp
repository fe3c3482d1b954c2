// Start-up, restore modes, profiles and exit of the main window, run in a
// program folder on a temporary drive.
#include <gtest/gtest.h>

#include <fstream>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QHelpEvent>
#include <QToolTip>
#include <QApplication>
#include <QRegularExpression>
#include <unistd.h>

#include <QDialog>
#include <QTimer>
#include <cerrno>
#include <csignal>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "core/SettingsFile.h"
#include "core/SettingsStore.h"
#include "core/ShellServices.h"
#include "pages/PageCommon.h"
#include "pages/checker/Vol15Page.h"
#include "pages/creation/Vol02Page.h"
#include "pages/creation/Vol03Page.h"
#include "pages/creation/Vol04Page.h"
#include "pages/folders/Vol08Page.h"
#include "platform/FileSystem.h"
#include "platform/FolderLock.h"
#include "platform/MessageBox.h"
#include "platform/qt/FileDialogs.h"
#include "platform/qt/QtPlatform.h"
#include "results/TfrmStatistic02.h"
#include "results/TfrmStatistic03.h"
#include "results/TfrmStatistic04.h"
#include "results/TfrmStatistic06.h"
#include "results/TfrmStatistic08.h"
#include "results/TfrmStatistic10.h"
#include "results/TfrmStatistic12.h"
#include "results/TfrmStatistic15.h"
#include "results/TfrmStatistics07.h"
#include "results/TfrmStatistics11.h"
#include "shell/AppState.h"
#include "shell/AppWindows.h"
#include "shell/SessionEnd.h"
#include "shell/SettingsBridge.h"
#include "shell/TfrmMain.h"
#include "shell/TfrmRestoreSettings.h"
#include "tests/support/Privileges.h"
#include "tests/support/TempDrive.h"
#include "windows/ListTools.h"
#include "windows/TfrmDelimiters.h"

namespace fs = std::filesystem;
using pagekit::ListItems;

namespace {

// Looks up a child of the main window by object name and type. findChild gives null when no child
// of that name has type T, so callers that use the result directly assume frmMain exists (Start
// has run) and that the name is right.
template <class T>
T* C(const char* name) {
    return frmMain->findChild<T*>(QString::fromUtf8(name));
}

// Dereferences the lookup at once, so the name must denote an existing QLineEdit of the main
// window.
std::string Text(const char* edit) { return C<QLineEdit>(edit)->text().toStdString(); }

// True when any box recorded by the script has a caption containing captionPart as a substring. A
// part such as "0130" therefore matches a full caption like "Msg no: 0130.", and an empty part
// would match any box.
bool BoxShown(const plat::MessageBoxScript& boxes, const std::string& captionPart) {
    for (const auto& box : boxes.shown())
        if (box.caption.find(captionPart) != std::string::npos) return true;
    return false;
}

// What the start window looked like when it was shown.
struct StartWindowSeen {
    // Number of times the start window reached the modal handler during one Start; Start clears
    // the whole struct before creating the windows, so counts never carry over.
    int shown = 0;
    // Enabled and checked states of the restore radios, read before the scripted choice is
    // applied, so they record the window as it opened.
    bool allEnabled = false, settingsEnabled = false, defaultsEnabled = false, defaultsChecked = false;
    // True when the first-run label was not hidden.
    bool noteShown = false;
};

// Each test runs with the current directory set to a "prog" folder on a temporary drive, so the
// program folder and default.set resolve there. Message boxes and dialogs go through scripted
// handlers. TearDown undoes the windows, the handlers and the directory so the next test starts
// from nothing.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        drive.MakeFolder("prog");
        // The old directory is kept before changing it, so TearDown can put it back.
        oldCwd = fs::current_path();
        fs::current_path(drive.nativePath("prog"));
        // Every test begins as a fresh process: store and state words at their start values, only
        // the drive's files carrying over.
        NewProcess();
    }
    void TearDown() override {
        // Windows are destroyed before the handlers are cleared, so a modal dialog opened during
        // destruction still meets the scripted handler.
        DestroyAppWindows();
        qtplat::SetModalHandler({});
        qtplat::SetFileDialogHandler({});
        fs::current_path(oldCwd);
    }

    // The store and the state words as a fresh process has them.
    void NewProcess() {
        // Called from SetUp, Exit and Kill, so the following Start sees the store and the state
        // words as a new process would; only files on the drive survive between "processes".
        ResetSettingsToInitialValues();
        ResetStartStateWords();
    }

    // Creates the windows and runs the first activation; the start window,
    // when shown, is answered with `choice` (null: OK as it opened).
    void Start(const char* choice = nullptr, bool remember = false) {
        // Every modal dialog is routed here. choice and remember are captured by value; seen is
        // reached through this.
        qtplat::SetModalHandler([this, choice, remember](QDialog* dialog) {
            auto* start = qobject_cast<TfrmRestoreSettings*>(dialog);
            // Any dialog other than the start window is rejected at once without being shown, so
            // an unexpected dialog cannot block a test.
            if (!start) return int(QDialog::Rejected);
            auto w = [start](const char* name) { return start->findChild<QAbstractButton*>(name); };
            seen.shown++;
            // Activating from inside the open start window checks that a nested activation does
            // not show it again; the tests expect seen.shown to stay at 1.
            frmMain->FormActivate();  // the platform may activate the main window meanwhile
            // Read before the choice is applied, so these show what the window offered, for
            // example only Defaults enabled on a first start.
            seen.allEnabled = w("rdoRestoreSettingsLastSavedAll")->isEnabled();
            seen.settingsEnabled = w("rdoRestoreSettingsLastSavedSettings")->isEnabled();
            seen.defaultsEnabled = w("rdoRestoreSettingsDefaults")->isEnabled();
            seen.defaultsChecked = w("rdoRestoreSettingsDefaults")->isChecked();
            seen.noteShown = !start->findChild<QLabel*>("lblRestoreSettingsFirstRun")->isHidden();
            // A null choice leaves the radio the window opened with, which on a first start is
            // Defaults.
            if (choice) w(choice)->setChecked(true);
            // The remember box is always set, to false unless asked, so only a test passing
            // remember=true stores a remembered answer.
            w("chkRestoreSettingsRememberTheAnswer")->setChecked(remember);
            // OK closes the dialog; its result becomes the value the modal call returns.
            w("btnRestoreSettingsOk")->click();
            return dialog->result();
        });
        // Cleared before the windows are created, so counts from an earlier Start in the same test
        // do not leak in.
        seen = {};
        CreateAppWindows();
        // The first activation is where the start window is expected; later FormActivate calls
        // only refresh, as the first-start test shows.
        frmMain->FormActivate();
    }

    // Closes the main window (which saves) and ends the "process".
    void Exit() {
        // close() runs the main window's close path, which the tests show writes default.set; Kill
        // skips it.
        frmMain->close();
        DestroyAppWindows();
        NewProcess();
    }
    // Ends without closing the main window: nothing is saved.
    void Kill() {
        // Without close() nothing is written, so the next Start reads whatever the last Exit
        // saved.
        DestroyAppWindows();
        NewProcess();
    }

    void AnswerFileDialog(const std::string& path) {
        // Every file dialog from now on answers with this path, whatever it asks, until another
        // handler replaces it or TearDown clears it.
        qtplat::SetFileDialogHandler([path](const qtplat::FileDialogRequest&) { return path; });
    }

    // default.set in the program folder, the file Start writes on a first start and Exit saves to.
    std::string SettingsFile() const { return drive.path("prog\\default.set"); }

    // path() gives the form the program reports and is compared with GetProgramFolder;
    // nativePath() gives the host path used for std::filesystem calls.
    testsupport::TempDrive drive{'P'};
    fs::path oldCwd;
    // Records every box shown (shown(), Clear()) and answers questions with replies queued by
    // Queue.
    plat::MessageBoxScript boxes;
    StartWindowSeen seen;
};

TEST_F(ShellTest, FirstStartWritesDefaultsAndOffersOnlyTheDefaults) {
    // No choice given, so the start window is answered as it opened, with Defaults.
    Start();
    EXPECT_EQ(GetProgramFolder(), drive.path("prog"));
    EXPECT_TRUE(IsSettingsFile(SettingsFile()));
    // The empty suffix checks WorkingDir itself along with its five subfolders.
    for (const char* sub : {"", "\\COPYFILES", "\\RENAMEFILES", "\\COPYFILESSIMUL", "\\RENAMEFILESSIMUL",
                            "\\CONSISTENCYCHECK"})
        EXPECT_TRUE(fs::is_directory(drive.nativePath(std::string("prog\\WorkingDir") + sub))) << sub;
    EXPECT_EQ(GetWorkingDirCopyFiles(), drive.path("prog\\WorkingDir\\COPYFILES"));
    EXPECT_EQ(GetDelimList().size(), 17u);
    // A first start leaves the defaults-created state, the restore mode and the first-activation
    // state all at 1.
    EXPECT_EQ(GetDefaultsCreatedState(), 1);

    EXPECT_EQ(seen.shown, 1);
    EXPECT_FALSE(seen.allEnabled);
    EXPECT_FALSE(seen.settingsEnabled);
    EXPECT_TRUE(seen.defaultsEnabled);
    EXPECT_TRUE(seen.defaultsChecked);
    EXPECT_TRUE(seen.noteShown);
    EXPECT_EQ(GetRestoreMode(), 1);
    EXPECT_EQ(GetFirstActivationState(), 1);
    // A clean first start shows no message box.
    EXPECT_TRUE(boxes.shown().empty());

    // Later activations only refresh; each file-type list holds one line.
    frmMain->FormActivate();
    EXPECT_EQ(seen.shown, 1);
    EXPECT_EQ(ListItems(C<QListWidget>("lstVol10FileTypesAllSelected")), StringList{"All (*.*)."});
    // The new selection is checked only after an activation, the point at which the file-type
    // lists are refreshed.
    SetFileSelNamesText("*.txt");
    frmMain->FormActivate();
    EXPECT_EQ(ListItems(C<QListWidget>("lstVol15FileTypesAllSelected")), StringList{"*.txt"});

    // A run switches whole tab sheets off; the pages' own controls keep their state.
    frmMain->SetTabSheetEnabled("tabFolderCopy", false);
    // Index 0 of pgcFolderOperations is the tabFolderCopy sheet switched off just before.
    EXPECT_FALSE(C<QTabWidget>("pgcFolderOperations")->isTabEnabled(0));
    // The list's own flag stays true; isEnabled turns false only through its disabled parent
    // sheet, and true again when the sheet is switched back on.
    EXPECT_TRUE(pagekit::IsOwnEnabled(C<QWidget>("lstVol08IncludeFolderList")));
    EXPECT_FALSE(C<QWidget>("lstVol08IncludeFolderList")->isEnabled());
    frmMain->SetTabSheetEnabled("tabFolderCopy", true);
    EXPECT_TRUE(C<QWidget>("lstVol08IncludeFolderList")->isEnabled());

    // The empty pages are switched off; the AddToList edits too until a destination exists.
    EXPECT_FALSE(C<QWidget>("edtVol02Prefix")->isEnabled());
    EXPECT_FALSE(C<QWidget>("lstVol04AddFolderStructure")->isEnabled());
    // The start number edit shows 1 even while its page is switched off.
    EXPECT_EQ(Text("edtVol03StartNumber"), "1");
}

// Every "Lines:" count of the pages reads 0 while its list is empty: at start
// and after Clear All has emptied a structure list.
TEST_F(ShellTest, LineCountsShowZeroForEmptyLists) {
    Start();
    // Collects each "lines" label by object name with its text, read fresh on every call.
    const auto sums = [] {
        std::map<std::string, std::string> out;
        // \d\d takes the two-digit page number and \w* any infix, so editor labels such as
        // lblVol02FolderStructuresTemplatesSum match too.
        for (const QLabel* label : frmMain->findChildren<QLabel*>(QRegularExpression("^lblVol\\d\\d\\w*Sum$")))
            out[label->objectName().toStdString()] = label->text().toStdString();
        return out;
    };
    const auto started = sums();
    // A lower bound: more labels pass, fewer fail; every one found must read "0".
    EXPECT_GE(started.size(), 24u);  // the pages' own, and their editors'
    for (const auto& [name, text] : started) EXPECT_EQ(text, "0") << name;

    // Each page tag is paired with its Clear All handler; the tag builds the list and label names
    // below, e.g. "Vol03" gives lstVol03AddFolderStructure.
    const std::pair<const char*, std::function<void()>> pages[] = {
        {"Vol02", [] { frmMain->Page02->btnVol02ClearAllClick(); }},
        {"Vol03", [] { frmMain->Page03->btnVol03ClearAllClick(); }},
        {"Vol04", [] { frmMain->Page04->btnVol04ClearAllClick(); }},
        {"Vol08", [] { frmMain->Page08->btnVol08ClearAllClick(); }},
        {"Vol15", [] { frmMain->Page15->btnVol15ClearAllClick(); }},
    };
    for (const auto& [page, clearAll] : pages) {
        const std::string list = std::string("lst") + page + "AddFolderStructure";
        const std::string sum = std::string("lbl") + page + "FolderStructuresTemplatesSum";
        // One line is put in the structure list first, so Clear All has something to empty and the
        // count must fall back to 0.
        listtools::SetListLines(C<QListWidget>(list.c_str()), StringList{drive.path("Model")});
        // Yes is queued for the question Clear All asks before emptying.
        boxes.Queue(plat::IDYES);
        clearAll();
        EXPECT_EQ(C<QListWidget>(list.c_str())->count(), 0) << page;
        EXPECT_EQ(C<QLabel>(sum.c_str())->text().toStdString(), "0") << page;
    }
}

TEST_F(ShellTest, ProgramFolderAtADriveRootKeepsAnExistingWorkingTree) {
    // A file already in the working tree at the drive root, written before the program starts.
    drive.WriteFile("WorkingDir\\COPYFILES\\kept.txt", "mine");
    // Running from the drive root makes the root the program folder, so WorkingDir and default.set
    // sit at the top of the drive.
    fs::current_path(drive.native());
    Start();
    EXPECT_EQ(GetProgramFolder(), drive.path());
    EXPECT_TRUE(IsSettingsFile(drive.path("default.set")));
    EXPECT_TRUE(fs::is_directory(drive.nativePath("WorkingDir\\CONSISTENCYCHECK")));
    // A working copy no undo record names any more goes to the trash, not away.
    EXPECT_FALSE(drive.Exists("WorkingDir\\COPYFILES\\kept.txt"));
    // The trashed copy is looked up under XDG_DATA_HOME, which the test environment must define.
    std::ifstream trashed(std::string(std::getenv("XDG_DATA_HOME")) + "/Trash/files/kept.txt");
    // Reads the whole trashed file; its content must be unchanged.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(trashed), {}), "mine");
}

TEST_F(ShellTest, RestoreModesBringBackWhatTheLastExitSaved) {
    Start();
    // Values on several pages, a list of two and a combo with its second entry current, so each
    // restore mode can be told apart by what comes back.
    C<QLineEdit>("edtVol02AddToList")->setText("add");
    C<QLineEdit>("edtVol02Prefix")->setText("pre");
    C<QCheckBox>("chkVol07DeleteDoubleConfirm")->setChecked(false);
    C<QRadioButton>("rdoVol06RenameTheLastSubFolder")->setChecked(true);
    C<QListWidget>("lstVol06IncludeFolderList")->addItems({"C:\\a", "C:\\b"});
    C<QComboBox>("cboVol02DestFolders")->addItems({"C:\\d1", "C:\\d2"});
    C<QComboBox>("cboVol02DestFolders")->setCurrentIndex(1);
    // Exit saves all of these to default.set.
    Exit();

    // Mode 3: settings and lists, and the pages enabled by their contents.
    Start("rdoRestoreSettingsLastSavedAll");
    // A saved file now exists, so all three restore choices are offered and the first-run note is
    // hidden.
    EXPECT_EQ(seen.shown, 1);
    EXPECT_TRUE(seen.allEnabled);
    EXPECT_FALSE(seen.noteShown);
    EXPECT_EQ(Text("edtVol02Prefix"), "pre");
    EXPECT_FALSE(C<QCheckBox>("chkVol07DeleteDoubleConfirm")->isChecked());
    EXPECT_TRUE(C<QRadioButton>("rdoVol06RenameTheLastSubFolder")->isChecked());
    EXPECT_EQ(ListItems(C<QListWidget>("lstVol06IncludeFolderList")), (StringList{"C:\\a", "C:\\b"}));
    EXPECT_EQ(C<QComboBox>("cboVol02DestFolders")->currentText().toStdString(), "C:\\d2");
    // Renaming the last subfolder enables its own edit while the new-prefix edit stays off.
    EXPECT_TRUE(C<QWidget>("edtVol06RenameNewLastSubFolder")->isEnabled());
    EXPECT_FALSE(C<QWidget>("edtVol06NewPrefix")->isEnabled());
    EXPECT_FALSE(C<QWidget>("edtVol02Prefix")->isEnabled());  // no Include strings on page 02
    // Kill leaves default.set as Exit wrote it, so each mode below reads the same file.
    Kill();

    // Mode 1: the form's own values, nothing restored.
    Start("rdoRestoreSettingsDefaults");
    EXPECT_EQ(Text("edtVol02Prefix"), "");
    EXPECT_TRUE(C<QCheckBox>("chkVol07DeleteDoubleConfirm")->isChecked());
    EXPECT_EQ(C<QListWidget>("lstVol06IncludeFolderList")->count(), 0);
    Kill();

    // Mode 2: settings with empty lists; every option stays disabled but the AddToList edits.
    Start("rdoRestoreSettingsLastSavedSettings", /*remember=*/true);
    EXPECT_EQ(Text("edtVol02Prefix"), "pre");
    EXPECT_FALSE(C<QWidget>("edtVol02Prefix")->isEnabled());
    EXPECT_EQ(Text("edtVol02AddToList"), "add");
    EXPECT_TRUE(C<QWidget>("edtVol02AddToList")->isEnabled());
    EXPECT_FALSE(C<QWidget>("lblVol12NewPrefixCimke")->isEnabled());
    EXPECT_EQ(C<QListWidget>("lstVol06IncludeFolderList")->count(), 0);
    // Once an answer is remembered, the menu action offers to show the window again.
    EXPECT_EQ(C<QAction>("EnableStartWindowForRestoreSettings")->text().toStdString(),
              "Click to Show Startup Window again.");
    // Exit saves the remembered mode with the settings.
    Exit();

    // Remembered: no start window, the stored mode (2) applied silently.
    Start();
    EXPECT_EQ(seen.shown, 0);
    EXPECT_EQ(Text("edtVol02Prefix"), "pre");
    // The action sets the start window state to 2 and checks itself; after the next Exit and Start
    // the window is shown again.
    frmMain->EnableStartWindowForRestoreSettingsClick();
    EXPECT_EQ(GetStartWindowState(), 2);
    EXPECT_TRUE(C<QAction>("EnableStartWindowForRestoreSettings")->isChecked());
    Exit();
    Start();
    EXPECT_EQ(seen.shown, 1);
}

TEST_F(ShellTest, DefaultsOfferTheDestinationHistoryAndRememberedModesNeedNoWindow) {
    Start();
    // QComboBox makes the first item added to an empty combo current, so C:\d1 is current when
    // this is saved.
    C<QComboBox>("cboVol02DestFolders")->addItems({"C:\\d1", "C:\\d2"});
    C<QListWidget>("lstVol07IncludeFolderList")->addItem("C:\\del");
    Exit();

    // The history is offered, but no destination is chosen for the user.
    Start("rdoRestoreSettingsDefaults");
    EXPECT_EQ(C<QComboBox>("cboVol02DestFolders")->count(), 2);
    // Defaults keeps both history entries but selects none, even though C:\d1 was current when
    // saved.
    EXPECT_EQ(C<QComboBox>("cboVol02DestFolders")->currentText().toStdString(), "");
    EXPECT_EQ(C<QListWidget>("lstVol07IncludeFolderList")->count(), 0);
    Kill();

    // "Last used Settings and Folders" remembered: restored without asking.
    Start("rdoRestoreSettingsLastSavedAll", /*remember=*/true);
    Exit();
    Start();
    EXPECT_EQ(seen.shown, 0);
    EXPECT_EQ(ListItems(C<QListWidget>("lstVol07IncludeFolderList")), StringList{"C:\\del"});
    // The delete page's options are on because its include list came back filled.
    EXPECT_TRUE(C<QWidget>("chkVol07ShowDetailedResults")->isEnabled());
}

TEST_F(ShellTest, EveryBridgeRowNamesAControlOfItsKind) {
    Start();
    // Running totals over all pages, compared with fixed counts at the end.
    std::size_t controls = 0, disabled = 0, lists = 0, combos = 0;
    for (const BridgePage& page : BridgePages()) {
        for (const BridgeControl& row : page.controls) {
            // Every control row must name an existing child of the main window.
            auto* control = C<QWidget>(row.control);
            ASSERT_NE(control, nullptr) << row.control;
            // Rows with getFlag must be buttons and the others line edits; BridgedState and
            // FillBridgedControls cast on exactly this split.
            EXPECT_TRUE(row.getFlag ? qobject_cast<QAbstractButton*>(control) != nullptr
                                    : qobject_cast<QLineEdit*>(control) != nullptr)
                << row.control;
        }
        for (const char* name : page.alsoDisabled) EXPECT_NE(C<QWidget>(name), nullptr) << name;
        for (const BridgeList& row : page.lists) EXPECT_NE(C<QListWidget>(row.list), nullptr) << row.list;
        for (const BridgeCombo& row : page.combos) EXPECT_NE(C<QComboBox>(row.combo), nullptr) << row.combo;
        controls += page.controls.size();
        disabled += page.alsoDisabled.size();
        lists += page.lists.size();
        combos += page.combos.size();
    }
    // Totals over all pages: adding or removing a bridge row changes these counts.
    EXPECT_EQ(controls, 96u);
    EXPECT_EQ(disabled, 69u);
    EXPECT_EQ(lists, 24u);
    EXPECT_EQ(combos, 2u);
    // Only the number of pages in save order is compared, not the order itself.
    EXPECT_EQ(BridgePagesInSaveOrder().size(), BridgePages().size());
}

TEST_F(ShellTest, ExitWritesTheSettingsFile) {
    Start();
    C<QLineEdit>("edtVol12NewPrefix")->setText("np");
    // An empty and a repeated item are added on purpose.
    C<QListWidget>("lstVol15ExcludeFolderList")->addItems({"C:\\x", "", "C:\\x"});
    // close() alone saves; the windows are not destroyed here.
    frmMain->close();
    // The store is reset and its lists cleared before Restore, so every value read afterwards came
    // from the file.
    ResetSettingsToInitialValues();
    RestoreClass restore(SettingsFile());
    restore.ClearLists();
    restore.Restore();
    EXPECT_EQ(GetVol12NewPrefix(), "np");
    // Saved as the list box shows it, empty and repeated items included.
    EXPECT_EQ(GetVol15ExcludeFolderList(), (StringList{"C:\\x", "", "C:\\x"}));
}

// SIGTERM (a logout) and the end of the desktop session close the program as
// File > Exit does: what was changed since the last exit is saved, and the
// program ends even with a modal window open.
TEST_F(ShellTest, TermSignalAndSessionEndCloseAsExitDoes) {
    // Reads the page 02 prefix back from default.set into a reset store, showing what the last end
    // saved.
    const auto savedPrefix = [this] {
        ResetSettingsToInitialValues();
        RestoreClass restore(SettingsFile());
        restore.ClearLists();
        restore.Restore();
        return GetVol02Prefix();
    };
    const auto run = [] {
        // A hang fails, it does not block; the guard ends with the loop, so
        // that it never ends a later test's.
        QTimer hang;
        hang.setSingleShot(true);
        // Exit code 7 marks a timeout, distinct from the 0 expected from a normal end.
        QObject::connect(&hang, &QTimer::timeout, [] { QCoreApplication::exit(7); });
        hang.start(60000);  // the minute only ends a hang
        // exec() returns the code the loop was ended with: 0 from a normal quit, 7 from the guard.
        return QApplication::exec();
    };
    Start();
    // Installed once; the three cases below then end the program in different ways.
    InstallSessionEnd();
    C<QLineEdit>("edtVol02Prefix")->setText("before logout");
    // Posted at zero delay, so the signal is raised only once exec() is running.
    QTimer::singleShot(0, qApp, [] { raise(SIGTERM); });
    // The loop must end with code 0, not through the guard.
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(savedPrefix(), "before logout");
    Kill();

    // From inside a modal window.
    Start();
    C<QLineEdit>("edtVol02Prefix")->setText("in a dialog");
    bool dialogLeft = false;
    // A modal dialog is opened inside the loop, and SIGTERM is raised from within its own nested
    // loop.
    QTimer::singleShot(0, qApp, [&] {
        QDialog dialog(frmMain);
        QTimer::singleShot(0, &dialog, [] { raise(SIGTERM); });
        dialog.exec();
        // Set only when exec() returns, so the check proves the modal loop was left.
        dialogLeft = true;
    });
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(dialogLeft);
    EXPECT_EQ(savedPrefix(), "in a dialog");
    Kill();

    // The session manager ends the program by quitting the application.
    Start();
    C<QLineEdit>("edtVol02Prefix")->setText("session over");
    // quit() stands for the session manager ending the program; the same save is expected.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
    run();
    EXPECT_EQ(savedPrefix(), "session over");
    // No box with number 0130, the number the failed profile save below expects, is shown while
    // ending.
    EXPECT_FALSE(BoxShown(boxes, "0130"));
}

TEST_F(ShellTest, SettingsStayWithTheFolderTheProgramRunsIn) {
    // A default.set copied from another folder names that folder; the exit
    // save still goes to the folder the program runs in.
    Start();
    // These three steps do what Exit does.
    frmMain->close();
    DestroyAppWindows();
    NewProcess();
    // The store's program folder is pointed elsewhere and saved into this folder's default.set,
    // making a file that names another folder.
    SetProgramFolder(drive.path("elsewhere"));
    { SaveClass save(SettingsFile()); ASSERT_TRUE(save.Save()); }
    NewProcess();
    Start();
    // After a fresh start the program folder and WorkingDir follow the folder the program runs in,
    // not the one the file names.
    EXPECT_EQ(GetProgramFolder(), drive.path("prog"));
    EXPECT_EQ(GetWorkingDir(), drive.path("prog\\WorkingDir"));
    C<QLineEdit>("edtVol12NewPrefix")->setText("kept");
    frmMain->close();
    // Nothing was created at the folder the file named.
    EXPECT_FALSE(drive.Exists("elsewhere"));
    ResetSettingsToInitialValues();
    RestoreClass restore(SettingsFile());
    restore.ClearLists();
    restore.Restore();
    EXPECT_EQ(GetVol12NewPrefix(), "kept");
}

// Every bridged control and list in a state of its own, read back as a map.
std::map<std::string, std::string> BridgedState() {
    // Buttons give "1" or "0" and edits their text; each list item is followed by "|", and combos
    // give their items then "=" and the current text. Example: a combo holding C:\a1 and C:\a2
    // with index 0 gives "C:\a1|C:\a2|=C:\a1".
    std::map<std::string, std::string> state;
    for (const BridgePage& page : BridgePages()) {
        for (const BridgeControl& row : page.controls) {
            auto* control = C<QWidget>(row.control);
            if (auto* button = qobject_cast<QAbstractButton*>(control))
                state[row.control] = button->isChecked() ? "1" : "0";
            else
                state[row.control] = qobject_cast<QLineEdit*>(control)->text().toStdString();
        }
        for (const BridgeList& row : page.lists)
            for (const std::string& item : ListItems(C<QListWidget>(row.list))) state[row.list] += item + "|";
        for (const BridgeCombo& row : page.combos) {
            auto* combo = C<QComboBox>(row.combo);
            for (int i = 0; i < combo->count(); ++i) state[row.combo] += combo->itemText(i).toStdString() + "|";
            state[row.combo] += "=" + combo->currentText().toStdString();
        }
    }
    return state;
}

// Variant 0 and 1 give every control a different value.
void FillBridgedControls(int variant) {
    // The tag makes every text differ between the variants, e.g. "a-edtVol02Prefix" for variant 0
    // and "b-edtVol02Prefix" for variant 1.
    const std::string tag = variant == 0 ? "a" : "b";
    for (const BridgePage& page : BridgePages()) {
        // Radios checked last to first, or first to last: a different one wins per group.
        std::vector<BridgeControl> rows = page.controls;
        // Checking a radio unchecks the others of its group, so the last one checked wins; walking
        // the rows the other way round picks a different winner in any group of two or more.
        if (variant == 0) std::reverse(rows.begin(), rows.end());
        for (const BridgeControl& row : rows) {
            auto* control = C<QWidget>(row.control);
            if (auto* radio = qobject_cast<QRadioButton*>(control)) {
                // "Attach Nothing" would empty the structure list it restores.
                if (!std::string(row.control).ends_with("AttachNothing")) radio->setChecked(true);
            } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
                // Check boxes are set for variant 0 and cleared for variant 1, so each one differs
                // between the variants.
                check->setChecked(variant == 0);
            } else {
                qobject_cast<QLineEdit*>(control)->setText(QString::fromStdString(tag + "-" + row.control));
            }
        }
        for (const BridgeList& row : page.lists) {
            auto* list = C<QListWidget>(row.list);
            // Cleared first, so the list holds exactly one item, e.g.
            // "C:\b\lstVol06IncludeFolderList" for variant 1.
            list->clear();
            list->addItem(QString::fromStdString("C:\\" + tag + "\\" + row.list));
        }
        for (const BridgeCombo& row : page.combos) {
            auto* combo = C<QComboBox>(row.combo);
            combo->clear();
            combo->addItems({QString::fromStdString("C:\\" + tag + "1"), QString::fromStdString("C:\\" + tag + "2")});
            // The current index equals the variant: C:\a1 for variant 0, C:\b2 for variant 1.
            combo->setCurrentIndex(variant);
        }
    }
}

TEST_F(ShellTest, ProfileRoundTripRestoresEveryBridgedControl) {
    Start();
    FillBridgedControls(0);
    const auto saved = BridgedState();
    // The save dialog answers with profile.set on the temporary drive.
    AnswerFileDialog(drive.path("profile.set"));
    frmMain->SaveProfile1Click();
    // A box with this exact caption, spaces included, must have been shown.
    EXPECT_TRUE(BoxShown(boxes, "Save Settings.            Information no: 0450."));
    EXPECT_TRUE(IsSettingsFile(drive.path("profile.set")));

    // The second variant is filled so that the restore has something to change back.
    FillBridgedControls(1);
    const auto changed = BridgedState();
    // Radios change by groups, not one by one.
    for (const auto& [name, value] : saved)
        if (!name.starts_with("rdo")) {
            EXPECT_NE(changed.at(name), value) << name << " is not changed";
        }

    // Cleared before opening, so the single box counted belongs to the restore.
    boxes.Clear();
    // The file dialog handler set above still answers profile.set, so the restore reads the file
    // just saved.
    frmMain->OpenRestoreProfile1Click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "End of the Restore process!");
    const auto restored = BridgedState();
    // Every key that was saved must come back, radios included, since whole groups are restored.
    for (const auto& [name, value] : saved) EXPECT_EQ(restored.at(name), value) << name;
}

// A settings file that checks no radio of a group (made by hand, or
// damaged): the group takes its first-start choice, and no page reads its
// mode as none.
TEST_F(ShellTest, ARadioGroupRestoredWithoutAChoiceTakesItsFirstStartOne) {
    Start();
    for (const BridgePage& page : BridgePages())
        for (const BridgeControl& row : page.controls)
            if (std::string_view(row.control).starts_with("rdo")) row.setFlag(0);
    // Pushes the store into the controls.
    frmMain->RestoreControlsFromSettings();
    for (const BridgePage& page : BridgePages())
        for (const BridgeControl& row : page.controls)
            if (std::string_view(row.control).starts_with("rdo")) {
                // Each radio ends checked exactly when its first-start flag is nonzero.
                EXPECT_EQ(C<QAbstractButton>(row.control)->isChecked(), row.initialFlag != 0) << row.control;
            }
}

TEST_F(ShellTest, ProfileThatCannotBeReadChangesNothing) {
    Start();
    FillBridgedControls(0);
    // The store is saved from the controls first, so both agree before the unreadable files are
    // tried.
    frmMain->SaveControlsToSettings();
    const auto before = BridgedState();
    const StringList storedBefore = GetVol08IncludeFolderList();

    // A 100-byte file and a record-sized file of zero bytes; the third name does not exist on the
    // drive.
    drive.WriteFile("short.set", std::string(100, 'x'));
    drive.WriteFile("noend.set", std::string(kSettingsRecordSize, '\0'));
    for (const char* name : {"short.set", "noend.set", "missing.set"}) {
        boxes.Clear();
        AnswerFileDialog(drive.path(name));
        frmMain->OpenRestoreProfile1Click();
        ASSERT_EQ(boxes.shown().size(), 1u) << name;
        // Each unreadable file gives exactly one box, warning 0451.
        EXPECT_NE(boxes.shown()[0].caption.find("Warning no: 0451."), std::string::npos);
        // Neither the controls nor the stored list may change.
        EXPECT_EQ(BridgedState(), before) << name;
        EXPECT_EQ(GetVol08IncludeFolderList(), storedBefore) << name;
    }

    // Another extension asks first; No stops, and upper-case SET passes without a question.
    boxes.Clear();
    AnswerFileDialog(drive.path("profile.txt"));
    // No is queued for the question a non-.set extension asks.
    boxes.Queue(plat::IDNO);
    frmMain->OpenRestoreProfile1Click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, "Import File content.            Warnings no: 0311.");
    boxes.Clear();
    // An upper-case SET extension asks nothing, so the single box is the 0451 warning from reading
    // the zero-filled record.
    AnswerFileDialog(drive.path("noend.SET"));
    frmMain->OpenRestoreProfile1Click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].caption.find("0451"), std::string::npos);
}

TEST_F(ShellTest, SavedProfileNamedByTheDialogDefaultAsksFirst) {
    Start();
    qtplat::FileDialogRequest asked;
    // Captures the request to check what the save dialog asked for, and answers with a .txt path.
    qtplat::SetFileDialogHandler([&](const qtplat::FileDialogRequest& request) {
        asked = request;
        return drive.path("profile.txt");
    });
    // No answers the extension question, so nothing may be written.
    boxes.Queue(plat::IDNO);
    frmMain->SaveProfile1Click();
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.defaultExtension, "txt");
    EXPECT_EQ(asked.filter, "Text Files (*.txt)|*.txt|Comma Separated (*.csv)|*.csv|All Files (*.*)|*.*");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, "Import File content.            Warnings no: 0311.");
    EXPECT_EQ(boxes.shown()[0].flags, 292u);
    EXPECT_FALSE(drive.Exists("profile.txt"));

    boxes.Clear();
    // Yes this time: the question and then the end-of-save box, two in all.
    boxes.Queue(plat::IDYES);
    frmMain->SaveProfile1Click();
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].text, "End of the Save Settings process!");
    EXPECT_TRUE(IsSettingsFile(drive.path("profile.txt")));
}

TEST_F(ShellTest, OpenedProfileReplacesFilledListsWithItsEmptyOnes) {
    Start();
    // Saved right after a first start, when every bridged list is empty.
    AnswerFileDialog(drive.path("empty.set"));
    frmMain->SaveProfile1Click();
    FillBridgedControls(0);
    boxes.Clear();
    // The same file is opened again; its empty lists must replace the filled ones, not leave them.
    frmMain->OpenRestoreProfile1Click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, "Restore Settings.            Information no: 0450.");
    for (const BridgePage& page : BridgePages())
        for (const BridgeList& row : page.lists) EXPECT_EQ(C<QListWidget>(row.list)->count(), 0) << row.list;
}

TEST_F(ShellTest, FailedProfileSaveShowsNoSuccess) {
    Start();
    // The path names a folder that does not exist, so writing must fail.
    AnswerFileDialog(drive.path("no such folder\\profile.set"));
    frmMain->SaveProfile1Click();
    // The failure box 0130 is shown, and the success box 0450 is not.
    EXPECT_TRUE(BoxShown(boxes, "Msg no: 0130."));
    EXPECT_FALSE(BoxShown(boxes, "0450"));
}

TEST_F(ShellTest, DamagedSettingsFileIsSetAsideBeforeTheDefaults) {
    // A damaged default.set, and an older set-aside file already there.
    drive.WriteFile("prog\\default.set", "not a settings file");
    drive.WriteFile("prog\\default.set.damaged-x", "older");
    Start();
    ASSERT_EQ(boxes.shown().size(), 1u);
    // The damaged file gives one warning, 0452, and then the defaults are written as on a first
    // start.
    EXPECT_EQ(boxes.shown()[0].caption, "Restore Settings.            Warning no: 0452.");
    EXPECT_TRUE(IsSettingsFile(SettingsFile()));
    EXPECT_EQ(GetDefaultsCreatedState(), 1);
    // Counts new set-aside files: exactly one, holding the damaged content, while the older one
    // keeps its own.
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(drive.nativePath("prog"))) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("default.set.damaged-") && name != "default.set.damaged-x") {
            ++kept;
            EXPECT_EQ(drive.ReadFile("prog\\" + name), "not a settings file");
        }
    }
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(drive.ReadFile("prog\\default.set.damaged-x"), "older");
}

// Root renames in read-only folders: the start runs as an ordinary user.
TEST_F(ShellTest, DamagedSettingsFileThatCannotBeMovedIsNeverWrittenOver) {
    drive.WriteFile("prog\\default.set", "not a settings file");
    // Left by an earlier start: the folder locks, though nobody may write in it.
    drive.WriteFile("prog\\.qm-settings.lock", "");
    // Without owner write on prog the damaged file cannot be renamed away.
    fs::permissions(drive.nativePath("prog"), fs::perms::owner_write, fs::perm_options::remove);
    testsupport::OpenPathToEveryone(drive.native());
    testsupport::GiveToNobody(drive.nativePath("prog"));
    // Runs the start as an ordinary user and returns the lambda's code; the lambda returns 1 on a
    // missing or different first box instead of asserting, and the parent checks the code.
    const int code = testsupport::RunAsNobody([&] {
        Start();
        if (boxes.shown().empty() || boxes.shown()[0].caption != "Restore Settings.            Warning no: 0453.")
            return 1;
        frmMain->close();
        return 0;
    });
    EXPECT_EQ(code, 0);
    // The damaged file keeps its bytes: no defaults were written over it.
    EXPECT_EQ(drive.ReadFile("prog\\default.set"), "not a settings file");
    fs::permissions(drive.nativePath("prog"), fs::perms::owner_write, fs::perm_options::add);
}

// One settings folder has one writer: a second copy of the program on it says
// so, works on, and leaves the folder's session alone (and the working copies
// of the copy that holds it); once the holder has ended, a copy writes again.
TEST_F(ShellTest, SecondCopyOnASettingsFolderLeavesItsSessionAlone) {
    Start();
    Exit();
    // The bytes of default.set as the last Exit wrote them, to be compared after the second copy
    // ends.
    const std::string saved = drive.ReadFile("prog\\default.set");
    // A file in the shared working tree stands for another copy's undo data.
    drive.WriteFile("prog\\WorkingDir\\COPYFILES\\backup.txt", "the other copy's undo");
    std::string own;  // this copy's working copies, in a folder of its own
    {
        // This lock plays the other copy and is held until the end of the block.
        plat::FolderLock otherCopy(drive.path("prog"));
        ASSERT_EQ(otherCopy.GetStatus(), plat::FolderLock::Status::Held);
        boxes.Clear();
        Start();
        // While the folder is held, this copy works in a folder of its own under WorkingDir, not
        // in the shared COPYFILES.
        own = GetOwnWorkingDirCopyFiles();
        EXPECT_TRUE(own.starts_with(drive.path("prog\\WorkingDir\\")) && plat::FolderExists(own)) << own;
        EXPECT_NE(own, GetWorkingDirCopyFiles());
        ASSERT_FALSE(boxes.shown().empty());
        EXPECT_EQ(boxes.shown()[0].caption, "Restore Settings.            Warning.");
        EXPECT_NE(boxes.shown()[0].text.find("in use by another copy of the program:\n" + drive.path("prog")),
                  std::string::npos);
        C<QLineEdit>("edtVol02Prefix")->setText("second copy");
        frmDelimiters->btnDelimitersCloseClick();
        Exit();
        // Exit must not write default.set: its bytes stay as saved.
        EXPECT_TRUE(drive.ReadFile("prog\\default.set") == saved);
        EXPECT_EQ(drive.ReadFile("prog\\WorkingDir\\COPYFILES\\backup.txt"), "the other copy's undo");
        EXPECT_FALSE(BoxShown(boxes, "0130"));
    }
    // The lock was released with the block; a new Start shows no box and uses the shared folder
    // again.
    boxes.Clear();
    Start();
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(GetOwnWorkingDirCopyFiles(), GetWorkingDirCopyFiles());
    EXPECT_FALSE(plat::PathExists(own));  // that copy has ended
    C<QLineEdit>("edtVol02Prefix")->setText("writer again");
    Exit();
    RestoreClass restore(SettingsFile());
    restore.ClearLists();
    restore.Restore();
    // The prefix read from the file proves the copy writes again.
    EXPECT_EQ(GetVol02Prefix(), "writer again");
}

// A copy that cannot take the lock cannot tell whether another copy holds
// the folder: it says why, and leaves the session and the working copies.
TEST_F(ShellTest, ACopyThatCannotLockTheSettingsFolderLeavesItsSessionAlone) {
    Start();
    Exit();
    // Bytes of default.set as the last Exit wrote them.
    const std::string saved = drive.ReadFile("prog\\default.set");
    const std::string lockFile = drive.nativePath("prog\\.qm-settings.lock");
    const std::string lockReason = drive.path("prog\\.qm-settings.lock") + " : ";
    // A lock call that always fails with ENOLCK, standing for a file system without locks.
    const plat::FolderLock::LockCall noLocks = [](int, int) {
        errno = ENOLCK;
        return -1;
    };
    // Two causes are tried: a directory at the lock file's name, and a failing lock call.
    for (const bool folderAtTheName : {true, false}) {
        SCOPED_TRACE(folderAtTheName ? "a folder at the lock's name" : "no locks on the file system");
        drive.WriteFile("prog\\WorkingDir\\COPYFILES\\backup.txt", "the other copy's undo");
        drive.WriteFile("prog\\WorkingDir\\renamed.txt", "the other copy's undo");
        // The lock file from the earlier run is removed so each case starts without it.
        fs::remove(lockFile);
        if (folderAtTheName) fs::create_directory(lockFile);
        // The directory case passes nullptr; the call in force before is kept and put back after
        // Exit.
        const auto previous = plat::FolderLock::SetLockCall(folderAtTheName ? nullptr : noLocks);
        boxes.Clear();
        Start();
        ASSERT_FALSE(boxes.shown().empty());
        EXPECT_EQ(boxes.shown()[0].caption, "Restore Settings.            Warning.");
        const std::string& text = boxes.shown()[0].text;
        // rfind at 0 checks that the text starts with the message and the folder.
        EXPECT_EQ(text.rfind("The Settings Folder can not be locked for this copy of the program:\n" +
                                 drive.path("prog"),
                             0),
                  0u)
            << text;
        // The reason follows the lock path and " : ": the system text for EISDIR in the first
        // case, for ENOLCK in the second.
        EXPECT_NE(text.find(lockReason + (folderAtTheName ? "Is a directory" : "No locks available")),
                  std::string::npos)
            << text;
        C<QLineEdit>("edtVol02Prefix")->setText("unsure copy");
        frmDelimiters->btnDelimitersCloseClick();
        Exit();
        plat::FolderLock::SetLockCall(previous);
        EXPECT_TRUE(drive.ReadFile("prog\\default.set") == saved);
        EXPECT_EQ(drive.ReadFile("prog\\WorkingDir\\COPYFILES\\backup.txt"), "the other copy's undo");
        EXPECT_EQ(drive.ReadFile("prog\\WorkingDir\\renamed.txt"), "the other copy's undo");
        EXPECT_FALSE(BoxShown(boxes, "0130"));
    }
    // With no lock file and the call put back, the next Start locks, shows no box, and clears
    // renamed.txt from the working tree.
    fs::remove(lockFile);
    boxes.Clear();
    Start();
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_FALSE(drive.Exists("prog\\WorkingDir\\renamed.txt"));
}

TEST_F(ShellTest, RestoreDropsRepeatsAndAddsAStoredDestination) {
    Start();
    // An empty item and a repeat differing only in case; both are dropped on restore, the first
    // spelling kept.
    SetVol06IncludeFolderList({"C:\\a", "", "c:\\a", "C:\\b"});
    SetVol02DestFolderHistory({"C:\\h1", "C:\\h2"});
    // A stored destination with spaces around it, not in the history.
    SetVol02DestFolder(" C:\\new ");
    // Both delete modes stored as 0, so no radio of that group is chosen in the store.
    SetVol07DeleteSubFolders(0);
    SetVol07DeleteCompleteFolders(0);
    frmMain->RestorePageListsFromSettings();
    EXPECT_EQ(ListItems(C<QListWidget>("lstVol06IncludeFolderList")), (StringList{"C:\\a", "C:\\b"}));
    auto* combo = C<QComboBox>("cboVol02DestFolders");
    // Two history entries plus the stored destination make three; the current text is trimmed.
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentText().toStdString(), "C:\\new");
    // Neither delete mode stored: the first-start one, which keeps the main folders.
    EXPECT_TRUE(C<QRadioButton>("rdoVol07DeleteSubFolders")->isChecked());
    EXPECT_FALSE(C<QRadioButton>("rdoVol07DeleteCompleteFolders")->isChecked());

    // Page 02 needs a destination before its strings count.
    SetVol02IncludeStrings({"alpha"});
    SetVol02DestFolderHistory({});
    SetVol02DestFolder("");
    frmMain->RestorePageListsFromSettings();
    // The refresh sets the enabled states: the list keeps its item but stays off, as does the
    // prefix edit.
    frmMain->RefreshAllPagesAfterRestore();
    EXPECT_EQ(C<QListWidget>("lstVol02IncludeStrings")->count(), 1);
    EXPECT_FALSE(C<QWidget>("lstVol02IncludeStrings")->isEnabled());
    EXPECT_FALSE(C<QWidget>("edtVol02Prefix")->isEnabled());
}

TEST_F(ShellTest, LongListsGoThroughTheBridgeInOneBatch) {
    Start();
    StringList many;
    // Stored in descending order, "item 99999" first.
    for (int i = 0; i < 100000; ++i) many.push_back("item " + std::to_string(99999 - i));
    // A repeat makes 100001 entries; the list must show 100000.
    many.push_back("item 5");  // a repeat
    SetVol02IncludeStrings(many);
    frmMain->RestorePageListsFromSettings();
    auto* list = C<QListWidget>("lstVol02IncludeStrings");
    ASSERT_EQ(list->count(), 100000);
    EXPECT_EQ(list->item(0)->text().toStdString(), "item 0");  // the page keeps it sorted
    // The store copy is cleared, then saved from the list, so the 100000 read back came from the
    // control.
    ClearVol02IncludeStrings();
    frmMain->SaveControlsToSettings();
    EXPECT_EQ(GetVol02IncludeStrings().size(), 100000u);
}

// The program shows every hint itself, for its long hint pause: the hint
// event never reaches the control (nor Qt's few seconds).
TEST_F(ShellTest, HintsAreShownByTheProgramsHintPause) {
    // Counts ToolTip events that reach the button's filter; returning false lets them pass on.
    struct Seen : QObject {
        int hints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::ToolTip) ++hints;
            return false;
        }
    } seen;
    Start();
    auto* button = C<QWidget>("btnVol02AddDestFolder");
    button->setToolTip("Browse for the destination.");
    button->installEventFilter(&seen);
    // A synthetic tool tip event at point 1,1 of the button, sent directly.
    QHelpEvent hint(QEvent::ToolTip, QPoint(1, 1), button->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(button, &hint);
    EXPECT_EQ(seen.hints, 0);
    // A second main window installs no second filter: the hint still goes once.
    Kill();
    Start();
    button = C<QWidget>("btnVol02AddDestFolder");
    button->setToolTip("Browse for the destination.");
    // The filter is installed on the new window's button, and the same event object is sent again.
    button->installEventFilter(&seen);
    QApplication::sendEvent(button, &hint);
    EXPECT_EQ(seen.hints, 0);
    // Hides any tool tip the program showed, so none stays up after the test.
    QToolTip::hideText();
}

TEST_F(ShellTest, VisualLogCaptionsFollowTheirRealRunBoxes) {
    Start();
    // One results window, the name of its real-run check box, its caption label, and the captions
    // expected for simulation and for a real run.
    struct Caption {
        QWidget* window;
        const char *check, *label, *simulation, *real;
    };
    const Caption captions[] = {
        {frmStatistic02, "chkStat02NormalSimulate", "lblVol02NormalSimulate",
         "Simulate the Folder/File Creation Process.", "Folder/File Creation Process."},
        {frmStatistic03, "chkStat03NormalSimulate", "lblVol03NormalSimulate",
         "Simulate the Folder/File Creation Process.", "Folder/File Creation Process."},
        {frmStatistic04, "chkStat04NormalSimulate", "lblVol04NormalSimulate",
         "Simulate the Folder/File Creation Process.", "Folder/File Creation Process."},
        {frmStatistic06, "chkStat06NormalSimulate", "lblVol06NormalSimulate", "Simulate the Folder Rename Process.",
         "Folder Rename Process."},
        {frmStatistics07, "chkStat07NormalSimulate", "lblVol07NormalSimulate", "Simulate the Folder Delete Process.",
         "Folder Delete Process."},
        {frmStatistic08, "chkStat08NormalSimulate", "lblVol08NormalSimulate",
         "Simulate the Folder/File Copy Process.", "Folder/File Copy Process."},
        {frmStatistic10, "chkStat10NormalSimulate", "lblVol10NormalSimulate", "Simulate the File Copy Process.",
         "File Copy Process."},
        {frmStatistics11, "chkStat11NormalSimulate", "lblStat11NormalSimulate", "Simulate the File Delete Process.",
         "File Delete Process."},
        {frmStatistic12, "chkStat12NormalSimulate", "lblVol12NormalSimulate", "Simulate the File Rename Process.",
         "File Rename Process."},
    };
    // Page 15's label is not in the table; its caption is kept to check the loop leaves it alone.
    auto* checker = frmStatistic15->findChild<QLabel*>("lblVol15NormalSimulate");
    const QString checkerText = checker->text();
    frmStatistic15->findChild<QCheckBox*>("chkStat15NormalSimulate")->setChecked(false);
    // First every box unchecked (simulation), then every box checked (real run), each followed by
    // an activation.
    for (bool real : {false, true}) {
        for (const Caption& c : captions) c.window->findChild<QCheckBox*>(c.check)->setChecked(real);
        frmMain->FormActivate();
        for (const Caption& c : captions) {
            auto* label = c.window->findChild<QLabel*>(c.label);
            EXPECT_EQ(label->text().toStdString(), real ? c.real : c.simulation) << c.label;
            // In both states every caption has colour 128,0,0 and is centred horizontally.
            EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(128, 0, 0)) << c.label;
            EXPECT_TRUE(label->alignment() & Qt::AlignHCenter) << c.label;
        }
    }
    // The page 15 caption is unchanged by both activations.
    EXPECT_EQ(checker->text(), checkerText);
}

}  // namespace

namespace {

// Pipe-separated pairs become Qt filters joined by ";;", keeping only the descriptions; "(*.*)"
// turns into "(*)", so "All Files (*.*)" reads "All Files (*)".
TEST(FileDialogFilter, ProgramFiltersBecomeQtFilters) {
    EXPECT_EQ(qtplat::QtFileFilter("Text files (*.txt)|*.txt|Comma Separated (*.csv)|*.csv|All Files (*.*)|*.*"),
              "Text files (*.txt);;Comma Separated (*.csv);;All Files (*)");
}

}  // namespace
