#pragma once

#include "model/screenplayeditor.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;

// "Export PDF": whether to put the title page first and which watermark to
// paint on every page. The watermark text keeps at most two lines: a typed
// line break that would start a third is refused (with a note saying why),
// so the box always reads as the page will print.
class ExportOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    // The title page check box is offered only when the title page has
    // something to show.
    explicit ExportOptionsDialog(bool offerTitlePage, QWidget *parent = nullptr);

    bool exportTitlePage() const;
    ScreenplayEditor::PdfWatermarkOptions watermarkOptions() const;

    QCheckBox *titlePageCheckBox() const { return m_titlePageCheck; }
    QCheckBox *watermarkCheckBox() const { return m_watermarkCheck; }
    QPlainTextEdit *watermarkTextEdit() const { return m_watermarkText; }
    QComboBox *placementComboBox() const { return m_placementCombo; }
    // Shown while the text holds two lines and a third was refused.
    QLabel *lineLimitNote() const { return m_lineLimitNote; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void limitWatermarkLines();
    bool refusesLineBreak() const;

    QCheckBox *m_titlePageCheck = nullptr;
    QCheckBox *m_watermarkCheck = nullptr;
    QPlainTextEdit *m_watermarkText = nullptr;
    QComboBox *m_placementCombo = nullptr;
    QLabel *m_lineLimitNote = nullptr;
};
