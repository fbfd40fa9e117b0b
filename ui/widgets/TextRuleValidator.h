// A text field's rule as config.ini keeps its text: each control character or line break a space
// as it is typed or pasted, and no more characters (code points, never half of one) than its row
// of the keys' table takes.
#pragma once

#include <QValidator>

#include <cstddef>

class TextRuleValidator : public QValidator {
public:
    /// For a field that keeps at most `longest` characters.
    TextRuleValidator(std::size_t longest, QObject* parent);

    /// Puts `input` under the rule, and keeps the cursor where it was, or at the cut.
    State validate(QString& input, int& pos) const override;

private:
    std::size_t longest_;
};
