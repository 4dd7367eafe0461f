/*
 * Declares a widget that is given its view model and keeps plain pointers to the child widgets it
 * has to reach again once they are built. Widgets needed for both partners sit in small structs or
 * two-element arrays. Pointers other than the view model start null, and flags beside them record
 * work that is put off: a pending fit, a rebuild of the kuja or planet rows, and a pause in card
 * changes.
 */
#pragma once

#include "Core/Time/DateTime.h"

#include <QList>
#include <QPointer>
#include <QWidget>

// Forward declarations are enough because the header only holds, takes and returns pointers. Code
// that calls into one of these objects must include the class's own header.
class QFrame;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;
class QScrollArea;
class QSplitter;
class QStackedLayout;
class QTabWidget;
class QVBoxLayout;

namespace nv::ui {

class Command;
class DualSudarshanaChakraControl;
class ElidedLabel;
class KutaFamilyCard;
class LeftTabWidget;
class MarriageWorkspaceViewModel;
class NatalChartControl;
class PersonDetailsWidget;

/// The marriage module's working area: both partners' cards and the kuta summary over the porondam
/// table and the kuja dosha comparison, with tabs for planets and dasa, the dual Sudarshana chakra and
/// the bhava analysis. Pure layout over "MarriageVm": every action is one of its commands.
class MarriageWorkspaceView : public QWidget {
    Q_OBJECT
public:
    explicit MarriageWorkspaceView(MarriageWorkspaceViewModel* viewModel, QWidget* parent = nullptr);

    [[nodiscard]] MarriageWorkspaceViewModel* viewModel() const { return m_vm; }
    [[nodiscard]] LeftTabWidget* tabs() const { return m_tabs; }
    [[nodiscard]] QTabWidget* subTabs() const { return m_subTabs; }
    [[nodiscard]] QSplitter* splitter() const { return m_splitter; }
    // The list is returned by value, so a caller's copy does not follow later changes, and its
    // plain pointers do not keep a card alive.
    [[nodiscard]] QList<KutaFamilyCard*> familyCards() const;

    /// "{0:0.#}%": at most one decimal, no trailing zero.
    [[nodiscard]] static QString percentText(double percentage);
    /// "{0} / 36".
    [[nodiscard]] static QString ashtakutaText(int value);
    /// "{0} ✓ · {1} – · {2} ✕".
    [[nodiscard]] static QString countsText(int good, int neutral, int bad);
    /// "{0:yyyy/MM/dd}": the slash is itself in every language.
    [[nodiscard]] static QString dasaDateText(const DateTime& date);

protected:
    // Qt calls this for objects that have this widget installed as their event filter, before they
    // handle the event themselves. Returning true stops the event there, so an event that is only
    // observed must not return true.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Copying this struct copies pointers, not widgets. buildPersonCard therefore takes it by
    // reference, so that what it stores lands in the caller's card.
    struct PersonCard {
        QFrame* panel = nullptr;
        ElidedLabel* name = nullptr;
        QRadioButton* chart = nullptr;
        QRadioButton* details = nullptr;
        QStackedLayout* layers = nullptr;
        NatalChartControl* chartControl = nullptr;
        PersonDetailsWidget* detailsWidget = nullptr;
    };
    struct PlanetsPanel {
        QLabel* name = nullptr;
        QVBoxLayout* planetSlot = nullptr;
        QVBoxLayout* dasaSlot = nullptr;
    };

    void buildMatchingTab();
    QFrame* buildPersonCard(bool girl, PersonCard& card);
    QFrame* buildSummary();
    /// How the upper row holds the two cards and the summary.
    enum class UpperRowShape { Row, PairOverSummary, Stacked };
    void placeUpperRow(UpperRowShape shape);
    void fitCharts();
    void scheduleFit();
    [[nodiscard]] int subTabsLeast(int width) const;
    QWidget* buildPorondamTab();
    QWidget* buildKujaTab();
    QWidget* buildPlanetsTab();
    QFrame* buildPlanetsPanel(PlanetsPanel& panel);
    QWidget* buildChakraTab();
    QWidget* buildBhavaTab();
    QRadioButton* mirrorRadio(const QString& key, Command* command, const QString& parameter);
    void relabelTabs();
    void applyTheme();
    [[nodiscard]] static QString localSheet();

