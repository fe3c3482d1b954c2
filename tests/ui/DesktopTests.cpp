// The Qt half of the platform's desktop services: real message boxes and
// opening folders in the file manager.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>

#include <QUrl>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "core/ShellServices.h"
#include "platform/Desktop.h"
#include "platform/MessageBox.h"
#include "platform/qt/FileDialogs.h"
#include "platform/qt/QtPlatform.h"
#include "tests/support/TempDrive.h"

namespace {

// A stand-in for xdg-open on PATH: records its arguments and exits with `code`.
class FakeOpener {
public:
    explicit FakeOpener(int code) : dir_(std::filesystem::temp_directory_path() / "qm-fake-opener") {
        std::filesystem::create_directories(dir_);
        const std::filesystem::path script = dir_ / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << (dir_ / "args").string() << "'\nexit "
                              << code << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
    }
    ~FakeOpener() {
        setenv("PATH", oldPath_.c_str(), 1);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string Args() const {
        std::ifstream in(dir_ / "args");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path dir_;
    std::string oldPath_;
};

}  // namespace

// The real handler asks xdg-open, and a desktop where nothing opens folders
// (xdg-open fails) gets "View"'s warning instead of silence.
TEST(OpenFolderWindow, AFailingFileManagerIsReported) {
    testsupport::TempDrive drive('T');
    drive.MakeFolder("Jobs");
    qtplat::InstallDesktopHandlers();
    {
        plat::MessageBoxScript boxes;
        {
            FakeOpener none(3);
            EXPECT_FALSE(plat::OpenFolderWithDesktop(drive.path("Jobs")));
            const QUrl url = QUrl::fromLocalFile(QString::fromStdString(drive.native() + "/Jobs"));
            EXPECT_EQ(none.Args(), url.toString().toStdString() + "\n");
            EXPECT_FALSE(ViewFolder(drive.path("Jobs"), "Creating Folder(s).-From a String List."));
        }
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_NE(boxes.shown()[0].caption.find("Warning no: 0455."), std::string::npos);
        FakeOpener manager(0);
        EXPECT_TRUE(plat::OpenFolderWithDesktop(drive.path("Jobs")));
        EXPECT_EQ(boxes.shown().size(), 1u);
    }
    plat::SetMessageBoxHandler({});
    plat::SetOpenFolderHandler({});
    plat::SetFolderBrowserHandler({});
}

// Documents (the help windows' links) are opened the same way: a desktop
// without a viewer for them is reported, not taken for success.
TEST(OpenDocumentWindow, AFailingViewerIsReported) {
    testsupport::TempDrive drive('T');
    drive.WriteFile("README.md", "# read me");
    qtplat::InstallDesktopHandlers();
    {
        plat::MessageBoxScript boxes;
        {
            FakeOpener none(3);
            EXPECT_FALSE(ViewDocument(drive.path("README.md"), "Help."));
            const QUrl url = QUrl::fromLocalFile(QString::fromStdString(drive.native() + "/README.md"));
            EXPECT_EQ(none.Args(), url.toString().toStdString() + "\n");
        }
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].caption, "Help.            Warning no: 0455.");
        FakeOpener viewer(0);
        EXPECT_TRUE(ViewDocument(drive.path("README.md"), "Help."));
        EXPECT_EQ(boxes.shown().size(), 1u);
    }
    plat::SetMessageBoxHandler({});
    plat::SetOpenFolderHandler({});
    plat::SetOpenDocumentHandler({});
    plat::SetFolderBrowserHandler({});
}

