#pragma once

#include "model/screenplayeditor.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QTextEdit;

// Adds, edits, recolours, moves or deletes the note of one page. The caller
// fills it, runs it and applies the result; the dialog changes no document
// data itself.
class PageNoteDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PageNoteDialog(QWidget *parent = nullptr);

    QString noteText() const;
    void setNoteText(const QString &text);
    ScreenplayEditor::PageNoteColor noteColor() const { return m_noteColor; }
    void setNoteColor(ScreenplayEditor::PageNoteColor color) { m_noteColor = color; }
    bool deleteRequested() const { return m_deleteRequested; }
    // "--" (no move), then every other page by its number.
    void setMoveToPages(int currentPage, int pageCount);
    int moveToPageIndex() const;

    QComboBox *moveToPageCombo() const { return m_moveToPageCombo; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *deleteButton() const { return m_deleteButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QTextEdit *noteEdit() const { return m_noteEdit; }
    // The swatch buttons in their order: Yellow, Blue, Green, Pink, Orange,
    // Purple, Gray, Black.
    QList<QPushButton *> swatchButtons() const { return m_swatches; }

private:
    struct ColorButtonData
    {
        ScreenplayEditor::PageNoteColor color;
        QString styleSheet;
    };

    QComboBox *m_moveToPageCombo = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    bool m_deleteRequested = false;
    QTextEdit *m_noteEdit = nullptr;
    ScreenplayEditor::PageNoteColor m_noteColor = ScreenplayEditor::Yellow;
    QList<QPushButton *> m_swatches;
};
