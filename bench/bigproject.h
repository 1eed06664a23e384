#pragma once

#include "files/projectfilecontent.h"
#include "production/productiondata.h"

#include <QString>

// The size of a production at the height of its shoot.
struct BigProjectSize
{
    int pages = 212;
    int items = 5000;       // tagged production items
    int fieldValues = 30000; // custom field values over those items
    int crew = 500;
    int revisions = 200;    // locked page revisions, in eight releases
    int beats = 2000;
    int alts = 500;
};

// Makes a whole project of that size for measurement: a locked script of the
// usual mix with a cast of sixty, production scene numbers, tagged items in
// every department with custom field values, crew and cast, page revisions
// in coloured releases, beats on the rail and on the board, and ALTs, some
// in the script and some parked. Every id is unique in its kind and every
// tag's occurrence lies in its scene's text. The same seed gives the same
// project.
class BigProjectGenerator
{
public:
    explicit BigProjectGenerator(quint32 seed = 20260315) : m_state(seed) {}

    // The project's records, and its production data (given fresh).
    void build(const BigProjectSize &size, ProjectFileContent &content, ProductionData &production);
    // The project written as a project file; false, with the reason, when
    // it cannot be written.
    bool write(const QString &path, const BigProjectSize &size = BigProjectSize(),
               QString *errorString = nullptr);

private:
    struct Scene
    {
        int headingIndex = 0; // in the block list
        int endIndex = 0;     // one past its last block
    };

    quint32 next();
    int range(int low, int high) { return low + int(next() % quint32(high - low + 1)); }
    QString personName();

    void buildScript(const BigProjectSize &size, ProjectFileContent &content);
    void buildRevisions(const BigProjectSize &size, ProjectFileContent &content);
    void buildBeats(const BigProjectSize &size, ProjectFileContent &content);
    void buildAlts(const BigProjectSize &size, ProjectFileContent &content);
    void buildProduction(const BigProjectSize &size, const ProjectFileContent &content,
                         ProductionData &production);
    void buildItems(const BigProjectSize &size, const ProjectFileContent &content,
                    ProductionData &production);
    void buildCrew(const BigProjectSize &size, ProductionData &production);

    quint32 m_state;
    int m_nextBlockId = 1;
    QList<Scene> m_scenes;
    QList<int> m_pageFirstBlock; // the index of each page's first block
};
