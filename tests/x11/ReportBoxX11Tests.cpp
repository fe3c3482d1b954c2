// A box whose report does not fit on the screen, on a real X server: its
// details opened with a click, a report of 100,000 lines stays on the
// 1366x768 screen, and the box still answers Enter and Escape, once.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtPlatform.h"
#include "tests/x11/X11Support.h"

namespace {

using x11test::ClickAt;
using x11test::Eventually;
using x11test::Pause;
using x11test::Xdo;

QAbstractButton* DetailsButton(const QMessageBox& box) {
    for (QAbstractButton* button : box.buttons())
        if (box.buttonRole(button) == QMessageBox::ActionRole) return button;
    return nullptr;
}

TEST(ReportBoxX11, ABoxWithItsDetailsOpenAnswersEnterAndEscapeOnce) {
    std::string report = "The program is unable to delete the following:\n";
    for (int i = 0; i < 100000; ++i) report += "C:\\Dest\\Name " + std::to_string(i) + "\n";
    qtplat::InstallDesktopHandlers();
    QWidget owner;
    owner.resize(300, 200);
    auto* behind = new QPushButton("behind", &owner);
    behind->setGeometry(10, 10, 200, 60);
    int clicksBehind = 0;
    QObject::connect(behind, &QPushButton::clicked, [&] { ++clicksBehind; });
    owner.show();
    ASSERT_TRUE(Eventually([&] { return owner.isActiveWindow(); }));
    behind->setFocus();

    struct Case {
        const char* key;
        unsigned flags;
        int answer;
    };
    for (const Case& c : {Case{"Return", plat::MB_YESNO, plat::IDYES}, Case{"Escape", plat::MB_YESNO, plat::IDNO},
                          Case{"Return", plat::MB_OK, plat::IDOK}, Case{"Escape", plat::MB_OK, plat::IDOK}}) {
        SCOPED_TRACE(std::string(c.key) + (c.flags == plat::MB_OK ? " OK" : " Yes/No"));
        bool detailsShown = false, onScreen = false;
        QTimer::singleShot(0, [&] {
            QMessageBox* box = nullptr;
            if (!Eventually([&] {
                    box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    return box && box->isActiveWindow();
                }))
                return;
            QTimer::singleShot(x11test::kGuardMs, box, [box] { box->done(-2); });  // a hang fails
            Pause(300);  // placed by the window manager
            ClickAt(DetailsButton(*box));
            auto* details = box->findChild<QListView*>();
            detailsShown = Eventually([&] { return details && details->isVisible(); });
            // The window manager answers the box's growth and its moves in its own time.
            onScreen = Eventually([&] { return box->screen()->geometry().contains(box->frameGeometry()); });
            Xdo({"key", c.key});
        });
        EXPECT_EQ(plat::MessageBox(report, "Report.", c.flags), c.answer);
        EXPECT_TRUE(detailsShown);
        EXPECT_TRUE(onScreen);
        Pause(300);
        EXPECT_EQ(clicksBehind, 0);
    }
    plat::SetMessageBoxHandler({});
    plat::SetFolderBrowserHandler({});
    plat::SetOpenFolderHandler({});
    plat::SetOpenDocumentHandler({});
}

}  // namespace
