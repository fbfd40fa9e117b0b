#include "FormControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

#include "widgets/Looks.h"
#include "widgets/SpinEdit.h"

namespace form {

QLabel* AddLabel(QWidget* parent, const char* name, const QRect& place, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setGeometry(place);
    return label;
}

SpinEdit* AddSpinEdit(QWidget* parent, const char* name, const QRect& place, std::int32_t lowest,
                      std::int32_t highest, std::int32_t value) {
    auto* edit = new SpinEdit(lowest, highest, value, parent);
    edit->setObjectName(QString::fromUtf8(name));
    edit->setGeometry(place);
    return edit;
}

QCheckBox* AddCheckBox(QWidget* parent, const char* name, const QRect& place, const char* text,
                       bool checked) {
    auto* box = new QCheckBox(QString::fromUtf8(text), parent);
    box->setObjectName(QString::fromUtf8(name));
    // The text needs a little more height than the box at this font; keep it centred on its row.
    const int height = std::max(place.height(), box->sizeHint().height());
    box->setGeometry(place.x(), place.center().y() - height / 2, place.width(), height);
    box->setChecked(checked);
    return box;
}

QPushButton* AddSwatch(QWidget* parent, const char* name, const QRect& place,
                       const char* accessibleName) {
    auto* swatch = new QPushButton(parent);
    swatch->setObjectName(QString::fromUtf8(name));
    swatch->setGeometry(place);
    swatch->setAccessibleName(QString::fromUtf8(accessibleName));
    swatch->setAutoDefault(false); // Enter in the dialog is OK's
    return swatch;
}

QColor Fill(const QLabel* label) {
    return looks::Colour(label, QPalette::Window);
}

void SetFill(QLabel* label, const QColor& colour) {
    label->setAutoFillBackground(true);
    looks::SetColour(label, QPalette::Window, colour);
}

void SetTextColour(QLabel* label, const QColor& colour) {
    looks::SetColour(label, QPalette::WindowText, colour);
}

QColor SwatchColour(const QPushButton* swatch) {
    return swatch->property("colour").value<QColor>();
}

QColor ReadableOn(const QColor& ground) {
    return ground.lightnessF() > 0.5 ? Qt::black : Qt::white;
}

void SetSwatchColour(QPushButton* swatch, const QColor& colour, const QString& note) {
    // A new picture at each opening would leave one more entry in the toolkit's pixmap cache.
    if (swatch->property("colour").value<QColor>() == colour &&
        swatch->property("note").toString() == note)
        return;
    // Drawn, since a style sheet is not in every build of the toolkit.
    const QSize size = swatch->size() - QSize(10, 10);
    QPixmap face(size);
    face.fill(note.isEmpty() ? Qt::black : Qt::white);
    QPainter painter(&face);
    // With a note, the colour is a chip at the left and the note beside it, on white: written
    // over the colour, the note would fill the swatch to its frame.
    const QRect chip = note.isEmpty() ? face.rect() : QRect(0, 0, size.height(), size.height());
    painter.fillRect(chip, Qt::black);
    painter.fillRect(chip.adjusted(2, 2, -2, -2), colour);
    if (!note.isEmpty()) {
        QFont font = swatch->font();
        font.setPixelSize(12);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(face.rect().adjusted(chip.width() + 3, 0, 0, 0), Qt::AlignCenter, note);
    }
    painter.end();
    swatch->setIconSize(size);
    swatch->setIcon(QIcon(face));
    swatch->setProperty("colour", colour);
    swatch->setProperty("note", note);
    swatch->setToolTip(note);
    swatch->setAccessibleDescription(note);
}

} // namespace form
