// A click on the idle main window is taken once, however the window came
// to be active: the window manager activates it and then passes the click
// on, and the activation's refresh runs with the click already waiting.
// On a real X server with its window manager.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTimer>

#include <string>

#include "pages/files/Vol12Page.h"
#include "results/TfrmStatistic12.h"
#include "shell/TfrmMain.h"
#include "tests/ui/PageWindowFixture.h"
#include "tests/x11/X11Support.h"

namespace {

using pagewindow::C;
using x11test::Eventually;
using x11test::Pause;

class IdleClickX11 : public pagewindow::PageWindowFixture {
protected:
    IdleClickX11() : PageWindowFixture('Q') { drive.MakeFolder("M"); }
    void SetUp() override {
        PageWindowFixture::SetUp();
        // Page 12's Undo with nothing to undo says so (120034) and is done.
        C<QListWidget>("lstVol12IncludeFolderList")->addItem(QString::fromStdString(drive.path("M")));
        frmMain->Page12->Vol12RefreshPage();
        undo = C<QAbstractButton>("btnVol12Undo");
        x11test::BringToFront(undo);
        QObject::connect(undo, &QAbstractButton::clicked, frmMain, [this] { ++clicks; });
        frmMain->show();
        ASSERT_TRUE(Eventually([this] { return frmMain->isActiveWindow() && undo->isVisible(); }));
    }
    // xdotool's words for a click on Undo.
    QString ClickUndo() const { return "xdotool " + (x11test::MoveTo(undo) + QStringList{"click", "1"}).join(' '); }
    // The screen's corner farthest from Undo: another window there leaves it clear.
    QPoint AwayFromUndo() const {
        const QRect screen = frmMain->screen()->geometry();
        const QPoint at = undo->mapToGlobal(undo->rect().center());
        return {at.x() < screen.center().x() ? screen.right() - 120 : 10,
                at.y() < screen.center().y() ? screen.bottom() - 100 : 10};
    }
    // The click given (at once, in the step that made the window active,
    // or after a pause) is taken: Undo's handler runs.
    bool Taken() {
        ++expected;
        return Eventually([this] { return clicks >= expected; }) && captions.back() == "120034.";
    }

    QAbstractButton* undo = nullptr;
    int clicks = 0;
    int expected = 0;
};

// Pauses between the step that makes the window active and the click: none
// (both in one go), and a few a user makes.
constexpr int kPausesMs[] = {0, 100, 400, 0, 1000};

TEST_F(IdleClickX11, AClickFromAnotherProgramsWindowIsTaken) {
    x11test::OtherProgramWindow other;
    for (const int pauseMs : kPausesMs) {
        ASSERT_TRUE(other.Activate(AwayFromUndo()));
        ASSERT_TRUE(Eventually([] { return !frmMain->isActiveWindow(); }));
        Pause(pauseMs);
        x11test::XdoAtOnce(ClickUndo());
        ASSERT_TRUE(Taken()) << "lost after " << pauseMs << " ms";
    }
    Pause(300);  // nothing more comes
    EXPECT_EQ(clicks, expected);
}

TEST_F(IdleClickX11, AClickAfterTheVisualLogClosesIsTaken) {
    for (const int pauseMs : kPausesMs) {
        frmStatistic12->show();
        frmStatistic12->activateWindow();
        ASSERT_TRUE(Eventually([] { return frmStatistic12->isActiveWindow(); }));
        if (pauseMs == 0) {
            // The click as soon as the log is gone from the screen (it
            // covers Undo until then), with the activation that gives;
            // the program reads its events meanwhile.
            const QString id = QString::number(frmStatistic12->windowHandle()->winId());
            QProcess steps;
            steps.start("sh", {"-c", "xdotool key Escape && while xwininfo -id " + id +
                                         " | grep -q IsViewable; do :; done && " + ClickUndo()});
            ASSERT_TRUE(Eventually([&] { return steps.state() == QProcess::NotRunning; }));
        } else {
            x11test::Xdo({"key", "Escape"});
            ASSERT_TRUE(Eventually([] { return !frmStatistic12->isVisible(); }));
            Pause(pauseMs);
            x11test::XdoAtOnce(ClickUndo());
        }
        ASSERT_TRUE(Taken()) << "lost after " << pauseMs << " ms";
    }
    Pause(300);
    EXPECT_EQ(clicks, expected);
}

// The box is Undo's own, closed with Enter; the click at once comes as the
// handler that showed it ends.
TEST_F(IdleClickX11, AClickAfterABoxClosesIsTaken) {
    for (const int pauseMs : kPausesMs) {
        onBox = [&](const std::string&) {
            onBox = nullptr;
            QMessageBox box(QMessageBox::Warning, "Box", "No UNDO process !!!", QMessageBox::Ok, frmMain);
            QTimer::singleShot(0, &box, [&] {
                if (Eventually([&] { return box.isActiveWindow(); })) x11test::Xdo({"key", "Return"});
            });
            box.exec();
            if (pauseMs == 0) x11test::XdoAtOnce(ClickUndo());
        };
        x11test::XdoAtOnce(ClickUndo());
        ASSERT_TRUE(Taken()) << "the click that shows the box";
        if (pauseMs > 0) {
            Pause(pauseMs);
            x11test::XdoAtOnce(ClickUndo());
        }
        ASSERT_TRUE(Taken()) << "lost after " << pauseMs << " ms";
    }
    Pause(300);
    EXPECT_EQ(clicks, expected);
}

}  // namespace
