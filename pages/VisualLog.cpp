/*
 * Binds each volume's statistics window and zoom window to a VisualLog, which forwards log lines,
 * counters and list clearing to them and weighs what they hold. The windows are reached through
 * lambdas that read global pointers at each call. A window not yet created therefore turns calls
 * into no-ops, an empty SharedLine, zero bytes or "not shown". Counters are paced: CountersDue
 * decides when a showing is due, PaceCounters shows them and sets the next interval from how long
 * showing took, and ShowCounters shows the final figures. Two volumes also carry a label name and
 * the text a real run writes into it.
 */
#include "pages/VisualLog.h"

#include <QLabel>
#include <QPalette>
#include <algorithm>

#include "core/FileNames.h"
#include "results/ResultsList.h"
#include "results/ResultsLog.h"
#include "results/TfrmStatistic02.h"
#include "results/TfrmStatistic03.h"
#include "results/TfrmStatistic04.h"
#include "results/TfrmStatistic10.h"
#include "results/TfrmStatistic12.h"
#include "results/TfrmStatistic15.h"
#include "results/TfrmStatistics07.h"
#include "results/TfrmStatistics11.h"
#include "results/TfrmVol02ZoomStatistics.h"
#include "results/TfrmVol03ZoomStatistics.h"
#include "results/TfrmVol04ZoomStatistics.h"
#include "results/TfrmVol07ZoomStatistics.h"
#include "results/TfrmVol10ZoomStatistics.h"
#include "results/TfrmVol11ZoomStatistics.h"
#include "results/TfrmVol12ZoomStatistics.h"
#include "results/TfrmVol15ZoomStatistics.h"

// The lambdas capture nothing and read the global window pointers when called, not when the
// VisualLog is made.
#define QM_VISUAL_LOG(log, zoom)                                 \
    VisualLog([]() -> VisualLogWindow* { return log; },         \
              []() -> ZoomStatisticsWindow* { return zoom; })
VisualLog Vol02VisualLog() { return QM_VISUAL_LOG(frmStatistic02, frmVol02ZoomStatistics); }
VisualLog Vol03VisualLog() { return QM_VISUAL_LOG(frmStatistic03, frmVol03ZoomStatistics); }
VisualLog Vol04VisualLog() { return QM_VISUAL_LOG(frmStatistic04, frmVol04ZoomStatistics); }
VisualLog Vol10VisualLog() { return QM_VISUAL_LOG(frmStatistic10, frmVol10ZoomStatistics); }
VisualLog Vol11VisualLog() { return QM_VISUAL_LOG(frmStatistics11, frmVol11ZoomStatistics); }
VisualLog Vol12VisualLog() { return QM_VISUAL_LOG(frmStatistic12, frmVol12ZoomStatistics); }
#undef QM_VISUAL_LOG

// A real run's top label names the run.
VisualLog Vol07VisualLog() {
    // Besides the two windows, passes the name of the child label and the text that SetRunMode
    // writes into it.
    return VisualLog([]() -> VisualLogWindow* { return frmStatistics07; },
                     []() -> ZoomStatisticsWindow* { return frmVol07ZoomStatistics; }, "lblVol07NormalSimulate",
                     "Folder/File Delete Process.");
}

// The checker's top label says that a check runs.
VisualLog Vol15VisualLog() {
    return VisualLog([]() -> VisualLogWindow* { return frmStatistic15; },
                     []() -> ZoomStatisticsWindow* { return frmVol15ZoomStatistics; }, "lblVol15NormalSimulate",
                     "Checking Projects Consistency..");
}

void VisualLog::AddLine(int category, const std::string& line) {
    if (VisualLogWindow* w = log_()) w->AddLine(category, line);
}

// Without a window, an empty SharedLine comes back, so callers must accept one.
SharedLine VisualLog::AddRecordedLine(int category, const std::string& line) {
    if (VisualLogWindow* w = log_()) return w->AddLine(category, line);
    return {};
}

void VisualLog::AddExportLine(int category, const std::string& line) {
    if (VisualLogWindow* w = log_()) w->AddExportLine(category, line);
}

// Counters show in full: byte totals pass a million within seconds of a
// copy, and six digits would put them in exponent form.
void VisualLog::Put(std::span<const CounterLabel> counters) {
    if (VisualLogWindow* w = log_())
        for (const CounterLabel& c : counters) w->SetLabelText(c.Label, CounterToStr(c.Value));
}

bool VisualLog::CountersDue() {
    // The clock is read every 64 changes only; labels are set when shown.
    if ((++changes_ & 63u) != 0) return false;
    // Keeps the moment of this check, which PaceCounters uses to time the showing that follows.
    due_ = std::chrono::steady_clock::now();
    return due_ - lastShown_ >= interval_;
}

void VisualLog::PaceCounters(std::span<const CounterLabel> counters) {
    Put(counters);
    results::PaceNow();  // already paced: every call that gets here is due
    lastShown_ = std::chrono::steady_clock::now();
    // The next interval is twenty times what the due check, showing and pacing took, and at least
    // 50 ms. A 4 ms showing waits 80 ms and a 1 ms one waits 50 ms, so showing uses about a
    // twentieth of the time.
    interval_ = std::max<std::chrono::steady_clock::duration>(std::chrono::milliseconds(50), (lastShown_ - due_) * 20);
}

void VisualLog::ShowCounters(std::span<const CounterLabel> counters) {
    Put(counters);
    // Leaves interval_ as it was; only lastShown_ restarts the wait.
    results::FinishRun();
    lastShown_ = std::chrono::steady_clock::now();
}

void VisualLog::ClearLogLists() {
    if (VisualLogWindow* w = log_()) w->ClearLists();
}

void VisualLog::ClearZoomLists() {
    if (ZoomStatisticsWindow* z = zoom_()) z->ClearAllLists();
}

// Sums what both windows report for `shared`, and a missing window adds nothing.
double VisualLog::HeldBytes(bool shared) const {
    double bytes = 0;
    if (VisualLogWindow* w = log_()) bytes += w->HeldBytes(shared);
    if (ZoomStatisticsWindow* z = zoom_()) bytes += z->HeldBytes(shared);
    return bytes;
}

bool VisualLog::Shown() const {
    VisualLogWindow* w = log_();
    return w && w->isVisible();
}

void VisualLog::SetRunMode(bool realRun) {
    VisualLogWindow* w = log_();
    if (!w) return;
    w->SetRunMode(realRun);
    // A simulated run, or a volume without a label name, leaves the label untouched.
    if (!realRun || !runLabel_) return;
    // Looks up the label by object name among the window's children. If no child has that name,
    // only the window's mode changes.
    if (auto* label = w->findChild<QLabel*>(runLabel_)) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(128, 0, 0));
        label->setPalette(palette);
        label->setText(QString::fromUtf8(runText_));
    }
}

void VisualLog::ShowLog() {
    if (VisualLogWindow* w = log_()) w->ShowBeforeWork();
}
