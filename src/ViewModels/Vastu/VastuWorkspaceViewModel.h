#pragma once

#include "Models/Vastu/EkadasaVargaResult.h"
#include "Services/Calculation/Api/VastuRequest.h"
#include "ViewModels/Kit/LatestRun.h"
#include "ViewModels/ViewModelBase.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <optional>

namespace nv::ui {

class Command;

/// The Vastu module: the four inputs of an ekadasa varga reading (vadu riyana, floor area and unit, the
/// owner's nakshatra) and the server's last reading. Every change of an input asks for the reading again;
/// only the reply to the latest request is applied. One per main window (the resource "VastuVm").
class VastuWorkspaceViewModel : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(int vaduRiyanaTypeIndex READ vaduRiyanaTypeIndex WRITE setVaduRiyanaTypeIndex NOTIFY
                   vaduRiyanaTypeIndexChanged)
    Q_PROPERTY(bool isCustomVaduRiyana READ isCustomVaduRiyana NOTIFY vaduRiyanaTypeIndexChanged)
    Q_PROPERTY(double vaduRiyanaInches READ vaduRiyanaInches WRITE setVaduRiyanaInches NOTIFY
                   vaduRiyanaInchesChanged)
    Q_PROPERTY(double floorAreaInput READ floorAreaInput WRITE setFloorAreaInput NOTIFY floorAreaInputChanged)
    Q_PROPERTY(int areaUnitIndex READ areaUnitIndex WRITE setAreaUnitIndex NOTIFY areaUnitIndexChanged)
    Q_PROPERTY(QStringList nakshatraNames READ nakshatraNames NOTIFY nakshatraNamesChanged)
    Q_PROPERTY(int ownerNakshatraIndex READ ownerNakshatraIndex WRITE setOwnerNakshatraIndex NOTIFY
                   ownerNakshatraIndexChanged)

public:
    /// Fills the nakshatra names, asks for the first reading and follows language switches.
    explicit VastuWorkspaceViewModel(QObject* parent = nullptr);

    [[nodiscard]] int vaduRiyanaTypeIndex() const { return m_vaduRiyanaTypeIndex; }
    void setVaduRiyanaTypeIndex(int value);
    [[nodiscard]] bool isCustomVaduRiyana() const { return m_vaduRiyanaTypeIndex == 2; }
    [[nodiscard]] double vaduRiyanaInches() const { return m_vaduRiyanaInches; }
    void setVaduRiyanaInches(double value);
    [[nodiscard]] double floorAreaInput() const { return m_floorAreaInput; }
    void setFloorAreaInput(double value);
    [[nodiscard]] int areaUnitIndex() const { return m_areaUnitIndex; }
    void setAreaUnitIndex(int value);
    [[nodiscard]] const QStringList& nakshatraNames() const { return m_nakshatraNames; }
    [[nodiscard]] int ownerNakshatraIndex() const { return m_ownerNakshatraIndex; }
    void setOwnerNakshatraIndex(int value);
    [[nodiscard]] const std::optional<EkadasaVargaResult>& result() const { return m_result; }

    Command* recalculateCommand();
    Command* syncNakshatraFromActiveChartCommand();

    /// The request of the inputs as they stand: the unit clamped to 0..2, the nakshatra to 1..27.
    [[nodiscard]] VastuRequest buildRequest() const;
    /// Asks for the reading of the inputs as they stand, cancelling the request before.
    void recalculate();
    /// Takes the owner's nakshatra from the Moon of the horoscope module's current chart, if any.
    void syncNakshatraFromActiveChart();
    /// The zero-based nakshatra of a longitude in degrees, any longitude reduced to 0..360 first.
    [[nodiscard]] static int nakshatraIndexOf(double longitude);
    /// "01. Ashwini" to "27. Revati" in the current language.
    void rebuildNakshatraNames();

signals:
    void vaduRiyanaTypeIndexChanged();
    void vaduRiyanaInchesChanged();
    void floorAreaInputChanged();
    void areaUnitIndexChanged();
    void nakshatraNamesChanged();
    void ownerNakshatraIndexChanged();
    void resultChanged();

private:
    bool setDouble(double& field, double value, const char* name, void (VastuWorkspaceViewModel::*notify)());
    void onVaduRiyanaTypeIndexChanged(int value);
    void setResult(EkadasaVargaResult result);

    int m_vaduRiyanaTypeIndex = 0;
    double m_vaduRiyanaInches = 31.0;
    double m_floorAreaInput = 1200.0;
    int m_areaUnitIndex = 0;
    QStringList m_nakshatraNames;
    int m_ownerNakshatraIndex = 0;
    std::optional<EkadasaVargaResult> m_result;
    Command* m_recalculateCommand = nullptr;
    Command* m_syncCommand = nullptr;
    LatestRun m_run;
    QCoro::Task<void> m_latest;
};

} // namespace nv::ui
