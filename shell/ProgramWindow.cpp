/*
 * Shows a calculator's program as read-only text, with jump marks in a margin and coloured lines
 * for the current step and the last jump target. Data comes from view_: new text passes through
 * showText(), a new program pointer line through highlight() and showLine(). Clicks run the other
 * way, from ListingEdit or its margin into followJump(), which sets marked_ and highlights again.
 * Line numbers count text blocks from zero and tie view, margin and highlights together. quitting_
 * tells a user's close from the end of the application.
 */
#include "ProgramWindow.h"

#include "AppSettings.h"
#include "Localization.h"
#include "MicrocodeBank.h"
#include "ProgramMenus.h"
#include "SettingsStore.h"
#include "ShellStrings.h"
#include "Strings.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QColor currentColor(255, 226, 140); // the step at the program pointer
const QColor markedColor(190, 220, 255);  // the target of the jump last clicked

} // namespace

// The listing with a margin for the jump marks, and clicks on jumping lines.
class ListingEdit : public QPlainTextEdit {
public:
    // The fixed font is set before marginWidth() is called, because that width is measured from
    // the font. When the text scrolls (dy not 0) the margin's pixels are moved by the same amount;
    // otherwise just the changed strip is repainted, so the marks stay level with their lines.
    explicit ListingEdit(ProgramWindow& window) : QPlainTextEdit(&window), window_(window), margin_(this) {
        setReadOnly(true);
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setViewportMargins(marginWidth(), 0, 0, 0);
        connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
            if (dy != 0) {
                margin_.scroll(0, dy);
            } else {
                margin_.update(0, rect.y(), margin_.width(), rect.height());
            }
        });
    }

    int marginWidth() const { return fontMetrics().horizontalAdvance(u'M') * 2 + 4; }

    // Wrapping is off, so a block number is a line of the listing, counted from 0. A point below
    // the text yields the nearest line, the last one.
    int lineAt(QPoint viewportPoint) const { return cursorForPosition(viewportPoint).blockNumber(); }

    // Scrolls so that a line is in sight, centred when it was not.
    void showLine(int line) {
        const QTextBlock block = document()->findBlockByNumber(line);
        if (!block.isValid()) {
            return;
        }
        const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
        if (box.top() >= 0 && box.bottom() <= viewport()->height()) {
            return;
        }
        const int visible = std::max(1, viewport()->height() / std::max(1, fontMetrics().lineSpacing()));
        verticalScrollBar()->setValue(std::max(0, line - visible / 2));
    }

    // Walks from the first visible block down and stops below the area to repaint. The margin
    // starts at the same height as the viewport, so the block positions serve for both. A line
    // that jumps and is also a target gets the jump mark alone.
    void paintMargin(QPaintEvent* event) {
        QPainter painter(&margin_);
        painter.fillRect(event->rect(), palette().color(QPalette::Window));
        const ProgramView& view = window_.view();
        QTextBlock block = firstVisibleBlock();
        while (block.isValid()) {
            const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
            if (box.top() > event->rect().bottom()) {
                break;
            }
            const int line = block.blockNumber();
            QString mark;
            if (view.isJump(line)) {
                mark = u"\u21AA"_s;
            } else if (view.isTarget(line)) {
                mark = u"\u25CF"_s;
            }
            if (!mark.isEmpty()) {
                painter.setPen(palette().color(QPalette::Link));
                painter.drawText(QRectF(0, box.top(), margin_.width() - 2, box.height()),
                                 Qt::AlignRight | Qt::AlignVCenter, mark);
            }
            block = block.next();
        }
    }

