#pragma once

#include <QDialog>

class QTextEdit;

// One plain-text report in a read-only view, with Print, Export PDF and
// Close. It knows nothing of the script.
class ReportDialog : public QDialog
{
    Q_OBJECT

public:
    ReportDialog(const QString &title, const QString &text, QWidget *parent = nullptr);

private:
    QTextEdit *m_textEdit = nullptr;
};
