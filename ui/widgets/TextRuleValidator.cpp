#include "TextRuleValidator.h"

#include <algorithm>

#include "Settings.h"

TextRuleValidator::TextRuleValidator(std::size_t longest, QObject* parent)
    : QValidator(parent), longest_(longest) {}

QValidator::State TextRuleValidator::validate(QString& input, int& pos) const {
    // Spaces at the start are taken away on OK, so they are not counted against the limit.
    const std::string plain = tarvik::PlainText(input.toStdString());
    const std::size_t spaces = std::min(plain.find_first_not_of(' '), plain.size());
    const std::string kept = tarvik::CutToCharacters(plain, spaces + longest_);
    const QString text = QString::fromStdString(kept);
    if (text != input) {
        input = text;
        pos = std::min(pos, static_cast<int>(input.size()));
    }
    return Acceptable;
}