protected:
    // setViewportMargins() merely leaves the space free; the margin widget has to be fitted into
    // it on each resize.
    void resizeEvent(QResizeEvent* event) override {
        QPlainTextEdit::resizeEvent(event);
        const QRect inside = contentsRect();
        margin_.setGeometry(inside.left(), inside.top(), marginWidth(), inside.height());
    }

    // Ctrl+C copies the whole listing when nothing is selected.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Copy)) {
            window_.copy();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }

    void mousePressEvent(QMouseEvent* event) override {
        pressedAt_ = event->position().toPoint();
        QPlainTextEdit::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        QPlainTextEdit::mouseReleaseEvent(event);
        const QPoint at = event->position().toPoint();
        // The base class has settled the selection by now. A release 2 right and 1 down of the
        // press (3) is still a click, 2 and 2 (4) is a drag.
        if (event->button() == Qt::LeftButton && (at - pressedAt_).manhattanLength() < 4 &&
            !textCursor().hasSelection()) {
            window_.followJump(lineAt(at));
        }
    }

    // Moves arrive without a pressed button since ProgramWindow's constructor turns on mouse
    // tracking for the viewport.
    void mouseMoveEvent(QMouseEvent* event) override {
        QPlainTextEdit::mouseMoveEvent(event);
        const bool jump = window_.view().isJump(lineAt(event->position().toPoint()));
        viewport()->setCursor(jump ? Qt::PointingHandCursor : Qt::IBeamCursor);
    }

private:
    // Passes painting and clicks on to its ListingEdit. It is a member as well as a child of the
    // editor: as a member it is destroyed first, and so leaves the child list before the editor
    // deletes its children.
    class Margin : public QWidget {
    public:
        explicit Margin(ListingEdit* edit) : QWidget(edit), edit_(edit) {}

    protected:
        void paintEvent(QPaintEvent* event) override { edit_->paintMargin(event); }
        void mousePressEvent(QMouseEvent* event) override {
            edit_->window_.followJump(edit_->lineAt(QPoint(0, static_cast<int>(event->position().y()))));
        }

    private:
        ListingEdit* edit_;
    };

    ProgramWindow& window_;
    Margin margin_;
    QPoint pressedAt_;
};

ProgramWindow::ProgramWindow(AppSettings& settings, ProgramSources sources, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings), sources_(sources) {
    setObjectName(u"ProgramWindow"_s);
    edit_ = new ListingEdit(*this);
    edit_->viewport()->setMouseTracking(true);
    status_ = new QLabel(this);
    status_->setWordWrap(true);
    copy_ = new QToolButton(this);
    save_ = new QToolButton(this);
    save_->setPopupMode(QToolButton::InstantPopup);
    auto* saveMenu = new QMenu(save_);
    save_->setMenu(saveMenu);
    ProgramMenus::fillOnShow(
        saveMenu, [this](QMenu* into) { ProgramActions::addSaveItems(into, settings_.model(), sources_); });
    connect(copy_, &QToolButton::clicked, this, &ProgramWindow::copy);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy_);
    buttons->addWidget(save_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(edit_, 1);
    layout->addWidget(status_);
    resize(edit_->fontMetrics().horizontalAdvance(u'M') * 34, 520);

    connect(&view_, &ProgramView::textChanged, this, &ProgramWindow::showText);
    connect(&view_, &ProgramView::currentLineChanged, this, [this](int line) {
        highlight();
        if (line >= 0) {
            edit_->showLine(line);
        }
    });
    connect(&settings_, &AppSettings::modelIDChanged, this, &ProgramWindow::follow);
    // Quitting closes every window; the window then stays "open" for the next launch.
    qApp->installEventFilter(this);
    connect(&Localization::shared(), &Localization::languageChanged, this, &ProgramWindow::retranslate);
    // Last, since it writes to the widgets made above and signals from view_ must already be
    // connected.
    follow();
}

ProgramWindow::~ProgramWindow() = default;

QPlainTextEdit* ProgramWindow::listing() const {
    return edit_;
}

bool ProgramWindow::wasOpen() {
    return SettingsStore::boolean(*SettingsStore::open(), QString::fromLatin1(openKey), false);
}

void ProgramWindow::showBeside(const QRect& calculator) {
    const QByteArray geometry = SettingsStore::open()->value(QString::fromLatin1(geometryKey)).toByteArray();
    if (geometry.isEmpty() || !restoreGeometry(geometry)) {
        QRect room = QGuiApplication::primaryScreen() != nullptr
                         ? QGuiApplication::primaryScreen()->availableGeometry()
                         : QRect(0, 0, 1280, 1024);
        if (QScreen* screen = QGuiApplication::screenAt(calculator.center())) {
            room = screen->availableGeometry();
        }
        QPoint at(calculator.right() + 12, calculator.top());
        // Right of the calculator if it fits, else left. With a right screen edge of 1919 and a
        // window 300 wide, a calculator from 1500 to 1800 gives 1812 + 300, too far, so x becomes
        // 1500 - 300 - 12 = 1188.
        if (at.x() + width() > room.right()) {
            at.setX(std::max(room.left(), calculator.left() - width() - 12));
        }
        // std::clamp needs an upper bound not below the lower one; the max ensures it, and a
        // window taller than the screen starts at the top.
        at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - height())));
        move(at);
    }
    show();
    raise();
}

