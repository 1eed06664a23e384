#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class ScreenplayDocument;
class ScreenplayEditor;

// "Location Analytics": the location report, or one location's scenes as
// rows tinted by how many characters speak in them; a row click asks for
// the scene. "Details" edits the location's notes, saved with the project.
class LocationAnalyticsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LocationAnalyticsDialog(ScreenplayEditor *editor, QWidget *parent = nullptr);

    void setDocument(ScreenplayDocument *document) { m_document = document; }
    void buildInterface();
    void populateLocationSelector();
    void rebuildSceneList();
    void loadSelectedLocationDetails();
    void setDetailsExpanded(bool expanded);
    void updateDetailsSaveState(bool enabled);

Q_SIGNALS:
    void sceneRequested(int sceneHeadingBlockId);

private:
    void buildOverview();
    void buildLocationPage(const QString &location);
    void saveNotes();
    void setSortByWeight(bool byWeight);
    QStringList orderedLocationNames() const;

    ScreenplayEditor *m_editor = nullptr;
    ScreenplayDocument *m_document = nullptr;
    QComboBox *m_locationSelector = nullptr;
    QPushButton *m_weightButton = nullptr;
    QPushButton *m_alphabeticalButton = nullptr;
    QPushButton *m_detailsButton = nullptr;
    QWidget *m_detailsPanel = nullptr;
    QPlainTextEdit *m_notesEdit = nullptr;
    QPushButton *m_saveButton = nullptr;
    bool m_detailsExpanded = false;
    QWidget *m_sceneListContainer = nullptr;
    QVBoxLayout *m_sceneListLayout = nullptr;
    QStringList m_locationNames;
    bool m_sortByWeight = true;
};
