#include "widgets/SpinEdit.h"

#include <QFocusEvent>
#include <QLineEdit>

#include <algorithm>

#include "ini/IntegerText.h"

SpinEdit::SpinEdit(std::int32_t minValue, std::int32_t maxValue, std::int32_t value,
                   QWidget* parent)
    : QAbstractSpinBox(parent), MinValue(minValue), MaxValue(maxValue) {
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    connect(lineEdit(), &QLineEdit::textChanged, this, &SpinEdit::changed);
    SetValue(value);
}

std::int32_t SpinEdit::Value() const {
    return tarvik::StrToIntDef(text().toStdString(), MinValue);
}

void SpinEdit::SetValue(std::int32_t value) {
    lineEdit()->setText(QString::number(value));
}

void SpinEdit::SetMaxLength(int length) {
    lineEdit()->setMaxLength(length > 0 ? length : 32767);
}

void SpinEdit::stepBy(int steps) {
    SetValue(Clamped(std::int64_t{Value()} + steps));
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const {
    // Stepping from beyond an end lands on that end; only at an end itself is there no step.
    StepEnabled enabled = StepNone;
    if (Value() != MaxValue)
        enabled |= StepUpEnabled;
    if (Value() != MinValue)
        enabled |= StepDownEnabled;
    return enabled;
}

QValidator::State SpinEdit::validate(QString&, int&) const {
    return QValidator::Acceptable; // any text may be typed; reading decides what it means
}

void SpinEdit::focusOutEvent(QFocusEvent* event) {
    // Only for another control of the same window: switching to another window keeps the text.
    const bool withinWindow =
        event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
    const std::int32_t value = Value();
    if (withinWindow && (value < MinValue || value > MaxValue))
        SetValue(Clamped(value));
    QAbstractSpinBox::focusOutEvent(event);
}

std::int32_t SpinEdit::Clamped(std::int64_t value) const {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, MinValue, MaxValue));
}
