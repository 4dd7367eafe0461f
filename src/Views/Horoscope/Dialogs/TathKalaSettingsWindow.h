#pragma once

#include "Models/Settings/HoroscopeSettings.h"
#include "Models/Settings/LocationTimeSettings.h"
#include "Views/Geo/GeoLocationUiBinder.h"

#include <QDialog>

#include <memory>
#include <optional>

class QCheckBox;
class QPushButton;

namespace nv {
class IGeoNamesService;
}

namespace nv::ui {

class PlaceBlockLayout;

/// The place of the Tath Kala chart: country and place, coordinates and zone. It returns the edited
/// location to its opener and, with the make-default box ticked, also stores it in the saved horoscope
/// settings and tells the program. The daylight-saving row is shown for the place but never stored: the
/// Tath Kala zone is the standard zone.
///
/// No button is the default one and Enter presses nothing; Escape closes without a result, as the frame.
class TathKalaSettingsWindow : public QDialog {
    Q_OBJECT
public:
    /// `location` none: the saved default location. The clock gives the moment for which zones are looked
    /// up (none: the present); no places service means the shared one. The make-default box starts unticked.
    TathKalaSettingsWindow(const std::optional<LocationTimeSettings>& location, bool showMakeDefault,
                           QWidget* parent = nullptr, GeoLocationUiBinder::MomentProvider clock = {},
                           const IGeoNamesService* places = nullptr);
    ~TathKalaSettingsWindow() override;

    /// The location built by Apply; none before it and after Cancel.
    [[nodiscard]] const std::optional<LocationTimeSettings>& resultLocation() const { return m_result; }
    /// True after Apply, false after Cancel, none while open or when closed by Escape or the frame.
    [[nodiscard]] std::optional<bool> outcome() const { return m_outcome; }
    [[nodiscard]] QCheckBox* makeDefaultBox() const { return m_chkMakeDefault; }

    /// Selects the location's country and place, then writes its own coordinates and zone over those of
    /// the places database; the daylight-saving row keeps what the place gave it.
    void loadCurrentSettings(const LocationTimeSettings& location);

    /// Makes `location` the current location: stores it in `settings` and saves them, then announces them
    /// (the runtime summary, then the changed settings with a refresh request for `now`). A failed write still
    /// leaves them in force for this run; its error text is returned.
    [[nodiscard]] static std::optional<QString> makeCurrentLocation(HoroscopeSettings settings,
                                                                    const LocationTimeSettings& location,
                                                                    const DateTime& now);

    /// Closing without Apply (Cancel, Escape, the frame) leaves no result, also after an Apply whose
    /// settings could not be saved.
    void done(int result) override;

private:
    void buildLayout();
    void applyClick();
    void cancelClick();
    /// Saves the settings with the new location and announces them; false when the file was not written.
    bool makeDefault(const LocationTimeSettings& location);
    [[nodiscard]] LocationTimeSettings readLocation() const;

    HoroscopeSettings m_settings;
    std::optional<LocationTimeSettings> m_passed;
    std::optional<LocationTimeSettings> m_result;
    std::optional<bool> m_outcome;
    GeoLocationUiBinder::MomentProvider m_clock;
    std::unique_ptr<PlaceBlockLayout> m_place;
    GeoLocationUiBinder* m_binder = nullptr;
    QCheckBox* m_chkMakeDefault = nullptr;
};

} // namespace nv::ui
