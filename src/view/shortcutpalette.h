#pragma once

#include "model/screenplayblock.h"

#include "view/framelessdragresize.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <functional>

class PaletteButton;
class QDialog;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;
class ScreenplayDocument;
class ScreenplayEditor;
class TutorialPopup;

// The Smart Palette: a floating panel over the main window with one-click
// screenplay elements. Four permanent buttons sit on top; below them the
// dynamic buttons follow the element type under the editor's caret. The
// palette edits no script text itself: every press becomes a signal that the
// main window connects to the editor's block commands. Only the catalogue
// menus of the name and location buttons change the document directly.
class ShortcutPalette : public QWidget
{
    Q_OBJECT

public:
    enum PaletteMode {
        NoMode = 0,
        ActionMode = 1,
        SceneMode = 2,
        CharacterMode = 3,
        DialogueMode = 4,
        TransitionMode = 5
    };

    explicit ShortcutPalette(QWidget *parent);
    ~ShortcutPalette() override;

    void setDocument(ScreenplayDocument *document) { m_document = document; }
    void setScreenplayEditor(ScreenplayEditor *editor) { m_screenplayEditor = editor; }
    void setTutorialPromptsEnabled(bool enabled);
    void setLocationColumnCount(int columns);

    QStringList visibleCharacterNames() const;
    QStringList visibleLocationNames() const;

    void showCharacterManagementMenu(const QString &name, const QPoint &globalPos);
    void showLocationManagementMenu(const QString &name, const QPoint &globalPos);

    bool overResizeGrip(const QPoint &point) const;

    // State for the main window's settings and for inspection.
    PaletteMode mode() const { return m_mode; }
    const QList<QWidget *> &dynamicWidgets() const { return m_dynamicWidgets; }
    QStringList dynamicButtonTexts() const;
    QPushButton *actionButton() const { return m_actionButton; }
    QPushButton *sceneButton() const { return m_sceneButton; }
    QPushButton *characterButton() const { return m_characterButton; }
    QPushButton *transitionButton() const { return m_transitionButton; }
    QPushButton *locationColumnToggle() const { return m_locationColumnToggle; }
    QPushButton *characterColumnToggle() const { return m_characterColumnToggle; }
    QWidget *locationSeparator() const { return m_locationSeparator; }
    QWidget *characterSeparator() const { return m_characterSeparator; }
    TutorialPopup *tutorialPopup() const { return m_tutorialPopup; }
    QTimer *tutorialTimer() const { return m_tutorialTimer; }
    int locationColumnCount() const { return m_locationColumnCount; }
    int characterColumnCount() const { return m_characterColumnCount; }
    int locationScrollOffset() const { return m_locationScrollOffset; }
    int locationScrollMaximum() const { return m_locationScrollMaximum; }
    int characterScrollOffset() const { return m_characterScrollOffset; }
    int characterScrollMaximum() const { return m_characterScrollMaximum; }
    QString selectedPrefix() const { return m_selectedPrefix; }
    QString selectedLocation() const { return m_selectedLocation; }
    QString selectedTime() const { return m_selectedTime; }

public Q_SLOTS:
    void setShortcutContext(ScreenplayBlockType blockType, bool blockHasText);
    void showSceneMode();
    void showSceneDetailsMode();
    void showTransitionMode();
    void showCharacterMode();
    void showDialogueMode();

Q_SIGNALS:
    void insertActionRequested();
    void insertCharacterRequested();
    void sceneSlugRequested();
    void commitSceneHeadingRequested(QString prefix, QString location, QString time);
    void replaceTransitionRequested(QString transition);
    void transitionCustomRequested();
    void replaceCharacterRequested(QString character);
    void replaceCharacterSuffixRequested(QString suffix);
    void removeCharacterSuffixRequested();
    void insertParentheticalRequested();
    void geometryChanged(QRect geometry);
    void locationColumnCountChanged(int columns);
    void characterColumnCountChanged(int columns);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Counts the dynamic-button handlers on the stack, so that buttons
    // removed by a rebuild inside one are deleted only after it returns.
    class DeliveryGuard
    {
    public:
        explicit DeliveryGuard(ShortcutPalette *palette);
        ~DeliveryGuard();
        DeliveryGuard(const DeliveryGuard &) = delete;
        DeliveryGuard &operator=(const DeliveryGuard &) = delete;

