#pragma once

#include "model/screenplayeditor.h"

#include <QDialog>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>

class QComboBox;
class QPushButton;
class ReportRowButton;
class ReportTextView;
class QVBoxLayout;
class ScreenplayDocument;

// "Character Analytics": the character report (Overview) or the page of one
// character in the left pane; the character's notes or the scenes of a
// drill-down in the right (context) pane. Created once by the main window
// and kept; it draws and handles its own resize grip.
//
// interactiveanalytics.cpp: the window, selector, Overview and grip;
// interactiveanalyticsdetails.cpp: the character page, notes and drill-down.
class InteractiveAnalytics : public QDialog
{
    Q_OBJECT

public:
    explicit InteractiveAnalytics(ScreenplayEditor *editor, QWidget *parent = nullptr);

    void setDocument(ScreenplayDocument *document) { m_document = document; }
    // Reloads the names and shows a freshly built Overview.
    void refreshOverview();

    void buildCharacterAnalytics();
    void populateCharacterSelector();
    void handleCharacterSelectionChanged(const QString &text);
    void rebuildCharacterOverview();
    void clearAnalyticsContent();
    void clearContextContent();
    bool overResizeGrip(const QPoint &point) const;

    void buildSelectedCharacter(const QString &name);
    void showCharacterDetails(const QString &name);
    void handleCharacterLocationSelected(const QString &name, const QString &location);
    void handleCharacterConversationSelected(const QString &name, const QString &otherName);
    void showCurrentCharacterScene();

Q_SIGNALS:
    void screenplayFocusRequested();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Runs the work behind the small "Populating Character Data..." box.
    void behindWaitBox(const std::function<void()> &work);
    void setSortByWeight(bool byWeight);
    void startDrillDown(const QString &name, const QString &title,
                        const std::function<bool(const ScreenplayEditor::CharacterSceneUsage &)> &keep);
    QWidget *speechUnit(const ScreenplayEditor::CharacterDialogueContext &context, QWidget *parent);
    ReportRowButton *speakerButton(const QString &text, QWidget *parent);

    bool m_resizing = false;
    QSize m_resizeStartSize;
    QPoint m_resizeStartPos;
    ScreenplayEditor *m_editor = nullptr;
    ScreenplayDocument *m_document = nullptr;
    QVBoxLayout *m_leftLayout = nullptr;
    QComboBox *m_characterSelector = nullptr;
    QPushButton *m_weightButton = nullptr;
    QPushButton *m_alphaButton = nullptr;
    QList<QString> m_characterNames;
    bool m_sortByWeight = true;
    QWidget *m_analyticsContent = nullptr;
    QWidget *m_leftPane = nullptr;
    QWidget *m_contextPane = nullptr;
    ReportTextView *m_overviewView = nullptr;
    QString m_overviewReport;
    QString m_contextTitle;
    QList<ScreenplayEditor::CharacterSceneUsage> m_contextScenes;
    int m_contextSceneIndex = -1;
    QVBoxLayout *m_contextLayout = nullptr;
};
