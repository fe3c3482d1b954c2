// A message box that fits the screen whatever its text: it shows the lines
// that fit, then how many more there are, and a path too wide for it keeps
// its last name. When it leaves out or cuts anything, its details hold the
// whole text, a line a row, scrollable and selectable (Ctrl+C copies).
#pragma once

#include <QMessageBox>
#include <QStringList>

#include <memory>
#include <string>

class QListView;

namespace qtplat {

class WholeTextModel;

class ReportBox : public QMessageBox {
public:
    ReportBox(const std::string& text, QWidget* owner);
    ~ReportBox() override;

    // The box's details, a line of the text a row; null while it has none.
    QListView* Details() const { return details_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    QRect Screen() const;
    void Show(qsizetype lines);
    bool Fits() const;
    void AddDetails();
    void KeepOnScreen();

    std::string text_;
    int movesLeft_ = 0;  // moves up asked since the box last grew
    QStringList lines_;  // the lines that may show, each as it shows
    qsizetype total_ = 0;
    bool endsInNewline_ = false;
    bool cut_ = false;  // a line that may show lost part of its text
    qsizetype shown_ = 0;
    QListView* details_ = nullptr;
    std::unique_ptr<WholeTextModel> model_;
};

// Re-adds the row that makes a box as wide as its caption (the box lays
// itself out anew when it gets details).
void WidenToCaption(QMessageBox* box);

}  // namespace qtplat
