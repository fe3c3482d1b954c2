#include "platform/qt/ReportBox.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLayout>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace qtplat {

namespace {

// A line of more than this many bytes shows its start and its end.
constexpr std::size_t kLineEnds = 2000;

// A line's text, however long: a line of more than a few thousand bytes
// shows its start and its end (the name) around "...", cut where a
// character starts.
QString LineText(std::string_view line) {
    if (line.size() <= 2 * kLineEnds) return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    const auto startsChar = [&](std::size_t i) { return (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80; };
    std::size_t head = kLineEnds, tail = line.size() - kLineEnds;
    while (head > 0 && !startsChar(head)) --head;
    while (tail < line.size() && !startsChar(tail)) ++tail;
    return QString::fromUtf8(line.data(), static_cast<qsizetype>(head)) + QStringLiteral("...") +
           QString::fromUtf8(line.data() + tail, static_cast<qsizetype>(line.size() - tail));
}

// Window managers cut a caption that is wider than its box (in the middle:
// the message number at its end stays, the topic loses its last words). The
// title bar's font is the window manager's: allow for a larger, bold one,
// and for the icon and buttons beside the caption.
int CaptionWidth(const QString& caption) {
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(caption) * 23 / 20 + 120;
}

// The widest a box lets its text be (the box's own limit, less its icon
// and margins): a word wider than this cannot wrap.
int WidestText(const QRect& screen) {
    return std::max(200, (screen.width() <= 1024 ? screen.width() : std::min(screen.width() - 480, 1000)) - 150);
}

// The first `length` characters of `text` or fewer, ending where a character ends.
QString Head(const QString& text, qsizetype length) {
    if (length > 0 && length < text.size() && text[length - 1].isHighSurrogate()) --length;
    return text.left(length);
}

// A word too wide to wrap (a long path) keeps as much of its start as fits
// beside its last name, the name whole; a name too wide itself keeps its
// start and its end.
QString CutWord(const QString& word, const QFontMetrics& metrics, int widest) {
    const QString dots = QStringLiteral("...");
    const qsizetype separator = std::max(word.lastIndexOf(QLatin1Char('\\')), word.lastIndexOf(QLatin1Char('/')));
    const QString name = separator > 0 ? word.mid(separator) : QString();
    const int room = widest - metrics.horizontalAdvance(dots + name);
    if (name.isEmpty() || room < metrics.horizontalAdvance(word.left(3)))
        return dots + metrics.elidedText(name.isEmpty() ? word : name, Qt::ElideMiddle,
                                         widest - metrics.horizontalAdvance(dots));
    // The longest start that fits: advances grow with the length.
    qsizetype low = 0, high = separator;
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(Head(word, mid)) <= room)
            low = mid;
        else
            high = mid - 1;
    }
    return Head(word, low) + dots + name;
}

// A line as the box shows it; `cut` is set when it lost part of its text.
QString ShownLine(std::string_view raw, const QFontMetrics& metrics, int widest, bool& cut) {
    QString line = LineText(raw);
    bool changed = raw.size() > 2 * kLineEnds;
    if (metrics.horizontalAdvance(line) > widest) {
        QStringList words = line.split(QLatin1Char(' '));
        for (QString& word : words)
            if (metrics.horizontalAdvance(word) > widest) {
                word = CutWord(word, metrics, widest);
                changed = true;
            }
        line = words.join(QLatin1Char(' '));
    }
    // A line that wraps to more than a few rows keeps its start and end.
    const int mostWidth = 4 * widest;
    if (metrics.horizontalAdvance(line) > mostWidth) {
        line = metrics.elidedText(line, Qt::ElideMiddle, mostWidth);
        changed = true;
    }
    cut = cut || changed;
    return line;
}

qsizetype LineCount(const std::string& text) {
    if (text.empty()) return 0;
    return static_cast<qsizetype>(std::count(text.begin(), text.end(), '\n')) + (text.back() == '\n' ? 0 : 1);
}

}  // namespace

