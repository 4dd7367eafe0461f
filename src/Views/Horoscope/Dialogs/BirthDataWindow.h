#pragma once

#include "Core/Time/DateTime.h"
#include "Models/Settings/HoroscopeSettings.h"

#include <QDialog>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace nv {
class GeoLocationUiBinder;
class IGeoNamesService;
} // namespace nv

namespace nv::ui {

class NumericStepper;
class PlaceBlockLayout;

/// The dialog in which a native's name, sex, birth moment and birth place are entered. It starts from
/// the current chart, or from the stored location when there is none, and on OK sends the chart to
/// calculate; it never makes a chart current itself.
///
/// Enter and Escape mean nothing here: the form is long, and a stray key must not send or drop it.
class BirthDataWindow : public QDialog {
    Q_OBJECT
public:
    /// No places service means the shared one.
    explicit BirthDataWindow(QWidget* parent = nullptr, const IGeoNamesService* places = nullptr);
    ~BirthDataWindow() override;

    /// True after OK (the chart was sent), false after Cancel, none while open or when closed by the frame.
    [[nodiscard]] std::optional<bool> outcome() const { return m_outcome; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildLayout();
    void loadLastRequest();
    void applyLocationDefaultsWhenNoRequest();
    void selectStoredPlace();
    [[nodiscard]] std::optional<DateTime> tryGetBirthDateTime() const;
    [[nodiscard]] DateTime zoneMoment() const;
    void setBirthMoment(const DateTime& moment);
    void alignLabelColumns();

    void currentDateClick();
    void birthDateOrTimeValueChanged();
    void okClick();
    void cancelClick();

    bool m_loading = true;
    std::optional<bool> m_outcome;
    HoroscopeSettings m_settings;
    GeoLocationUiBinder* m_binder = nullptr;

    QLineEdit* m_txtName = nullptr;
    QRadioButton* m_optMale = nullptr;
    QRadioButton* m_optFemale = nullptr;
    NumericStepper* m_numYear = nullptr;
    NumericStepper* m_numMonth = nullptr;
    NumericStepper* m_numDay = nullptr;
    NumericStepper* m_numHour = nullptr;
    NumericStepper* m_numMinute = nullptr;
    NumericStepper* m_numSecond = nullptr;
    QComboBox* m_cmbCountry = nullptr;
    QLineEdit* m_txtPlace = nullptr;
    QComboBox* m_cmbLatDir = nullptr;
    NumericStepper* m_numLatDeg = nullptr;
    NumericStepper* m_numLatMin = nullptr;
    NumericStepper* m_numLatSec = nullptr;
    QComboBox* m_cmbLonDir = nullptr;
    NumericStepper* m_numLonDeg = nullptr;
    NumericStepper* m_numLonMin = nullptr;
    NumericStepper* m_numLonSec = nullptr;
    QComboBox* m_cmbTzSign = nullptr;
    NumericStepper* m_numTzHour = nullptr;
    NumericStepper* m_numTzMin = nullptr;
    QComboBox* m_cmbDsSign = nullptr;
    NumericStepper* m_numDsHour = nullptr;
    NumericStepper* m_numDsMin = nullptr;
    std::unique_ptr<PlaceBlockLayout> m_place;
};

} // namespace nv::ui
