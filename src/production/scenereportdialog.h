#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

// The scene production report in a modal dialog, with Print (A4, through
// the print seam) and Export PDF (written atomically), both laid out as the
// report shows on screen. The report text is built afresh for each of them.
class SceneReportDialog : public QDialog
{
    Q_OBJECT

public:
    using ReportBuilder = std::function<QString()>;

    SceneReportDialog(const QString &html, ReportBuilder builder, QWidget *parent);

    void print();
    void exportPdf();

    QLabel *reportLabel() const { return m_label; }
    QPushButton *printButton() const { return m_printButton; }
    QPushButton *exportButton() const { return m_exportButton; }

private:
    ReportBuilder m_builder;
    QLabel *m_label = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_exportButton = nullptr;
};
