#pragma once

#include "production/productiondata.h"

#include <QString>
#include <QStringList>

// The scene production report as rich text: a title line, the scene's
// characters and, department by department, the tagged items with their
// notes and field values. Every text of the user's is escaped.
namespace SceneReport {

struct Scene
{
    int sceneBlockId = 0;
    bool listed = false; // the scene is in the script's scene list
    QString sceneNumber;
    QString heading;
    QString pageLabel;
    QString lengthText; // "1 3/8"; empty when it has none
    QStringList characters;
};

// The report of the scene under a department filter (-1: every department).
QString build(const ProductionData &data, const Scene &scene, int departmentFilter);
// The title line's text: its parts joined by " &nbsp;|&nbsp; ", escaped.
QString titleText(const Scene &scene);

} // namespace SceneReport
