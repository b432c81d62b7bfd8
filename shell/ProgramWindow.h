#pragma once
// "Show program": a window beside the calculator with the program in the chosen model's memory
// as its listing, the text "Save program" writes. It follows the calculator while shown
// (ProgramView): keyed, stepped and loaded steps appear, the step at the program pointer is
// highlighted and kept in sight, a running program's step moves at a readable rate. The margin
// marks the lines jumped to (labels and GTO/GSB targets, "●") and the jumping lines ("↪"); a click
// on a jumping line (without dragging a selection) brings its target into view and marks it.
//
// "Copy" (and Ctrl+C in the listing) copies the selection, or the whole listing when nothing is selected;
// "Save program" offers the entries of the menus' "Save program". Hidden, it reads nothing.
// Whether it was open and where it was are kept in the settings under "programWindow/open" and
// "programWindow/geometry".
#include <QPointer>
#include <QWidget>

#include "ProgramActions.h"
#include "ProgramView.h"

class AppSettings;
class MicrocodeBank;
class QLabel;
class QPlainTextEdit;
class QToolButton;
class ListingEdit;

class ProgramWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* openKey = "programWindow/open";
    static constexpr const char* geometryKey = "programWindow/geometry";

    ProgramWindow(AppSettings& settings, ProgramSources sources, QWidget* parent = nullptr);
    ~ProgramWindow() override;

    // Whether the window was open at the end of the last session.
    static bool wasOpen();
    // Shows the window where it was last, or beside `calculator` (a window's frame) the first time.
    void showBeside(const QRect& calculator);

    ProgramView& view() { return view_; }
    QPlainTextEdit* listing() const;
    QToolButton* copyButton() const { return copy_; }
    QToolButton* saveButton() const { return save_; }

    // Copies the selection, or everything when nothing is selected.
    void copy();
    // Brings the target of a jumping line into view and marks it; false for another line.
    bool followJump(int line);
    // The line marked by the last followJump(), -1 when none.
    int markedLine() const { return marked_; }

    void retranslate();

signals:
    // The window was closed by its user (not by quitting the application).
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
    void showText();
    void highlight();
    void rememberGeometry();

    AppSettings& settings_;
    ProgramSources sources_;
    ProgramView view_;
    ListingEdit* edit_;
    QLabel* status_;
    QToolButton* copy_;
    QToolButton* save_;
    int marked_ = -1;
    bool quitting_ = false;
};
