// What an Undo of a page in the real window leaves, read from the disk and
// from the page's Failed UNDO list, its zoom and its export: the folders
// the run made that are still there, each once, in all three.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "results/ResultsList.h"
#include "tests/support/TempDrive.h"
#include "windows/TfrmFileExport.h"

namespace undoleft {

using Lines = std::vector<std::string>;

// The folders among `made` (a run's entries, relative to the drive) that
// are folders on the drive now, in drive form.
inline Lines FoldersLeft(const testsupport::TempDrive& drive, const Lines& made) {
    Lines left;
    for (const std::string& rel : made) {
        if (!std::filesystem::is_directory(drive.native() + "/" + rel)) continue;
        std::string dos = rel;
        std::replace(dos.begin(), dos.end(), '/', '\\');
        left.push_back(drive.path(dos));
    }
    std::sort(left.begin(), left.end());
    return left;
}

// The entries in `after` but not in `before` (both sorted).
inline Lines Made(const Lines& before, const Lines& after) {
    Lines made;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(made));
    return made;
}

inline Lines Sorted(Lines lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The Failed UNDO list, its zoom list and what its Export button hands
// the export window each name exactly the folders in `left`.
inline void ExpectListsName(const Lines& left, const ResultsListModel* log, const ResultsListModel* zoom,
                            QAbstractButton* exportButton) {
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(Sorted(log->Lines()), left);
    EXPECT_EQ(Sorted(zoom->Lines()), left);
    exportButton->click();
    const StringList exported = frmFileExport->ExportLines();
    EXPECT_EQ(Sorted(Lines(exported.begin(), exported.end())), left);
}

}  // namespace undoleft
