#pragma once

#include "Services/Localization/UiPreferencesStore.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QTabWidget;

namespace nv::ui {

class HoroscopeSettingsViewModel;

/// The modal window in which every horoscope setting is edited: eight tabs over one working copy, a
/// theme choice that restyles the program at once, and a footer whose Apply saves and recalculates.
///
/// Escape and the window frame close it without Apply or Cancel: nothing is saved, and a theme picked
/// live stays for the rest of the run. A failure to save keeps the window open with the error shown.
class HoroscopeSettingsWindow : public QDialog {
    Q_OBJECT
public:
    explicit HoroscopeSettingsWindow(QWidget* parent = nullptr);
    ~HoroscopeSettingsWindow() override;

    [[nodiscard]] HoroscopeSettingsViewModel* viewModel() const { return m_viewModel; }
    [[nodiscard]] QTabWidget* tabs() const { return m_tabs; }
    /// The file type both pickers offer, in the current language: "Horoscope settings (*.json)".
    [[nodiscard]] static QString settingsJsonFileType();

    /// The offset grid is enabled for the custom method only; the sign row hides for methods where a
    /// sign relative to Lahiri means nothing. Stored values are never touched.
    static void refreshAyanamsaEditorState(const QComboBox* methodBox, QLabel* signLabel, QComboBox* signBox,
                                           QWidget* offsetGrid);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct TabPage {
        const char* headerKey;
        std::function<QWidget*(HoroscopeSettingsWindow&)> build;
        /// Built when the user first opens the tab rather than with the window, which then opens faster.
        /// It still shows the working copy and the lists the window opened with.
        bool builtWhenFirstShown = false;
    };
    /// The tabs in their order. A tab is one row here and a class of its own.
    static QList<TabPage> tabPages();

    void buildLayout();
    /// Widens the window, within the screen, until the page in front shows its lists' rows and its boxes'
    /// texts whole: the size the window opens at leaves Sinhala and larger text cut.
    void widenForPage();
    [[nodiscard]] QWidget* buildAppearanceTab();
    [[nodiscard]] QWidget* buildFooter();
    void refreshStandardAyanamsa();
    void refreshKpAyanamsa();
    void initThemeComboBox();
    void themeSelected(int index);
    void showError(const QString& message);

    void importClick();
    void exportClick();
    void cancelClick();
    void applyClick();

    UiPreferencesStore m_preferences;
    QString m_restoreThemeId;
    bool m_opened = false;
    bool m_handleThemeChanges = false;
    HoroscopeSettingsViewModel* m_viewModel = nullptr;
    QTabWidget* m_tabs = nullptr;
    QComboBox* m_themeComboBox = nullptr;

    QComboBox* m_standardMethodComboBox = nullptr;
    QLabel* m_standardSignLabel = nullptr;
    QComboBox* m_standardSignComboBox = nullptr;
    QWidget* m_standardCustomOffsetGrid = nullptr;
    QComboBox* m_kpMethodComboBox = nullptr;
    QLabel* m_kpSignLabel = nullptr;
    QComboBox* m_kpSignComboBox = nullptr;
    QWidget* m_kpCustomOffsetGrid = nullptr;
};

} // namespace nv::ui
