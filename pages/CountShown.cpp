#include "pages/CountShown.h"

#include <QLabel>

#include <cstdint>
#include <optional>
#include <utility>

#include "core/FileNames.h"
#include "pages/WalksOnPool.h"

CountShown::CountShown(QLabel* label, std::string what) : label_(label), what_(std::move(what)) {
    if (!label_) return;
    before_ = label_->text();
    label_->setText(QString::fromStdString(what_ + " ..."));
    MarkPending();
}

CountShown::~CountShown() {
    if (label_) label_->setText(before_);
}

void CountShown::FlushChanges() {
    if (!label_) return;
    // Again at the next showing, to the end: a showing before the count
    // starts (while the machine is asked) finds no figure yet.
    MarkPending();
    if (const std::optional<std::uint64_t> files = CountHold::FilesSoFar())
        label_->setText(QString::fromStdString(what_ + ": " + UInt64ToStr(*files) + " files so far ..."));
}
