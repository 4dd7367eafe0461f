#pragma once

#include "ViewModels/ViewModelBase.h"

#include <QString>

namespace nv::ui {

class Command;

/// The shared horoscope view model as far as the main window binds it: the birth summary, the dasa
/// system with its three choices, and the commands of the menu. The chart itself (intake, dasa rows,
/// copy and text report) arrives with the horoscope workspace; until then those commands cannot run.
class MainHoroscopeViewModel : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(QString birthName READ birthName NOTIFY birthChanged)
    Q_PROPERTY(QString birthDate READ birthDate NOTIFY birthChanged)
    Q_PROPERTY(QString birthTime READ birthTime NOTIFY birthChanged)
    Q_PROPERTY(QString birthPlace READ birthPlace NOTIFY birthChanged)
    Q_PROPERTY(bool isVimsottariDasa READ isVimsottariDasa NOTIFY dasaModeChanged)
    Q_PROPERTY(bool isYoginiDasa READ isYoginiDasa NOTIFY dasaModeChanged)
    Q_PROPERTY(bool isNaarayanaDasa READ isNaarayanaDasa NOTIFY dasaModeChanged)

public:
    /// The dasa systems, as the calculation contracts number them.
    enum class DasaMode { Vimsottari = 0, Yogini = 1, Naarayana = 2 };

    explicit MainHoroscopeViewModel(QObject* parent = nullptr);

    [[nodiscard]] QString birthName() const { return m_birthName; }
    [[nodiscard]] QString birthDate() const { return {}; }
    [[nodiscard]] QString birthTime() const { return {}; }
    [[nodiscard]] QString birthPlace() const { return {}; }

    [[nodiscard]] DasaMode dasaMode() const { return m_dasaMode; }
    void setDasaMode(DasaMode mode);
    [[nodiscard]] bool isVimsottariDasa() const { return m_dasaMode == DasaMode::Vimsottari; }
    [[nodiscard]] bool isYoginiDasa() const { return m_dasaMode == DasaMode::Yogini; }
    [[nodiscard]] bool isNaarayanaDasa() const { return m_dasaMode == DasaMode::Naarayana; }

    Command* selectVimsottariDasaCommand() const { return m_selectVimsottari; }
    Command* selectYoginiDasaCommand() const { return m_selectYogini; }
    Command* selectNaarayanaDasaCommand() const { return m_selectNaarayana; }
    Command* copyChartToClipboardCommand() const { return m_copyChart; }
    Command* printTextCommand() const { return m_printText; }
    Command* showAstronomyInformationCommand() const { return m_showAstronomy; }
    Command* showAspectsCommand() const { return m_showAspects; }

signals:
    void birthChanged();
    void dasaModeChanged();

private:
    QString m_birthName;
    DasaMode m_dasaMode = DasaMode::Vimsottari;
    Command* m_selectVimsottari;
    Command* m_selectYogini;
    Command* m_selectNaarayana;
    Command* m_copyChart;
    Command* m_printText;
    Command* m_showAstronomy;
    Command* m_showAspects;
};

} // namespace nv::ui
