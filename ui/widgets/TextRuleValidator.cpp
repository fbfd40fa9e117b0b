#include "TextRuleValidator.h"

#include "Settings.h"

TextRuleValidator::TextRuleValidator(std::size_t longest, QObject* parent)
    : QValidator(parent), longest_(longest) {}

QValidator::State TextRuleValidator::validate(QString& input, int& pos) const {
    const std::string kept =
        tarvik::CutToCharacters(tarvik::PlainText(input.toStdString()), longest_);
    const QString text = QString::fromStdString(kept);
    if (text != input) {
        input = text;
        pos = std::min(pos, static_cast<int>(input.size()));
    }
    return Acceptable;
}