// The caption carries the message number users quote: the box is wide
// enough for all of it, however short its text.
TEST(MessageBoxWindow, IsWideEnoughForItsWholeCaption) {
    const std::string caption = "Creating Folder(s).-From a String List.            Warning no: 20022.";
    const std::unique_ptr<QMessageBox> box =
        qtplat::MakeMessageBox("Short.", caption, plat::MB_YESNO | plat::MB_ICONQUESTION | plat::MB_DEFBUTTON2);
    box->show();
    QApplication::processEvents();
    QFont bold = QApplication::font();
    bold.setBold(true);
    EXPECT_GT(box->width(), QFontMetrics(bold).horizontalAdvance(QString::fromStdString(caption)) + 100);
    EXPECT_EQ(box->windowTitle().toStdString(), caption);
    EXPECT_EQ(box->defaultButton(), static_cast<QAbstractButton*>(box->button(QMessageBox::No)));
    box->hide();

    // A long text keeps the width it needs.
    const std::unique_ptr<QMessageBox> wide =
        qtplat::MakeMessageBox(std::string(60, 'w') + " " + std::string(60, 'w'), "Short.", plat::MB_OK);
    wide->show();
    QApplication::processEvents();
    EXPECT_GT(wide->width(), QFontMetrics(QApplication::font()).horizontalAdvance(QString(60, 'w')));
    wide->hide();
}

namespace {

// The box's details button and list, once the box is shown.
QAbstractButton* DetailsButton(const QMessageBox& box) {
    for (QAbstractButton* button : box.buttons())
        if (box.buttonRole(button) == QMessageBox::ActionRole) return button;
    return nullptr;
}

// The box and, with its details open, the box again stay on the screen,
// the window manager's title bar allowed for.
void ExpectOnTheScreen(QMessageBox& box) {
    const QRect screen = box.screen()->availableGeometry();
    EXPECT_LE(box.height() + 40, screen.height());
    EXPECT_LE(box.width(), screen.width());
}

}  // namespace

// A report of many thousand lines shows the lines that fit on the screen
// and how many more there are; a path too long to wrap loses its middle.
// Its details hold every line, whole, to scroll through, select and copy,
// and the box stays on the screen with them open.
TEST(MessageBoxWindow, ShowsWhatFitsOnTheScreenOfAReportOfManyLines) {
    const std::string unbroken = "C:\\" + std::string(5000, 'p') + "\\name.txt";
    std::string report = "The program is unable to delete the following:\n" + unbroken + "\n";
    for (int i = 0; i < 100000; ++i) report += "C:\\Dest\\Name " + std::to_string(i) + "\n";
    const std::unique_ptr<QMessageBox> box = qtplat::MakeMessageBox(report, "Report.", plat::MB_OK);
    box->show();
    QApplication::processEvents();
    ExpectOnTheScreen(*box);
    const QStringList lines = box->text().split('\n');
    ASSERT_GT(lines.size(), 4);
    EXPECT_EQ(lines[0].toStdString(), "The program is unable to delete the following:");
    EXPECT_TRUE(lines[1].startsWith("C:\\ppp") && lines[1].endsWith("\\name.txt")) << lines[1].size();
    EXPECT_LT(lines[1].size(), 1000);
    const std::size_t shown = static_cast<std::size_t>(lines.size()) - 1;
    EXPECT_EQ(lines.back().toStdString(), "... and " + std::to_string(100002 - shown) + " more lines.");

    auto* details = box->findChild<QListView*>();
    ASSERT_TRUE(details && DetailsButton(*box));
    const QAbstractItemModel* whole = details->model();
    ASSERT_EQ(whole->rowCount(), 100002);
    EXPECT_EQ(whole->index(2, 0).data().toString().toStdString(), "C:\\Dest\\Name 0");
    EXPECT_EQ(whole->index(100001, 0).data().toString().toStdString(), "C:\\Dest\\Name 99999");
    DetailsButton(*box)->click();
    QApplication::processEvents();
    EXPECT_TRUE(details->isVisible());
    ExpectOnTheScreen(*box);
    // Selected and copied, the rows give the text as it was, the long path whole.
    details->setFocus();
    details->selectAll();
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(details, &copy);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString() + "\n", report);
    details->clearSelection();
    details->selectionModel()->select(whole->index(1, 0), QItemSelectionModel::Select);
    details->selectionModel()->select(whole->index(3, 0), QItemSelectionModel::Select);
    QApplication::sendEvent(details, &copy);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), unbroken + "\nC:\\Dest\\Name 1");
    box->hide();

    // A text that fits is shown whole, without details.
    const std::unique_ptr<QMessageBox> few = qtplat::MakeMessageBox("One.\nTwo.\n", "Report.", plat::MB_OK);
    few->show();
    QApplication::processEvents();
    EXPECT_EQ(few->text().toStdString(), "One.\nTwo.\n");
    EXPECT_EQ(DetailsButton(*few), nullptr);
    few->hide();
}