    private:
        QPointer<ShortcutPalette> m_palette;
    };

    // ---- construction and the permanent buttons (shortcutpalette.cpp)
    QPushButton *createPermanentButton(const QString &text);
    void layoutPermanentButtons();
    void handleActionClicked();
    void showTutorialPrompt(QPushButton *button);
    static void applySecondaryButtonStyle(QPushButton *button);
    static void applyDynamicButtonStyle(QPushButton *button);

    // ---- modes and dynamic buttons (shortcutpalettemodes.cpp)
    PaletteButton *createDynamicButton(const QString &text);
    // A button's text as given, whatever its label needs for showing it.
    static QString dynamicButtonText(const QObject *button);
    void clearDynamicWidgets();
    void releaseRetiredWidgets();
    void layoutSceneMode();
    void layoutTransitionMode();
    void layoutCharacterMode();
    void layoutScrolledList(int first, int y0, int columns, int &offset, int &maximum);
    void handleDynamicButtonClicked();
    void handleDynamicButtonDoubleClicked();
    void handleDynamicButtonRightClicked(QPoint globalPos);
    void handleDynamicButtonPressed();
    void pickSceneText(const QString &text);
    void clearSceneHeadingSelection();
    void toggleLocationColumns();
    void toggleCharacterColumns();
    void rebuildCharacterMode();
    void rebuildSceneMode();

    // ---- catalogue menus and dialogs (shortcutpalettemenus.cpp)
    void showCharacterShortcutMenu(const QString &name, const QPoint &globalPos);
    void showSceneShortcutMenu(const QString &name, const QPoint &globalPos);
    void showCharacterDetailsDialog(const QString &name);
    void showLocationDetailsDialog(const QString &name);
    void runDetailsDialog(QDialog &dialog, QVBoxLayout *layout, const QPlainTextEdit *notes,
                          const std::function<QString *()> &entryNotes);
    void renameCharacterEntry(const QString &name);
    void deleteCharacterEntry(const QString &name);
    void showHiddenEntriesDialog(bool characters);
    void noteCatalogueChange();

    QTimer *m_tutorialTimer = nullptr;
    TutorialPopup *m_tutorialPopup = nullptr;
    QWidget *m_resizeBadge = nullptr;
    QWidget *m_locationSeparator = nullptr;
    QPushButton *m_locationColumnToggle = nullptr;
    int m_locationColumnCount = 2;
    int m_locationScrollOffset = 0;
    int m_locationScrollMaximum = 0;
    int m_characterColumnCount = 2;
    QPushButton *m_characterColumnToggle = nullptr;
    QWidget *m_characterSeparator = nullptr;
    int m_characterScrollOffset = 0;
    int m_characterScrollMaximum = 0;
    bool m_tutorialPromptsEnabled = true;
    PaletteMode m_mode = NoMode;
    ScreenplayDocument *m_document = nullptr;
    ScreenplayEditor *m_screenplayEditor = nullptr;
    QString m_selectedPrefix;
    QString m_selectedTime;
    QString m_selectedLocation;
    FramelessDragResize m_dragResize{QSize(180, 120)};
    QPushButton *m_actionButton = nullptr;
    QPushButton *m_sceneButton = nullptr;
    QPushButton *m_characterButton = nullptr;
    QPushButton *m_transitionButton = nullptr;
    QList<QWidget *> m_dynamicWidgets;
    bool m_blockHasText = false;

    // Whether the character mode on show was built with the suffix row: the
    // layout follows what was built, not the latest context flag.
    bool m_suffixRowBuilt = false;
    // Removed buttons waiting for deletion, and the handler depth.
    QList<QPointer<QWidget>> m_retiredWidgets;
    int m_deliveryDepth = 0;
    // The button whose double click just committed: its trailing click is
    // not a new pick.
    QPointer<QObject> m_suppressedClickSource;
};
