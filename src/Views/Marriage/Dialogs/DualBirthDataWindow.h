#pragma once

#include "Models/Settings/HoroscopeSettings.h"
#include "Services/Marriage/MarriageFileResult.h"

#include <QDialog>

#include <array>
#include <memory>
#include <optional>

class QBoxLayout;
class QLineEdit;

namespace nv {
class GeoLocationUiBinder;
class IGeoNamesService;
} // namespace nv

namespace nv::ui {

class NumericStepper;
class PlaceBlockLayout;

/// The dialog in which the bride's and the groom's birth data are edited side by side, each column over
/// its own place block. Its result is the pair on OK; nothing reaches the marriage workspace before.
///
/// Enter and Escape mean nothing here: neither button is the default, and a stray key must not send or
/// drop two long forms.
class DualBirthDataWindow : public QDialog {
    Q_OBJECT
public:
    /// Any of the four may be absent; no places service means the shared one.
    DualBirthDataWindow(const std::optional<TathKalaCalculationRequest>& girlRequest,
                        const std::optional<HoroscopeFileMetadata>& girlMetadata,
                        const std::optional<TathKalaCalculationRequest>& boyRequest,
                        const std::optional<HoroscopeFileMetadata>& boyMetadata, QWidget* parent = nullptr,
                        const IGeoNamesService* places = nullptr);
    ~DualBirthDataWindow() override;

    /// The pair after OK; none while open, after Cancel or when closed by the frame.
    [[nodiscard]] const std::optional<MarriageFileResult>& result() const { return m_result; }

    enum Person { Girl = 0, Boy = 1 };
    /// The column's moment from its six fields as they show them; none when they give no valid date.
    [[nodiscard]] std::optional<DateTime> tryGetDateTime(Person person) const;
    /// The column's request and person record; none when its date is not valid.
    [[nodiscard]] std::optional<std::pair<TathKalaCalculationRequest, HoroscopeFileMetadata>>
    readData(Person person) const;

    void nowClick(Person person);
    void useActiveClick(Person person);
    void loadVrhfClick(Person person);
    void saveVrhfClick(Person person);
    void openVrhmClick();
    void saveVrhmClick();
    void okClick();
    void cancelClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Column;

    void buildLayout();
    void arrangePair();
    QWidget* buildColumn(Person person);
    void applyLocationDefaultsToBoth();
    void populateFields(Person person, const TathKalaCalculationRequest& request,
                        const std::optional<HoroscopeFileMetadata>& metadata);
    void dateOrTimeValueChanged(Person person);
    void showFailure(const QString& message);

    bool m_filling = true;
    HoroscopeSettings m_settings;
    std::array<std::unique_ptr<Column>, 2> m_columns;
    std::array<QWidget*, 2> m_panels{};
    QBoxLayout* m_pair = nullptr;
    QBoxLayout* m_bar = nullptr;
    std::optional<MarriageFileResult> m_result;
};

} // namespace nv::ui
