#pragma once

#include <QObject>

class DepartmentsTab;
class ProductionManager;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// One department's page on the DEPARTMENTS tab: its name in its colour
// (a click recolours it), a way back to the table, and the SCENES, ITEMS and
// CREW sections, one at a time. Everything but the colour is read-only.
class DepartmentDetail : public QObject
{
    Q_OBJECT

public:
    enum Section { ScenesSection, ItemsSection, CrewSection };

    DepartmentDetail(ProductionManager *window, DepartmentsTab *tab);

    // Builds the page of that department into the tab's emptied rows layout
    // and shows the section (a new page starts with SCENES).
    void rebuild(int departmentId, Section section = ScenesSection);
    // The section shown last.
    Section shownSection() const { return m_shownSection; }

private:
    struct Page
    {
        int departmentId = 0;
        QScrollArea *strip = nullptr; // the column names, following the rows sideways
        QVBoxLayout *stripLayout = nullptr;
        QScrollArea *rows = nullptr;
        QWidget *content = nullptr;
        QVBoxLayout *contentLayout = nullptr;
    };

    void showScenes(const Page &page);
    void showItems(const Page &page);
    void showCrew(const Page &page);
    void startSection(const Page &page, bool showStrip);
    static void fitStrip(const Page &page, QWidget *header);
    void goBack();

    ProductionManager *m_window = nullptr;
    DepartmentsTab *m_tab = nullptr;
    Section m_shownSection = ScenesSection;
};
