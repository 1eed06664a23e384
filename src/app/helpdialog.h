#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// The program's built-in help: 23 fixed pages, browsed in order with
// "◀ Previous" and "Next ▶". The Help menu opens it at one page.
//
// The dialog is in helpdialog.cpp, the page texts in helpdialogpages.cpp.
class HelpDialog : public QDialog
{
    Q_OBJECT

public:
    enum class HelpPage {
        OverviewPage = 0,
        SmartPalettePage,
        CharacterManagementPage,
        AutoCapGhostTextPage,
        SmartPunctuationPage,
        SemanticSelectionsPage,
        DualDialoguePage,
        BeatRailPage,
        BeatBoardPage,
        AltRailPage,
        ReportsPage,
        KeyboardShortcutsPage,
        AnalyticsOverviewPage,
        CharacterAnalyticsPage,
        LocationAnalyticsPage,
        ActAnalyticsPage,
        BeatAnalyticsPage,
        ProductionOverviewPage,
        LockingScreenplayPage,
        RevisionsPage,
        ProductionTaggingPage,
        ProductionManagerPage,
        AdvancedProductionEditsPage,
    };
    static constexpr int kLastPage = int(HelpPage::AdvancedProductionEditsPage);

    explicit HelpDialog(QWidget *parent);
    ~HelpDialog() override;

    void showPage(HelpPage page);
    void showOverview();
    void showNextPage();
    void showPreviousPage();

    HelpPage currentPage() const { return m_currentPage; }

    // A page's window title and rich-text body; empty for a value that
    // names no page.
    static QString pageTitle(HelpPage page);
    static QString pageBody(HelpPage page);

private:
    void updateNavigation();

    QLabel *m_contentLabel = nullptr;
    HelpPage m_currentPage = HelpPage::OverviewPage;
    QPushButton *m_previousButton = nullptr;
    QPushButton *m_nextButton = nullptr;
};