// Lines that each fit on a row show as many as the screen holds, however
// wide (they wrap to no more rows than they take); a path too wide for the
// box keeps its last name, whole where it fits, its start and end where not.
TEST(MessageBoxWindow, ShowsAsManyLinesAsFitAndKeepsTheLastNameOfACutPath) {
    const QFontMetrics metrics(QApplication::font());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    std::string line = "C:\\Dest\\Copy ";
    while (metrics.horizontalAdvance(QString::fromStdString(line)) < 380) line += "x";
    std::string report;
    for (int i = 0; i < 300; ++i) report += line + std::to_string(i) + "\n";
    const std::unique_ptr<QMessageBox> box = qtplat::MakeMessageBox(report, "Report.", plat::MB_OK);
    box->show();
    QApplication::processEvents();
    DetailsButton(*box)->click();  // what is left of the screen is less than a line
    QApplication::processEvents();
    ExpectOnTheScreen(*box);
    EXPECT_GT(box->height() + 40 + 2 * metrics.lineSpacing(), screen.height()) << box->text().count('\n');
    box->hide();

    const std::string folders = "C:\\" + std::string(400, 'f') + "\\" + std::string(400, 'g') + "\\" +
                                std::string(200, 'h');
    const std::string fits = std::string(30, '1') + "-report.txt";
    const std::string tooWide = std::string(110, '0') + "123456789.txt";
    const std::unique_ptr<QMessageBox> paths =
        qtplat::MakeMessageBox("Not deleted:\n" + folders + "\\" + fits + "\n" + folders + "\\" + tooWide + "\n",
                               "Report.", plat::MB_OK);
    paths->show();
    QApplication::processEvents();
    const QStringList shown = paths->text().split('\n');
    ASSERT_GE(shown.size(), 3);
    EXPECT_TRUE(shown[1].startsWith("C:\\fff") && shown[1].endsWith("...\\" + QString::fromStdString(fits)))
        << shown[1].toStdString();
    EXPECT_TRUE(shown[2].contains("\\00000") && shown[2].endsWith("789.txt")) << shown[2].toStdString();
    EXPECT_NE(DetailsButton(*paths), nullptr);  // the paths are there whole
    paths->hide();
}

// A name field takes what is typed: no list of the folder's names opens
// over it (on a slow share it opens late and swallows the keys typed as it
// does), in the file dialogs and in the folder browser alike.
TEST(FileDialogWindows, OfferNoListThatTakesTheKeysTyped) {
    const qtplat::FileDialogHandler scripted = qtplat::SetFileDialogHandler({});  // the real dialogs
    int seen = 0;
    // Each dialog looked at once it shows, then closed.
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&seen] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            if (!dialog || !dialog->isVisible()) continue;
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            EXPECT_TRUE(name && !name->completer());
            ++seen;
            dialog->reject();
        }
    });
    look.start(5);
    EXPECT_EQ(qtplat::GetOpenFileName(nullptr, "All Files (*.*)|*.*", ""), "");
    EXPECT_EQ(qtplat::GetSaveFileName(nullptr, "Text files (*.txt)|*.txt", "txt"), "");
    EXPECT_EQ(qtplat::BrowseFolder(nullptr, "Select the Folder."), "");
    look.stop();
    qtplat::SetFileDialogHandler(scripted);
    EXPECT_EQ(seen, 3);
}
