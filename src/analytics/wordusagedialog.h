#pragma once

#include "model/screenplayeditor.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTextDocument;
class QVBoxLayout;

// "Word Usage Report": the words used at least as often as the chosen rate
// of uses per pages (stop words left out), and the words of character
// names and locations, each with its uses by kind of block. Every change of
// a filter counts the script again.
class WordUsageDialog : public QDialog
{
    Q_OBJECT

public:
    explicit WordUsageDialog(ScreenplayEditor *editor, QWidget *parent = nullptr);

    bool isStopWord(const QString &word) const;
    void rebuildReport();

    // Uses over the whole script that the rate gives: ceil(pages x uses /
    // pagesPer), at least 1.
    static int threshold(int pages, int uses, int pagesPer);

    // The report "Print Report" prints.
    void fillReportDocument(QTextDocument &document) const;

private:
    void addFilterRows(QVBoxLayout *layout);
    QList<ScreenplayEditor::WordUsageStatistics> countWords(int *pages) const;

    ScreenplayEditor *m_editor = nullptr;
    QTableWidget *m_frequentTable = nullptr;
    QTableWidget *m_namesTable = nullptr;
    QCheckBox *m_includeAction = nullptr;
    QCheckBox *m_includeDialogue = nullptr;
    QCheckBox *m_includeParenthetical = nullptr;
    QSpinBox *m_usesSpin = nullptr;
    QSpinBox *m_pagesSpin = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_closeButton = nullptr;
};
