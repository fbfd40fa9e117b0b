// The button bar: a row of buttons kept centred on one of them, and a double-click signal.
#pragma once

#include <QWidget>

#include <vector>

class RelativePanel : public QWidget {
    Q_OBJECT
public:
    explicit RelativePanel(QWidget* parent = nullptr);

    /// The buttons from left to right, without gaps; `anchor` stays centred in the bar.
    void SetRow(std::vector<QWidget*> row, QWidget* anchor);
    /// A small widget kept at the bar's right end, apart from the row (the remote's mark).
    void SetCorner(QWidget* corner);

signals:
    /// A double-click of the left (primary) mouse button on the bar outside its buttons.
    void doubleClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Arrange();

    std::vector<QWidget*> row_;
    QWidget* anchor_ = nullptr;
    QWidget* corner_ = nullptr;
};
