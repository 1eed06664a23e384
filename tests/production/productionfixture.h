/*
 * Builds a small screenplay in memory and fills its production data, all from the constructor, so
 * a test can use the members at once. The script goes into the editor first; its blocks are then
 * read back for scene ids and characters, the script is locked, and the scenes are numbered. Items
 * and tags follow, since they need the department and scene ids found before.
 */
#pragma once

#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"
#include "production/productiondata.h"
#include "support/scriptfixture.h"

#include <QList>

// A locked production to open the manager on: four scenes numbered 1 to 4
// (the third heading has no prefix but a number), characters in the
// catalogue, departments, items with tags in scenes, and people.
struct ProductionFixture
{
    // Declared before the editor, so it is destroyed after it; the editor is given a pointer to
    // it.
    ScreenplayDocument document;
    ScreenplayEditor editor;
    QList<int> sceneIds;
    int propsId = 0;
    int wardrobeId = 0;
    int castId = 4;
    int gunId = 0;
    int hatId = 0;
    int markupId = 0;

    ProductionData &data() { return *document.productionData(); }

    // Exact match, case included; the first department with the name wins, and -1 means there is
    // none.
    int departmentId(const QString &name)
    {
        for (const auto &department : data().departments()) {
            if (department.name == name)
                return department.id;
        }
        return -1;
    }

    // The text is passed apart from the item id, so a tag can spell its item differently.
    int tag(int sceneId, const QString &text, const QList<int> &departments, int itemId)
    {
        ProductionData::ProductionTag tag;
        tag.sceneBlockId = sceneId;
        tag.text = text;
        tag.departmentIds = departments;
        tag.itemId = itemId;
        return data().addTag(tag);
    }

    int item(const QString &name, const QList<int> &departments)
    {
        ProductionData::ProductionItem item;
        item.name = name;
        item.departmentIds = departments;
        return data().addItem(item);
    }

    explicit ProductionFixture(bool withTags = true)
    {
        ScriptFixture script;
        script.heading(QStringLiteral("INT. HOUSE - DAY"))
            .action(2)
            .cue(QStringLiteral("ANNA"))
            .dialogue(1)
            .cue(QStringLiteral("Zoë & <b>Bob</b>"))
            .dialogue(1)
            .heading(QStringLiteral("EXT. GARDEN - NIGHT"))
            .action(3)
            .cue(QStringLiteral("ANNA (V.O.)"))
            .dialogue(1)
            .heading(QStringLiteral("LATER"))
            .action(1)
            .heading(QStringLiteral("INT. <i>ATTIC</i> & STAIRS - DAY"))
            .action(2);
        editor.setDocument(&document);
        editor.setScreenplayBlocks(script.blocks(), script.dualDialogues());
        for (const ScreenplayBlock &block : editor.screenplayBlocks()) {
            if (block.type() == SceneHeading)
                sceneIds.append(block.blockId());
            if (block.type() == Character)
                document.addCharacter(AnalyticsScript::cueName(block.text()));
        }
        document.setScriptLocked(true);
        data().assignSceneNumbers(sceneIds);
        propsId = departmentId(QStringLiteral("Props"));
        wardrobeId = departmentId(QStringLiteral("Costume / Wardrobe"));
        // Without tags the item ids stay 0, while the scene and department ids are already set.
        if (!withTags)
            return;
        gunId = item(QStringLiteral("Gun"), {propsId});
        hatId = item(QStringLiteral("hat"), {propsId, wardrobeId});
        markupId = item(QStringLiteral("<b>Bold</b> & Co"), {propsId});
        data().setItemNotes(gunId, QStringLiteral("Blank-firing only."));
        tag(sceneIds.at(0), QStringLiteral("Gun"), {propsId}, gunId);
        tag(sceneIds.at(0), QStringLiteral("hat"), {propsId, wardrobeId}, hatId);
        // Same item as in the first scene under another spelling, with outer spaces and a small
        // letter.
        tag(sceneIds.at(1), QStringLiteral(" gun "), {propsId}, gunId);
        tag(sceneIds.at(3), QStringLiteral("<b>Bold</b> & Co"), {propsId}, markupId);
        // This name has no cue in the script; its item is created within the call and the id is
        // not kept.
        tag(sceneIds.at(1), QStringLiteral("Mrs. Écrin"), {castId},
            item(QStringLiteral("Mrs. Écrin"), {castId}));
        data().setSceneItemNote(sceneIds.at(0), gunId, QStringLiteral("Loaded\n<script>x</script>"));
    }
};
