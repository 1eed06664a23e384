#pragma once

#include "production/productiondata.h"

#include <QPushButton>

// A department's name as a flat, bold button in the department's colour,
// underlined under the pointer. The colour is made readable on the
// window's background (the default grey would be too pale there), and a
// name wider than the button is elided, with the whole name as tool tip.
class DepartmentNameButton : public QPushButton
{
    Q_OBJECT

public:
    // A point size of -1 keeps the font's.
    DepartmentNameButton(const ProductionData::Department &department, int pointSize,
                         QWidget *parent = nullptr);

    const QString &name() const { return m_name; }
    // The colour the name is drawn in, and the name as it fits now.
    QColor textColor() const;
    QString shownName() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateToolTip();

    QString m_name;
    QColor m_color;
};
