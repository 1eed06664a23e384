#pragma once

#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"
#include "support/scriptfixture.h"

#include <QList>
#include <QStringList>

// An editor with a document and a script built by ScriptFixture, with the
// page lookups the analytics tests check their figures against.
struct AnalyticsFixture
{
    AnalyticsFixture() { editor.setDocument(&document); }

    void load() { editor.setScreenplayBlocks(script.blocks(), script.dualDialogues()); }

    int lastId() const { return script.nextId() - 1; }

    // The first layout item of the block with that id, or null.
    const LayoutItem *firstItem(int blockId) const
    {
        const QList<ScreenplayBlock> &blocks = editor.screenplayBlocks();
        for (const LayoutItem &item : editor.layoutItems()) {
            if (blocks.at(item.blockIndex).blockId() == blockId)
                return &item;
        }
        return nullptr;
    }

    int pageOf(int blockId) const
    {
        const LayoutItem *item = firstItem(blockId);
        return item ? item->page + 1 : -1;
    }

    // Adds one-line actions until a heading added next starts the given
    // 1-based page.
    void fillToPage(int page)
    {
        for (;;) {
            ScriptFixture probe = script;
            probe.heading();
            editor.setScreenplayBlocks(probe.blocks(), probe.dualDialogues());
            if (pageOf(probe.nextId() - 1) >= page)
                break;
            script.action(1);
        }
    }

    ScreenplayDocument document;
    ScreenplayEditor editor;
    ScriptFixture script;
};

// "NAME=count" for each usage, in order.
template <typename Usages>
QStringList usageTexts(const Usages &usages)
{
    QStringList texts;
    for (const auto &usage : usages)
        texts.append(usage.name + QLatin1Char('=') + QString::number(usage.count));
    return texts;
}
