#include "ExamBoardView.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

#include "widgets/GlyphLabel.h"
#include "widgets/Looks.h"
#include "widgets/ShrinkingLabel.h"

namespace {

QString Text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A plain-text line that may shrink: a long subject must not raise the full-screen window's
// minimum size, which would take it out of full screen.
template <typename Label = ShrinkingLabel>
QLabel* AddLine(QWidget* parent, const char* name, Qt::Alignment align = Qt::AlignCenter) {
    auto* label = new Label(parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(align);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

void SetText(QLabel* label, const QString& text) {
    if (label->text() != text)
        label->setText(text);
    label->setVisible(!text.isEmpty());
}

constexpr int kSpacing = 48;

// What the board shows under its rows: the announcements on show, then "已恢复".
QString Notices(const tarvik::ExamBoard& board) {
    QStringList lines;
    for (const std::string& line : board.announcements)
        lines << Text(line);
    if (board.recovered)
        lines << QStringLiteral("已恢复");
    return lines.join(QLatin1Char('\n'));
}

} // namespace

ExamBoardView::ExamBoardView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ExamBoardView"));
    lblHeading = AddLine(this, "lblHeading");
    lblClock = AddLine<GlyphLabel>(this, "lblClock"); // the lines that change every second

    lblDate = AddLine(this, "lblDate");
    lblState = AddLine<GlyphLabel>(this, "lblState");
    lblStart = AddLine(this, "lblStart");
    lblNotices = AddLine(this, "lblNotices");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(lblHeading);
    column->addWidget(lblClock);
    column->addWidget(lblDate);
    column->addWidget(lblState);
    column->addWidget(lblStart);
    rowsGrid_ = new QGridLayout;
    rowsGrid_->setHorizontalSpacing(kSpacing);
    rowsGrid_->setColumnStretch(0, 3);
    rowsGrid_->setColumnStretch(1, 4);
    rowsGrid_->setColumnStretch(2, 4);
    column->addLayout(rowsGrid_);
    column->addWidget(lblNotices);
    column->addStretch();
    SizeFonts();
}

void ExamBoardView::Show(const tarvik::ExamBoard& board, std::uint32_t textColour,
                         std::uint32_t standardColour) {
    SetText(lblHeading, Text(board.heading));
    SetText(lblClock, Text(board.clockText));
    SetText(lblDate, Text(board.dateText));
    SetText(lblState, Text(board.stateText));
    SetText(lblStart, Text(board.startText));
    SetText(lblNotices, Notices(board));
    const bool newRows = rows_.size() != board.rows.size();
    KeepRows(board.rows.size());
    for (std::size_t i = 0; i < board.rows.size(); ++i) {
        const tarvik::ExamRowLine& line = board.rows[i];
        SetText(rows_[i].name, Text(line.name));
        SetText(rows_[i].end, Text(line.endText));
        SetText(rows_[i].left, Text(line.leftText));
    }
    // Fitted again when a text's length changes, never on a tick.
    const bool refit = std::any_of(fitted_.begin(), fitted_.end(), [](const auto& fitted) {
        return fitted.first->text().size() != fitted.second;
    });
    if (newRows || refit)
        SizeFonts();
    if (newRows || textColour != textColour_ || standardColour != standardColour_ || !shown_)
        Colour(textColour, standardColour);
    shown_ = board;
}

void ExamBoardView::KeepRows(std::size_t count) {
    while (rows_.size() > count) {
        for (QLabel* label : {rows_.back().name, rows_.back().end, rows_.back().left}) {
            fitted_.erase(label);
            delete label;
        }
        rows_.pop_back();
    }
    while (rows_.size() < count) {
        const int row = static_cast<int>(rows_.size());
        const std::string n = std::to_string(row);
        RowLabels labels{
            AddLine(this, ("lblRowName" + n).c_str(), Qt::AlignLeft | Qt::AlignVCenter),
            AddLine(this, ("lblRowEnd" + n).c_str()),
            AddLine<GlyphLabel>(this, ("lblRowLeft" + n).c_str(),
                                Qt::AlignRight | Qt::AlignVCenter)};
        rowsGrid_->addWidget(labels.name, row, 0);
        rowsGrid_->addWidget(labels.end, row, 1);
        rowsGrid_->addWidget(labels.left, row, 2);
        rows_.push_back(labels);
    }
}

void ExamBoardView::Colour(std::uint32_t text, std::uint32_t standard) {
    textColour_ = text;
    standardColour_ = standard;
    for (QLabel* label : findChildren<QLabel*>())
        looks::SetColour(label, QPalette::WindowText, looks::ToQColor(text));
    if (!rows_.empty())
        looks::SetColour(rows_.front().left, QPalette::WindowText, looks::ToQColor(standard));
}

void ExamBoardView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    SizeFonts();
}

void ExamBoardView::SizeFonts() {
    // In lines of the board's height: the clock three, the rows' a little more than the others,
    // and room for each notice on show, so that three of them cut no line. Room for one is kept
    // while none shows: an announcement coming or going moves no other line.
    const qsizetype notices =
        lblNotices->text().isEmpty() ? 1 : lblNotices->text().count(QLatin1Char('\n')) + 1;
    const int lines = 12 + static_cast<int>(rows_.size() + notices) * 2;
    const int unit = std::max(8, height() / lines);
    Fit(lblHeading, unit * 12 / 10, true);
    Fit(lblClock, unit * 3, true);
    Fit(lblDate, unit, false);
    Fit(lblState, unit * 12 / 10, true);
    Fit(lblStart, unit, false);
    Fit(lblNotices, unit * 11 / 10, true);
    for (const RowLabels& row : rows_) {
        Fit(row.name, unit * 12 / 10, false);
        Fit(row.end, unit * 12 / 10, false);
        Fit(row.left, unit * 14 / 10, true);
    }
}

void ExamBoardView::Fit(QLabel* label, int pixels, bool bold) {
    QFont font = looks::YaHei();
    font.setBold(bold);
    // The widest line at `pixels`, or smaller until it fits the label's width: a long subject,
    // the clock on a narrow projector.
    const int room = label->width() - 8;
    for (;;) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        int widest = 0;
        for (const QString& line : label->text().split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        if (widest <= room || pixels <= 8 || room <= 0)
            break;
        pixels = std::max(8, std::min(pixels * room / widest, pixels - 1));
    }
    if (label->font() != font)
        label->setFont(font);
    fitted_[label] = label->text().size();
}
