#pragma once

#include "model/screenplayrevisionrelease.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QWidget;

// The Lock Revision dialog: the release the open revision is filed into,
// an existing one or a new one defined in the form. Nothing reaches the
// document here; the caller reads the choice once the dialog is accepted.
class LockRevisionDialog : public QDialog
{
    Q_OBJECT

public:
    LockRevisionDialog(const QList<ScreenplayRevisionRelease> &releases, QWidget *parent);

    bool isNewRelease() const { return m_newRelease; }
    // The chosen existing release's id (0 while a new one is defined).
    int chosenReleaseId() const;
    // The new release's colour, date, date format and name, as the form has them.
    void fillNewRelease(ScreenplayRevisionRelease &release) const;

    // The proposal for release n: colour, name, label, date shown, today.
    void applyReleaseIdentityDefaults(int number);
    void setReleaseFormVisible(bool visible);
    // "+ Create Release #n": from now on the dialog defines release n.
    void beginNewRevisionRelease();

    QComboBox *releaseChoice() const { return m_releaseChoice; }
    QPushButton *createButton() const { return m_createButton; }
    QComboBox *colorChoice() const { return m_colorChoice; }
    QCheckBox *showDateCheck() const { return m_showDate; }
    QDateEdit *dateEdit() const { return m_date; }
    QComboBox *dateFormatChoice() const { return m_dateFormat; }
    QLineEdit *labelEdit() const { return m_label; }

private:
    bool m_newRelease = false;
    int m_nextNumber = 1;
    QComboBox *m_releaseChoice = nullptr;
    QPushButton *m_createButton = nullptr;
    QComboBox *m_colorChoice = nullptr;
    QCheckBox *m_showDate = nullptr;
    QDateEdit *m_date = nullptr;
    QComboBox *m_dateFormat = nullptr;
    QLineEdit *m_label = nullptr;
    QList<QWidget *> m_formWidgets;
};
