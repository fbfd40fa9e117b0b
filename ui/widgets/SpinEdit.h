// A number field with up and down arrows whose value is its text as typed, read but never clamped.
#pragma once

#include <QAbstractSpinBox>

#include <cstdint>

class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    SpinEdit(std::int32_t minValue, std::int32_t maxValue, std::int32_t value,
             QWidget* parent = nullptr);

    const std::int32_t MinValue;
    const std::int32_t MaxValue;

    /// The text read as a whole number by the configuration file's rules, or MinValue when it is
    /// not one. Out-of-range values are returned as they are.
    std::int32_t Value() const;
    /// Shows `value` as its decimal text.
    void SetValue(std::int32_t value);
    /// How many characters may be typed; 0 for no limit.
    void SetMaxLength(int length);

    /// The field the text is typed into.
    using QAbstractSpinBox::lineEdit;

    /// The arrows and the Up and Down keys: the value plus `steps`, brought into the range.
    void stepBy(int steps) override;

signals:
    /// Any change of the text, typed or stepped.
    void changed();

protected:
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& input, int& pos) const override;
    /// Moving to another control of the window brings a value outside the range to the nearer end.
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::int32_t Clamped(std::int64_t value) const;
};