void ProgramWindow::follow() {
    view_.setCalculator(&(*sources_.bank)[settings_.model()]);
    retranslate();
}

void ProgramWindow::retranslate() {
    const CalculatorModel& model = settings_.model();
    setWindowTitle(ShellStrings::programWindowTitle(model.name));
    copy_->setText(ShellStrings::copy());
    save_->setText(Strings::saveProgram());
    save_->setEnabled(model.programMemory != nullptr);
    // Asked before hasProgram(), so a model without program memory is not reported as switched
    // off.
    if (model.programMemory == nullptr) {
        status_->setText(Strings::noPrograms(model.name));
    } else if (!view_.hasProgram()) {
        status_->setText(ShellStrings::calculatorSwitchedOff());
    } else {
        status_->clear();
    }
    status_->setVisible(!status_->text().isEmpty());
}

// setPlainText() replaces the document and scrolls to the top, so the position is saved and put
// back. The old mark is dropped before highlight() runs, as its line number belonged to the old
// text.
void ProgramWindow::showText() {
    const int scroll = edit_->verticalScrollBar()->value();
    edit_->setPlainText(view_.text());
    edit_->verticalScrollBar()->setValue(scroll);
    marked_ = -1;
    retranslate();
    highlight();
}

// setExtraSelections() replaces the whole list, so both colours are collected afresh each time.
// The current step is appended last and wins where both fall on one line.
void ProgramWindow::highlight() {
    QList<QTextEdit::ExtraSelection> selections;
    const auto lineSelection = [this](int line, const QColor& color) {
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(edit_->document()->findBlockByNumber(line));
        selection.format.setBackground(color);
        selection.format.setProperty(QTextFormat::FullWidthSelection, true);
        return selection;
    };
    if (marked_ >= 0) {
        selections.append(lineSelection(marked_, markedColor));
    }
    if (view_.currentLine() >= 0) {
        selections.append(lineSelection(view_.currentLine(), currentColor));
    }
    edit_->setExtraSelections(selections);
}

bool ProgramWindow::followJump(int line) {
    const int target = view_.targetOfLine(line);
    // A line without a target leaves the earlier mark in place.
    if (target < 0) {
        return false;
    }
    marked_ = target;
    highlight();
    edit_->showLine(target);
    return true;
}

void ProgramWindow::copy() {
    const QTextCursor cursor = edit_->textCursor();
    // As plain text: line feeds between the lines.
    const QString text = cursor.hasSelection() ? cursor.selection().toPlainText() : view_.text();
    QApplication::clipboard()->setText(text);
}

void ProgramWindow::rememberGeometry() {
    SettingsStore::open()->setValue(QString::fromLatin1(geometryKey), saveGeometry());
}

// The application's Quit event passes here before it is handled, hence before the closing it
// causes; the event itself is not held back.
bool ProgramWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::Quit) {
        quitting_ = true;
    }
    return QWidget::eventFilter(watched, event);
}

void ProgramWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    quitting_ = false;
    view_.setFollowing(true);
    retranslate();
    SettingsStore::open()->setValue(QString::fromLatin1(openKey), true);
}

// Hiding alone leaves the stored open flag as it was; closeEvent() is what clears it.
void ProgramWindow::hideEvent(QHideEvent* event) {
    rememberGeometry();
    view_.setFollowing(false);
    QWidget::hideEvent(event);
}

void ProgramWindow::closeEvent(QCloseEvent* event) {
    rememberGeometry();
    QWidget::closeEvent(event);
    // While quitting, the flag keeps its value and closed() is not emitted.
    if (!quitting_) {
        SettingsStore::open()->setValue(QString::fromLatin1(openKey), false);
        emit closed();
    }
}
