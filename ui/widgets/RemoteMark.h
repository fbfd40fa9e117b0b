// The small mark at the bar's right end that says the remote is on: a phone's signal drawn in the
// digits' colour; a click opens the links window.
#pragma once

#include <QAbstractButton>
#include <QColor>

class RemoteMark : public QAbstractButton {
    Q_OBJECT
public:
    explicit RemoteMark(QWidget* parent = nullptr);

    /// The mark's colour: the digits' as the window paints them.
    void SetColour(const QColor& colour);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_{Qt::white};
};
