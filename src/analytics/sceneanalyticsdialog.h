#pragma once

#include "analytics/scenelists.h"

#include <QDialog>

class QScrollArea;
class QVBoxLayout;
class ScreenplayDocument;
class ScreenplayEditor;

// The "Scene Navigator": one card per scene with its number, page and
// heading; a click asks for that scene. The list is built when the window
// opens and does not follow later edits.
class SceneAnalyticsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SceneAnalyticsDialog(ScreenplayEditor *editor, QWidget *parent = nullptr);

    void setDocument(ScreenplayDocument *document) { m_document = document; }
    void buildInterface();
    void rebuildSceneList();

Q_SIGNALS:
    void sceneRequested(int sceneHeadingBlockId);

private:
    // A running number of 0 or less shows the scene's production number.
    QWidget *sceneCard(const SceneLists::Scene &scene, int runningNumber);

    ScreenplayEditor *m_editor = nullptr;
    ScreenplayDocument *m_document = nullptr;
    QWidget *m_sceneListWidget = nullptr;
    QVBoxLayout *m_sceneListLayout = nullptr;
    QScrollArea *m_scrollArea = nullptr;
};
