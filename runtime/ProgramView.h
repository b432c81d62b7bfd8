#pragma once
// The program in a running calculator's memory as a listing that follows the calculator: the
// text that "Save program" would write (one program, number 1, no name), the line of the step at
// the program pointer, and the jumps between lines (GTO and GSB to their label or step).
//
//     ProgramView view;
//     view.setCalculator(&bank[model]);
//     view.setFollowing(true);                     // re-reads on display changes and 4 times a second
//                                                  // while the calculator is awake
//     connect(&view, &ProgramView::textChanged, ...);
//     view.currentLine();                          // -1 when no step is at the pointer
//
// Reading copies the program bytes out of RAM (MicrocodeCalculator::readProgram) and rebuilds
// the text only when they differ from the last read. While not following it holds no timer and
// no connection, so a closed window costs nothing.
//
// The program pointer is read where the firmware's RAM map says it lives: on the HP-33E/C in
// register 8, digits 12 (tens) and 11 (units), BCD 00-49, step 00 being the top of memory
// before step 01. The other families' pointer formats are not settled, so they get no current
// line rather than a wrong one.
//
// Main thread only.
#include "MicrocodeCalculator.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QTimer;

class ProgramView : public QObject {
    Q_OBJECT

public:
    // Interval of the re-reads while following: a running program's current step changes at this
    // rate at most, slow enough to read.
    static constexpr int pollMilliseconds = 250;

    explicit ProgramView(QObject* parent = nullptr);
    ~ProgramView() override;

    // The calculator to show; null shows nothing. Reads it at once.
    void setCalculator(MicrocodeCalculator* calculator);
    MicrocodeCalculator* calculator() const { return calculator_; }

    // Following: re-read after each display change (at most once every pollMilliseconds) and
    // every pollMilliseconds while the calculator is awake (asleep it changes nothing until it
    // wakes). Not following: no timer, no connection.
    void setFollowing(bool following);
    bool isFollowing() const { return following_; }

    // Reads the calculator now; true when the text or the current line changed.
    bool refresh();

    // The listing, or empty when the calculator has no readable program memory (switched off,
    // no ROM, a model without programs).
    const QString& text() const { return text_; }
    const std::vector<std::uint8_t>& steps() const { return steps_; }
    bool hasProgram() const { return readable_; }

    // Line (0-based) of the step with index `step`, -1 when there is none.
    int lineOfStep(int step) const;
    // Step index of a line, -1 for a line that is no step.
    int stepOfLine(int line) const;
    // Line of the step at the program pointer, -1 when none is known or the pointer stands at
    // step 00 or behind the program.
    int currentLine() const { return currentLine_; }

    // The line a GTO or GSB line jumps to, -1 for any other line or a target not in the program.
    int targetOfLine(int line) const;
    // Whether a line is jumped to by some GTO or GSB, or holds a label.
    bool isTarget(int line) const;
    // Whether a line jumps (GTO or GSB with a target in the program).
    bool isJump(int line) const { return targetOfLine(line) >= 0; }

    // The step number (0 = step 00, 1 = the first step) at the program pointer of a calculator,
    // where its family's pointer is known and the calculator has a processor.
    static std::optional<int> pointer(const MicrocodeCalculator& calculator);

signals:
    // After the text (and with it every line number) changed.
    void textChanged();
    // After the current line changed (-1: none).
    void currentLineChanged(int line);

private:
    void rebuild();
    void connectCalculator();
    void disconnectCalculator();

    QPointer<MicrocodeCalculator> calculator_;
    bool following_ = false;
    QTimer* poll_ = nullptr;
    QTimer* soon_ = nullptr;
    std::vector<QMetaObject::Connection> connections_;

    bool readable_ = false;
    std::vector<std::uint8_t> steps_;
    QString text_;
    int firstStepLine_ = 0;
    std::vector<int> targets_; // per step: the step index jumped to, or -1
    std::vector<bool> labels_; // per step: a label or a jump target
    int currentLine_ = -1;
};