    void showNames();
    void showLayers();
    void showHouses();
    void showResult();
    void showSummary();
    void showKuja();
    void buildKujaTable();
    void showPlanets();
    void buildPlanetRows();
    void buildPlanetRows(bool girl);
    void showFamilies();
    void showFilters();
    void beginCardChanges();
    void endCardChanges();

    // The one pointer without an initialiser, so the constructor has to set it. It is a raw
    // pointer: the view model must live as long as this view uses it.
    MarriageWorkspaceViewModel* m_vm;
    LeftTabWidget* m_tabs = nullptr;
    QTabWidget* m_subTabs = nullptr;
    QSplitter* m_splitter = nullptr;
    QScrollArea* m_matchingScroll = nullptr;
    QWidget* m_upperRow = nullptr;
    UpperRowShape m_upperShape = UpperRowShape::Row;
    bool m_fitPending = false;
    QScrollArea* m_summaryScroll = nullptr;
    QWidget* m_filterBar = nullptr;
    QWidget* m_summaryPanel = nullptr;
    QProgressBar* m_progress = nullptr;
    PersonCard m_girl;
    PersonCard m_boy;

    struct ScoreLabels {
        QLabel* value = nullptr;
        QLabel* counts = nullptr;
    };
    // Each element nulls its own pointers through the struct's initialisers; the plain pointer
    // arrays below need the empty braces for that.
    ScoreLabels m_visi[2];
    QLabel* m_dasa[2] = {};
    QLabel* m_ashta[2] = {};
    QLabel* m_summaryKuja = nullptr;
    QLabel* m_summaryVisha = nullptr;

    QRadioButton* m_traditionBoth = nullptr;
    QRadioButton* m_traditionSl = nullptr;
    QRadioButton* m_traditionIn = nullptr;
    QRadioButton* m_defaultsOnly = nullptr;
    QRadioButton* m_allVariants = nullptr;
    QLabel* m_countLine = nullptr;
    QWidget* m_familyContent = nullptr;
    // A single flag, not a depth count, so it cannot by itself record nested begin and end calls.
    bool m_cardsSuspended = false;
    QVBoxLayout* m_familyColumns[2] = {};
    QList<KutaFamilyCard*> m_cards;

    // The kuja sub-tab and the planets tab build their rows when they first show after a change.
    QWidget* m_kujaPage = nullptr;
    // Starts true so that the first show builds the rows even if no change came before it.
    bool m_kujaStale = true;
    QWidget* m_planetsPage = nullptr;
    // Kept apart from m_kujaStale because showing one page brings only that page up to date.
    bool m_planetsStale = true;
    ElidedLabel* m_kujaGirlName = nullptr;
    ElidedLabel* m_kujaBoyName = nullptr;
    QVBoxLayout* m_kujaTableSlot = nullptr;
    QWidget* m_kujaTable = nullptr;
    QLabel* m_kujaCompatibility = nullptr;
    QLabel* m_vishaLagna = nullptr;
    QLabel* m_vishaMoon = nullptr;
    QLabel* m_vishaCancellation = nullptr;
    QFrame* m_cancellationPanels[2] = {};
    QVBoxLayout* m_cancellationLines[2] = {};

    PlanetsPanel m_planets[2];
    DualSudarshanaChakraControl* m_chakra = nullptr;
    QPlainTextEdit* m_marriageNarrative = nullptr;
    QPlainTextEdit* m_childrenNarrative = nullptr;
};

} // namespace nv::ui
