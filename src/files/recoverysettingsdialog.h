#pragma once

#include <QDialog>
#include <QString>

class ElidedLineEdit;
class QCheckBox;
class QSpinBox;

// "Recovery Settings": shows and edits the recovery settings and offers to
// load a snapshot. It neither reads nor writes settings itself; the caller
// fills it before exec() and reads it afterwards.
class RecoverySettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit RecoverySettingsDialog(QWidget *parent = nullptr);

    void setRecoveryEnabled(bool enabled);
    bool recoveryEnabled() const;
    void setRecoveryIntervalMinutes(int minutes); // 1..60
    int recoveryIntervalMinutes() const;
    void setRecentRecoveryCount(int count); // 1..100
    int recentRecoveryCount() const;
    void setKeepWorkDays(bool keep);
    bool keepWorkDays() const;
    void setWorkDayCount(int count); // 1..100
    int workDayCount() const;
    // An empty folder shows the default folder.
    void setRecoveryFolder(const QString &folder);
    // Empty while the default folder is shown, so the setting stays empty.
    QString recoveryFolder() const;
    // The snapshot chosen with "Load Recovery...", empty when none.
    QString selectedRecoveryFile() const { return m_selectedRecoveryFile; }

private:
    QString startFolder() const;
    void chooseFolder();
    void loadRecovery();

    QCheckBox *m_enabledCheck = nullptr;
    QSpinBox *m_intervalSpin = nullptr;
    QSpinBox *m_recentCountSpin = nullptr;
    QSpinBox *m_workDayCountSpin = nullptr;
    ElidedLineEdit *m_folderEdit = nullptr;
    QCheckBox *m_keepWorkDaysCheck = nullptr;
    QString m_selectedRecoveryFile;
};