// The whole text a row a line, each line made a string only when it shows:
// a report of 100,000 lines costs its bytes and an offset a line, not a
// document laid out line by line.
class WholeTextModel : public QAbstractListModel {
public:
    WholeTextModel(std::string text, const QFontMetrics& metrics, QObject* parent)
        : QAbstractListModel(parent), text_(std::move(text)) {
        for (std::size_t at = 0; at < text_.size();) {
            starts_.push_back(at);
            const std::size_t end = text_.find('\n', at);
            if (end == std::string::npos) break;
            at = end + 1;
        }
        // Every row is as wide as the widest: the longest lines are measured.
        std::vector<std::pair<std::size_t, int>> lengths;
        lengths.reserve(starts_.size());
        for (int row = 0; row < rowCount({}); ++row) lengths.emplace_back(Line(row).size(), row);
        const auto measured = static_cast<std::ptrdiff_t>(std::min<std::size_t>(32, lengths.size()));
        if (measured > 0)
            std::nth_element(lengths.begin(), lengths.begin() + measured - 1, lengths.end(), std::greater<>());
        int widest = 0;
        for (auto it = lengths.begin(); it != lengths.begin() + measured; ++it)
            widest = std::max(widest, metrics.horizontalAdvance(LineText(Line(it->second))));
        rowSize_ = QSize(widest + 16, metrics.lineSpacing() + 2);
    }
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(starts_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount({})) return {};
        if (role == Qt::DisplayRole) return LineText(Line(index.row()));
        if (role == Qt::SizeHintRole) return rowSize_;
        return {};
    }
    // Rows `first` to `last`, whole, a line each.
    QString Rows(int first, int last) const {
        const std::size_t from = starts_[static_cast<std::size_t>(first)];
        const std::string_view end = Line(last);
        const std::size_t to = static_cast<std::size_t>(end.data() - text_.data()) + end.size();
        return QString::fromUtf8(text_.data() + from, static_cast<qsizetype>(to - from));
    }
    const std::string& Text() const { return text_; }

private:
    std::string_view Line(int row) const {
        const auto at = static_cast<std::size_t>(row);
        const std::size_t from = starts_[at];
        std::size_t to = at + 1 < starts_.size() ? starts_[at + 1] - 1 : text_.size();
        if (to > from && text_[to - 1] == '\n') --to;
        return std::string_view(text_).substr(from, to - from);
    }

    std::string text_;
    std::vector<std::size_t> starts_;
    QSize rowSize_;
};

namespace {

// The details: rows selected with the mouse or the keys are copied with
// Ctrl+C; Enter and Escape answer the box, as anywhere in it.
class DetailsView : public QListView {
public:
    using QListView::QListView;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Copy)) {
            QGuiApplication::clipboard()->setText(Selected());
            event->accept();
            return;
        }
        switch (event->key()) {
        case Qt::Key_Enter:
        case Qt::Key_Return:
        case Qt::Key_Escape: event->ignore(); return;
        default: QListView::keyPressEvent(event);
        }
    }

private:
    QString Selected() const {
        const auto* whole = static_cast<const WholeTextModel*>(model());
        QItemSelection selection = selectionModel()->selection();
        std::sort(selection.begin(), selection.end(),
                  [](const QItemSelectionRange& a, const QItemSelectionRange& b) { return a.top() < b.top(); });
        QString text;
        for (const QItemSelectionRange& range : selection) {
            if (!text.isEmpty()) text += QLatin1Char('\n');
            text += whole->Rows(range.top(), range.bottom());
        }
        return text;
    }
};

// The window manager's title bar and frame, which a box cannot see before
// it is mapped.
constexpr int kTitleBar = 40;
// The title bar, icon, buttons and margins, and the line that says what is not shown.
constexpr int kFrame = 200;
constexpr int kDetailRows = 10;

}  // namespace

ReportBox::ReportBox(const std::string& text, QWidget* owner) : QMessageBox(owner), text_(text) {
    setTextFormat(Qt::PlainText);
    const QRect screen = Screen();
    const QFontMetrics metrics(font());
    // Each line shows on one row at least: no more can fit.
    const qsizetype rows = std::max(4, (screen.height() - kFrame) / std::max(1, metrics.lineSpacing()));
    const int widest = WidestText(screen);
    for (std::size_t at = 0; at < text.size() && lines_.size() < rows;) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines_.push_back(ShownLine(std::string_view(text).substr(at, end - at), metrics, widest, cut_));
        at = end + 1;
    }
    total_ = LineCount(text);
    endsInNewline_ = !text.empty() && text.back() == '\n';
    Show(lines_.size());
}

ReportBox::~ReportBox() = default;

QRect ReportBox::Screen() const {
    const QScreen* s = screen();
    return s ? s->availableGeometry() : QRect(0, 0, 1366, 768);
}

