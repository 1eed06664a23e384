#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;
class QSpinBox;

// The "Revise a Page" dialog: a page number to revise, or one of the
// existing revisions to open instead.
class RevisePageDialog : public QDialog
{
    Q_OBJECT

public:
    struct Entry
    {
        int revisionId = 0;
        QString text;
    };

    // The entries in the order they are offered.
    RevisePageDialog(const QList<Entry> &revisions, QWidget *parent);

    int pageNumber() const;
    // The chosen revision's id; 0 for "Select finished revision...".
    int chosenRevisionId() const;

    // A new page number puts the choice back on the placeholder.
    void resetFinishedRevisionChoice(int pageNumber);

    QSpinBox *pageSpin() const { return m_page; }
    QComboBox *revisionChoice() const { return m_revision; }

private:
    QSpinBox *m_page = nullptr;
    QComboBox *m_revision = nullptr;
};
