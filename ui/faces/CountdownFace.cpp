#include "CountdownFace.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "ExamBoardView.h"
#include "widgets/DigitsLabel.h"
#include "widgets/Looks.h"
#include "widgets/ShrinkingLabel.h"

namespace {

QString Text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A label of the face: plain text, whatever a title holds, in the design's font.
template <typename Label> QLabel* AddLabel(QWidget* face, const char* name, bool bold) {
    auto* label = new Label(face);
    label->setObjectName(QString::fromUtf8(name));
    label->setTextFormat(Qt::PlainText);
    QFont font = looks::YaHei();
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A line of the room's, with room between it and the screen's edge; it may shrink to nothing,
// since a line that raised the window's minimum size would have the window resized, which takes
// it out of full screen.
QLabel* AddLine(QWidget* face, const char* name, bool top) {
    constexpr int kEdge = CountdownFace::kLineEdge;
    QLabel* line = AddLabel<ShrinkingLabel>(face, name, top);
    line->setContentsMargins(0, top ? kEdge : 0, 0, top ? 0 : kEdge);
    line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // the width is the face's
    line->hide();
    return line;
}

} // namespace

CountdownFace::CountdownFace(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CountdownFace"));
    lblTitle = AddLine(this, "lblTitle", true);
    lblTime = AddLabel<DigitsLabel>(this, "lblTime", true);
    lblTime->setText(QStringLiteral("00:00:00"));
    lblTime->setAutoFillBackground(true);
    lblTime->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    lblEnd = AddLine(this, "lblEnd", false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QLabel* label : {lblTitle, lblTime, lblEnd}) {
        column->addWidget(label);
        label->installEventFilter(this);
    }
    FitDigits();
    FitLines();
}

void CountdownFace::Show(const tarvik::RoomFace& face) {
    if (!shown_ || face.digits != shown_->digits) {
        lblTime->setText(Text(face.digits));
        if (lblTime->text().size() != fittedLength_)
            FitDigits();
    }
    if (!shown_ || face.title != shown_->title) {
        lblTitle->setText(Text(face.title));
        FitLines();
    }
    if (!shown_ || face.end != shown_->end)
        lblEnd->setText(Text(face.end));
    if (!shown_ || face.description != shown_->description)
        lblTime->setAccessibleDescription(Text(face.description));
    const bool linesChanged = !shown_ || face.titleLine != shown_->titleLine ||
                              face.endLine != shown_->endLine ||
                              face.board.has_value() != shown_->board.has_value();
    Paint(face);
    shown_ = face;
    if (linesChanged)
        PlaceLines();
    ShowBoard();
}

void CountdownFace::ShowBoard() {
    if (!full_ || !shown_ || !shown_->board)
        return;
    if (!board_) {
        // Over the face, not in its layout: the digits keep their place, so the normal view
        // comes back the size it was. Made after the lines, it lies above them.
        board_ = new ExamBoardView(this);
        board_->setAutoFillBackground(true);
        board_->installEventFilter(this); // a double-click on it, as on the digits
        board_->setGeometry(rect());
    }
    board_->Show(*shown_->board, shown_->lineColour, shown_->digitColour);
    board_->show();
}

void CountdownFace::Redraw(const tarvik::RoomFace& face) {
    shown_.reset();
    Show(face);
}

void CountdownFace::Paint(const tarvik::RoomFace& face) {
    if (shown_ && face.background == shown_->background &&
        face.digitColour == shown_->digitColour && face.lineColour == shown_->lineColour)
        return; // a tick: nothing to paint
    // The window's colour: the digits' label and the main window's bar fill with it.
    looks::SetColour(window(), QPalette::Window, looks::ToQColor(face.background));
    looks::SetColour(lblTime, QPalette::WindowText, looks::ToQColor(face.digitColour));
    for (QLabel* line : {lblTitle, lblEnd})
        looks::SetColour(line, QPalette::WindowText, looks::ToQColor(face.lineColour));
}

void CountdownFace::SetFullScreen(bool full) {
    full_ = full;
    points_ = full ? kFullScreenPoints : kNormalPoints;
    FitDigits();
    PlaceLines();
}

void CountdownFace::PlaceLines() {
    const bool board = full_ && shown_ && shown_->board;
    lblTitle->setVisible(!board && full_ && shown_ && shown_->titleLine);
    lblEnd->setVisible(!board && full_ && shown_ && shown_->endLine);
    if (board_ && !board)
        board_->hide();
    ShowBoard();
    FitLines();
}

void CountdownFace::FitDigits() {
    fittedLength_ = lblTime->text().size();
    looks::FitFont(lblTime, points_);
}

void CountdownFace::FitLines() {
    looks::FitFont(lblTitle, kTitlePoints);
    looks::FitFont(lblEnd, kEndPoints);
}

void CountdownFace::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (board_)
        board_->setGeometry(rect());
}

bool CountdownFace::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == lblTime)
            FitDigits();
        FitLines();
        break;
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            emit doubleClicked();
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