void ReportBox::Show(qsizetype lines) {
    shown_ = lines;
    QString shown = lines_.mid(0, lines).join(QLatin1Char('\n'));
    if (lines >= total_) {
        if (endsInNewline_) shown += QLatin1Char('\n');
    } else {
        const qsizetype more = total_ - lines;
        shown += QStringLiteral("\n... and %1 more %2.").arg(more).arg(more == 1 ? "line" : "lines");
    }
    setText(shown);
}

// The box sets its size as it is shown and at each text while shown.
bool ReportBox::Fits() const {
    int need = minimumHeight() + kTitleBar;
    if (details_ && details_->parentWidget()->isHidden()) {
        const auto* grid = qobject_cast<const QGridLayout*>(layout());
        need += details_->parentWidget()->sizeHint().height() + (grid ? std::max(0, grid->verticalSpacing()) : 0);
    }
    return need <= Screen().height();
}

void ReportBox::showEvent(QShowEvent* event) {
    // Shown, the box lays its text out: as many lines show as fit, with
    // the details' pane open or not.
    Show(lines_.size());
    if (!details_ && (cut_ || shown_ < total_ || !Fits())) AddDetails();
    if (!Fits()) {
        qsizetype fits = 0, fitsNot = lines_.size();
        while (fitsNot - fits > 1) {
            const qsizetype mid = (fits + fitsNot) / 2;
            Show(mid);
            (Fits() ? fits : fitsNot) = mid;
        }
        Show(fits);
    }
    QMessageBox::showEvent(event);
}

void ReportBox::keyPressEvent(QKeyEvent* event) {
    // The box's own copy would give its shown lines and the details' stand-in.
    if (details_ && event->matches(QKeySequence::Copy)) {
        const auto* whole = static_cast<const WholeTextModel*>(details_->model());
        QGuiApplication::clipboard()->setText(QString::fromStdString(whole->Text()));
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

// The box grows as its details open: it moves up as far as it must to
// stay on the screen, its buttons in reach. The window manager answers the
// growth and the move in its own time, and may put the box back where it
// stood: it is judged again at the moves it reports.
void ReportBox::resizeEvent(QResizeEvent* event) {
    QMessageBox::resizeEvent(event);
    movesLeft_ = 3;  // a window manager that keeps refusing is not asked for ever
    KeepOnScreen();
    // Judged once more when the window manager has framed the grown box.
    QTimer::singleShot(250, this, [this] { KeepOnScreen(); });
}

void ReportBox::moveEvent(QMoveEvent* event) {
    QMessageBox::moveEvent(event);
    KeepOnScreen();
}

void ReportBox::KeepOnScreen() {
    if (!isVisible()) return;
    const QRect screen = Screen();
    const QRect frame = frameGeometry();
    // A few pixels to spare: the frame's own extents may reach the program
    // after the move, with no move to report.
    constexpr int kSpare = 4;
    if (frame.bottom() > screen.bottom() && frame.top() > screen.top() && movesLeft_-- > 0)
        move(frame.left(), std::max(screen.top(), screen.bottom() + 1 - frame.height() - kSpare));
}

void ReportBox::AddDetails() {
    // The box's own details button and pane, with a list in place of its
    // text field, which would lay out every line at once.
    setDetailedText(QStringLiteral(" "));
    // Enter answers the box even after a click on the details button.
    for (QAbstractButton* button : buttons())
        if (auto* push = qobject_cast<QPushButton*>(button); push && buttonRole(button) == QMessageBox::ActionRole)
            push->setAutoDefault(false);
    auto* own = findChild<QTextEdit*>();
    if (!own || !own->parentWidget() || !own->parentWidget()->layout()) {
        setDetailedText(QString::fromStdString(text_));
        WidenToCaption(this);
        return;
    }
    auto* view = new DetailsView(own->parentWidget());
    const QFontMetrics metrics(view->font());
    view->setModel(new WholeTextModel(std::move(text_), metrics, view));
    text_.clear();
    view->setUniformItemSizes(true);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setFocusPolicy(Qt::StrongFocus);
    view->setFixedHeight(kDetailRows * (metrics.lineSpacing() + 2) + 2 * view->frameWidth());
    delete own->parentWidget()->layout()->replaceWidget(own, view);  // the item that held the field
    own->hide();
    details_ = view;
    WidenToCaption(this);
}

void WidenToCaption(QMessageBox* box) {
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    if (!grid) return;
    const QScreen* screen = box->screen();
    const int caption = CaptionWidth(box->windowTitle());
    const int widest = screen ? screen->availableGeometry().width() - 40 : caption;
    grid->addItem(new QSpacerItem(std::min(caption, widest), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace qtplat
