// A flat bar button: its picture above a white caption, a tooltip hint, and an integer Tag.
#pragma once

#include <QAbstractButton>

class SpeedButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit SpeedButton(QWidget* parent = nullptr);

    /// Free for the owner's use; the Start button keeps the run flag here.
    int Tag = 0;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
