#pragma once

#include <QList>
#include <QStringList>

#include <functional>

class QMessageBox;
class QWidget;
class ScreenplayEditor;

// The check before printing or exporting: finds the script's empty blocks,
// asks whether to review them (in a plain or, by choice, a joking voice that
// sharpens with every review), and steps the writer through them with
// Previous, Next, Remove, Remove All and Done. The page view runs it; its
// answer decides whether the output goes on.
class EmptyBlockReview
{
public:
    // The two settings behind the question box. The main window provides
    // them; the defaults read and write the application settings. A review
    // without them (no main window) prints nothing.
    struct Settings
    {
        std::function<bool()> colorfulFormattingWarnings;
        std::function<void(bool)> setColorfulFormattingWarnings;
        std::function<int()> formattingWarningOffenseCount;
        std::function<void(int)> setFormattingWarningOffenseCount;

        static Settings fromApplicationSettings();
        bool isComplete() const;
    };

    EmptyBlockReview(ScreenplayEditor *editor, QWidget *parent,
                     Settings settings = Settings::fromApplicationSettings());

    // Called after the caret moves to the block under review, so the view
    // can bring it into sight.
    void setScrollToCursor(std::function<void()> scroll) { m_scrollToCursor = std::move(scroll); }
    // Picks the joking text from the 28 random ones; bounded(n) by default.
    void setRandomIndex(std::function<int(int)> randomIndex)
    {
        m_randomIndex = std::move(randomIndex);
    }

    // True: go on printing or exporting. False: stop.
    bool run();

    // The whole review in one call, as the page view runs it before output.
    static bool reviewBeforePrint(ScreenplayEditor *editor, QWidget *parent,
                                  std::function<void()> scrollToCursor,
                                  Settings settings = Settings::fromApplicationSettings());

    // The empty blocks the review offers, in document order: never a dual
    // dialogue, and never the script's last remaining block.
    QList<int> reviewableBlockIds() const;

    static const QStringList &randomTexts();
    // The question's text and informative text for a review with that
    // offense count (already raised for this review).
    static void questionTexts(bool colorful, int count, int randomIndex, QString &text,
                              QString &informativeText);

private:
    enum Answer { Cancelled, PrintAnyway, Review };

    Answer ask();
    bool review();
    void showAllRemoved();
    void startTimedTexts(QMessageBox &box);

    ScreenplayEditor *m_editor = nullptr;
    QWidget *m_parent = nullptr;
    Settings m_settings;
    std::function<void()> m_scrollToCursor;
    std::function<int(int)> m_randomIndex;
};
